// ViewManager: the base of every screen of the menu side and of the in-room overlay.
//
// A screen is made with create<T>(menu, args...): the screen is constructed, its build() makes its
// document (from the menu package), wires the document's controls and stores it as view(); then
// the view takes charge of the screen's life: the screen lives exactly as long as its view stays in
// the display tree, and ends when the view is taken out of its parent (Back, a clearing of the menu
// root, the disposal of the room the overlay lies in). Re-parenting a view also ends its screen, so
// a view is added once. The screens form a stack only by the child order of the menu root, the
// newest on top.
//
// registerButton(control, action, animation) wires a control to the pointer's release over it
// (also when the press began elsewhere): the click "Menu_ButtonClick" plays in the "Sound" group
// unless that group's master volume is 0, then the action runs (Utility::execute; none: nothing);
// with BUTTON_ANIMATION_DEFAULT a second release handler then bounces the control: back to its
// vertical position of registration time, down 4 over 0.1 s (exponential ease-out), reflected once,
// so that it is back after 0.2 s; a new bounce replaces a running one. registerArea is the same
// without the bounce.
//
// Actions (functions without arguments) made here hold the screen weakly: once the screen has ended
// they do nothing. actionAddNewView<T>(args...) makes a new T with the menu root (and at most one
// argument) at every run and lays its view on top of the menu root; with two or more arguments the
// action is made, and running it throws std::logic_error("Missing constructor with that many
// arguments?"). actionOpenLink opens a link outside (Utility::openLink: a refused link is only
// traced); actionMultiple runs its actions in order, skipping empty ones.
//
// Failure: a missing control is one trace line and nothing wired; a screen whose build() made no
// view is traced and lives only as long as its caller holds it.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Container.h"
#include "platform/events/EventDispatcher.h"

namespace quillfen::menu {
class Menu;
}

namespace quillfen::view {

class ViewManager : public platform::EventDispatcher, public std::enable_shared_from_this<ViewManager> {
 public:
  static inline const std::string BUTTON_ANIMATION_NONE = "none";
  static inline const std::string BUTTON_ANIMATION_DEFAULT = "default";
  static inline const std::string BUTTON_CLICK_SOUND = "Menu_ButtonClick";
  static constexpr double BOUNCE_DEPTH = 4;
  static constexpr double BOUNCE_SECONDS = 0.1;

  using Action = std::function<void()>;

  explicit ViewManager(menu::Menu& menu);
  ~ViewManager() override;
  ViewManager(const ViewManager&) = delete;
  ViewManager& operator=(const ViewManager&) = delete;

  // Makes a screen: constructs T(menu, args...), builds it and gives its life to its view.
  template <class T, class... Args>
  static std::shared_ptr<T> create(menu::Menu& menu, Args&&... args) {
    auto screen = std::make_shared<T>(menu, std::forward<Args>(args)...);
    ViewManager& base = *screen;
    base.build();
    base.adopt();
    return screen;
  }

  // Removes every child of the menu root: the screens, the room on show, the background picture.
  void removeAllViews();
  // Adds a display object on top of the menu root.
  void addNewView(std::shared_ptr<platform::DisplayObject> view);
  Action actionMultiple(std::vector<Action> actions);

  const std::shared_ptr<platform::Container>& view() const { return _view; }
  menu::Menu& menu() const { return _menu; }

  // How many screens are alive now (their views still in the display tree).
  static std::size_t liveScreens();
  // Ends every screen at once (the end of a run).
  static void releaseAll();

  // The click of a control: plays when the "Sound" group is audible.
  static void playClick();

 protected:
  // Makes the document, wires the controls and sets _view. Runs once, inside create().
  virtual void build() = 0;

  // Takes this screen's view off the menu root (Back); a view elsewhere stays where it is.
  void removeMyView();

  template <class T, class... Args>
  Action actionAddNewView(Args... args) {
    std::weak_ptr<ViewManager> self = weak_from_this();
    return [self, args...]() {
      auto screen = self.lock();
      if (!screen) return;
      if constexpr (sizeof...(Args) >= 2) {
        throw std::logic_error("Missing constructor with that many arguments?");
      } else {
        auto opened = create<T>(screen->menu(), args...);
        screen->addNewView(opened->view());
      }
    };
  }
  Action actionOpenLink(std::string url);

  void registerArea(const std::shared_ptr<platform::DisplayObject>& area, Action onClick = nullptr);
  void registerButton(const std::shared_ptr<platform::DisplayObject>& button, Action onClick = nullptr,
                      const std::string& animation = BUTTON_ANIMATION_DEFAULT);

  std::shared_ptr<platform::Container> _view;

 private:
  menu::Menu& _menu;
  platform::EventDispatcher::ListenerId _removedListener = 0;
  void adopt();
  static void release(const platform::DisplayObject* view);
};

}  // namespace quillfen::view
