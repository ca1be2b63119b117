// Level 8 in the whole application with the game's own rooms: from a record in which level 7 is
// open, level 7 is left through its door and level 8 starts as the real courtyard; played through
// by taps on the stage, it is saved finished with ruby 7 found and level 9 open, and after a
// restart the level page shows 7 and 8 finished and 9 to play. Whether level 9 itself is built
// yet does not matter: the launch either starts it or is traced and taken back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "LevelPage.h"
#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "platform/media/ColorMatrix.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/export/objects/InteractiveSprite.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/kelvara/Room7.h"
#include "quillfen/kelvara/Room8.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/level/LevelButton.h"
#include "quillfen/view/level/LevelSelect.h"

namespace shelltest {
namespace {

using quillfen::save::Save;
using quillfen::view::level::LevelButton;
using quillfen::view::level::LevelSelect;

platform::DisplayObject* findByName(platform::Container& parent, const std::string& name) {
  for (const auto& child : parent.children()) {
    if (child->name() == name) return child.get();
    if (auto* container = dynamic_cast<platform::Container*>(child.get()))
      if (auto* found = findByName(*container, name)) return found;
  }
  return nullptr;
}

// Plays the shown room by taps through the stage, letting every transition end after each.
class Player {
 public:
  explicit Player(ShellApp& app) : _app(app) {}
  quillfen::escapes::Room& room() { return *LevelSelect::currentRoom(); }
  platform::DisplayObject* object(const std::string& document, const std::string& name) {
    for (const auto& scene : room().scenes())
      if (scene->name() == document) return findByName(*scene, name);
    return nullptr;
  }
  // A tap on a point of the object's tap area (its hit area, where it has one) that reaches it.
  void tap(const std::string& document, const std::string& name, int times = 1) {
    auto* target = object(document, name);
    ASSERT_NE(target, nullptr) << document << "." << name;
    for (int i = 0; i < times; ++i) {
      platform::DisplayObject& area = target->hitArea() ? *target->hitArea() : *target;
      const platform::Rect b = area.getBounds(&_app.runtime().stage());
      bool tapped = false;
      for (int j = 0; j < 81 && !tapped; ++j) {
        // The middle first, then a grid over the area.
        const platform::Point p = j == 0 ? platform::Point{b.x + b.width / 2, b.y + b.height / 2}
                                         : platform::Point{b.x + b.width * ((j - 1) % 9 + 0.5) / 9,
                                                           b.y + b.height * ((j - 1) / 9 + 0.5) / 9};
        if (!_app.reaches(*target, p)) continue;
        _app.runtime().stage().tap(p);
        tapped = true;
      }
      ASSERT_TRUE(tapped) << "no point of " << document << "." << name << " takes a tap";
      _app.advance(800);
    }
  }
  void tapItem(const std::string& name) {
    for (const auto& item : room().inventory().items())
      if (item->name() == name) {
        _app.tap(*item);
        _app.advance(800);
        return;
      }
    ADD_FAILURE() << "no item " << name << " in the column";
  }
  void back() {
    _app.tap(room().sceneStack().backButton());
    _app.advance(800);
  }

