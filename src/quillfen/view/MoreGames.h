// MoreGames: the more-games screen: two other games of the maker from the cross-promotion
// catalogue, each a panel with the game's icon and title that opens the game's store page, Rate
// Now (this game's own store page) and Back along the top. Its document is MoreGamesScreen.
//
// At construction both panels are made fully transparent and the catalogue is asked for two
// entries (GameIconManager::getMoreGamesIcons). Until it answers the panels take taps but open
// nothing (the click and the bounce still run); Back and Rate Now work at once. The answer may come
// inside the construction (blank entries, games without icon files) or later, once the icons are
// read: then each entry's icon is laid at its own size at the origin of its panel's icon frame,
// named ICON_NAME, its title text replaces the panel's placeholder, and both panels fade in to full
// opacity over FADE_SECONDS (exponential ease-out). A panel then opens its entry's link; the blank
// entry's "#", an empty link or any link that is not http(s) is refused with one trace line and
// nothing opens. An answer that comes after the screen has ended (Back) still fills its document
// when something keeps that, and does nothing else. An answer with fewer entries than panels (one
// trace line) shows blank entries in the missing places.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "quillfen/view/ViewManager.h"

class MoreGamesScreen;

namespace quillfen::moreGames {
class GameIcon;
}

namespace quillfen::view {

class MoreGames : public ViewManager {
 public:
  static inline const std::string ICON_NAME = "#gameIcon";
  static constexpr double FADE_SECONDS = 0.6;
  static constexpr int GAMES_SHOWN = 2;

  explicit MoreGames(menu::Menu& menu);
  ~MoreGames() override;

  const std::shared_ptr<MoreGamesScreen>& screen() const { return _screen; }
  // The entries shown, in panel order; empty until the catalogue has answered.
  const std::vector<std::shared_ptr<moreGames::GameIcon>>& gameIcons() const { return _gameIcons; }

 protected:
  void build() override;

 private:
  std::shared_ptr<MoreGamesScreen> _screen;
  std::vector<std::shared_ptr<moreGames::GameIcon>> _gameIcons;

  Action actionOpenGame(std::size_t index);
  // Lays the entries into the panels and fades the panels in.
  static void showGames(MoreGamesScreen& document, const std::vector<std::shared_ptr<moreGames::GameIcon>>& games);
};

}  // namespace quillfen::view
