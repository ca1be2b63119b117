// The whole game as a player plays it, on the offscreen renderer with a stepped clock, from a first
// start without a progress record: the title screen, Play, the first level page, every level from 1
// to 15 played by its walkthrough through the stage's hit test (each step checking its sounds and
// what it shows, the rubies taken on the way, the rating prompt of level 4 skipped), each level's
// exit starting the next, the finish screen after level 15, the ruby door standing open with
// fifteen rubies, the secret level, the finish screen after it, and the title screen again. A new
// run over the same record shows everything kept: every level finished on its page, fifteen
// rubies, the secret room entered and the door open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Level10Walkthrough.h"
#include "Level11Walkthrough.h"
#include "Level12Walkthrough.h"
#include "Level13Course.h"
#include "Level14Walkthrough.h"
#include "Level15Walkthrough.h"
#include "Level1Walkthrough.h"
#include "Level2Walkthrough.h"
#include "Level3Walkthrough.h"
#include "Level4Walkthrough.h"
#include "Level5Course.h"
#include "Level6Walkthrough.h"
#include "Level7Walkthrough.h"
#include "Level8Walkthrough.h"
#include "Level9Walkthrough.h"
#include "LevelPage.h"
#include "SecretWalkthrough.h"
#include "ShellApp.h"
#include "WalkthroughPlayer.h"
#include "documents/CoverScreen.h"
#include "documents/DiamondDoorScreen.h"
#include "documents/FinishScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "documents/MoreGamesScreen.h"
#include "documents/OverlayView.h"
#include "documents/RateScreen.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/kelvara/RoomSpecial1.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Random.h"
#include "quillfen/view/InGameMenu.h"
#include "quillfen/view/level/LevelSelect.h"

