/*
 * Builds the title screen and keeps its featured-game slot filled. build() wires the buttons,
 * prepares the first fade, listens for the catalogue's SYNC and makes the first pick;
 * pickFeaturedGame() hides the slot and asks the icon manager, whose answer reaches
 * showFeaturedGame(). Callbacks that can come late hold the screen weakly, so build() needs an
 * object already owned by a shared_ptr.
 */
#include "quillfen/view/Cover.h"

#include "documents/CoverScreen.h"
#include "platform/Runtime.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/moreGames/GameIcon.h"
#include "quillfen/moreGames/GameIconManager.h"
#include "quillfen/moreGames/GameIconManagerEvent.h"
#include "quillfen/util/Platform.h"
#include "quillfen/view/Bonus.h"
#include "quillfen/view/MoreGames.h"
#include "quillfen/view/level/LevelSelect.h"
#include "quillfen/view/options/MenuOptions.h"

namespace quillfen::view {

Cover::Cover(menu::Menu& menu) : ViewManager(menu) {}

Cover::~Cover() {
  // The shared icon manager does not end with this screen, so the listener must be taken off here;
  // id 0 means SYNC has already removed it.
  if (_syncListener) moreGames::GameIconManager::shared().removeEventListener(_syncListener);
}

void Cover::resetForTests() { _first = true; }

template <class T>
ViewManager::Action Cover::actionOpenAndRepick() {
  // The button stores this action and the screen owns the button, so a strong reference would form
  // a cycle that never frees the screen.
  std::weak_ptr<ViewManager> self = weak_from_this();
  return [self] {
    auto screen = std::static_pointer_cast<Cover>(self.lock());
    if (!screen) return;
    auto opened = create<T>(screen->menu());
    screen->addNewView(opened->view());
    screen->pickFeaturedGame();
  };
}

void Cover::build() {
  _screen = std::make_shared<CoverScreen>(menu().menuPackage());
  CoverScreen& s = *_screen;

  registerButton(s.playButton, actionOpenAndRepick<level::LevelSelect>());
  registerButton(s.bonusButton, actionOpenAndRepick<Bonus>());
  registerButton(s.moreGamesButton, actionOpenAndRepick<MoreGames>());
  registerButton(s.optionsButton, actionOpenAndRepick<options::MenuOptions>());
  registerButton(s.outNowButton, [this] {
    if (_gameIcon) _gameIcon->openLink();
  });

  // Where none of the three stores is reported, neither button shows.
  s.bonusButton->setVisible(util::Platform::isAppStore() || util::Platform::isGooglePlay());
  s.moreGamesButton->setVisible(util::Platform::isAmazon());
  // The placeholder stays hidden and only lends its position to the real icon in
  // showFeaturedGame().
  s.outNowButton_icon->setVisible(false);
  _view = _screen;

  if (_first) {
    // Cleared while building, so a first screen that never reaches the stage still uses up the
    // fade.
    _first = false;
    // The id is known only once addEventListener() returns, so the listener reads it from a shared
    // cell when the event comes.
    auto listener = std::make_shared<platform::EventDispatcher::ListenerId>(0);
    // A plain pointer, because the view stores this listener and a shared one would make the view
    // own itself.
    platform::Container* view = _view.get();
    *listener = _view->addEventListener(platform::events::ADDED_TO_STAGE, [view, listener](platform::Event&) {
      view->removeEventListener(*listener);
      view->setAlpha(0);
      platform::TweenProps shown;
      shown.alpha = 1;
      if (auto* rt = platform::Runtime::currentOrNull()) rt->tweener().to(view, FIRST_FADE_SECONDS, shown);
    });
  }

  std::weak_ptr<ViewManager> self = weak_from_this();
  _syncListener = moreGames::GameIconManager::shared().addEventListener(
      moreGames::GameIconManagerEvent::SYNC, [self](platform::Event&) {
        auto screen = std::static_pointer_cast<Cover>(self.lock());
        if (!screen) return;
        moreGames::GameIconManager::shared().removeEventListener(screen->_syncListener);
        // Zero tells the destructor that nothing is left to remove.
        screen->_syncListener = 0;
        screen->pickFeaturedGame();
      });

  pickFeaturedGame();
}

void Cover::pickFeaturedGame() {
  _screen->outNowButton->setAlpha(0);
  std::weak_ptr<ViewManager> self = weak_from_this();
  moreGames::GameIconManager::shared().getFeaturedGameIcon([self](std::shared_ptr<moreGames::GameIcon> game) {
    if (auto screen = std::static_pointer_cast<Cover>(self.lock())) screen->showFeaturedGame(game);
  });
}

void Cover::showFeaturedGame(const std::shared_ptr<moreGames::GameIcon>& game) {
  // Without a game or icon the slot stays at the alpha 0 set by the pick.
  if (!game || !game->icon) return;
  CoverScreen& s = *_screen;
  // The old icon is found by its name alone, so each new icon must be given that name or the icons
  // would pile up.
  if (platform::DisplayObject* old = s.outNowButton->getChildByName(FEATURED_ICON_NAME)) s.outNowButton->removeChild(old);
  _gameIcon = game;
  game->scaleIconForCoverScreen();
  game->icon->setName(FEATURED_ICON_NAME);
  game->icon->setPosition(s.outNowButton_icon->x(), s.outNowButton_icon->y());
  s.outNowButton->addChild(game->icon);
  s.outNowButton_title->setText(game->titleText);
  // The slot fades as a whole; its pictures do not overlap, so fading each one looks the same.
  platform::TweenProps shown;
  shown.alpha = 1;
  if (auto* rt = platform::Runtime::currentOrNull()) rt->tweener().to(s.outNowButton.get(), SLOT_FADE_SECONDS, shown);
}

}  // namespace quillfen::view
