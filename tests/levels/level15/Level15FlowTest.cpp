// The end of the game through the whole application with the game's own rooms: from a record in
// which level 14 is open, level 14 is played to its door, which starts level 15; level 15 is played
// to its door, which brings up the finish screen, and its button the title screen. The record
// keeps both levels finished and the ruby of level 14, also after a restart, and the level page
// shows them finished.
#include <gtest/gtest.h>

#include <functional>

#include "platform/display/Geometry.h"
#include "platform/display/Stage.h"
#include <string>
#include <vector>

#include "ShellApp.h"
#include "WalkthroughPlayer.h"
#include "documents/CoverScreen.h"
#include "documents/FinishScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/level/LevelSelect.h"

std::vector<levels::WalkthroughPlayer::Step> level15Walkthrough();

namespace {

using levels::WalkthroughPlayer;
using quillfen::save::Save;
using quillfen::view::level::LevelSelect;
using Action = WalkthroughPlayer::Action;

platform::DisplayObject* findByName(platform::DisplayObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  if (auto* container = dynamic_cast<platform::Container*>(&root))
    for (const auto& child : container->children())
      if (auto* found = findByName(*child, name)) return found;
  return nullptr;
}

// Plays actions on the room the shell shows, by taps through the stage's hit test.
void play(shelltest::ShellApp& app, const std::vector<Action>& actions) {
  for (const Action& action : actions) {
    SCOPED_TRACE(action.describe());
    auto room = LevelSelect::currentRoom();
    ASSERT_NE(room, nullptr);
    platform::DisplayObject* target = nullptr;
    if (action.kind == Action::Back) {
      target = &room->sceneStack().backButton();
    } else if (action.kind == Action::Item) {
      for (const auto& item : room->inventory().items())
        if (item->name() == action.name) target = item.get();
    } else {
      for (const auto& scene : room->scenes())
        if (scene->name() == action.document) target = findByName(*scene, action.name);
    }
    ASSERT_NE(target, nullptr);
    // A point of its tap area (its hit area where it has one) at which the tap reaches it.
    const platform::Rect b = (target->hitArea() ? target->hitArea() : target)->getBounds(&app.runtime().stage());
    bool tapped = false;
    for (int i = 0; i < 81 && !tapped; ++i) {
      const platform::Point p{b.x + b.width * (0.5 + ((i % 9) - 4) / 9.0), b.y + b.height * (0.5 + ((i / 9) - 4) / 9.0)};
      if (!app.reaches(*target, p)) continue;
      app.runtime().stage().tap(p);
      tapped = true;
    }
    ASSERT_TRUE(tapped) << "no point takes the tap";
    app.advance(50);
  }
}

std::vector<Action> level14Actions() {
  const auto tap = WalkthroughPlayer::tapOn;
  const auto item = WalkthroughPlayer::tapOnItem;
  const auto back = WalkthroughPlayer::tapOnBack();
  std::vector<Action> a = {
      tap("Room14Main", "rightWorkbench"), tap("Room14RightWorkbench", "gloves"), tap("Room14RightWorkbench", "scope"),
      back, tap("Room14Main", "door"), tap("Room14Door", "knife"), back,
      tap("Room14Main", "leftWorkbench"), tap("Room14LeftWorkbench", "ruby"), item("knife"),
      tap("Room14LeftWorkbench", "leatherCover"), tap("Room14LeftWorkbench", "valve"), back,
      item("gloves"), tap("Room14Main", "engineHole"), item("gloves"), item("valve"), tap("Room14Engine", "missingValve"),
      tap("Room14Engine", "valves1"), tap("Room14Engine", "valves2"), tap("Room14Engine", "valves3"),
      tap("Room14Engine", "valves4"), tap("Room14Engine", "valves6"), tap("Room14Engine", "wrench"), back,
      tap("Room14Main", "leftWorkbench"), item("wrench")};
  for (int k = 1; k <= 4; ++k) a.push_back(tap("Room14LeftWorkbench", "screw" + std::to_string(k)));
  for (const Action& b : {tap("Room14LeftWorkbench", "key"), back, tap("Room14Main", "helm"), item("key"),
                          tap("Room14Helm", "keyHole")})
    a.push_back(b);
  for (int k = 13; k <= 25; ++k) a.push_back(tap("Room14Helm", "n" + std::to_string(k)));
  for (const Action& b : {back, tap("Room14Main", "door"), tap("Room14Door", "openDoor")}) a.push_back(b);
  return a;
}

std::vector<Action> level15Actions() {
  std::vector<Action> a;
  for (const auto& step : level15Walkthrough())
    for (int t = 0; t < step.times; ++t) a.push_back(step.action);
  return a;
}

bool showsLevel(int level) {
  const auto room = LevelSelect::currentRoom();
  return room && room->levelNumber().level() == level;
}

TEST(Level15Flow, FinishingLevelFourteenStartsFifteenAndFifteenEndsOnTheFinishScreen) {
  quillfen::kelvara::GameMain::registerRooms();
  ASSERT_TRUE(quillfen::kelvara::GameMain::doesRoomExist(14));
  ASSERT_TRUE(quillfen::kelvara::GameMain::doesRoomExist(15));
  shelltest::ShellApp::Options options;
  options.gameRooms = true;
  const auto storage = shelltest::freshFolder("storage");
  {
    // A record in which levels 1 to 13 are finished and 14 is open, played without animation.
    shelltest::ShellApp app(storage, options);
    app.start();
    for (int level = 1; level <= 13; ++level) {
      Save::makeLevelAvailable(level);
      Save::makeLevelFinished(level);
    }
    Save::makeLevelAvailable(14);
    Save::setAnimationOn(false);
    ASSERT_TRUE(Save::update());
  }
  shelltest::ShellApp app(storage, options);
  app.start();
  ASSERT_TRUE(Save::isLevelAvailable(14));
  ASSERT_FALSE(Save::isLevelAvailable(15));

  LevelSelect::showRoom(app.menu(), 14);
  ASSERT_TRUE(app.waitFor([] { return showsLevel(14); }));
  app.advance(600);
  const auto fourteen = LevelSelect::currentRoom();
  play(app, level14Actions());
  if (testing::Test::HasFatalFailure()) return;

  // Its door: 14 finished, 15 open, and the real level 15 starts in its hall.
  EXPECT_TRUE(Save::isLevelFinished(14));
  EXPECT_TRUE(Save::isLevelAvailable(15));
  EXPECT_TRUE(Save::wasDiamondFound(14));
  ASSERT_TRUE(app.waitFor([] { return showsLevel(15); }));
  app.advance(600);
  const auto fifteen = LevelSelect::currentRoom();
  ASSERT_NE(fifteen, fourteen);
  EXPECT_EQ(fifteen->sceneStack().topScene()->name(), "Room15Main");
  EXPECT_TRUE(fourteen->disposed());
  app.screenshot("level15-flow-hall");

  play(app, level15Actions());
  if (testing::Test::HasFatalFailure()) return;

  // No level follows: the finish screen comes over the room, and its button lays the title screen.
  ASSERT_NE(app.top<FinishScreen>(), nullptr);
  EXPECT_TRUE(Save::isLevelFinished(15));
  EXPECT_EQ(LevelSelect::currentRoom(), fifteen);
  app.advance(300);
  app.screenshot("level15-flow-finish");
  // The secret level not yet entered, the screen's button leads to the ruby door; either way the
  // title screen is laid under what it opens.
  FinishScreen& finish = *app.top<FinishScreen>();
  EXPECT_FALSE(finish.proceedButton->visible());
  ASSERT_TRUE(finish.secretRoomButton->visible());
  app.tap(*finish.secretRoomButton);
  app.advance(600);
  bool title = false;
  for (int i = 0; i < app.root().numChildren(); ++i)
    title = title || dynamic_cast<CoverScreen*>(app.root().getChildAt(i)) != nullptr;
  EXPECT_TRUE(title);
  EXPECT_EQ(app.top<FinishScreen>(), nullptr);
  app.screenshot("level15-flow-after-finish");

  // All of it is in the stored record.
  app.restart();
  for (int level : {14, 15}) {
    EXPECT_TRUE(Save::isLevelAvailable(level)) << level;
    EXPECT_TRUE(Save::isLevelFinished(level)) << level;
  }
  EXPECT_TRUE(Save::wasDiamondFound(14));

  // The level page shows 14 and 15 finished.
  app.tap(*app.top<CoverScreen>()->playButton);
  auto* select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  std::vector<LevelButtonView*> buttons;
  for (int turn = 0; turn < 5; ++turn) {
    buttons.clear();
    for (const auto& child : select->children())
      if (auto* b = dynamic_cast<LevelButtonView*>(child.get())) buttons.push_back(b);
    if (!buttons.empty() && buttons.back()->levelNumber_number15->visible()) break;
    ASSERT_TRUE(select->rightButton->visible());
    app.tap(*select->rightButton);
    app.advance(600);
  }
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_TRUE(buttons[1]->levelNumber_number14->visible());
  EXPECT_TRUE(buttons[1]->finished->visible());
  EXPECT_TRUE(buttons[2]->finished->visible());
}

}  // namespace
