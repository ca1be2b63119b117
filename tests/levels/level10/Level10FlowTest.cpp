// Level 10 in the whole application with the game's own rooms: from a record in which levels 1 to 9
// are finished and level 10 is open, Play shows the level's page, its button starts the real room,
// the level is played through by taps on the stage, and its exit marks level 10 finished and level
// 11 open in the record, which the level page shows on the next run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "LevelPage.h"
#include "ShellApp.h"
#include "WalkthroughPlayer.h"
#include "documents/CoverScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "platform/display/Stage.h"
#include "platform/media/ColorMatrix.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/level/LevelButton.h"
#include "quillfen/view/level/LevelSelect.h"

std::vector<levels::WalkthroughPlayer::Step> level10Walkthrough();

namespace {

using quillfen::view::level::LevelButton;
using quillfen::view::level::LevelSelect;
using shelltest::ShellApp;

using shelltest::buttonsOf;
using shelltest::numberShown;
using shelltest::openLevelSelect;
using shelltest::stateOf;

// The button of `level` on the page shown, or nullptr.
LevelButtonView* buttonOf(LevelSelectScreen& screen, int level) {
  for (auto* b : buttonsOf(screen))
    if (numberShown(*b) == level) return b;
  return nullptr;
}

platform::DisplayObject* findByName(platform::DisplayObject& from, const std::string& name) {
  if (from.name() == name) return &from;
  if (auto* c = dynamic_cast<platform::Container*>(&from))
    for (const auto& child : c->children())
      if (auto* found = findByName(*child, name)) return found;
  return nullptr;
}

// One action of the walkthrough, done with a tap through the stage on the running room.
bool act(ShellApp& app, quillfen::escapes::Room& room, const levels::WalkthroughPlayer::Action& action) {
  using Kind = levels::WalkthroughPlayer::Action::Kind;
  platform::DisplayObject* target = nullptr;
  if (action.kind == Kind::Back) {
    target = &room.sceneStack().backButton();
  } else if (action.kind == Kind::Item) {
    for (const auto& held : room.inventory().items())
      if (held->name() == action.name) target = held.get();
  } else if (action.kind == Kind::Tap) {
    for (const auto& scene : room.scenes())
      if (scene->name() == action.document) target = findByName(*scene, action.name);
  }
  if (!target) {
    ADD_FAILURE() << "nothing to tap for " << action.describe();
    return false;
  }
  // A point of the object's tap area (its hit area where it has one) whose hit test gives it.
  platform::Stage& stage = app.runtime().stage();
  const platform::Rect r = (target->hitArea() ? *target->hitArea() : *target).getBounds(nullptr);
  for (int j = 0; j <= 16; ++j)
    for (int i = 0; i <= 16; ++i) {
      const int di = i % 2 ? -(i + 1) / 2 : i / 2, dj = j % 2 ? -(j + 1) / 2 : j / 2;  // from the middle out
      const platform::Point p{r.x + r.width * (0.5 + di / 17.0), r.y + r.height * (0.5 + dj / 17.0)};
      if (!app.reaches(*target, p)) continue;
      stage.tap(p);
      app.advance(1200);  // every fade and zoom ends
      return true;
    }
  ADD_FAILURE() << "no point of " << action.describe() << " takes the tap";
  return false;
}

TEST(Level10Flow, FromTheLevelPageThroughTheRoomToLevelElevenOpen) {
  if (!quillfen::kelvara::GameMain::doesRoomExist(10)) quillfen::kelvara::GameMain::registerRooms();
  const auto storage = shelltest::freshFolder("storage");
  nlohmann::json available = nlohmann::json::array(), finished = nlohmann::json::array();
  for (int level = 1; level <= 15; ++level) {
    available.push_back(level <= 10);
    finished.push_back(level <= 9);
  }
  std::ofstream(storage / "BrindleMoor.json")
      << nlohmann::json{{"save",
                         {{"musicOn", false},
                          {"coreLevels", {{"count", 15}, {"shift", 0}, {"available", available}, {"finished", finished}}}}}}
             .dump();

  ShellApp::Options options;
  options.gameRooms = true;
  ShellApp app(storage, options);
  app.start();
  LevelSelectScreen* select = openLevelSelect(app);
  ASSERT_NE(select, nullptr);
  LevelButtonView* ten = buttonOf(*select, 10);
  ASSERT_NE(ten, nullptr) << "Play opens on the page of the first level not finished";
  EXPECT_EQ(stateOf(*ten), "available");
  ASSERT_NE(buttonOf(*select, 11), nullptr);
  EXPECT_EQ(stateOf(*buttonOf(*select, 11)), "disabled");

  app.tap(*ten);
  // The level's pictures load on worker threads.
  ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
  app.advance(600);
  auto room = LevelSelect::currentRoom();
  ASSERT_EQ(room->levelNumber().level(), 10);
  EXPECT_EQ(app.root().getChildAt(0), static_cast<platform::DisplayObject*>(room.get()));
  app.screenshot("level10-started");

  bool finishedRoom = false;
  room->addEventListener(quillfen::escapes::Room::ROOM_FINISHED, [&](platform::Event&) { finishedRoom = true; });
  for (const auto& step : level10Walkthrough())
    for (int k = 0; k < step.times; ++k) ASSERT_TRUE(act(app, *room, step.action)) << step.action.describe();
  EXPECT_TRUE(finishedRoom);

  // Level 10 finished and level 11 open, in the record as stored.
  const auto save = nlohmann::json::parse(app.storedRecord())["save"];
  EXPECT_EQ(save["coreLevels"]["finished"][9], true);
  EXPECT_EQ(save["coreLevels"]["available"][10], true);
  EXPECT_EQ(save["coreLevels"]["finished"][10], false);
  EXPECT_TRUE(quillfen::save::Save::wasDiamondFound(quillfen::kelvara::GameMain::DIAMOND_10));

  // The next run's level page: 10 finished, 11 open.
  app.restart();
  select = openLevelSelect(app);
  ASSERT_NE(select, nullptr);
  ASSERT_NE(buttonOf(*select, 10), nullptr);
  EXPECT_EQ(stateOf(*buttonOf(*select, 10)), "finished");
  EXPECT_EQ(stateOf(*buttonOf(*select, 11)), "available");
  EXPECT_EQ(stateOf(*buttonOf(*select, 12)), "disabled");
  app.advance(300);
  app.screenshot("level10-page-after");
}

}  // namespace
