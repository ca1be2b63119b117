/*
 * Runs the level selection screen and the flow from one room to the next. The screen renumbers one
 * fixed set of buttons for each page, and a tap leads to showRoom, which fades in a cover, calls
 * the room factory and passes the built room to onRoomReady. There the old room gives way to the
 * new one, and listenToOutcomes turns the new room's events into save updates and further showRoom
 * calls, which closes the loop. Static handles to the last room and its overlay carry the run on
 * while selection screens come and go.
 */
#include "quillfen/view/level/LevelSelect.h"

#include <exception>
#include <string>

#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/BlackScreenQuad.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/events/DiamondFoundEvent.h"
#include "quillfen/escapes/events/NotEnoughDiamondsEvent.h"
#include "quillfen/kelvara/GameFonts.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Levels.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/Utility.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "quillfen/view/Bonus.h"
#include "quillfen/view/Finish.h"
#include "quillfen/view/GiftDiamonds.h"
#include "quillfen/view/InGameMenu.h"
#include "quillfen/view/MoreGames.h"
#include "quillfen/view/Rate.h"
#include "quillfen/view/SecretRoom.h"
#include "quillfen/view/level/LevelButton.h"
#include "quillfen/view/level/LevelDebug.h"

namespace quillfen::view::level {

namespace {

constexpr int RATING_LEVEL = 4;
constexpr int RUBY_COUNT = 15;

// The static is made on the first call, so it is ready however early another part asks for it. An
// empty function means that the game's own factory is in use.
LevelSelect::RoomFactory& installedFactory() {
  static LevelSelect::RoomFactory factory;
  return factory;
}

LevelSelect::RoomExists& installedExists() {
  static LevelSelect::RoomExists exists;
  return exists;
}

void gameRoomFactory(int level, LevelSelect::RoomReady onRoomReady) {
  kelvara::GameMain::createRoom(level, std::move(onRoomReady));
}

// Both candidates are statics, so the returned reference stays valid after the call. The installed
// factory is looked up anew each time, so a replacement takes effect from the next room.
const LevelSelect::RoomFactory& roomFactory() {
  static const LevelSelect::RoomFactory game = gameRoomFactory;
  return installedFactory() ? installedFactory() : game;
}

// Finished is tested first, so a level recorded as both finished and available shows as finished.
std::string stateOf(int level) {
  if (save::Save::isLevelFinished(level)) return LevelButton::STATE_FINISHED;
  if (save::Save::isLevelAvailable(level)) return LevelButton::STATE_AVAILABLE;
  return LevelButton::STATE_DISABLED;
}

// The menu's pictures that nothing shows wait in their file until a screen asks for them again:
// a running level keeps only its own pictures and the few of the in-room overlay.
void releaseMenuPictures(menu::Menu& menu) {
  // The cast gives null for any other kind of package, and then nothing is released.
  if (auto* movie = dynamic_cast<util::MovieAssetPackage*>(menu.menuPackage().get())) movie->releaseUnused();
}

platform::TweenProps alphaTo(double alpha) {
  platform::TweenProps p;
  p.alpha = alpha;
  return p;
}

}  // namespace

LevelSelect::LevelSelect(menu::Menu& menu, int page) : ViewManager(menu), _requestedPage(page) {}

// The predicate is stored only along with a factory: an empty factory clears both, so no leftover
// predicate can answer for the game's rooms. The factory is tested here before the next line moves
// it away.
void LevelSelect::setRoomFactory(RoomFactory factory, RoomExists exists) {
  installedExists() = factory ? std::move(exists) : RoomExists{};
  installedFactory() = std::move(factory);
}

// An installed factory answers alone, without the game's rooms being asked. Otherwise numbers from
// 666 up map to special rooms counted from 1: 666 gives 666 - 666 + 1 = 1, and 667 gives 2.
bool LevelSelect::roomExists(int level) {
  if (installedFactory()) return installedExists() ? installedExists()(level) : true;
  if (level >= SPECIAL_ROOM) return kelvara::GameMain::doesRoomSpecialExist(level - SPECIAL_ROOM + 1);
  return kelvara::GameMain::doesRoomExist(level);
}

void LevelSelect::endRun() {
  if (_oldRoom) _oldRoom->dispose();
  _oldRoom.reset();
  _overlay.reset();
}

void LevelSelect::build() {
  _screen = std::make_shared<LevelSelectScreen>(menu().menuPackage());
  LevelSelectScreen& s = *_screen;

  registerButton(s.backButton, [this] { removeMyView(); });
  registerButton(s.secretRoomButton, actionAddNewView<SecretRoom>());
  registerButton(s.bonusButton, actionAddNewView<Bonus>());
  registerButton(s.moreGamesButton, actionAddNewView<MoreGames>());
  registerButton(s.leftButton, [this] { moveToPage(_page - 1); });
  registerButton(s.rightButton, [this] { moveToPage(_page + 1); });

  s.bonusButton->setVisible(util::Platform::isAppStore() || util::Platform::isGooglePlay());
  s.moreGamesButton->setVisible(util::Platform::isAmazon());

  // The document's markers decide how many buttons there are, while moveToPage steps by
  // Levels::levelsPerPage(). The two numbers must agree, or neighbouring pages would repeat or
  // skip levels.
  for (const auto& marker : s.levelButtonPositionCollection) {
    auto button = std::make_shared<LevelButton>(menu().menuPackage());
    button->view()->setPosition(marker->x(), marker->y());
    s.addChild(button->view());
    _levelButtons.push_back(button);
    LevelButton* raw = button.get();  // the buttons live as long as this screen
    // State and level are read at the tap, not captured here, because moveToPage gives the same
    // buttons new levels on every page change.
    registerButton(button->view(), [this, raw] {
      if (raw->state() == LevelButton::STATE_AVAILABLE || raw->state() == LevelButton::STATE_FINISHED)
        showRoom(*this, raw->level());
    });
  }

  _view = _screen;
  // This comes last because moveToPage needs the document's arrows and the filled button list.
  moveToPage(_requestedPage > 0 ? _requestedPage : save::Save::lastPlayedLevelPage());
}

// The page is taken as given, without clamping; hiding the arrows at both ends keeps taps in
// range. With three levels per page, page 2 gives first = 3, so the buttons show levels 4, 5 and
// 6.
void LevelSelect::moveToPage(int page) {
  _page = page;
  const int first = (page - 1) * save::Levels::levelsPerPage();
  for (std::size_t i = 0; i < _levelButtons.size(); ++i) {
    const int level = first + int(i) + 1;
    _levelButtons[i]->setLevel(level);
    _levelButtons[i]->setState(stateOf(level));
  }
  _screen->leftButton->setVisible(page > 1);
  _screen->rightButton->setVisible(page < save::Levels::maximumPages());
}

void LevelSelect::showRoom(ViewManager& viewManager, int level) { showRoom(viewManager.menu(), level); }

void LevelSelect::showRoom(menu::Menu& menu, int level) {
  // The flag is set before the fade and the build, so it stays set even if the room then fails to
  // build.
  if (level == SPECIAL_ROOM) save::Save::setSecretRoomOpened(true);

  auto cover = std::make_shared<platform::Container>();
  cover->setName("#roomCover");
  auto black = std::make_shared<platform::Bitmap>(escapes::BlackScreenQuad::picture(), false);
  black->setWidth(core::Configuration::gameWidth());
  black->setHeight(core::Configuration::sceneHeight);
  cover->addChild(black);
  cover->setAlpha(0);
  menu.view()->addChild(cover);

  // The build may run after the fade, when this call has long returned, so it holds the menu and
  // the cover weakly and gives up if the menu is gone.
  std::weak_ptr<menu::Menu> weakMenu = menu.weak_from_this();
  std::weak_ptr<platform::Container> weakCover = cover;
  auto build = [weakMenu, weakCover, level] {
    auto m = weakMenu.lock();
    if (!m) return;
    // Before the room's pictures come in, the menu's that nothing shows go.
    releaseMenuPictures(*m);
    // The catch also covers onRoomReady when the factory calls back at once. A callback that comes
    // later runs outside this try.
    try {
      roomFactory()(level, [weakMenu, level](std::shared_ptr<escapes::Room> room) {
        auto readyMenu = weakMenu.lock();
        if (readyMenu && room) onRoomReady(*readyMenu, level, room);
      });
    } catch (const std::exception& e) {
      platform::trace("LevelSelect: level " + std::to_string(level) + " cannot be built: " + e.what());
      // Only a failure has to take the cover away by hand: on success onRoomReady clears the whole
      // root, and the cover goes with it.
      if (auto c = weakCover.lock())
        if (c->parent()) c->parent()->removeChild(c.get());
    }
  };
  // Without a runtime there is no tweener to run the callback, so the room is built at once.
  if (auto* rt = platform::Runtime::currentOrNull())
    rt->tweener().to(cover.get(), FADE_SECONDS, alphaTo(1), build);
  else
    build();
}

void LevelSelect::onRoomReady(menu::Menu& menu, int level, const std::shared_ptr<escapes::Room>& room) {
  // Problems are checked before the root or the old room is touched. A room backed by another kind
  // of package gives a null cast and counts as readable.
  if (auto* movie = dynamic_cast<util::MovieAssetPackage*>(room->packageBacking().get());
      movie && !movie->problems().empty()) {
    onUnreadableRoom(menu, level, room, movie->problems());
    return;
  }
  platform::Container& root = *menu.view();
  // Clearing the root takes the cover and the previous room off display before that room is
  // disposed below.
  root.removeChildren();
  if (_oldRoom) {
    _oldRoom->dispose();
    _oldRoom.reset();
  }
  // This static pointer owns the room beyond its time on the root, until the next room is ready or
  // endRun is called.
  _oldRoom = room;

  auto overlay = ViewManager::create<InGameMenu>(menu, level);
  _overlay = overlay;
  room->addChild(overlay->view());
  listenToOutcomes(menu, level, *room, overlay);
  // Ruby ids run from 0 to 14. The room learns which ones the record holds before it joins the
  // root.
  for (int id = 0; id < RUBY_COUNT; ++id)
    if (save::Save::wasDiamondFound(id)) room->markDiamondAsFound(id);
  root.addChild(room);

  if (level == RATING_LEVEL) {
    root.addChild(ViewManager::create<Rate>(menu)->view());
    save::Save::markRatingAsShown();
  }
  if (core::Configuration::debugMenuControls) root.addChild(std::make_shared<LevelDebug>(room));

  auto quad = std::make_shared<escapes::BlackScreenQuad>();
  // The first cover went when the root was cleared, so this one starts opaque to hide the change.
  // It is added last, to lie over the room, the rating prompt and the debug controls.
  quad->setAlpha(1);
  root.addChild(quad);
  std::weak_ptr<platform::DisplayObject> weakQuad = quad;
  // The root may have been cleared during the fade, so both the quad and its parent are checked
  // again.
  auto removeQuad = [weakQuad] {
    if (auto q = weakQuad.lock())
      if (q->parent()) q->parent()->removeChild(q.get());
  };
  if (auto* rt = platform::Runtime::currentOrNull())
    rt->tweener().to(quad.get(), FADE_SECONDS, alphaTo(0), removeQuad);
  else
    removeQuad();

  // With the screens or the room that were on show, their memory goes back to the system.
  releaseMenuPictures(menu);
  util::Utility::runGC();
}

// The caller must pass at least one problem, since the first is read unchecked. The trace names
// that one and counts the others: three problems end in "(and 2 more)".
void LevelSelect::onUnreadableRoom(menu::Menu& menu, int level, const std::shared_ptr<escapes::Room>& room,
                                   const std::vector<std::string>& problems) {
  std::string why = problems.front();
  if (problems.size() > 1) why += " (and " + std::to_string(problems.size() - 1) + " more)";
  platform::trace("LevelSelect: level " + std::to_string(level) + " cannot be played: " + why);
  menu.view()->removeChildren();
  // This room was never stored in _oldRoom, so it has to be disposed here on its own.
  room->dispose();
  if (_oldRoom) {
    _oldRoom->dispose();
    _oldRoom.reset();
  }
  util::Utility::runGC();
  // With three levels per page, level 5 gives (5 - 1) / 3 + 1 = page 2. Level 666 lies on no page,
  // so -1 lets the new screen choose its default page.
  const bool onAPage = level >= 1 && level <= save::Levels::maximumPages() * save::Levels::levelsPerPage();
  auto screen = ViewManager::create<LevelSelect>(menu, onAPage ? (level - 1) / save::Levels::levelsPerPage() + 1 : -1);
  menu.view()->addChild(screen->view());
  screen->showUnreadableMessage();
}

// The panel becomes a child of _screen, so build must have run first. A second call keeps the
// panel already there.
void LevelSelect::showUnreadableMessage() {
  if (_unreadable) return;
  constexpr double WIDTH = 880, HEIGHT = 110;
  auto panel = std::make_shared<platform::Container>();
  panel->setName("#levelUnreadable");
  auto backdrop = std::make_shared<platform::Bitmap>(
      std::make_shared<platform::BitmapData>(int(WIDTH), int(HEIGHT), true, 0xD8201810u), false);
  panel->addChild(backdrop);
  // The renderer centres the text in its own box; the box sits inside the backdrop's margins.
  auto box = std::make_shared<platform::Container>();
  box->setX(20);
  // The text is 880 - 40 = 840 wide and its box starts at 20, which leaves a margin of 20 on
  // either side.
  box->addChild(kelvara::GameFonts::feature("mLevelUnreadable", WIDTH - 40, HEIGHT));
  panel->addChild(box);
  panel->setX((core::Configuration::gameWidth() - WIDTH) / 2);
  panel->setY(270);
  _screen->addChild(panel);
  _unreadable = panel;
}

void LevelSelect::listenToOutcomes(menu::Menu& menu, int level, escapes::Room& room,
                                   const std::shared_ptr<InGameMenu>& overlay) {
  // The handlers belong to the room, so the room outlives them; the menu and the overlay may not.
  std::weak_ptr<menu::Menu> weakMenu = menu.weak_from_this();
  std::weak_ptr<InGameMenu> weakOverlay = overlay;
  // A shared pointer captured by the room's own listener would form a cycle and keep the room
  // alive for good.
  escapes::Room* roomPtr = &room;

  room.addEventListener(escapes::Room::ROOM_FINISHED, [weakMenu, level](platform::Event&) {
    auto m = weakMenu.lock();
    if (!m) return;
    const int next = level + 1;
    save::Save::makeLevelAvailable(next);
    save::Save::makeLevelFinished(level);
    save::Save::update();
    // Availability is read back from the record before the next level starts. With 15 levels,
    // finishing 15 gives next = 16 and finishing 666 gives 667; both are past the maximum, so they
    // go on to the finish screen.
    if (next <= save::Levels::maximumLevel() && save::Save::isLevelAvailable(next))
      showRoom(*m, next);
    else if (level == save::Levels::maximumLevel() || level == SPECIAL_ROOM)
      m->view()->addChild(ViewManager::create<Finish>(*m)->view());
  });
  room.addEventListener(escapes::Room::ROOM_FINISHED_DIAMOND_ENTRANCE, [weakMenu](platform::Event&) {
    if (auto m = weakMenu.lock()) showRoom(*m, SPECIAL_ROOM);
  });
  room.addEventListener(escapes::NotEnoughDiamondsEvent::NOT_ENOUGH_DIAMONDS, [weakMenu, roomPtr](platform::Event&) {
    auto m = weakMenu.lock();
    if (!m) return;
    // The gift screen gets a shared pointer, made from the raw one. This requires that the room
    // already has a shared owner, as it does while _oldRoom holds it.
    auto keep = std::static_pointer_cast<escapes::Room>(roomPtr->shared_from_this());
    m->view()->addChild(ViewManager::create<GiftDiamonds>(*m, keep)->view());
  });
  room.addEventListener(escapes::DiamondFoundEvent::FOUND, [weakOverlay](platform::Event& e) {
    auto* found = dynamic_cast<escapes::DiamondFoundEvent*>(&e);
    if (!found) return;
    // The ruby is recorded before the overlay is looked up, so the find is kept even if the
    // overlay is gone, and the counter is synced after the record has changed.
    save::Save::addDiamondDiscovery(found->id());
    auto overlay = weakOverlay.lock();
    if (!overlay) return;
    overlay->syncDiamonds();
    if (found->location()) overlay->diamondAnimation(found->location()->x, found->location()->y);
  });
}

}  // namespace quillfen::view::level
