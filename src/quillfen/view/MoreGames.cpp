#include "quillfen/view/MoreGames.h"

#include "documents/MoreGamesScreen.h"
#include "platform/Runtime.h"
#include "platform/system/Trace.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/moreGames/GameIcon.h"
#include "quillfen/moreGames/GameIconManager.h"

namespace quillfen::view {

MoreGames::MoreGames(menu::Menu& menu) : ViewManager(menu) {}

MoreGames::~MoreGames() = default;

ViewManager::Action MoreGames::actionOpenGame(std::size_t index) {
  std::weak_ptr<ViewManager> self = weak_from_this();
  return [self, index] {
    auto screen = std::static_pointer_cast<MoreGames>(self.lock());
    if (!screen || index >= screen->_gameIcons.size() || !screen->_gameIcons[index]) return;
    screen->_gameIcons[index]->openLink();
  };
}

void MoreGames::build() {
  _screen = std::make_shared<MoreGamesScreen>(menu().menuPackage());
  MoreGamesScreen& s = *_screen;

  registerButton(s.backButton, [this] { removeMyView(); });
  registerButton(s.rateNowButton, actionOpenLink(ads::Publisher::rateGameLink()));
  registerButton(s.game1Button, actionOpenGame(0));
  registerButton(s.game2Button, actionOpenGame(1));

  s.game1Button->setAlpha(0);
  s.game2Button->setAlpha(0);
  _view = _screen;

  // The answer is held to the screen and to its document separately: once the screen has ended
  // (Back) an answer still fills the document if anything keeps it, and does nothing else.
  std::weak_ptr<ViewManager> self = weak_from_this();
  std::weak_ptr<MoreGamesScreen> document = _screen;
  moreGames::GameIconManager::shared().getMoreGamesIcons(
      [self, document](std::vector<std::shared_ptr<moreGames::GameIcon>> games) {
        if (games.size() < GAMES_SHOWN) {
          platform::trace("MoreGames: the catalogue answered with " + std::to_string(games.size()) + " games");
          games.resize(GAMES_SHOWN);
        }
        for (auto& game : games)
          if (!game) game = std::make_shared<moreGames::GameIcon>();
        if (auto screen = std::static_pointer_cast<MoreGames>(self.lock())) screen->_gameIcons = games;
        if (auto shown = document.lock()) showGames(*shown, games);
      },
      GAMES_SHOWN);
}

void MoreGames::showGames(MoreGamesScreen& s, const std::vector<std::shared_ptr<moreGames::GameIcon>>& games) {
  struct Panel {
    platform::Container* button;
    exports::InteractiveSprite* frame;
    exports::ExporterTextField* title;
  };
  const Panel panels[GAMES_SHOWN] = {{s.game1Button.get(), s.game1Button_icon.get(), s.game1Button_title.get()},
                                     {s.game2Button.get(), s.game2Button_icon.get(), s.game2Button_title.get()}};
  auto* rt = platform::Runtime::currentOrNull();
  for (std::size_t i = 0; i < GAMES_SHOWN; ++i) {
    const Panel& panel = panels[i];
    const auto& game = games[i];
    if (platform::DisplayObject* old = panel.frame->getChildByName(ICON_NAME)) panel.frame->removeChild(old);
    if (game->icon) {
      game->icon->setName(ICON_NAME);
      game->icon->setPosition(0, 0);
      panel.frame->addChild(game->icon);
    }
    panel.title->setText(game->titleText);
    // The panel's pictures overlap (frame, icon, bezel); the display tree has no layer blending, so
    // each fades on its own, which during the short fade lets the card show faintly through.
    platform::TweenProps shown;
    shown.alpha = 1;
    if (rt)
      rt->tweener().to(panel.button, FADE_SECONDS, shown);
    else
      panel.button->setAlpha(1);
  }
}

}  // namespace quillfen::view
