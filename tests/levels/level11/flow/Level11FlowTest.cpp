// Level 11 in the whole application with the game's own rooms: from a record in which level 11 is
// open, the level page starts it, it is played through by taps on the real scenes, and finishing it
// records level 11 as finished and level 12 as open, which the level page shows after a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelPage.h"
#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "platform/media/ColorMatrix.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/PieceHome.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/level/LevelButton.h"
#include "quillfen/view/level/LevelSelect.h"

namespace shelltest {
namespace {

using quillfen::save::Save;
using quillfen::view::level::LevelButton;
using quillfen::view::level::LevelSelect;

// Searches depth first: a child's own name is compared before its subtree is entered, so of
// several objects with one name the first met in child order wins. The parent itself is not
// compared. The result is a borrowed pointer into the tree, or null when nothing matches.
platform::DisplayObject* findIn(platform::Container& parent, const std::string& name) {
  for (const auto& child : parent.children()) {
    if (child->name() == name) return child.get();
    if (auto* c = dynamic_cast<platform::Container*>(child.get()))
      if (auto* found = findIn(*c, name)) return found;
  }
  return nullptr;
}

// Taps on the shown room's scenes, items and back button through the application's hit test.
struct Player {
  ShellApp& app;
  quillfen::escapes::Room& room;