namespace {

using levels::WalkthroughPlayer;
using quillfen::save::Save;
using quillfen::view::level::LevelSelect;
using shelltest::ShellApp;

struct Level {
  int number;
  std::function<void(WalkthroughPlayer&)> play;  // from the room's start to its exit
  std::vector<int> rubies;                       // the rubies hidden in it
};

void steps(WalkthroughPlayer& player, const std::vector<WalkthroughPlayer::Step>& walkthrough) {
  ASSERT_TRUE(player.play(walkthrough));
}

const std::vector<Level>& numberedLevels() {
  static const std::vector<Level> all = {
      {1, [](WalkthroughPlayer& p) { steps(p, level1Tutorial()); }, {0}},
      {2, [](WalkthroughPlayer& p) { steps(p, level2Walkthrough()); }, {1}},
      {3, [](WalkthroughPlayer& p) { ASSERT_TRUE(level3::playLevel(p, {})); }, {2}},
      {4, [](WalkthroughPlayer& p) { steps(p, level4Walkthrough()); }, {3}},
      {5, [](WalkthroughPlayer& p) { ASSERT_TRUE(level5::playCourse(p)); }, {4, 5}},
      {6, [](WalkthroughPlayer& p) { steps(p, level6Walkthrough()); }, {6}},
      {7, [](WalkthroughPlayer& p) { playLevel7(p); }, {}},
      {8, [](WalkthroughPlayer& p) { playLevel8(p); }, {7}},
      {9, [](WalkthroughPlayer& p) { playLevel9(p, true); }, {8}},
      {10, [](WalkthroughPlayer& p) { steps(p, level10Walkthrough()); }, {9}},
      {11, [](WalkthroughPlayer& p) { playLevel11(p); }, {10}},
      {12, [](WalkthroughPlayer& p) { playLevel12(p); }, {11}},
      {13, [](WalkthroughPlayer& p) { steps(p, level13::walkthrough(level13::startsOf(p))); }, {12, 13}},
      {14, [](WalkthroughPlayer& p) { steps(p, level14Walkthrough()); }, {14}},
      {15, [](WalkthroughPlayer& p) { steps(p, level15Walkthrough()); }, {}},
  };
  return all;
}

bool onRoot(ShellApp& app, const std::function<bool(platform::DisplayObject&)>& is) {
  for (int i = 0; i < app.root().numChildren(); ++i)
    if (is(*app.root().getChildAt(i))) return true;
  return false;
}

// The levels and states that the page shows, slot by slot.
std::vector<std::pair<int, std::string>> pageOf(LevelSelectScreen& screen) {
  std::vector<std::pair<int, std::string>> shown;
  for (auto* button : shelltest::buttonsOf(screen))
    shown.emplace_back(shelltest::numberShown(*button), shelltest::stateOf(*button));
  return shown;
}

TEST(WholeGame, FromTheFirstStartThroughEveryLevelAndTheSecretLevelBackToTheTitleScreen) {
  quillfen::kelvara::GameMain::registerRooms();
  ShellApp::Options options;
  options.gameRooms = true;
  ShellApp app(shelltest::freshFolder("storage"), options);
  app.start();
  // The same deals of the picture puzzles on every run; the walkthroughs read them off the pictures.
  quillfen::util::Random::seed(20240601);
  WalkthroughPlayer player(app.runtime(), app.sound());

  // A first start: the title screen, and Play opens the first page with level 1 to play.
  auto* cover = app.top<CoverScreen>();
  ASSERT_NE(cover, nullptr);
  app.advance(300);
  app.screenshot("wholegame-title");
  auto* select = shelltest::openLevelSelect(app);
  ASSERT_NE(select, nullptr);
  app.advance(300);
  EXPECT_EQ(pageOf(*select),
            (std::vector<std::pair<int, std::string>>{{1, "available"}, {2, "disabled"}, {3, "disabled"}}));
  EXPECT_FALSE(select->leftButton->visible());
  EXPECT_TRUE(select->rightButton->visible());
  app.screenshot("wholegame-first-page");
  app.tap(*shelltest::buttonsOf(*select)[0]);

  // Every numbered level, each started by the exit of the one before.
  int rubies = 0;
  for (const Level& level : numberedLevels()) {
    SCOPED_TRACE("level " + std::to_string(level.number));
    const auto room = shelltest::waitForRoom(app, level.number);
    ASSERT_NE(room, nullptr);
    player.attach(room);
    // Level 1 begins by waiting for the narrator; the others wait for the black cover to fade.
    if (level.number != 1) player.wait(0.3);
    if (level.number == 4) {
      // The rating prompt over the room at the start of level 4: Skip, and the room is there.
      auto* rate = app.top<RateScreen>();
      ASSERT_NE(rate, nullptr);
      app.screenshot("wholegame-level4-rating");
      app.tap(*rate->skipButton);
      player.wait(0.5);
      ASSERT_EQ(app.top<RateScreen>(), nullptr);
    }
    // The menu side is gone: the room lies at the bottom of the root, and no screen is left.
    EXPECT_EQ(app.root().getChildAt(0), static_cast<platform::DisplayObject*>(room.get()));
    EXPECT_FALSE(onRoot(app, [](platform::DisplayObject& o) {
      return dynamic_cast<CoverScreen*>(&o) || dynamic_cast<LevelSelectScreen*>(&o) || dynamic_cast<RateScreen*>(&o);
    }));
    // The ruby counter of the overlay counts the rubies found so far.
    ASSERT_NE(LevelSelect::currentOverlay(), nullptr);
    OverlayView& overlay = *LevelSelect::currentOverlay()->overlay();
    EXPECT_EQ(shelltest::counterShown(overlay), rubies + 1);
    app.screenshot("wholegame-level" + std::to_string(level.number));

    level.play(player);
    if (HasFatalFailure()) return;

    EXPECT_TRUE(Save::isLevelFinished(level.number));
    for (int id : level.rubies) EXPECT_TRUE(Save::wasDiamondFound(id)) << "ruby " << id;
    rubies += int(level.rubies.size());
    EXPECT_EQ(Save::diamondsCollected(), rubies);
    EXPECT_EQ(shelltest::counterShown(overlay), rubies + 1);
  }

  // After level 15: the finish screen over the room, leading to the ruby door over a title screen.
  app.advance(300);
  auto* finish = app.top<FinishScreen>();
  ASSERT_NE(finish, nullptr);
  EXPECT_FALSE(finish->wellDone->visible());
  EXPECT_FALSE(finish->proceedButton->visible());
  ASSERT_TRUE(finish->secretRoomButton->visible());
  app.screenshot("wholegame-finish-15");
  app.tap(*finish->secretRoomButton);
  app.advance(600);

  // Fifteen rubies: no ruby place shows, the open door stands in place of the closed one.
  auto* door = app.top<DiamondDoorScreen>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(onRoot(app, [](platform::DisplayObject& o) { return dynamic_cast<CoverScreen*>(&o) != nullptr; }));
  EXPECT_TRUE(door->openDoor->visible());
  EXPECT_FALSE(door->door->visible());
  for (const auto& place : door->diamondCollection) EXPECT_FALSE(place->visible());
  app.screenshot("wholegame-ruby-door");
  app.tap(*door->openDoor);

  // The secret level, played through to its exit.
  {
    SCOPED_TRACE("the secret level");
    const auto room = shelltest::waitForRoom(app, 666);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(dynamic_cast<quillfen::kelvara::RoomSpecial1*>(room.get()), nullptr);
    player.attach(room);
    player.wait(0.3);
    EXPECT_EQ(app.top<DiamondDoorScreen>(), nullptr);
    EXPECT_TRUE(Save::getSecretRoomOpened());
    ASSERT_NE(LevelSelect::currentOverlay(), nullptr);
    EXPECT_EQ(shelltest::counterShown(*LevelSelect::currentOverlay()->overlay()), 16);
    app.screenshot("wholegame-secret-level");
    const secret::Finder find = [&player](const std::string& d, const std::string& n) { return player.object(d, n); };
    ASSERT_TRUE(player.play(secret::walkthrough(find)));
  }

  // Its finish screen congratulates; Proceed shows the more games screen over a title screen, and
  // Back lands on that title screen.
  app.advance(300);
  finish = app.top<FinishScreen>();
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(finish->wellDone->visible());
  EXPECT_FALSE(finish->secretRoomButton->visible());
  ASSERT_TRUE(finish->proceedButton->visible());
  app.screenshot("wholegame-finish-secret");
  app.tap(*finish->proceedButton);
  app.advance(600);
  auto* more = app.top<MoreGamesScreen>();
  ASSERT_NE(more, nullptr);
  app.tap(*more->backButton);
  app.advance(600);
  ASSERT_NE(app.top<CoverScreen>(), nullptr);
  app.screenshot("wholegame-title-again");

  // A new run over the same record.
  player.attach(nullptr);
  app.restart();
  for (int level = 1; level <= 15; ++level) EXPECT_TRUE(Save::isLevelFinished(level)) << level;
  EXPECT_EQ(Save::diamondsCollected(), 15);
  EXPECT_TRUE(Save::getSecretRoomOpened());
  const auto save = nlohmann::json::parse(app.storedRecord())["save"];
  EXPECT_EQ(save["coreLevels"]["finished"], nlohmann::json(std::vector<bool>(15, true)));
  EXPECT_TRUE(save["secretRoomOpened"].get<bool>());

  // Play opens the last page; every page back to the first shows its levels finished.
  select = shelltest::openLevelSelect(app);
  ASSERT_NE(select, nullptr);
  app.advance(300);
  EXPECT_FALSE(select->rightButton->visible());
  app.screenshot("wholegame-last-page");
  for (int page = 5; page >= 1; --page) {
    const int first = (page - 1) * 3 + 1;
    EXPECT_EQ(pageOf(*select), (std::vector<std::pair<int, std::string>>{
                                   {first, "finished"}, {first + 1, "finished"}, {first + 2, "finished"}}))
        << "page " << page;
    EXPECT_EQ(select->leftButton->visible(), page > 1);
    if (page > 1) {
      app.tap(*select->leftButton);
      app.advance(300);
    }
  }

  // The ruby door is open.
  app.tap(*select->secretRoomButton);
  app.advance(300);
  door = app.top<DiamondDoorScreen>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->openDoor->visible());
  EXPECT_FALSE(door->door->visible());
  app.screenshot("wholegame-ruby-door-after-restart");
}

}  // namespace
