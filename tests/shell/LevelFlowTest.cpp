// The level flow through the whole application: Play, the level pages, starting a level, the
// fades around a launch, finishing rooms one after another, the finish screen, the rating prompt,
// and progress kept across a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LevelPage.h"
#include "ShellApp.h"
#include "TestRoom.h"
#include "documents/BlankScreen.h"
#include "documents/CoverScreen.h"
#include "documents/FinishScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "documents/OverlayView.h"
#include "documents/RateScreen.h"
#include "platform/media/ColorMatrix.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/BlackScreenQuad.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Levels.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/InGameMenu.h"
#include "quillfen/view/level/LevelButton.h"

namespace shelltest {
namespace {

using quillfen::save::Save;
using quillfen::view::level::LevelButton;
using quillfen::view::level::LevelSelect;

TestRoom* shownRoom() { return dynamic_cast<TestRoom*>(LevelSelect::currentRoom().get()); }

// Runs the launch to its end: the fade in, the room, the fade out.
void settleLaunch(ShellApp& app) { app.advance(600); }

TEST(LevelFlow, FirstRunFromPlayThroughLevelOneIntoLevelTwo) {
  ShellApp app(freshFolder("storage"));
  app.start();
  LevelSelectScreen* select = openLevelSelect(app);
  ASSERT_NE(select, nullptr);

  // Page 1: level 1 available, 2 and 3 grey; no way back from the first page.
  auto buttons = buttonsOf(*select);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(numberShown(*buttons[0]), 1);
  EXPECT_EQ(numberShown(*buttons[2]), 3);
  EXPECT_EQ(stateOf(*buttons[0]), "available");
  EXPECT_EQ(stateOf(*buttons[1]), "disabled");
  EXPECT_EQ(stateOf(*buttons[2]), "disabled");
  EXPECT_FALSE(select->leftButton->visible());
  EXPECT_TRUE(select->rightButton->visible());
  app.advance(300);
  app.screenshot("level-select-page1");

  // A grey level only clicks and bounces.
  app.tap(*buttons[1]);
  EXPECT_EQ(app.top<LevelSelectScreen>(), select);

  // Level 1: the black cover comes over the game area at once, transparent and taking the taps.
  app.tap(*buttons[0]);
  platform::DisplayObject* cover = app.root().getChildAt(app.root().numChildren() - 1);
  EXPECT_EQ(cover->name(), "#roomCover");
  EXPECT_DOUBLE_EQ(cover->alpha(), 0);
  EXPECT_TRUE(app.reaches(*cover, {480, 270}));
  EXPECT_FALSE(app.reaches(*cover, {480, 600})) << "the cover lies over the 960 x 540 game area only";
  app.advance(125);
  EXPECT_GT(cover->alpha(), 0.5);
  EXPECT_EQ(shownRoom(), nullptr);
  app.advance(150);

  // The room replaced everything on the root, the background picture included; a second cover
  // fades out over it.
  TestRoom* room = shownRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->level(), 1);
  ASSERT_EQ(app.root().numChildren(), 2);
  EXPECT_EQ(app.root().getChildAt(0), room);
  EXPECT_NE(dynamic_cast<quillfen::escapes::BlackScreenQuad*>(app.root().getChildAt(1)), nullptr);
  app.advance(300);
  ASSERT_EQ(app.root().numChildren(), 1);

  // The overlay lies on top of the room with the counter at no ruby.
  auto overlay = LevelSelect::currentOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(room->getChildAt(room->numChildren() - 1), overlay->view().get());
  EXPECT_EQ(overlay->level(), 1);
  EXPECT_TRUE(overlay->overlay()->buttonDiamonds_number1->visible());
  app.screenshot("room-1");

