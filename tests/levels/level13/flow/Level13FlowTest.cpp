// Level 13 in the whole application with the game's own rooms: from a record in which level 13 is
// the first unfinished level, Play opens its page, its button starts the real room under the
// overlay, the level is played through by taps on the stage, and its end records level 13 finished
// and level 14 available and starts level 14.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Level13Course.h"
#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/kelvara/Room13.h"
#include "quillfen/kelvara/Room14.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/level/LevelSelect.h"

namespace {

using quillfen::view::level::LevelSelect;
using shelltest::ShellApp;
using Action = levels::WalkthroughPlayer::Action;

platform::DisplayObject* findByName(platform::DisplayObject& parent, const std::string& name) {
  auto* container = dynamic_cast<platform::Container*>(&parent);
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    if (child->name() == name) return child.get();
    if (auto* found = findByName(*child, name)) return found;
  }
  return nullptr;
}

platform::DisplayObject* objectOf(quillfen::escapes::Room& room, const std::string& document, const std::string& name) {
  for (const auto& scene : room.scenes())
    if (scene->name() == document) return findByName(*scene, name);
  return nullptr;
}

// A tap as a player makes it: on the middle of the object's tap area, or the nearest point of a grid
// over it that reaches the object; then the application runs on until the transitions are over.
bool tapLike(ShellApp& app, platform::DisplayObject& target, const std::string& what) {
  platform::DisplayObject& area = target.hitArea() ? *target.hitArea() : target;
  const platform::Rect b = area.getBounds(&app.runtime().stage());
  std::vector<platform::Point> points{{b.x + b.width / 2, b.y + b.height / 2}};
  for (int i = 1; i < 8; ++i)
    for (int j = 1; j < 8; ++j) points.push_back({b.x + b.width * i / 8, b.y + b.height * j / 8});
  for (const platform::Point& p : points) {
    if (!app.reaches(target, p)) continue;
    app.runtime().stage().tap(p);
    app.advance(700);
    return true;
  }
  ADD_FAILURE() << "no point of " << what << " takes a tap";
  return false;
}

bool act(ShellApp& app, quillfen::escapes::Room& room, const Action& action) {
  switch (action.kind) {
    case Action::Tap:
      if (auto* o = objectOf(room, action.document, action.name)) return tapLike(app, *o, (action.document + "." + action.name));
      ADD_FAILURE() << "there is no object " << (action.document + "." + action.name);
      return false;
    case Action::Item:
      for (const auto& held : room.inventory().items())
        if (held->name() == action.name) return tapLike(app, *held, (action.document + "." + action.name));
      ADD_FAILURE() << "the item " << action.name << " is not in the item column";
      return false;
    case Action::Back: return tapLike(app, room.sceneStack().backButton(), "the back button");
    default: return false;
  }
}

TEST(Level13Flow, FromTheLevelPageThroughTheClockRoomIntoLevelFourteen) {
  if (!quillfen::kelvara::GameMain::doesRoomExist(13)) quillfen::kelvara::GameMain::registerRooms();
  ASSERT_TRUE(quillfen::kelvara::GameMain::doesRoomExist(13));
  ASSERT_TRUE(quillfen::kelvara::GameMain::doesRoomExist(14));
  const auto storage = shelltest::freshFolder("storage");
  {
    std::vector<bool> available(15, false), finished(15, false);
    for (int k = 0; k < 13; ++k) available[std::size_t(k)] = true;
    for (int k = 0; k < 12; ++k) finished[std::size_t(k)] = true;
    const nlohmann::json record = {
        {"save",
         {{"musicOn", false},
          {"soundsOn", true},
          {"animationOn", false},
          {"coreLevels", {{"count", 15}, {"shift", 0}, {"available", available}, {"finished", finished}}}}}};
    std::ofstream(storage / "BrindleMoor.json") << record.dump();
  }
  ShellApp::Options options;
  options.gameRooms = true;
  ShellApp app(storage, options);
  app.start();

  // Play opens the page of the first unfinished level: 13 available, 14 and 15 grey.
  auto* cover = app.top<CoverScreen>();
  ASSERT_NE(cover, nullptr);
  app.tap(*cover->playButton);
  auto* select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  std::vector<LevelButtonView*> buttons;
  for (const auto& child : select->children())
    if (auto* b = dynamic_cast<LevelButtonView*>(child.get())) buttons.push_back(b);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_TRUE(buttons[0]->levelNumber_numberCollection[12]->visible());
  app.advance(300);
  app.tap(*buttons[0]);

  // The real level 13 under the overlay; its pictures load on worker threads.
  ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
  app.advance(700);
  auto room = LevelSelect::currentRoom();
  ASSERT_EQ(room->levelNumber().level(), 13);
  ASSERT_NE(dynamic_cast<quillfen::kelvara::Room13*>(room.get()), nullptr);
  app.screenshot("level13-in-the-game");

  const level13::Starts starts = level13::startsOf(
      [&](const std::string& d, const std::string& n) -> const platform::DisplayObject* { return objectOf(*room, d, n); });
  const std::vector<level13::Step> steps = level13::walkthrough(starts);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i)
    for (int k = 0; k < steps[i].times; ++k) ASSERT_TRUE(act(app, *room, steps[i].action)) << "step " << i + 1;
  // The rubies of the level are in the record before the door.
  EXPECT_TRUE(quillfen::save::Save::wasDiamondFound(12));
  EXPECT_TRUE(quillfen::save::Save::wasDiamondFound(13));
  EXPECT_FALSE(quillfen::save::Save::isLevelFinished(13));

  // The open door: level 13 finished and 14 available in the record, and level 14 starts.
  ASSERT_TRUE(act(app, *room, steps.back().action));
  EXPECT_TRUE(quillfen::save::Save::isLevelFinished(13));
  EXPECT_TRUE(quillfen::save::Save::isLevelAvailable(14));
  const auto save = nlohmann::json::parse(app.storedRecord())["save"];
  EXPECT_EQ(save["coreLevels"]["finished"][12], true);
  EXPECT_EQ(save["coreLevels"]["available"][13], true);
  EXPECT_EQ(save["coreLevels"]["finished"][13], false);
  ASSERT_TRUE(app.waitFor([] {
    auto now = LevelSelect::currentRoom();
    return now && now->levelNumber().level() == 14;
  }));
  app.advance(700);
  EXPECT_NE(dynamic_cast<quillfen::kelvara::Room14*>(LevelSelect::currentRoom().get()), nullptr);
}

}  // namespace
