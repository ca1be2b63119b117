// Level 3, the locomotive cab, played by taps on its generated scenes: from the cab to
// "roomFinished" with the ruby, with animation off and on; a replay after the ruby was found; the
// wrong moves that change nothing; the puzzles dealt already solved; and the cab after the crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Level3Walkthrough.h"
#include "WalkthroughPlayer.h"
#include "quillfen/util/Random.h"

namespace {

using levels::WalkthroughPlayer;
using level3::Step;
using quillfen::util::Random;

const auto tapOn = WalkthroughPlayer::tapOn;
const auto tapOnItem = WalkthroughPlayer::tapOnItem;
const auto back = WalkthroughPlayer::tapOnBack;

// Puts a fixed random sequence in place for one test: the valve wheel's start, the pipes' deal and
// the sound picks follow from the seed.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) { Random::seed(seed); }
  explicit SeededRandom(Random::Source source) { Random::replace(std::move(source)); }
  ~SeededRandom() { Random::resetForTests(); }
};

struct Run {
  const char* name;
  bool animation;
  std::uint64_t seed;
  level3::Course course;
};

class Level3Walkthrough : public testing::TestWithParam<Run> {};

TEST_P(Level3Walkthrough, FromTheCabToTheExit) {
  SeededRandom random(GetParam().seed);
  WalkthroughPlayer player({.animation = GetParam().animation});
  ASSERT_TRUE(player.open(3));
  // The first scene's push at room start is silent: the room was not on the stage yet.
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(level3::playLevel(player, GetParam().course));
  std::vector<std::string> events;
  // Ruby 2 reported once, at the middle of the ruby's picture on the sack; then the room's end.
  if (GetParam().course.ruby) events.push_back("event:found 2 555,244");
  events.push_back("event:roomFinished");
  EXPECT_EQ(player.events(), events);
  EXPECT_EQ(player.journal().back(), "Room3Main.doorOpen.used.emptyHanded");
  // The turnscrew stays in the item column when the cover stays on.
  EXPECT_EQ(player.item("turnscrew") != nullptr, !GetParam().course.pipes);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, Level3Walkthrough,
    testing::Values(Run{"AnimationOff", false, 3, {}}, Run{"AnimationOn", true, 11, {}},
                    Run{"OtherDealAnimationOff", false, 29, {}},
                    Run{"WithoutPipesOrRuby", false, 5, {.ruby = false, .pipes = false}},
                    Run{"WithoutPipesAnimationOn", true, 8, {.pipes = false}}),
    [](const testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

TEST(Level3, ReplayAfterTheRubyWasFoundHidesItQuietly) {
  SeededRandom random(17);
  WalkthroughPlayer player({.foundRubies = {2}});
  ASSERT_TRUE(player.open(3));
  EXPECT_TRUE(player.room().wasDiamondFound(2));
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play({{.action = tapOn("Room3Main", "coal"), .sounds = {level3::walk}, .scene = "Room3Coal",
                            .hidden = {"Room3Coal.diamond"}},
                           {.action = back(), .sounds = {level3::walk}}}));
  ASSERT_TRUE(level3::playLevel(player, {.ruby = false}));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
}

// Taps with the wrong item, or with none, change nothing and play nothing; the item stays selected.
TEST(Level3, WrongMovesChangeNothingAndKeepTheSelection) {
  SeededRandom random(23);
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(3));
  const auto selected = [&](const std::string& name) {
    const auto* item = player.room().inventory().selectedItem();
    return item && item->name() == name;
  };
  level3::Course course;
  auto steps = level3::toTheValves(course);
  // Stop before the knife cuts the bag: take the seat's things and go to the firebox for the shovel.
  ASSERT_TRUE(player.play({steps[0], steps[1], steps[2], steps[3]}));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room3Main", "firebox"), .sounds = {level3::walk}, .scene = "Room3Firebox"},
      {.action = tapOn("Room3Firebox", "shovel"), .sounds = {level3::pickUp}},
      {.action = back(), .sounds = {level3::walk}, .scene = "Room3Main"},
      {.action = tapOn("Room3Main", "coal"), .sounds = {level3::walk}, .scene = "Room3Coal"},
      // The closed bag does not open to the shovel, nor empty-handed.
      {.action = tapOnItem("shovel"), .sounds = {level3::select}},
      {.action = tapOn("Room3Coal", "coalBag"), .sounds = {}, .shown = {"Room3Coal.coalBag"},
       .hidden = {"Room3Coal.coalBagOpen", "Room3Coal.coal", "Room3Main.coalFloor"}},
  }));
  EXPECT_TRUE(selected("shovel"));
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("shovel"), .sounds = {level3::select}},
      {.action = tapOn("Room3Coal", "coalBag"), .sounds = {}, .shown = {"Room3Coal.coalBag"}},
      // With the knife it opens; the coal then does not go empty-handed, nor onto the knife.
      {.action = tapOnItem("knife"), .sounds = {level3::select}},
      {.action = tapOn("Room3Coal", "coalBag"), .sounds = {"Common_BagRip"}, .shown = {"Room3Coal.coal"}},
      {.action = tapOn("Room3Coal", "coal"), .sounds = {}, .shown = {"Room3Coal.coal", "Room3Main.coalFloor"}},
      {.action = tapOnItem("turnscrew"), .sounds = {level3::select}},
      {.action = tapOn("Room3Coal", "coal"), .sounds = {}, .shown = {"Room3Coal.coal"}},
  }));
  EXPECT_TRUE(selected("turnscrew"));
  EXPECT_NE(player.item("shovel"), nullptr);
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("turnscrew"), .sounds = {level3::select}},
      {.action = back(), .sounds = {level3::walk}, .scene = "Room3Main"},
      {.action = tapOn("Room3Main", "firebox"), .sounds = {level3::walk}, .scene = "Room3Firebox"},
      {.action = tapOn("Room3Firebox", "valves"), .sounds = {level3::walk}, .scene = "Room3FireboxDoor"},
  }));
  ASSERT_TRUE(level3::setTheValves(player));
  // The open fire does not take the empty shovel.
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("shovel"), .sounds = {level3::select}},
      {.action = tapOn("Room3Firebox", "fireboxOpen"), .sounds = {}, .scene = "Room3Firebox",
       .shown = {"Room3Main.firebox", "Room3Main.sun"}, .hidden = {"Room3Main.flames"}},
  }));
  EXPECT_TRUE(selected("shovel"));
  // The valve close-up is closed for good once the wheel is set.
  EXPECT_FALSE(player.tapPoint(*player.object("Room3Firebox", "valves")).has_value());
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("shovel"), .sounds = {level3::select}},
      {.action = back(), .sounds = {level3::walk}, .scene = "Room3Main"},
      {.action = tapOn("Room3Main", "pipes"), .sounds = {level3::walk}, .scene = "Room3Pipes"},
      // While the cover is on the pieces cannot be reached, and the cover stays on empty-handed.
      {.action = tapOn("Room3Pipes", "screws"), .sounds = {}, .shown = {"Room3Pipes.screws", "Room3Main.screws"}},
  }));
  for (const char* piece : {"pipes1", "pipes2", "pipes3", "pipes4"})
    EXPECT_FALSE(player.tapPoint(*player.object("Room3Pipes", piece)).has_value()) << piece;
  // Off with the turnscrew; a piece tapped twice is selected and let go, without a swap.
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("turnscrew"), .sounds = {level3::select}},
      {.action = tapOn("Room3Pipes", "screws"), .sounds = {"Common_Screwing"}, .hidden = {"Room3Pipes.screws", "Room3Main.screws"}},
      {.action = tapOn("Room3Pipes", "pipes3"), .sounds = {}, .shown = {"Room3Pipes.marker"}},
      {.action = tapOn("Room3Pipes", "pipes3"), .sounds = {}, .hidden = {"Room3Pipes.marker"}},
  }));
  EXPECT_EQ(std::count_if(player.journal().begin(), player.journal().end(),
                          [](const std::string& m) { return m.starts_with("Room3Pipes.swap."); }),
            0);
  // Leave the pipes unfinished: after the crash they cannot be reached and the cab keeps the
  // disordered ones. The ruby was never taken: it is out of reach, and never reported.
  ASSERT_TRUE(player.play(level3::fetchTheCoal()));
  auto crash = level3::crashAndLeave();
  ASSERT_TRUE(player.play({crash[0], crash[1], crash[2]}));
  for (const char* zone : {"seat", "coal", "firebox", "pipes"})
    EXPECT_FALSE(player.tapPoint(*player.object("Room3Main", zone)).has_value()) << zone;
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room3Main", "doorStucked"), .sounds = {}, .shown = {"Room3Main.doorStucked", "Room3Main.pipesRandom"},
       .hidden = {"Room3Main.doorOpen", "Room3Main.pipesFinish"}},
      crash[3], crash[4], crash[5], crash[6]}));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
}

