// Level 1, the tutorial, played by taps on its generated scenes: from the hub to "roomFinished"
// with the ruby, with animation off and on, on a first visit and on a replay after the ruby was
// found, and with a language that lacks the narrator's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"

namespace {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

const auto tapOn = WalkthroughPlayer::tapOn;
const auto tapOnItem = WalkthroughPlayer::tapOnItem;
const auto narrator = WalkthroughPlayer::tapOnNarrator;
const auto back = WalkthroughPlayer::tapOnBack;
const auto waitFor = WalkthroughPlayer::waitFor;

// The sounds of the level, by their names.
const std::string click = "Common_Click";
const std::string talk = "Room1_ActorDialogClick";
const std::string walk = "Common_StoneWalk";
const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
const std::string select = "Common_ItemSelect";

struct Course {
  bool tipFirst = false;      // take the bit before the drill
  bool joinOntoTip = false;   // select the bit first, then the drill
};

// The tutorial from the room's start to the exit. Every step names the sounds it plays and the back
// button's state; the narrator's line, the top scene and objects where they matter.
std::vector<Step> tutorial(Course course = {}) {
  std::vector<Step> s = {
      // Nothing is open before the narrator has spoken.
      {.action = waitFor(1), .sounds = {talk}, .back = false, .line = "kelvaraTutorialIntroduction_1", .waits = true,
       .scene = "Room1Main", .snapshot = "level1-hub"},
      {.action = narrator(), .sounds = {talk}, .back = false, .line = "kelvaraTutorialIntroduction_2", .waits = true},
      {.action = narrator(), .sounds = {talk}, .back = false, .line = "kelvaraTutorialIntroduction_3", .waits = true},
      {.action = narrator(), .sounds = {talk, talk}, .back = false, .line = "kelvaraTutorialBoxes", .waits = false},
      // First boxes visit: the bag is shut; off to the car.
      {.action = tapOn("Room1Main", "boxes"), .sounds = {walk}, .back = false, .line = "kelvaraTutorialBoxesBag",
       .waits = true, .scene = "Room1Boxes", .snapshot = "level1-boxes"},
      {.action = narrator(), .sounds = {talk, talk}, .back = true, .line = "kelvaraTutorialBoxesBagGoToCar",
       .waits = false},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      // The boot: the back button stays hidden until the two things are joined.
      {.action = tapOn("Room1Main", "trunk"), .sounds = {walk, talk}, .back = false, .line = "kelvaraTutorialTrunkItems",
       .waits = false, .scene = "Room1Trunk", .snapshot = "level1-trunk"},
  };
  const std::string first = course.tipFirst ? "tip" : "drill", second = course.tipFirst ? "drill" : "tip";
  s.push_back({.action = tapOn("Room1Trunk", first), .sounds = {pickUp}, .back = false, .hidden = {"Room1Trunk." + first}});
  s.push_back({.action = tapOn("Room1Trunk", second), .sounds = {pickUp, talk}, .back = false,
               .line = "kelvaraTutorialTrunkItemsCombine", .waits = false, .snapshot = "level1-trunk-items"});
  const std::string chosen = course.joinOntoTip ? "tip" : "drill", other = course.joinOntoTip ? "drill" : "tip";
  s.push_back({.action = tapOnItem(chosen), .sounds = {select}, .back = false});
  s.push_back({.action = tapOnItem(other), .sounds = {select, pickUp, talk}, .back = true,
               .line = "kelvaraTutorialTrunkFinished", .waits = false});
  const std::vector<Step> rest = {
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      // The drill opens the bag, in the close-up and in the hub.
      {.action = tapOn("Room1Main", "boxes"), .sounds = {walk, talk}, .back = false,
       .line = "kelvaraTutorialBoxesOpenBag", .waits = false, .scene = "Room1Boxes"},
      {.action = tapOnItem("drillWithTip"), .sounds = {select}, .back = false},
      {.action = tapOn("Room1Boxes", "bagClosed"), .sounds = {talk, "Room1_PadlockUnlock"}, .back = false,
       .line = "kelvaraTutorialBoxesOpened", .waits = false, .shown = {"Room1Boxes.bagOpen", "Room1Main.bagOpen"},
       .hidden = {"Room1Boxes.bagClosed", "Room1Main.bagClosed"}, .snapshot = "level1-boxes-open"},
      {.action = tapOn("Room1Boxes", "bagOpen"), .sounds = {walk}, .back = false, .line = "kelvaraTutorialBagRuby_1",
       .waits = true, .scene = "Room1Bag", .snapshot = "level1-bag"},
      // Before the door's visit a wheel clicks and does not turn.
      {.action = tapOn("Room1Bag", "lock1"), .sounds = {click}, .back = false, .shown = {"Room1Bag.lock1_l1"},
       .hidden = {"Room1Bag.lock1_l2"}},
      {.action = narrator(), .sounds = {talk}, .back = false, .line = "kelvaraTutorialBagRuby_2", .waits = true},
      {.action = narrator(), .sounds = {talk, talk}, .back = false, .line = "kelvaraTutorialBagRuby_3", .waits = false},
      {.action = tapOn("Room1Bag", "ruby"), .sounds = {"Common_DiamondPickup"}, .back = false,
       .line = "kelvaraTutorialBagBox_1", .waits = true, .hidden = {"Room1Bag.ruby"}},
      {.action = narrator(), .sounds = {talk, talk}, .back = true, .line = "kelvaraTutorialBagBox_2", .waits = false},
      {.action = back(), .sounds = {walk}, .back = true, .scene = "Room1Boxes"},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      // The wagon door shows the code; without the key it stays shut, silently.
      {.action = tapOn("Room1Main", "door"), .sounds = {walk, talk}, .back = true, .line = "kelvaraTutorialDoor",
       .waits = false, .scene = "Room1Door", .snapshot = "level1-door"},
      {.action = tapOn("Room1Door", "doorClosed"), .sounds = {}, .back = true, .scene = "Room1Door",
       .shown = {"Room1Door.doorClosed"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      {.action = tapOn("Room1Main", "boxes"), .sounds = {walk}, .back = true, .line = "kelvaraTutorialDoor",
       .scene = "Room1Boxes"},
      {.action = tapOn("Room1Boxes", "bagOpen"), .sounds = {walk, talk}, .back = true,
       .line = "kelvaraTutorialBagWithCode", .waits = false, .scene = "Room1Bag"},
      // The wheels: 5 on the first (once round and on: 8 + 1 + 4 taps), 1 on the second (where it
      // starts), 9 on the third (8 taps; the last one opens the box).
      {.action = tapOn("Room1Bag", "lock1"), .sounds = {click}, .times = 8, .back = true,
       .shown = {"Room1Bag.lock1_l9"}, .hidden = {"Room1Bag.lock1_l1"}},
      {.action = tapOn("Room1Bag", "lock1"), .sounds = {click}, .back = true, .shown = {"Room1Bag.lock1_l1"},
       .hidden = {"Room1Bag.lock1_l9"}},
      {.action = tapOn("Room1Bag", "lock1"), .sounds = {click}, .times = 4, .back = true,
       .shown = {"Room1Bag.lock1_l5"}, .hidden = {"Room1Bag.boxOpen"}, .snapshot = "level1-bag-wheels"},
      {.action = tapOn("Room1Bag", "lock3"), .sounds = {click}, .times = 7, .back = true,
       .shown = {"Room1Bag.lock3_l8"}, .hidden = {"Room1Bag.boxOpen"}},
      {.action = tapOn("Room1Bag", "lock3"), .sounds = {"Common_WoodenChestOpen", talk, click}, .back = true,
       .line = "kelvaraTutorialBagOpen", .waits = false, .shown = {"Room1Bag.boxOpen", "Room1Bag.key"},
       .hidden = {"Room1Bag.lock1", "Room1Bag.lock2", "Room1Bag.lock3"}, .snapshot = "level1-bag-open"},
      {.action = tapOn("Room1Bag", "key"), .sounds = {pickUp, talk}, .back = true, .line = "kelvaraTutorialBagBack",
       .waits = false, .hidden = {"Room1Bag.key"}},
      {.action = back(), .sounds = {walk}, .back = true, .scene = "Room1Boxes"},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      // With the key the back button goes for good; the key opens the door.
      {.action = tapOn("Room1Main", "door"), .sounds = {walk, talk}, .back = false,
       .line = "kelvaraTutorialDoorWithKey", .waits = false, .scene = "Room1Door"},
      {.action = tapOnItem("key"), .sounds = {select}, .back = false},
      {.action = tapOn("Room1Door", "doorClosed"), .sounds = {"Common_WoodenDoorOpen2"}, .back = false,
       .line = "kelvaraTutorialOutro_1", .waits = true, .shown = {"Room1Door.doorOpen", "Room1Main.doorOpen"},
       .hidden = {"Room1Door.doorClosed"}, .snapshot = "level1-door-open"},
      // The open door is no exit until the narrator's last line is out.
      {.action = tapOn("Room1Door", "doorOpen"), .sounds = {}, .back = false, .scene = "Room1Door"},
      {.action = narrator(), .sounds = {talk, talk}, .back = false, .line = "kelvaraTutorialOutro_2", .waits = false},
      {.action = tapOn("Room1Door", "doorOpen"), .sounds = {"Common_LevelComplete"}, .back = false},
  };
  s.insert(s.end(), rest.begin(), rest.end());
  return s;
}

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

// The tutorial's table for the other tests of the level.
std::vector<Step> level1Tutorial() { return tutorial(); }
