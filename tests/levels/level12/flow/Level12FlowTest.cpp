// Level 12 in the whole application with the game's own rooms: from a record in which level 12 is
// the first unfinished level, Play opens its page, its button starts the real level, the level is
// played through by taps through the stage's hit test, and its end records level 12 finished and
// level 13 available, which the level page shows after a restart. Nothing here depends on level 13
// being built.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "LevelPage.h"
#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "platform/media/ColorMatrix.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/level/LevelButton.h"
#include "quillfen/view/level/LevelSelect.h"

namespace shelltest {
namespace {

using quillfen::view::level::LevelButton;
using quillfen::view::level::LevelSelect;

// The record of a player who has finished levels 1 to 11, with animation off.
void writeRecord(const std::filesystem::path& storage) {
  nlohmann::json available = nlohmann::json::array(), finished = nlohmann::json::array();
  for (int level = 1; level <= 15; ++level) {
    available.push_back(level <= 12);
    finished.push_back(level <= 11);
  }
  nlohmann::json record = {
      {"save",
       {{"animationOn", false},
        {"coreLevels", {{"count", 15}, {"shift", 0}, {"available", available}, {"finished", finished}}}}}};
  std::ofstream(storage / "BrindleMoor.json") << record.dump();
}

// A tap at the middle of an object's tap area (its hit area when it has one), which must reach it.
void tapAtMiddle(ShellApp& app, platform::DisplayObject& object, double after = 50) {
  platform::DisplayObject& area = object.hitArea() ? *object.hitArea() : object;
  const platform::Rect r = area.getBounds(&app.runtime().stage());
  const platform::Point middle{r.x + r.width / 2, r.y + r.height / 2};
  const platform::DisplayObject* hit = app.runtime().stage().hitTestStage(middle);
  ASSERT_TRUE(app.reaches(object, middle)) << object.name() << " does not take a tap at its middle (" << middle.x << ","
                                           << middle.y << "), " << (hit ? hit->name() : "nothing") << " does";
  app.runtime().stage().tap(middle);
  app.advance(after);
}

struct Move {
  std::string document, name;  // a scene object; "" with name an item; "back" for the back button
  int times = 1;
  double after = 50;  // ms to let pass after the tap
};

void play(ShellApp& app, quillfen::escapes::Room& room, const std::vector<Move>& moves) {
  for (const Move& m : moves) {
    SCOPED_TRACE(m.document + "." + m.name);
    for (int t = 0; t < m.times; ++t) {
      if (m.document == "back") {
        tapAtMiddle(app, room.sceneStack().backButton());
      } else if (m.document.empty()) {
        platform::DisplayObject* item = nullptr;
        for (const auto& held : room.inventory().items())
          if (held->name() == m.name) item = held.get();
        ASSERT_NE(item, nullptr);
        app.tap(*item);
        app.advance(50);
      } else {
        platform::DisplayObject* object = nullptr;
        for (const auto& scene : room.scenes())
          if (scene->name() == m.document) object = scene->getChildByName(m.name);
        ASSERT_NE(object, nullptr);
        tapAtMiddle(app, *object, m.after);
      }
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(Level12Flow, FromTheLevelPageThroughTheDeckToLevel13Available) {
  const auto storage = freshFolder("storage");
  writeRecord(storage);
  ShellApp::Options options;
  options.gameRooms = true;
  {
    ShellApp app(storage, options);
    app.start();
    auto* cover = app.top<CoverScreen>();
    ASSERT_NE(cover, nullptr);
    app.tap(*cover->playButton);
    auto* select = app.top<LevelSelectScreen>();
    ASSERT_NE(select, nullptr);
    // Play opens the page of the first unfinished level: 10 and 11 finished, 12 to play.
    auto buttons = buttonsOf(*select);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(numberShown(*buttons[2]), 12);
    EXPECT_EQ(stateOf(*buttons[1]), "finished");
    EXPECT_EQ(stateOf(*buttons[2]), "available");
    app.tap(*buttons[2]);
    ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
    app.advance(600);
    auto room = LevelSelect::currentRoom();
    ASSERT_EQ(room->levelNumber().level(), 12);
    app.screenshot("level12-started");

    play(app, *room,
         {{"Room12Main", "floor"}, {"Room12Floor", "bottle"}, {"Room12Floor", "coin"}, {"Room12Floor", "plank"},
          {"Room12Floor", "gear"}, {"back", ""}, {"Room12Main", "lifeBoat"}, {"Room12Lifeboat", "cloth"},
          {"Room12Lifeboat", "pole"}, {"Room12Lifeboat", "ruby", 1, 2000} /* the ruby flies to the counter */, {"back", ""}, {"", "bottle"}, {"", "cloth"},
          {"Room12Main", "window"}, {"", "clothAlcohol"}, {"Room12Window", "dirt"}, {"back", ""},
          {"Room12Main", "binocular"}, {"", "coin"}, {"Room12Binocular", "coin"}, {"Room12Binocular", "view"},
          {"back", ""}, {"back", ""}, {"Room12Main", "crane1"}, {"Room12Crane1", "doorClosed"},
          {"Room12Crane1Locker", "number1", 8}, {"Room12Crane1Locker", "number2", 4},
          {"Room12Crane1Locker", "number3", 9}, {"", "gear"}, {"Room12Crane1", "placeGear"},
          {"Room12Crane1", "shapes2"}, {"Room12Crane1", "shapes3", 2}, {"back", ""}, {"Room12Main", "crane2"},
          {"", "pole"}, {"Room12Crane2", "doorClosed"}, {"Room12Crane2", "gear2"}, {"Room12Crane2", "gear4"},
          {"back", ""}, {"Room12Main", "lifeBoat"}, {"Room12Lifeboat", "flagsDown"}, {"", "flagsRope"},
          {"Room12Lifeboat", "flagsRopePlace"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(quillfen::save::Save::wasDiamondFound(11));
    app.screenshot("level12-before-exit");
    play(app, *room, {{"Room12Lifeboat", "flagsRope"}});
    ASSERT_FALSE(HasFatalFailure());

    // One write: level 12 finished, level 13 open, and the ruby kept.
    auto save = nlohmann::json::parse(app.storedRecord())["save"];
    EXPECT_EQ(save["coreLevels"]["finished"][11], true);
    EXPECT_EQ(save["coreLevels"]["available"][12], true);
    EXPECT_EQ(save["coreLevels"]["finished"][12], false);
    app.advance(600);
  }

  // A new run: Play opens the page of level 13, available now.
  ShellApp app(storage, options);
  app.start();
  auto* cover = app.top<CoverScreen>();
  ASSERT_NE(cover, nullptr);
  app.tap(*cover->playButton);
  auto* select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  auto buttons = buttonsOf(*select);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(numberShown(*buttons[0]), 13);
  EXPECT_EQ(stateOf(*buttons[0]), "available");
  EXPECT_EQ(stateOf(*buttons[1]), "disabled");
  app.tap(*select->leftButton);
  EXPECT_EQ(numberShown(*buttons[2]), 12);
  EXPECT_EQ(stateOf(*buttons[2]), "finished");
  app.advance(300);
  app.screenshot("level12-page-after");
}

}  // namespace
}  // namespace shelltest
