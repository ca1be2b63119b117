// Level 2 played by taps on its generated scenes: from the room to "roomFinished" with the ruby,
// with animation off and on and with the tool joined either way round; a replay after the ruby was
// found; and the wrong moves: a suitcase wheel going round, the wheels after the solution, blows on
// the table with the wrong thing, the shutters and the door without their items.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Level2Walkthrough.h"
#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"

namespace {

using namespace level2;
using level2::select;  // not the C library's

// The last gameplay message or event of the journal (its sound entries passed over).
std::string lastMessage(const WalkthroughPlayer& player) {
  const auto& journal = player.journal();
  for (auto it = journal.rbegin(); it != journal.rend(); ++it)
    if (it->rfind("sound:", 0) != 0) return *it;
  return {};
}

struct Run {
  const char* name;
  bool animation;
  Course course;
};

class Level2Walkthrough : public testing::TestWithParam<Run> {};

TEST_P(Level2Walkthrough, FromTheRoomToTheExitWithTheRuby) {
  WalkthroughPlayer player({.animation = GetParam().animation});
  ASSERT_TRUE(player.open(2));
  EXPECT_EQ(player.room().actor(), nullptr);
  // The first scene's push at room start is silent: the room was not on the stage yet.
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play(walkthrough(GetParam().course)));
  // Ruby 1 reported once, at the middle of the diamond's picture on the floor; then the room's end.
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:found 1 184,212", "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room2Door.openDoor.used.emptyHanded");
  // The tool was spent on the table and the key on the door; staff and hammer and knife are gone.
  EXPECT_TRUE(player.room().inventory().items().empty());
}