 private:
  ShellApp& _app;
};

TEST(Level8Flow, LevelSevenLeadsIntoLevelEightWhichIsPlayedThroughAndOpensLevelNine) {
  quillfen::kelvara::GameMain::registerRooms();
  ASSERT_TRUE(quillfen::kelvara::GameMain::doesRoomExist(8));
  const auto storage = freshFolder("storage");
  ShellApp::Options options;
  options.gameRooms = true;
  {
    ShellApp app(storage, options);
    app.start();
    // The record of a player who has finished levels 1 to 6.
    for (int level = 1; level <= 6; ++level) {
      Save::makeLevelFinished(level);
      Save::makeLevelAvailable(level + 1);
    }
    LevelSelect::showRoom(app.menu(), 7);
    ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
    app.advance(600);
    ASSERT_NE(dynamic_cast<quillfen::kelvara::Room7*>(LevelSelect::currentRoom().get()), nullptr);
    auto seven = LevelSelect::currentRoom();
    Player player(app);

    // Level 7's door: its close-up by a tap, the door opened as the key would open it (the rest of
    // level 7 is its own tests' business), and the way out by a tap.
    player.tap("Room7Main", "doors");
    player.object("Room7Door", "closedDoor")->setVisible(false);
    player.object("Room7Door", "openDoor")->setVisible(true);
    player.tap("Room7Door", "openDoor");
    EXPECT_TRUE(Save::isLevelFinished(7));
    EXPECT_TRUE(Save::isLevelAvailable(8));

    // Level 8 follows at once, the real courtyard.
    ASSERT_TRUE(app.waitFor([&] { return LevelSelect::currentRoom() != seven; }));
    app.advance(600);
    ASSERT_NE(dynamic_cast<quillfen::kelvara::Room8*>(LevelSelect::currentRoom().get()), nullptr);
    auto eight = LevelSelect::currentRoom();
    EXPECT_EQ(eight->levelNumber().level(), 8);
    EXPECT_EQ(app.root().getChildAt(0), static_cast<platform::DisplayObject*>(eight.get()));
    app.screenshot("level8-started");

    player.tap("Room8Main", "table");
    player.tap("Room8Table", "knife");
    player.tap("Room8Table", "map");
    player.back();
    player.tap("Room8Main", "shelf");
    player.tap("Room8Shelf", "jar");
    player.back();
    player.tapItem("jar");
    player.tapItem("knife");
    player.tap("Room8Main", "elephant");
    player.tapItem("peanuts");
    player.tap("Room8Elephant", "placeJar");
    player.tap("Room8Elephant", "bucket");
    player.tap("Room8Elephant", "climb");
    player.tap("Room8Terrace", "bar");
    player.back();
    player.back();
    player.tap("Room8Main", "fountainZoom");
    player.tapItem("bucket");
    player.tap("Room8Fountain", "oilStain");
    player.tap("Room8Fountain", "diamond");
    player.back();
    EXPECT_TRUE(Save::wasDiamondFound(quillfen::kelvara::GameMain::DIAMOND_8));
    player.tap("Room8Main", "stand");
    player.tap("Room8Stand", "puzzle");
    player.tap("Room8StandPuzzle", "lock1", 6);
    player.tap("Room8StandPuzzle", "lock2", 8);
    player.tap("Room8StandPuzzle", "lock3", 7);
    player.tap("Room8StandPuzzle", "lock4", 3);
    player.tap("Room8Stand", "takeWheel");
    player.back();
    player.tap("Room8Main", "carZoom");
    player.tapItem("bar");
    player.tap("Room8Car", "placeBar");
    player.tapItem("bucketOil");
    player.tap("Room8Car", "fuelOpening");
    player.tapItem("wheel");
    player.tap("Room8Car", "placeWheel");
    ASSERT_TRUE(player.object("Room8Main", "carReady")->visible());
    EXPECT_FALSE(Save::isLevelFinished(8));
    player.tap("Room8Main", "carReady");

    // Finished and saved in one go, with level 9 open.
    EXPECT_TRUE(Save::isLevelFinished(8));
    EXPECT_TRUE(Save::isLevelAvailable(9));
    const auto save = nlohmann::json::parse(app.storedRecord())["save"];
    EXPECT_EQ(save["coreLevels"]["finished"][7], true);
    EXPECT_EQ(save["coreLevels"]["available"][8], true);
    if (quillfen::kelvara::GameMain::doesRoomExist(9)) {
      ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom()->levelNumber().level() == 9; }));
    } else {
      app.advance(300);
      EXPECT_TRUE(app.traced("level 9 cannot be built"));
      EXPECT_EQ(LevelSelect::currentRoom(), eight);
    }
  }

  // A new run over the same record: Play opens the page of the first unfinished level.
  ShellApp app(storage, options);
  app.start();
  app.tap(*app.top<CoverScreen>()->playButton);
  auto* select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  auto buttons = buttonsOf(*select);
  ASSERT_EQ(buttons.size(), 3u);
  const std::pair<int, const char*> shown[] = {{7, "finished"}, {8, "finished"}, {9, "available"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(numberShown(*buttons[i]), shown[i].first);
    EXPECT_EQ(stateOf(*buttons[i]), shown[i].second) << shown[i].first;
  }
  EXPECT_TRUE(Save::wasDiamondFound(quillfen::kelvara::GameMain::DIAMOND_8));
  app.advance(300);
  app.screenshot("level8-page");
}

}  // namespace
}  // namespace shelltest
