// Level 5, the kitchen with mice, played by taps on its generated scenes: from the kitchen to
// "roomFinished" with both rubies, with animation off and on and with the arrangements dealt in
// different ways; a replay with both rubies found before; and the wrong moves the level answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Level5Course.h"
#include "quillfen/util/Random.h"

namespace {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;
using namespace level5;

struct Run {
  const char* name;
  bool animation;
  Deal deal;
  bool tidyPlates;
};

class Level5Walkthrough : public testing::TestWithParam<Run> {};

TEST_P(Level5Walkthrough, FromTheKitchenToTheExitWithBothRubies) {
  ScriptedDeal deal(GetParam().deal);
  WalkthroughPlayer player({.animation = GetParam().animation});
  ASSERT_TRUE(player.open(5));
  // The first scene's push at room start is silent: the room was not on the stage yet.
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(playCourse(player, {.tidyPlates = GetParam().tidyPlates}));
  // Each ruby reported once, at the middle of its picture in its close-up; then the room's end.
  EXPECT_EQ(player.events(),
            (std::vector<std::string>{"event:found 4 265,116", "event:found 5 503,31", "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room5Door.doorOpen.used.emptyHanded");
}

INSTANTIATE_TEST_SUITE_P(Courses, Level5Walkthrough,
                         testing::Values(Run{"AnimationOff", false, Deal::Shuffled, false},
                                         Run{"AnimationOn", true, Deal::Shuffled, true},
                                         Run{"DealtInACircle", false, Deal::Circle, true},
                                         Run{"DealtSolvedAnimationOn", true, Deal::Solved, true}),
                         [](const testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

TEST(Level5, ReplayWithBothRubiesFoundBeforeHidesThemQuietly) {
  WalkthroughPlayer player({.foundRubies = {4, 5}});
  ASSERT_TRUE(player.open(5));
  EXPECT_FALSE(player.object("Room5Shelf", "diamond")->visible());
  EXPECT_FALSE(player.object("Room5Wall", "diamond")->visible());
  ASSERT_TRUE(playCourse(player, {.rubies = false}));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  // Hidden while the room was not yet shown: no ruby sound at all.
  const auto sounds = player.soundsPlayed();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Common_DiamondPickup"), 0);
}

TEST(Level5, OnlyTheDoorKeyOpensTheDoorAndEveryOtherTapRattlesIt) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(5));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room5Main", "door"), .sounds = {walk}, .scene = "Room5Door"},
      {.action = tapOn("Room5Door", "doorClosed"), .sounds = {doorLocked}, .shown = {"Room5Door.doorClosed"},
       .hidden = {"Room5Door.doorOpen"}},
      {.action = back(), .sounds = {walk}},
  }));
  // With the cabinet key in hand the door still rattles, and the key stays selected.
  ASSERT_TRUE(playUntilCabinetKey(player));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room5Main", "door"), .sounds = {walk}, .scene = "Room5Door"},
      {.action = tapOnItem("cabinetKey"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Door", "doorClosed"), .sounds = {doorLocked}, .times = 2,
       .shown = {"Room5Door.doorClosed"}, .hidden = {"Room5Door.doorOpen", "Room5Main.doorOpen"}},
  }));
  EXPECT_EQ(player.room().selectedItemName(), "cabinetKey");
  const auto& journal = player.journal();
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[journal.size() - 2], "Room5Door.doorClosed.used.cabinetKey");
  EXPECT_EQ(journal.back(), "sound:Common_DoorLocked");
  // The open door is no exit before the door is open: it is not there to be tapped.
  EXPECT_FALSE(player.tapPoint(*player.object("Room5Door", "doorOpen")));
  EXPECT_TRUE(player.events().empty());
}

TEST(Level5, TheSieveGivesTheCabinetKeyOnceAndTheBagStaysOpen) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(5));
  ASSERT_TRUE(playUntilCabinetKey(player));
  // Back in the flour: the sieve is gone, further taps find nothing.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room5Main", "flour"), .sounds = {walk}, .scene = "Room5Flour"},
      {.action = tapOn("Room5Flour", "flourBagOpen"), .sounds = {}, .times = 2, .shown = {"Room5Flour.flourBagOpen"}},
  }));
  EXPECT_NE(player.item("cabinetKey"), nullptr);
  EXPECT_EQ(player.item("sieve"), nullptr);
  EXPECT_EQ(player.room().inventory().items().size(), 1u);  // the key alone: scissors and sieve are used up
}