INSTANTIATE_TEST_SUITE_P(Courses, Level2Walkthrough,
                         testing::Values(Run{"AnimationOff", false, {}}, Run{"AnimationOn", true, {}},
                                         Run{"HammerFirstJoinedOntoTheKnife", false, {true}},
                                         Run{"HammerFirstAnimationOn", true, {true}}),
                         [](const testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

TEST(Level2, ReplayAfterTheRubyWasFoundHidesItQuietly) {
  WalkthroughPlayer player({.foundRubies = {1}});
  ASSERT_TRUE(player.open(2));
  EXPECT_TRUE(player.room().wasDiamondFound(1));
  EXPECT_TRUE(player.soundsPlayed().empty());
  for (const char* name : {"ruby", "hammer"}) ASSERT_NE(player.object("Room2Main", name), nullptr) << name;
  EXPECT_FALSE(player.object("Room2Main", "ruby")->visible());
  EXPECT_TRUE(player.object("Room2Main", "hammer")->visible());
  ASSERT_TRUE(player.play({{.action = tapOn("Room2Main", "floor"), .sounds = {walk}, .scene = "Room2Floor",
                            .shown = {"Room2Floor.hammer"}, .hidden = {"Room2Floor.diamond"}},
                           {.action = back(), .sounds = {walk}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room2Floor", "diamond")).has_value());
  ASSERT_TRUE(player.play(walkthrough({.takeRuby = false})));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
}

// Takes the hammer and the knife and brings them to the table close-up, not yet joined.
std::vector<Step> toTheTableWithHammerAndKnife() {
  std::vector<Step> s = {
      {.action = tapOn("Room2Main", "floor"), .sounds = {walk}},
      {.action = tapOn("Room2Floor", "hammer"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room2Main", "suitcase"), .sounds = {walk}},
  };
  for (Step step : wheelsToTheAnswer()) {
    step.snapshot.clear();
    s.push_back(step);
  }
  s.push_back({.action = tapOn("Room2Suitcase", "knife"), .sounds = {pickUp}});
  s.push_back({.action = back(), .sounds = {walk}});
  s.push_back({.action = tapOn("Room2Main", "table"), .sounds = {walk}, .scene = "Room2Table"});
  return s;
}

TEST(Level2, AWheelGoesRoundAndAfterTheSolutionTheWheelsTakeNoTaps) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(2));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room2Main", "suitcase"), .sounds = {walk}, .scene = "Room2Suitcase"},
      // Seven taps bring a wheel back to its first symbol; with an item in hand it turns all the same.
      {.action = tapOn("Room2Suitcase", "lock3"), .sounds = {click}, .times = 6, .shown = {"Room2Suitcase.lock3_s7"},
       .hidden = {"Room2Suitcase.lock3_s1", "Room2Suitcase.lock3_s6"}},
      {.action = tapOn("Room2Suitcase", "lock3"), .sounds = {click}, .shown = {"Room2Suitcase.lock3_s1"},
       .hidden = {"Room2Suitcase.lock3_s7"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room2Main", "staff"), .sounds = {pickUp}},
      {.action = tapOn("Room2Main", "suitcase"), .sounds = {walk}},
      {.action = tapOnItem("staff"), .sounds = {select}},
      {.action = tapOn("Room2Suitcase", "lock3"), .sounds = {click}, .shown = {"Room2Suitcase.lock3_s2"},
       .hidden = {"Room2Suitcase.lock3_s1", "Room2Suitcase.suitcaseOpen"}},
      {.action = tapOnItem("staff"), .sounds = {select}},
  }));
  EXPECT_EQ(lastMessage(player), "Inventory.deselect.staff");
  // The answer set in another order: the last wheel to come right opens the suitcase.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room2Suitcase", "lock3"), .sounds = {click}, .shown = {"Room2Suitcase.lock3_s3"}},
      {.action = tapOn("Room2Suitcase", "lock4"), .sounds = {click}, .times = 4, .hidden = {"Room2Suitcase.suitcaseOpen"}},
      {.action = tapOn("Room2Suitcase", "lock2"), .sounds = {click}, .hidden = {"Room2Suitcase.suitcaseOpen"}},
      {.action = tapOn("Room2Suitcase", "lock1"), .sounds = {click}, .times = 5, .hidden = {"Room2Suitcase.suitcaseOpen"}},
      {.action = tapOn("Room2Suitcase", "lock1"), .sounds = {chestOpen, click},
       .shown = {"Room2Suitcase.suitcaseOpen", "Room2Suitcase.knife"}},
  }));
  for (const char* wheel : {"lock1", "lock2", "lock3", "lock4"})
    EXPECT_FALSE(player.tapPoint(*player.object("Room2Suitcase", wheel)).has_value()) << wheel;
  const auto sounds = player.soundsPlayed().size();
  EXPECT_TRUE(player.play({{.action = tapOn("Room2Suitcase", "knife"), .sounds = {pickUp}}}));
  EXPECT_EQ(player.soundsPlayed().size(), sounds + 1);
  EXPECT_TRUE(player.object("Room2Suitcase", "lock1_s7")->visible());
}

TEST(Level2, TheTableTopBreaksOnlyToTheToolAndOnlyOnTheFourthBlow) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(2));
  ASSERT_TRUE(player.play(toTheTableWithHammerAndKnife()));
  const std::vector<std::string> untouched = {"Room2Table.crack1", "Room2Table.key", "Room2Table.hole", "Room2Main.hole"};
  ASSERT_TRUE(player.play({
      // Empty-handed, with the hammer alone, with the knife alone: nothing, silently; the item stays selected.
      {.action = tapOn("Room2Table", "crack0"), .sounds = {}, .shown = {"Room2Table.crack0"}, .hidden = untouched},
      {.action = tapOnItem("hammer"), .sounds = {select}},
      {.action = tapOn("Room2Table", "crack0"), .sounds = {}, .shown = {"Room2Table.crack0"}, .hidden = untouched},
      {.action = tapOnItem("hammer"), .sounds = {select}},
      {.action = tapOnItem("knife"), .sounds = {select}},
      {.action = tapOn("Room2Table", "crack0"), .sounds = {}, .shown = {"Room2Table.crack0"}, .hidden = untouched},
  }));
  const auto& inventory = player.room().inventory();
  ASSERT_NE(inventory.selectedItem(), nullptr);
  EXPECT_EQ(inventory.selectedItem()->name(), "knife");
  ASSERT_TRUE(player.play({
      // The knife selected and the hammer tapped: one tool.
      {.action = tapOnItem("hammer"), .sounds = {select, pickUp}},
      {.action = tapOnItem("knifeWithHammer"), .sounds = {select}},
      {.action = tapOn("Room2Table", "crack0"), .sounds = {woodHit}, .hidden = {"Room2Table.key"}},
      {.action = tapOn("Room2Table", "crack1"), .sounds = {woodHit}, .hidden = {"Room2Table.key"}},
      {.action = tapOn("Room2Table", "crack2"), .sounds = {woodHit}, .shown = {"Room2Table.crack3"},
       .hidden = {"Room2Table.key", "Room2Table.hole", "Room2Main.hole"}},
  }));
  // Three blows: the key still hidden, the tool still in hand.
  ASSERT_EQ(inventory.items().size(), 1u);
  EXPECT_EQ(inventory.items().front()->name(), "knifeWithHammer");
  ASSERT_NE(inventory.selectedItem(), nullptr);
  EXPECT_EQ(inventory.selectedItem()->name(), "knifeWithHammer");
  ASSERT_TRUE(player.play({{.action = tapOn("Room2Table", "crack3"), .sounds = {woodHit},
                            .shown = {"Room2Table.crack4", "Room2Table.key", "Room2Table.hole", "Room2Main.hole"}}}));
  EXPECT_TRUE(inventory.items().empty());
  EXPECT_EQ(inventory.selectedItem(), nullptr);
  // The broken top takes the tap but nothing happens.
  ASSERT_TRUE(player.play({{.action = tapOn("Room2Table", "key"), .sounds = {pickUp}},
                           {.action = tapOn("Room2Table", "crack4"), .sounds = {}, .shown = {"Room2Table.crack4"}}}));
}

