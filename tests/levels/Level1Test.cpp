// Level 1, the tutorial, played by taps on its generated scenes: from the hub to "roomFinished"
// with the ruby, with animation off and on, on a first visit and on a replay after the ruby was
// found, and with a language that lacks the narrator's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Level1Walkthrough.h"
#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"

namespace {

using namespace level1;
using level1::select;  // not the C library's

struct Run {
  const char* name;
  bool animation;
  Course course;
};

class Level1Walkthrough : public testing::TestWithParam<Run> {};

TEST_P(Level1Walkthrough, FromTheHubToTheExitWithTheRuby) {
  WalkthroughPlayer player({.animation = GetParam().animation});
  ASSERT_TRUE(player.open(1));
  // The first scene's push at room start is silent: the room was not on the stage yet.
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play(tutorial(GetParam().course)));
  // Ruby 0 reported once, at the middle of the ruby's picture in the bag; then the room's end.
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:found 0 387.5,179.5", "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room1Door.doorOpen.used.emptyHanded");
}

INSTANTIATE_TEST_SUITE_P(Courses, Level1Walkthrough,
                         testing::Values(Run{"AnimationOff", false, {}},
                                         Run{"AnimationOn", true, {}},
                                         Run{"BitFirstJoinedOntoIt", false, {true, true}},
                                         Run{"BitFirstAnimationOn", true, {true, false}}),
                         [](const testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

TEST(Level1, ReplayAfterTheRubyWasFoundKeepsTheRubyButReportsNothing) {
  WalkthroughPlayer player({.foundRubies = {0}});
  ASSERT_TRUE(player.open(1));
  EXPECT_TRUE(player.room().wasDiamondFound(0));
  // The same course: the ruby still lies in the bag and still plays its sound when taken.
  ASSERT_TRUE(player.play(tutorial()));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
}

TEST(Level1, NothingOpensFromTheHubBeforeTheIntroductionEnds) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(1));
  const std::vector<Step> early = {
      {.action = tapOn("Room1Main", "boxes"), .scene = "Room1Main"},
      {.action = tapOn("Room1Main", "trunk"), .scene = "Room1Main"},
      {.action = tapOn("Room1Main", "door"), .scene = "Room1Main"},
      // The narrator comes one second after the start, whatever the player did meanwhile.
      {.action = waitFor(0.9), .scene = "Room1Main"},
      {.action = waitFor(0.2), .sounds = {talk}, .line = "kelvaraTutorialIntroduction_1", .waits = true},
      {.action = tapOn("Room1Main", "boxes"), .line = "kelvaraTutorialIntroduction_1", .waits = true,
       .scene = "Room1Main"},
      {.action = narrator(), .sounds = {talk}, .times = 2, .line = "kelvaraTutorialIntroduction_3", .waits = true},
      {.action = tapOn("Room1Main", "boxes"), .scene = "Room1Main"},
      {.action = tapOn("Room1Main", "trunk"), .scene = "Room1Main"},
      {.action = narrator(), .sounds = {talk, talk}, .line = "kelvaraTutorialBoxes", .waits = false},
      // The boxes open now; the boot and the door stay shut.
      {.action = tapOn("Room1Main", "trunk"), .scene = "Room1Main"},
      {.action = tapOn("Room1Main", "door"), .scene = "Room1Main"},
      {.action = tapOn("Room1Main", "boxes"), .sounds = {walk}, .back = false, .line = "kelvaraTutorialBoxesBag",
       .waits = true, .scene = "Room1Boxes"},
  };
  EXPECT_TRUE(player.play(early));
  for (const char* zone : {"boxes", "trunk", "door"})
    EXPECT_NE(std::count(player.journal().begin(), player.journal().end(),
                         std::string("Room1Main.") + zone + ".used.emptyHanded"),
              0)
        << zone;
}

// A table without the tutorial's lines: every group comes as one line with the missing-line text,
// waiting exactly where the group's last line would, and the tutorial plays through.
TEST(Level1, WithoutItsLinesEveryGroupIsOneErrorLineAndTheLevelStillEnds) {
  std::string bare;
  {
    const std::string english(*quillfen::language::LanguageTables::find("English"));
    std::size_t start = 0;
    while (start < english.size()) {
      std::size_t end = english.find('\n', start);
      if (end == std::string::npos) end = english.size();
      const std::string line = english.substr(start, end - start);
      if (line.rfind("kelvaraTutorial", 0) != 0) bare += line + "\n";
      start = end + 1;
    }
  }
  WalkthroughPlayer player({.language = "Bare", .languageData = bare});
  ASSERT_TRUE(player.open(1));
  player.wait(1);
  auto* actor = player.room().actor();
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->line(), "[ERROR] Line does not exist in language: [Error] Line not found: kelvaraTutorialIntroduction");

  // The course of the tutorial, the narrator tapped whenever a line waits.
  const std::vector<WalkthroughPlayer::Action> course = {
      tapOn("Room1Main", "boxes"), back(), tapOn("Room1Main", "trunk"), tapOn("Room1Trunk", "drill"),
      tapOn("Room1Trunk", "tip"), tapOnItem("drill"), tapOnItem("tip"), back(), tapOn("Room1Main", "boxes"),
      tapOnItem("drillWithTip"), tapOn("Room1Boxes", "bagClosed"), tapOn("Room1Boxes", "bagOpen"),
      tapOn("Room1Bag", "ruby"), back(), back(), tapOn("Room1Main", "door"), back(), tapOn("Room1Main", "boxes"),
      tapOn("Room1Boxes", "bagOpen")};
  int narratorTaps = player.tapNarratorWhileWaiting();
  for (const auto& action : course) {
    ASSERT_TRUE(player.act(action)) << action.describe();
    narratorTaps += player.tapNarratorWhileWaiting();
  }
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(player.act(tapOn("Room1Bag", "lock1")));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(player.act(tapOn("Room1Bag", "lock3")));
  for (const auto& action : {tapOn("Room1Bag", "key"), back(), back(), tapOn("Room1Main", "door"), tapOnItem("key"),
                             tapOn("Room1Door", "doorClosed"), tapOn("Room1Door", "doorOpen")}) {
    ASSERT_TRUE(player.act(action)) << action.describe();
    narratorTaps += player.tapNarratorWhileWaiting();
  }
  // Only the introduction and the shut bag's group end on a waiting line.
  EXPECT_EQ(narratorTaps, 2);
  EXPECT_EQ(actor->line(), "[ERROR] Line does not exist in language: [Error] Line not found: kelvaraTutorialOutro");
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:found 0 387.5,179.5", "event:roomFinished"}));
}

}  // namespace