  // The exit: level 1 finished and level 2 available in one write, and level 2 starts at once.
  app.tap(*room->scene()->exit);
  auto save = nlohmann::json::parse(app.storedRecord())["save"];
  EXPECT_EQ(save["coreLevels"]["finished"][0], true);
  EXPECT_EQ(save["coreLevels"]["available"][1], true);
  EXPECT_EQ(app.root().getChildAt(app.root().numChildren() - 1)->name(), "#roomCover");
  settleLaunch(app);
  ASSERT_NE(shownRoom(), nullptr);
  EXPECT_EQ(shownRoom()->level(), 2);
  EXPECT_TRUE(room != shownRoom());
}

TEST(LevelFlow, TheLastLevelAndTheSecretLevelEndOnTheFinishScreenOverTheRoom) {
  struct Case {
    int level;
    bool nextAvailable;  // level + 1 made available in the record
  };
  for (const Case c : {Case{15, true}, Case{666, false}}) {
    SCOPED_TRACE(c.level);
    ShellApp app(freshFolder(std::to_string(c.level)));
    app.start();
    LevelSelect::showRoom(app.menu(), c.level);
    // The secret level's flag is saved before anything is shown.
    const std::string stored = app.storedRecord();
    EXPECT_EQ(!stored.empty() && nlohmann::json::parse(stored)["save"]["secretRoomOpened"] == true, c.level == 666);
    settleLaunch(app);
    TestRoom* room = shownRoom();
    ASSERT_NE(room, nullptr);
    app.tap(*room->scene()->exit);
    // No further level: the finish screen comes up over the room, which stays beneath.
    ASSERT_NE(app.top<FinishScreen>(), nullptr);
    EXPECT_EQ(app.root().getChildAt(0), room);
    EXPECT_EQ(Save::isLevelAvailable(c.level + 1), c.nextAvailable);
    EXPECT_EQ(Save::isLevelFinished(c.level), c.level == 15);
    app.advance(300);
    if (c.level == 15) app.screenshot("finish");

    // Its button lays a fresh title screen without a fade under the screen it opens; the room
    // stays beneath.
    FinishScreen& finish = *app.top<FinishScreen>();
    app.tap(finish.proceedButton->visible() ? *finish.proceedButton : *finish.secretRoomButton);
    ASSERT_EQ(app.root().numChildren(), 3);
    auto* cover = dynamic_cast<CoverScreen*>(app.root().getChildAt(1));
    ASSERT_NE(cover, nullptr);
    EXPECT_DOUBLE_EQ(cover->alpha(), 1);
    EXPECT_EQ(app.root().getChildAt(0), room);
  }
}

TEST(LevelFlow, EveryStartOfLevelFourBringsTheRatingPrompt) {
  ShellApp app(freshFolder("storage"));
  app.start();
  for (int start = 0; start < 2; ++start) {
    LevelSelect::showRoom(app.menu(), 4);
    settleLaunch(app);
    ASSERT_NE(shownRoom(), nullptr);
    ASSERT_NE(app.top<RateScreen>(), nullptr) << "start " << start;
    EXPECT_EQ(app.root().getChildAt(0), shownRoom());
    EXPECT_EQ(nlohmann::json::parse(app.storedRecord())["save"]["ratingShown"], true);
    app.tap(*app.top<RateScreen>()->skipButton);
    EXPECT_EQ(app.top<TestRoom>(), shownRoom());
  }
}

TEST(LevelFlow, TheLevelDebugControlsSkipTheLevelAndEraseTheRecordWhenSwitchedOn) {
  ShellApp app(freshFolder("storage"));
  app.start();
  quillfen::core::Configuration::debugMenuControls = true;
  LevelSelect::showRoom(app.menu(), 1);
  settleLaunch(app);
  ASSERT_NE(shownRoom(), nullptr);
  platform::Container* debug = app.top<platform::Container>();
  ASSERT_NE(debug, nullptr);
  ASSERT_EQ(debug->name(), "#levelDebug");
  app.tap(*debug->getChildByName("Skip level"));
  EXPECT_TRUE(Save::isLevelFinished(1));
  settleLaunch(app);
  ASSERT_EQ(shownRoom()->level(), 2);
  app.tap(*app.top<platform::Container>()->getChildByName("Delete save"));
  EXPECT_FALSE(Save::isLevelFinished(1));
}

TEST(LevelFlow, ThePreviousRoomIsDisposedOnlyWhenTheNextOneIsReady) {
  // A factory that answers when the test says so, as a level package that loads.
  std::vector<std::pair<int, LevelSelect::RoomReady>> pending;
  ShellApp::Options options;
  options.roomFactory = [&](int level, LevelSelect::RoomReady ready) { pending.emplace_back(level, std::move(ready)); };
  ShellApp app(freshFolder("storage"), options);
  app.start();

  LevelSelect::showRoom(app.menu(), 1);
  app.advance(300);
  ASSERT_EQ(pending.size(), 1u);
  auto first = std::make_shared<TestRoom>(1, 0);
  pending[0].second(first);
  settleLaunch(app);

  LevelSelect::showRoom(app.menu(), 2);
  app.advance(300);
  ASSERT_EQ(pending.size(), 2u);
  // Loading: the old room and the black cover stay on the root.
  EXPECT_FALSE(first->disposed());
  EXPECT_EQ(app.root().getChildAt(0), first.get());
  EXPECT_DOUBLE_EQ(app.root().getChildAt(app.root().numChildren() - 1)->alpha(), 1);
  auto second = std::make_shared<TestRoom>(2, 1);
  pending[1].second(second);
  EXPECT_TRUE(first->disposed());
  EXPECT_EQ(LevelSelect::currentRoom(), second);
}

TEST(LevelFlow, ProgressIsKeptAcrossARestartAndPlayOpensThePageOfTheFirstUnfinishedLevel) {
  const auto storage = freshFolder("storage");
  {
    ShellApp app(storage);
    app.start();
    LevelSelect::showRoom(app.menu(), 1);
    for (int level = 1; level <= 3; ++level) {
      settleLaunch(app);
      ASSERT_NE(shownRoom(), nullptr);
      ASSERT_EQ(shownRoom()->level(), level);
      app.tap(*shownRoom()->scene()->exit);
    }
    settleLaunch(app);
    ASSERT_EQ(shownRoom()->level(), 4);
  }

  ShellApp app(storage);
  app.start();
  LevelSelectScreen* select = openLevelSelect(app);
  ASSERT_NE(select, nullptr);
  auto buttons = buttonsOf(*select);
  // Page 2: level 4 available, 5 and 6 grey.
  EXPECT_EQ(numberShown(*buttons[0]), 4);
  EXPECT_EQ(stateOf(*buttons[0]), "available");
  EXPECT_EQ(stateOf(*buttons[1]), "disabled");
  EXPECT_EQ(stateOf(*buttons[2]), "disabled");
  EXPECT_TRUE(select->leftButton->visible());

  // Back a page: the three finished levels with their badges.
  app.tap(*select->leftButton);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(numberShown(*buttons[std::size_t(i)]), i + 1);
    EXPECT_EQ(stateOf(*buttons[std::size_t(i)]), "finished");
  }
  EXPECT_FALSE(select->leftButton->visible());
  app.advance(300);
  app.screenshot("level-select-finished");

  // Out to the last page and back: the arrows show where there is a page to go to.
  for (int page = 2; page <= quillfen::save::Levels::maximumPages(); ++page) app.tap(*select->rightButton);
  EXPECT_EQ(numberShown(*buttons[2]), 15);
  EXPECT_FALSE(select->rightButton->visible());

  // A finished level starts again.
  app.tap(*select->leftButton);
  app.tap(*select->leftButton);
  app.tap(*select->leftButton);
  app.tap(*select->leftButton);
  app.tap(*buttons[1]);
  settleLaunch(app);
  ASSERT_NE(shownRoom(), nullptr);
  EXPECT_EQ(shownRoom()->level(), 2);
}

}  // namespace
}  // namespace shelltest