TEST(Level2, TheShuttersAndTheDoorStayAsTheyAreWithoutTheirItems) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(2));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room2Main", "floor"), .sounds = {walk}},
      {.action = tapOn("Room2Floor", "hammer"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      // The shutters do not come down empty-handed or to the hammer, and make no sound.
      {.action = tapOn("Room2Main", "window"), .sounds = {walk}},
      {.action = tapOn("Room2Window", "shutters"), .sounds = {}, .hidden = {"Room2Window.shuttersDown"}},
      {.action = tapOnItem("hammer"), .sounds = {select}},
      {.action = tapOn("Room2Window", "shutters"), .sounds = {}, .shown = {"Room2Window.shutters"},
       .hidden = {"Room2Window.shuttersDown", "Room2Main.shuttersDown"}},
      {.action = tapOnItem("hammer"), .sounds = {select}},
      {.action = back(), .sounds = {walk}},
      // The door rattles, locked, to any item but the key; the hammer stays selected.
      {.action = tapOn("Room2Main", "doors"), .sounds = {walk}},
      {.action = tapOn("Room2Door", "closedDoor"), .sounds = {doorLocked}, .shown = {"Room2Door.closedDoor", "Room2Main.closedDoor"},
       .hidden = {"Room2Door.openDoor", "Room2Main.openDoor"}},
      {.action = tapOnItem("hammer"), .sounds = {select}},
      {.action = tapOn("Room2Door", "closedDoor"), .sounds = {doorLocked}, .hidden = {"Room2Door.openDoor"}},
  }));
  EXPECT_EQ(lastMessage(player), "Room2Door.closedDoor.used.hammer");
  ASSERT_NE(player.room().inventory().selectedItem(), nullptr);
  EXPECT_EQ(player.room().inventory().selectedItem()->name(), "hammer");
  EXPECT_EQ(player.events(), std::vector<std::string>{});
}

}  // namespace

