// Menu: the menu root, one per run. It owns the one display container (view()) under which
// everything the player sees is laid, bottom to top in the order of adding: the menu background
// picture (from construction until the first clearing of the root), the screens and the room on
// show. It also owns the menu asset package (menuPackage()), from which every screen document of
// the menu side is built; the package is chosen once and never disposed during the run.
//
// Construction runs the game's configuration step (fonts, debug controls off) and lays the
// background picture. When the view reaches the stage, once, it starts the run in this order:
// the language from the first preferred language; the progress record; the cross-promotion
// catalogue and its synchronisation (not waited for); the sound banks of the music and the menu;
// the animation switch from the record; the music loop at volume 0.5 in "Music" (always started;
// the music switch only sets the group's master volume; when the game's music recording has to be
// synthesised, that runs on a worker thread and the loop starts as soon as it is ready, so that
// start-up need not wait for it) and the master volumes of "Music" and
// "Sound" from the record; mute while the application is in the background; the menu package
// ("Menu/Menu" as a movie, else "Menu/Menu.qep" as an image pack); the banner advert (not on
// Amazon); the Delete key, which erases the progress record at any time. The title screen comes
// when the package has loaded, or on the next turn when there is no package file. A package that
// fails to load is traced by the package; the title screen then comes without pictures, so that
// the game can still be played.
#pragma once
#include <future>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Stage;
struct SoundClip;
}

namespace quillfen::util {
class IPackage;
}

namespace quillfen::menu {

class Menu : public std::enable_shared_from_this<Menu> {
 public:
  static inline const std::string MENU_MOVIE = "Menu/Menu";
  static inline const std::string MENU_IMAGE_PACK = "Menu/Menu.qep";
  static constexpr double MUSIC_VOLUME = 0.5;

  Menu();
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  const std::shared_ptr<platform::Container>& view() const { return _view; }
  const std::shared_ptr<util::IPackage>& menuPackage() const { return _package; }
  // Whether the first title screen has been laid on the root.
  bool titleScreenShown() const { return _titleShown; }

 private:
  std::shared_ptr<platform::Container> _view;
  std::shared_ptr<util::IPackage> _package;
  platform::EventDispatcher::ListenerId _addedListener = 0;
  std::weak_ptr<platform::Stage> _stage;
  platform::EventDispatcher::ListenerId _keyListener = 0, _activateListener = 0, _deactivateListener = 0;
  bool _titleShown = false;
  std::future<std::shared_ptr<const platform::SoundClip>> _music;
  std::uint64_t _musicPoller = 0;

  void onAddedToStage();
  void startSound();
  void startMusic();
  void chooseMenuPackage();
  void showTitleScreen();
};

}  // namespace quillfen::menu