  // A miss records a test failure but still returns a valid reference, the room itself, so that
  // callers need no null check and the remaining steps go on running.
  platform::DisplayObject& object(const std::string& document, const std::string& name) {
    for (const auto& scene : room.scenes())
      if (scene->name() == document)
        if (auto* o = findIn(*scene, name)) return *o;
    ADD_FAILURE() << "no " << document << "." << name;
    return room;
  }
  // A point of the object's tap area (its hit area when it has one) that reaches it, the middle
  // first.
  void tap(platform::DisplayObject& o) {
    platform::DisplayObject& area = o.hitArea() ? *o.hitArea() : o;
    // Bounds are taken in stage coordinates because the hit test and the tap below both work on
    // stage points.
    const platform::Rect b = area.getBounds(&app.runtime().stage());
    std::vector<platform::Point> points{{b.x + b.width / 2, b.y + b.height / 2}};
    // Adds 49 inner points at eighths of the area and none on its edge: an area 80 wide starting
    // at x 100 is tried at x 110 to 170. The pair i = 4, j = 4 repeats the middle, which does no
    // harm.
    for (int i = 1; i < 8; ++i)
      for (int j = 1; j < 8; ++j) points.push_back({b.x + b.width * i / 8, b.y + b.height * j / 8});
    for (const platform::Point& point : points) {
      // Points where something else would take the tap are passed over; the first one that reaches
      // the object is tapped once and ends the search.
      if (!app.reaches(o, point)) continue;
      app.runtime().stage().tap(point);
      app.advance(100);
      return;
    }
    ADD_FAILURE() << "no point of " << o.name() << " takes a tap";
  }
  void tap(const std::string& document, const std::string& name) { tap(object(document, name)); }
  void item(const std::string& name) {
    // Returns straight after the tap, because using an item can change the very list this loop is
    // walking.
    for (const auto& held : room.inventory().items())
      if (held->name() == name) return tap(*held);
    ADD_FAILURE() << "no item " << name;
  }
  void back() { tap(room.sceneStack().backButton()); }
  // Sorts the sixteen tiles by swaps, where tapping two tiles in turn exchanges them. Each swap
  // puts one tile home for good, since no two tiles share a home, so one pass is enough. If the
  // first three places hold tiles 2, 3, 1, tile 1 changes with tile 2, giving 1, 3, 2, and tile 2
  // then changes with tile 3. Every tile must be an InteractiveSprite with a PieceHome.
  void solveHold() {
    std::vector<quillfen::exports::InteractiveSprite*> tiles;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        tiles.push_back(dynamic_cast<quillfen::exports::InteractiveSprite*>(
            &object("Room11CargoPuzzle", "swap" + std::to_string(c) + "x" + std::to_string(r))));
    const auto homeOf = [](quillfen::exports::InteractiveSprite* t) { return quillfen::escapes::PieceHome::of(*t); };
    bool swapped = false;
    for (auto* t : tiles) {
      const auto* home = homeOf(t);
      if (t->x() == home->correctX && t->y() == home->correctY) continue;
      for (auto* lying : tiles)
        if (lying->x() == home->correctX && lying->y() == home->correctY) {
          tap(*lying);
          tap(*t);
          swapped = true;
          break;
        }
    }
    // An ordered deal gives the loop above nothing to tap, yet the caller expects the puzzle's
    // scene to have closed afterwards. The second round undoes the first, so the last tap leaves
    // the tiles in order.
    if (!swapped) {  // dealt in order: one pair swapped and swapped back
      for (int k = 0; k < 2; ++k) {
        tap(*tiles[0]);
        tap(*tiles[1]);
      }
    }
  }
};

TEST(Level11Flow, FromTheLevelPageThroughTheHarbourToLevelTwelveOpen) {
  quillfen::kelvara::GameMain::registerRooms();
  ASSERT_TRUE(quillfen::kelvara::GameMain::doesRoomExist(11));
  const auto storage = freshFolder("storage");
  ShellApp::Options options;
  options.gameRooms = true;
  {
    // The inner scope ends this first application before another one starts on the same storage
    // folder, so the second run begins from what was stored.
    ShellApp app(storage, options);
    app.start();
    for (int level = 1; level <= 10; ++level) Save::makeLevelFinished(level);
    Save::makeLevelAvailable(11);
    Save::setAnimationOn(false);
    // Comes after all the changes, so that the finished levels, the open level 11 and the
    // animation setting are all covered by it.
    Save::update();
  }
  ShellApp app(storage, options);
  app.start();
  EXPECT_TRUE(Save::isLevelAvailable(11));
  EXPECT_FALSE(Save::isLevelFinished(11));
  LevelSelectScreen* select = openLevelSelect(app);
  ASSERT_NE(select, nullptr);
  auto buttons = buttonsOf(*select);
  ASSERT_EQ(buttons.size(), 3u);
  ASSERT_EQ(numberShown(*buttons[1]), 11);
  EXPECT_EQ(stateOf(*buttons[1]), "available");
  EXPECT_EQ(stateOf(*buttons[2]), "disabled");

  app.tap(*buttons[1]);
  // The room does not exist at once after the tap, so the test waits for it and then lets the
  // application run on before the first tap in a scene.
  ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
  app.advance(600);
  auto room = LevelSelect::currentRoom();
  ASSERT_EQ(room->levelNumber().level(), 11);
  // The player holds plain references to the application and the room, so both have to outlive
  // every step below.
  Player p{app, *room};

  p.tap("Room11Main", "cabin");
  p.tap("Room11Cabin", "net");
  p.back();
  p.tap("Room11Main", "crates");
  p.tap("Room11Crates", "rope");
  p.tap("Room11Crates", "crateClosed");
  p.tap("Room11Crates", "brush");
  // The net and the rope are tapped one after the other to become netWithRope, which is then the
  // item used on the sea.
  p.item("net");
  p.item("rope");
  p.item("netWithRope");
  p.tap("Room11Crates", "sea");
  p.tap("Room11Crates", "puzzleBox");
  // Eleven taps in all set the locks, one, four and six, before the key is tapped.
  for (const auto& [lock, taps] : std::vector<std::pair<std::string, int>>{{"lock2", 1}, {"lock3", 4}, {"lock4", 6}})
    for (int t = 0; t < taps; ++t) p.tap("Room11PuzzleBox", lock);
  p.tap("Room11PuzzleBox", "key");
  // One step back leads from the puzzle box to the crates, the second to the main scene, where the
  // next tap is made.
  p.back();
  p.back();
  p.tap("Room11Main", "crane");
  p.tap("Room11Crane", "hammer");
  p.tap("Room11Crane", "ruby");
  p.back();
  p.tap("Room11Main", "anchorZoom");
  p.item("hammer");
  p.tap("Room11ShipSide", "anchor");
  p.tap("Room11ShipSide", "anchorDown");
  p.item("brush");
  p.tap("Room11Anchor", "moss");
  p.back();
  p.back();
  p.tap("Room11Main", "cabin");
  // The key from the puzzle box opens the cabin door; the lantern and the crane handle taken next
  // are needed for the anchor's darkness and for the crane.
  p.item("key");
  p.tap("Room11Cabin", "doorClosed");
  p.tap("Room11Cabin", "lanternPickup");
  p.tap("Room11Cabin", "craneHandle");
  p.back();
  p.tap("Room11Main", "anchorZoom");
  p.tap("Room11ShipSide", "anchorDown");
  p.item("lantern");
  p.tap("Room11Anchor", "darkness");
  p.tap("Room11Anchor", "crowbar");
  p.back();
  p.back();
  p.tap("Room11Main", "crane");
  p.item("craneHandle");
  p.tap("Room11Crane", "placeCrane");
  p.tap("Room11Crane", "craneHandle");
  ASSERT_EQ(room->sceneStack().topScene()->name(), "Room11CargoPuzzle");
  p.solveHold();
  ASSERT_EQ(room->sceneStack().topScene()->name(), "Room11Crane");
  p.item("crowbar");
  p.tap("Room11Crane", "crateBox");
  // Checked just before the last tap, so that the finish is tied to the opened box and not to an
  // earlier step.
  EXPECT_FALSE(Save::isLevelFinished(11));
  p.tap("Room11Crane", "crateBoxOpen");

  EXPECT_TRUE(Save::isLevelFinished(11));
  EXPECT_TRUE(Save::isLevelAvailable(12));
  // The ruby tapped at the crane is recorded as diamond 10, one below the number of its level.
  EXPECT_TRUE(Save::wasDiamondFound(10));
  const std::string record = app.storedRecord();
  app.advance(600);

  // A new run over the same record: the level page shows 11 finished and 12 open.
  app.restart();
  EXPECT_TRUE(Save::isLevelFinished(11));
  EXPECT_TRUE(Save::isLevelAvailable(12));
  // The screen and its buttons are fetched again, because the earlier pointers belong to the run
  // before the restart.
  select = openLevelSelect(app);
  ASSERT_NE(select, nullptr);
  buttons = buttonsOf(*select);
  ASSERT_EQ(buttons.size(), 3u);
  ASSERT_EQ(numberShown(*buttons[2]), 12);
  EXPECT_EQ(stateOf(*buttons[1]), "finished");
  EXPECT_EQ(stateOf(*buttons[2]), "available");
  EXPECT_FALSE(record.empty());
}

}  // namespace
}  // namespace shelltest