// A random start that is already solved counts only after a tap: an upright wheel needs a full
// round of the tapped quarter, pipes dealt in order need a swap and a swap back.
TEST(Level3, PuzzlesDealtSolvedAreSolvedOnlyByPlay) {
  SeededRandom random([] { return 0.0; });  // every quarter upright, the pieces dealt in order
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(3));
  for (const char* tile : {"rotator0x0", "rotator0x1", "rotator1x0", "rotator1x1"})
    EXPECT_EQ(player.object("Room3FireboxDoor", tile)->rotation(), 0) << tile;
  level3::Course course{.ruby = false};
  ASSERT_TRUE(player.play(level3::toTheValves(course)));
  ASSERT_TRUE(player.play({{.action = tapOn("Room3FireboxDoor", "rotator1x1"), .sounds = {level3::valve}, .times = 3,
                            .scene = "Room3FireboxDoor", .hidden = {"Room3Firebox.fireboxOpen"}},
                           {.action = tapOn("Room3FireboxDoor", "rotator1x1"),
                            .sounds = {"Room3_FireboxOpen", level3::walk, level3::valve}, .scene = "Room3Firebox",
                            .shown = {"Room3Firebox.fireboxOpen", "Room3Main.fireboxOpen"}}}));
  ASSERT_TRUE(player.play(level3::fetchTheCoal()));
  ASSERT_TRUE(player.play(level3::openThePipes()));
  ASSERT_TRUE(player.play({{.action = tapOn("Room3Pipes", "pipes4"), .sounds = {}},
                           {.action = tapOn("Room3Pipes", "pipes1"), .sounds = {"Room3_SwapPipes"},
                            .shown = {"Room3Main.pipesRandom"}, .hidden = {"Room3Main.pipesFinish"}},
                           {.action = tapOn("Room3Pipes", "pipes1"), .sounds = {}},
                           {.action = tapOn("Room3Pipes", "pipes4"), .sounds = {"Room3_SwapPipes", "Room3_Pressure"},
                            .shown = {"Room3Main.pipesFinish"}, .hidden = {"Room3Main.pipesRandom"}}}));
  // Solved: the pieces take no more taps.
  EXPECT_FALSE(player.tapPoint(*player.object("Room3Pipes", "pipes2")).has_value());
}

}  // namespace
