// Level 9 in the whole application with the game's own rooms: from a record in which level 9 is
// the next to play, Play opens its page, the level starts as the real room under the overlay, is
// played by taps through the stage (the overlay's buttons and the item column cover nothing that
// must be tapped), and its exit marks level 9 finished and level 10 available, in the record and
// on the level pages after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "LevelPage.h"
#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "platform/display/Stage.h"
#include "platform/media/ColorMatrix.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/export/objects/InteractiveSprite.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/kelvara/Room9.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/InGameMenu.h"
#include "quillfen/view/level/LevelButton.h"

namespace {

using quillfen::save::Save;
using quillfen::view::level::LevelButton;
using quillfen::view::level::LevelSelect;
using shelltest::buttonsOf;
using shelltest::numberShown;
using shelltest::ShellApp;
using shelltest::stateOf;

// The level's object `name` in its scene `document`, searched through groups.
platform::DisplayObject* find(platform::Container& parent, const std::string& name) {
  for (const auto& child : parent.children()) {
    if (child->name() == name) return child.get();
    if (auto* c = dynamic_cast<platform::Container*>(child.get()))
      if (auto* found = find(*c, name)) return found;
  }
  return nullptr;
}

// A tap through the stage at a point of `extent` (the object itself, or its hit area) that reaches
// the object: the middle first, then a grid over it.
void tapWithin(ShellApp& app, platform::DisplayObject& object, platform::DisplayObject& extent) {
  const platform::Rect b = extent.getBounds(&app.runtime().stage());
  std::vector<platform::Point> points{{b.x + b.width / 2, b.y + b.height / 2}};
  for (int i = 1; i < 8; ++i)
    for (int j = 1; j < 8; ++j) points.push_back({b.x + b.width * i / 8, b.y + b.height * j / 8});
  for (const platform::Point& p : points)
    if (app.reaches(object, p)) {
      app.runtime().stage().tap(p);
      return;
    }
  ADD_FAILURE() << "no point of " << object.name() << " takes a tap";
}

// Plays a route of taps on the real room: "Document.object", "item:name" or "back"; each tap waits
// for the transitions it starts to end.
void play(ShellApp& app, quillfen::escapes::Room& room, const std::vector<std::string>& route) {
  for (const std::string& step : route) {
    SCOPED_TRACE(step);
    platform::DisplayObject* target = nullptr;
    platform::DisplayObject* area = nullptr;  // the object's hit area, where it has one
    if (step == "back") {
      target = &room.sceneStack().backButton();
    } else if (step.starts_with("item:")) {
      for (const auto& item : room.inventory().items())
        if (item->name() == step.substr(5)) target = item.get();
    } else {
      const std::string document = step.substr(0, step.find('.')), name = step.substr(step.find('.') + 1);
      for (const auto& scene : room.scenes())
        if (scene->name() == document) {
          target = find(*scene, name);
          area = find(*scene, name + "_area");
        }
    }
    ASSERT_NE(target, nullptr);
    tapWithin(app, *target, area ? *area : *target);
    app.advance(1500);
  }
}

TEST(Level9Flow, FromItsPageThroughTheRealRoomToLevelTenAvailable) {
  if (!quillfen::kelvara::GameMain::doesRoomExist(9)) quillfen::kelvara::GameMain::registerRooms();
  ShellApp::Options options;
  options.gameRooms = true;
  ShellApp app(shelltest::freshFolder("storage"), options);
  app.start();
  // A player who has finished levels 1 to 8.
  for (int level = 1; level <= 9; ++level) Save::makeLevelAvailable(level);
  for (int level = 1; level <= 8; ++level) Save::makeLevelFinished(level);
  ASSERT_TRUE(Save::update());
  app.restart();

  app.tap(*app.top<CoverScreen>()->playButton);
  auto* select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  auto buttons = buttonsOf(*select);
  ASSERT_EQ(buttons.size(), 3u);
  ASSERT_EQ(numberShown(*buttons[2]), 9);
  EXPECT_EQ(stateOf(*buttons[1]), "finished");
  EXPECT_EQ(stateOf(*buttons[2]), "available");

  app.tap(*buttons[2]);
  // The level's pictures load on worker threads.
  ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
  app.advance(1500);
  auto room = LevelSelect::currentRoom();
  ASSERT_NE(dynamic_cast<quillfen::kelvara::Room9*>(room.get()), nullptr);
  EXPECT_EQ(room->levelNumber().level(), 9);
  ASSERT_NE(LevelSelect::currentOverlay(), nullptr);
  EXPECT_EQ(room->getChildAt(room->numChildren() - 1), LevelSelect::currentOverlay()->view().get());
  app.screenshot("level9-under-the-overlay");

  // The ruby on the chair, the dials to the table's drawer, the key to the door.
  play(app, *room, {"Room9Main.chair", "Room9Chair.ruby", "back", "Room9Main.table"});
  for (const auto& [lock, taps] : std::vector<std::pair<std::string, int>>{{"lock2", 7}, {"lock3", 2}, {"lock4", 6}})
    for (int t = 0; t < taps; ++t) play(app, *room, {"Room9Table." + lock});
  EXPECT_TRUE(find(*room->scenes().back(), "key")->visible());
  play(app, *room, {"Room9Table.key", "back", "Room9Main.door", "item:key", "Room9Door.closedDoor"});
  EXPECT_TRUE(Save::wasDiamondFound(quillfen::kelvara::GameMain::DIAMOND_9));
  EXPECT_FALSE(Save::isLevelFinished(9));
  play(app, *room, {"Room9Door.openDoor"});

  auto save = nlohmann::json::parse(app.storedRecord())["save"];
  EXPECT_EQ(save["coreLevels"]["finished"][8], true);
  EXPECT_EQ(save["coreLevels"]["available"][9], true);
  EXPECT_EQ(save["coreLevels"]["finished"][9], false);

  // A new start: Play opens the page of level 10, available; the page before shows 9 finished.
  app.restart();
  app.tap(*app.top<CoverScreen>()->playButton);
  select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  buttons = buttonsOf(*select);
  ASSERT_EQ(numberShown(*buttons[0]), 10);
  EXPECT_EQ(stateOf(*buttons[0]), "available");
  EXPECT_EQ(stateOf(*buttons[1]), "disabled");
  app.tap(*select->leftButton);
  ASSERT_EQ(numberShown(*buttons[2]), 9);
  EXPECT_EQ(stateOf(*buttons[2]), "finished");
  app.advance(300);
  app.screenshot("level9-finished-on-its-page");
}

}  // namespace