TEST(Level5, TheCabinetGuardsItsCupsUntilTheMissingOneIsBack) {
  ScriptedDeal deal(Deal::Circle);
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(5));
  // Nothing of the arrangements shows while the cabinet is shut.
  for (const char* name : {"plates1", "plates2", "plates3", "plates4", "cups1", "cups2", "cups3", "cups4",
                           "missingCup", "holeOpen", "pot"})
    EXPECT_FALSE(player.object("Room5Cabinet", name)->visible()) << name;
  ASSERT_TRUE(playUntilCabinetKey(player));
  ASSERT_TRUE(playUntilCupInHand(player));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room5Main", "cabinet"), .sounds = {walk}, .scene = "Room5Cabinet"},
      {.action = tapOnItem("cabinetKey"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Cabinet", "keyhole"), .sounds = {cabinetOpens},
       .shown = {"Room5Cabinet.doorOpen", "Room5Main.cabinetOpen", "Room5Cabinet.plates1", "Room5Cabinet.plates4",
                 "Room5Cabinet.cups2", "Room5Cabinet.cups3", "Room5Cabinet.cups4", "Room5Cabinet.missingCup"},
       .hidden = {"Room5Cabinet.keyhole", "Room5Cabinet.cups1", "Room5Cabinet.holeOpen", "Room5Cabinet.pot"}},
  }));
  // The empty place lies over the whole row: no cup can be reached, a tap there is the place's.
  for (const char* cup : {"cups2", "cups3", "cups4"})
    EXPECT_FALSE(player.tapPoint(*player.object("Room5Cabinet", cup))) << cup;
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room5Cabinet", "missingCup"), .sounds = {}, .shown = {"Room5Cabinet.missingCup"},
       .hidden = {"Room5Cabinet.cupsMarker"}},
      // Selecting and deselecting a plate stack plays nothing; the marker comes and goes.
      {.action = tapOn("Room5Cabinet", "plates2"), .sounds = {}, .shown = {"Room5Cabinet.platesMarker"}},
      {.action = tapOn("Room5Cabinet", "plates2"), .sounds = {}, .hidden = {"Room5Cabinet.platesMarker"}},
      {.action = tapOnItem("cup"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Cabinet", "missingCup"), .sounds = {cupSwap}, .shown = {"Room5Cabinet.cups1"},
       .hidden = {"Room5Cabinet.missingCup"}},
      // Now a cup can be selected and deselected, silently.
      {.action = tapOn("Room5Cabinet", "cups3"), .sounds = {}, .shown = {"Room5Cabinet.cupsMarker"}},
      {.action = tapOn("Room5Cabinet", "cups3"), .sounds = {}, .hidden = {"Room5Cabinet.cupsMarker"}},
  }));
  // Dealt in a circle, cups1 stands on cups4's place (the left end), where the empty place was.
  EXPECT_EQ(player.object("Room5Cabinet", "cups1")->x(), 226);
  // The plates in order change nothing but the plates.
  ASSERT_TRUE(solveArrangement(player, "plates", plateSwap, {plateSwap}));
  // Solved, the plates take no more taps.
  for (int k = 1; k <= 4; ++k)
    EXPECT_FALSE(player.tapPoint(*player.object("Room5Cabinet", "plates" + std::to_string(k)))) << k;
  EXPECT_FALSE(player.object("Room5Cabinet", "holeOpen")->visible());
  EXPECT_FALSE(player.object("Room5Cabinet", "pot")->visible());
  const auto before = player.journal().size();
  ASSERT_TRUE(solveArrangement(player, "cups", cupSwap, {cupSwap, holeOpens}));
  EXPECT_EQ(std::count(player.journal().begin() + static_cast<long>(before), player.journal().end(),
                       std::string("Room5Cabinet.holeOpen.show")),
            1);
  EXPECT_TRUE(player.object("Room5Cabinet", "pot")->visible());
  for (int k = 1; k <= 4; ++k)
    EXPECT_FALSE(player.tapPoint(*player.object("Room5Cabinet", "cups" + std::to_string(k)))) << k;
}

TEST(Level5, TheKeyAmongTheMiceCannotBeTakenUntilTheMouseIsCaught) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(5));
  ASSERT_TRUE(player.play({{.action = tapOn("Room5Main", "mice"), .sounds = {walk}, .scene = "Room5Mice",
                            .shown = {"Room5Mice.key", "Room5Mice.mice"}, .hidden = {"Room5Mice.keyPickup"}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room5Mice", "keyPickup")));
  // A tap among the mice is the trap's place, and without the trap it is silent.
  ASSERT_TRUE(player.play({{.action = tapOn("Room5Mice", "placePotWithLadle"), .sounds = {},
                            .shown = {"Room5Mice.placePotWithLadle"}, .hidden = {"Room5Mice.potWithLadle"}}}));
  EXPECT_EQ(player.item("doorKey"), nullptr);
}

// Either order of selecting the ladle and the pot makes the trap.
TEST(Level5, LadleAndPotMakeTheTrapInEitherOrder) {
  for (const bool potFirst : {false, true}) {
    SCOPED_TRACE(potFirst ? "pot first" : "ladle first");
    WalkthroughPlayer player({});
    ASSERT_TRUE(player.open(5));
    ASSERT_TRUE(playUntilPotInHand(player));
    const std::string first = potFirst ? "pot" : "ladle", second = potFirst ? "ladle" : "pot";
    ASSERT_TRUE(player.play({{.action = tapOnItem(first), .sounds = {itemSelect}},
                             {.action = tapOnItem(second), .sounds = {itemSelect, pickUp}}}));
    EXPECT_EQ(player.item("ladle"), nullptr);
    EXPECT_EQ(player.item("pot"), nullptr);
    EXPECT_NE(player.item("potWithLadle"), nullptr);
    EXPECT_EQ(player.room().selectedItemName(), "emptyHanded");
  }
}

}  // namespace
