// Cover: the title screen, the first screen of a run and the one "Main Menu" and the finish screen
// return to. Its document CoverScreen offers Play (the level selection), Options, the bonus hub
// (Google Play and App Store) or the more-games screen (Amazon) in the same place, and the
// featured-game slot, which shows one game of the cross-promotion catalogue with its icon and title
// and opens that game's store page when tapped (nothing before a game was shown).
//
// The first title screen of a run fades in over 0.5 s when it reaches the stage; later ones show at
// once. The featured game is picked at construction, again whenever one of the screen's buttons
// opens a sub-screen (so the slot shows a fresh pick when the player comes back), and once more at
// the first "sync" of the catalogue after construction. A pick fades the slot out at once (it still
// takes taps) and, when the catalogue answers with a game, shows its 180 x 180 icon named
// "#featuredIcon" in place of the placeholder and its title, and fades the slot in over 0.6 s.
// Answers are not cancelled: each replaces the slot's icon and title in the order they come; one
// that comes after the screen has ended is dropped.
#pragma once
#include <memory>

#include "quillfen/view/ViewManager.h"

class CoverScreen;

namespace quillfen::moreGames {
class GameIcon;
}

namespace quillfen::view {

class Cover : public ViewManager {
 public:
  static inline const std::string FEATURED_ICON_NAME = "#featuredIcon";
  static constexpr double FIRST_FADE_SECONDS = 0.5;
  static constexpr double SLOT_FADE_SECONDS = 0.6;

  explicit Cover(menu::Menu& menu);
  ~Cover() override;

  const std::shared_ptr<CoverScreen>& screen() const { return _screen; }
  // The featured game on show; none until the first answer.
  const std::shared_ptr<moreGames::GameIcon>& gameIcon() const { return _gameIcon; }

  // Makes the next title screen of this process fade in as if it were the first (a new run).
  static void resetForTests();

 protected:
  void build() override;

 private:
  static inline bool _first = true;
  std::shared_ptr<CoverScreen> _screen;
  std::shared_ptr<moreGames::GameIcon> _gameIcon;
  platform::EventDispatcher::ListenerId _syncListener = 0;

  template <class T>
  Action actionOpenAndRepick();
  void pickFeaturedGame();
  void showFeaturedGame(const std::shared_ptr<moreGames::GameIcon>& game);
};

}  // namespace quillfen::view
