// Level 2 played by taps on its generated scenes: from the room to "roomFinished" with the ruby,
// with animation off and on and with the tool joined either way round; a replay after the ruby was
// found; and the wrong moves: a suitcase wheel going round, the wheels after the solution, blows on
// the table with the wrong thing, the shutters and the door without their items.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"

namespace {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

const auto tapOn = WalkthroughPlayer::tapOn;
const auto tapOnItem = WalkthroughPlayer::tapOnItem;
const auto back = WalkthroughPlayer::tapOnBack;

// The sounds of the level, by their names.
const std::string click = "Common_Click";
const std::string walk = "Common_IndoorSoftWalk";
const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
const std::string select = "Common_ItemSelect";
const std::string rubySound = "Common_DiamondPickup";
const std::string chestOpen = "Common_ChestOpen";
const std::string woodHit = "Room2_WoodHit";
const std::string doorLocked = "Common_DoorLocked";

// The last gameplay message or event of the journal (its sound entries passed over).
std::string lastMessage(const WalkthroughPlayer& player) {
  const auto& journal = player.journal();
  for (auto it = journal.rbegin(); it != journal.rend(); ++it)
    if (it->rfind("sound:", 0) != 0) return *it;
  return {};
}

struct Course {
  bool joinOntoKnife = false;  // select the hammer first, then the knife (or the other way round)
  bool takeRuby = true;
};

// The wheels from their start (s1 each) to the answer s7, s2, s3, s5: 6, 1, 2 and 4 taps; the last
// tap opens the suitcase.
std::vector<Step> wheelsToTheAnswer() {
  return {
      {.action = tapOn("Room2Suitcase", "lock1"), .sounds = {click}, .times = 6, .shown = {"Room2Suitcase.lock1_s7"},
       .hidden = {"Room2Suitcase.lock1_s1", "Room2Suitcase.suitcaseOpen"}},
      {.action = tapOn("Room2Suitcase", "lock2"), .sounds = {click}, .shown = {"Room2Suitcase.lock2_s2"},
       .hidden = {"Room2Suitcase.lock2_s1", "Room2Suitcase.suitcaseOpen"}},
      {.action = tapOn("Room2Suitcase", "lock3"), .sounds = {click}, .times = 2, .shown = {"Room2Suitcase.lock3_s3"},
       .hidden = {"Room2Suitcase.suitcaseOpen"}},
      {.action = tapOn("Room2Suitcase", "lock4"), .sounds = {click}, .times = 3, .shown = {"Room2Suitcase.lock4_s4"},
       .hidden = {"Room2Suitcase.suitcaseOpen", "Room2Suitcase.knife"}, .snapshot = "level2-suitcase-wheels"},
      {.action = tapOn("Room2Suitcase", "lock4"), .sounds = {chestOpen, click}, .shown = {"Room2Suitcase.lock4_s5",
       "Room2Suitcase.suitcaseOpen", "Room2Suitcase.knife", "Room2Main.suitcaseOpen"}, .snapshot = "level2-suitcase-open"},
  };
}

// The level from its start to the exit. Every step names the sounds it plays; the top scene and
// objects where they matter.
std::vector<Step> walkthrough(Course course = {}) {
  std::vector<Step> s = {
      // The staff brings the shutters down; painted on them, the suitcase's answer.
      {.action = tapOn("Room2Main", "staff"), .sounds = {pickUp}, .back = false, .scene = "Room2Main",
       .hidden = {"Room2Main.staff"}, .snapshot = "level2-main"},
      {.action = tapOn("Room2Main", "window"), .sounds = {walk}, .back = true, .scene = "Room2Window",
       .snapshot = "level2-window"},
      {.action = tapOnItem("staff"), .sounds = {select}},
      {.action = tapOn("Room2Window", "shutters"), .sounds = {"Room2_WindowShutters"},
       .shown = {"Room2Window.shuttersDown", "Room2Main.shuttersDown"}, .hidden = {"Room2Window.shutters"},
       .snapshot = "level2-window-shutters"},
      {.action = back(), .sounds = {walk}, .scene = "Room2Main", .snapshot = "level2-main-shutters"},
      // The floor: the hammer and the ruby.
      {.action = tapOn("Room2Main", "floor"), .sounds = {walk}, .scene = "Room2Floor", .snapshot = "level2-floor"},
      {.action = tapOn("Room2Floor", "hammer"), .sounds = {pickUp}, .hidden = {"Room2Floor.hammer", "Room2Main.hammer"}},
  };
  if (course.takeRuby)
    s.push_back({.action = tapOn("Room2Floor", "diamond"), .sounds = {rubySound},
                 .hidden = {"Room2Floor.diamond", "Room2Main.ruby"}});
  s.push_back({.action = back(), .sounds = {walk}, .scene = "Room2Main"});
  s.push_back({.action = tapOn("Room2Main", "suitcase"), .sounds = {walk}, .scene = "Room2Suitcase",
               .snapshot = "level2-suitcase"});
  for (const Step& step : wheelsToTheAnswer()) s.push_back(step);
  const std::string first = course.joinOntoKnife ? "hammer" : "knife", second = course.joinOntoKnife ? "knife" : "hammer";
  const std::vector<Step> rest = {
      {.action = tapOn("Room2Suitcase", "knife"), .sounds = {pickUp}, .hidden = {"Room2Suitcase.knife"}},
      {.action = back(), .sounds = {walk}, .scene = "Room2Main"},
      // Hammer and knife make one tool.
      {.action = tapOnItem(first), .sounds = {select}},
      {.action = tapOnItem(second), .sounds = {select, pickUp}},
      // Four blows break the table top; the key lies beneath.
      {.action = tapOn("Room2Main", "table"), .sounds = {walk}, .scene = "Room2Table", .snapshot = "level2-table"},
      {.action = tapOnItem("knifeWithHammer"), .sounds = {select}},
      {.action = tapOn("Room2Table", "crack0"), .sounds = {woodHit}, .shown = {"Room2Table.crack1"},
       .hidden = {"Room2Table.crack0", "Room2Table.key"}},
      {.action = tapOn("Room2Table", "crack1"), .sounds = {woodHit}, .shown = {"Room2Table.crack2"},
       .hidden = {"Room2Table.crack1", "Room2Table.key"}},
      {.action = tapOn("Room2Table", "crack2"), .sounds = {woodHit}, .shown = {"Room2Table.crack3"},
       .hidden = {"Room2Table.crack2", "Room2Table.key", "Room2Table.hole", "Room2Main.hole"},
       .snapshot = "level2-table-cracks"},
      {.action = tapOn("Room2Table", "crack3"), .sounds = {woodHit},
       .shown = {"Room2Table.crack4", "Room2Table.hole", "Room2Table.key", "Room2Main.hole"},
       .hidden = {"Room2Table.crack3"}, .snapshot = "level2-table-broken"},
      {.action = tapOn("Room2Table", "key"), .sounds = {pickUp}, .hidden = {"Room2Table.key"}},
      {.action = back(), .sounds = {walk}, .scene = "Room2Main"},
      // The door: locked without the key, open with it; the open door is the way out.
      {.action = tapOn("Room2Main", "doors"), .sounds = {walk}, .scene = "Room2Door", .snapshot = "level2-door"},
      {.action = tapOn("Room2Door", "closedDoor"), .sounds = {doorLocked}, .shown = {"Room2Door.closedDoor"},
       .hidden = {"Room2Door.openDoor"}},
      {.action = tapOnItem("key"), .sounds = {select}},
      {.action = tapOn("Room2Door", "closedDoor"), .sounds = {"Room2_DoorSlide"},
       .shown = {"Room2Door.openDoor", "Room2Main.openDoor"}, .hidden = {"Room2Door.closedDoor", "Room2Main.closedDoor"},
       .snapshot = "level2-door-open"},
      {.action = tapOn("Room2Door", "openDoor"), .sounds = {"Common_LevelComplete"}},
  };
  s.insert(s.end(), rest.begin(), rest.end());
  return s;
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

// The walkthrough for the other tests of the level.
std::vector<Step> level2Walkthrough() { return walkthrough(); }
