// Level 7, the bath room, played by taps on its generated scenes: from the room to "roomFinished"
// with animation off and on; with the valve put in before the pipes are set right and after; a
// replay with every ruby already found (the level hides none, so nothing changes); and the wrong
// moves a player can make on the way (the locked door, the canister, mirror, cracked pipe and valve
// seat with the wrong thing or none, a tile lit twice, a wrong tile lit, hidden things).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Level7Walkthrough.h"
#include "RoomPictures.h"
#include "WalkthroughPlayer.h"
#include "platform/display/Bitmap.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using namespace level7;

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

std::string selected(WalkthroughPlayer& player) {
  const auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

using levels::expectEveryPictureDrawn;


class Level7Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level7Walkthrough, FromTheBathRoomToTheExit) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(7));
  EXPECT_TRUE(player.soundsPlayed().empty());  // the first push happens before the room is on the stage
  expectEveryPictureDrawn(player.room());
  playLevel7(player);
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room7Door.openDoor.used.emptyHanded");
  EXPECT_EQ(countOf(player, "Room7Bath.water.show"), 1);
  EXPECT_EQ(countOf(player, "sound:Room7_BathWater"), 1);
  EXPECT_TRUE(player.room().inventory().items().empty());
}

INSTANTIATE_TEST_SUITE_P(Animation, Level7Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "On" : "Off");
                         });

TEST(Level7, TheSolvingTileRaisesItsStepThenTheOpeningThenItsTap) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(7));
  auto steps = toThePipes();
  steps.resize(18);  // up to the third lit tile
  ASSERT_TRUE(player.play(steps));
  const std::size_t mark = player.journal().size();
  ASSERT_TRUE(player.tap("Room7MirrorPuzzle", "b19"));
  std::vector<std::string> messages;
  for (std::size_t i = mark; i < player.journal().size(); ++i)
    if (!player.journal()[i].starts_with("sound:")) messages.push_back(player.journal()[i]);
  EXPECT_EQ(messages, (std::vector<std::string>{"Room7MirrorPuzzle.b19_u1.hide", "Room7MirrorPuzzle.b19_u2.show",
                                                "Combination.next", "Room7MirrorPuzzle.opening.show",
                                                "Room7MirrorPuzzle.b19.used.emptyHanded"}));
  // The tiles are frozen; the valve, painted over them, takes the taps at its place.
  for (int k = 1; k <= 24; ++k)
    EXPECT_FALSE(player.tapPoint(*player.object("Room7MirrorPuzzle", "b" + std::to_string(k))).has_value()) << k;
  EXPECT_TRUE(player.tapPoint(*player.object("Room7MirrorPuzzle", "valve")).has_value());
}

// The valve first, the pipes second: the water comes with the last piece turned, once.
TEST(Level7, TheValveBeforeThePipesFillsTheBathWithTheLastTurn) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(7));
  ASSERT_TRUE(player.play(toThePipes()));
  ASSERT_TRUE(player.play({{.action = tapOnItem("valve"), .sounds = {choose}}, valveIn(false)}));
  EXPECT_FALSE(player.object("Room7Main", "water")->visible());
  auto all = pieces(player);
  // The last turn: the pipes' sound, the water, then the rotate sound of the tap itself.
  std::vector<int> taps;
  for (auto* p : all) taps.push_back((360 - static_cast<int>(p->rotation()) % 360) % 360 / 90);
  int total = 0;
  for (int t : taps) total += t;
  if (total == 0) taps[0] = 4;
  std::size_t mark = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    for (int t = 0; t < taps[i]; ++t) {
      mark = player.soundsPlayed().size();
      ASSERT_TRUE(player.tap(*all[i], all[i]->name()));
    }
  EXPECT_EQ(soundsSince(player, mark), (std::vector<std::string>{"Room7_PipesFixed", "Room7_BathWater", rotate}));
  EXPECT_TRUE(player.object("Room7Main", "water")->visible());
  EXPECT_TRUE(player.object("Room7Bath", "key")->visible());
  ASSERT_TRUE(player.play(toTheExit()));
  EXPECT_EQ(countOf(player, "Room7Bath.water.show"), 1);
  EXPECT_EQ(countOf(player, "Room7Bath.key.show"), 1);
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
}

TEST(Level7, AReplayWithEveryRubyFoundChangesNothingSinceTheLevelHidesNone) {
  WalkthroughPlayer player({.foundRubies = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}});
  ASSERT_TRUE(player.open(7));
  EXPECT_TRUE(player.soundsPlayed().empty());
  playLevel7(player);
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
}

// Every wrong move changes nothing, plays nothing but the locked door, and keeps the selection.
TEST(Level7, WrongMovesChangeNothingAndKeepTheSelection) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(7));
  const std::string locked = "Common_DoorLocked";

  // Hidden things take no taps.
  for (const auto& [document, name] : std::vector<std::pair<std::string, std::string>>{
           {"Room7Bath", "key"}, {"Room7Canister", "pipe"}, {"Room7MirrorPuzzle", "valve"}, {"Room7Door", "openDoor"}})
    EXPECT_FALSE(player.tapPoint(*player.object(document, name)).has_value()) << document << "." << name;

  // The door, locked to an empty hand and to the poker.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room7Main", "doors"), .sounds = {walk}},
      {.action = tapOn("Room7Door", "closedDoor"), .sounds = {locked}, .hidden = {"Room7Door.openDoor"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room7Main", "fireplace"), .sounds = {walk}},
      {.action = tapOn("Room7Fireplace", "poker"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room7Main", "doors"), .sounds = {walk}},
      {.action = tapOnItem("poker"), .sounds = {choose}},
      {.action = tapOn("Room7Door", "closedDoor"), .sounds = {locked}, .shown = {"Room7Door.closedDoor"},
       .hidden = {"Room7Door.openDoor", "Room7Main.openDoor"}},
      {.action = back(), .sounds = {walk}},
  }));
  EXPECT_EQ(countOf(player, "Room7Door.closedDoor.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room7Door.closedDoor.used.poker"), 1);
  EXPECT_EQ(selected(player), "poker");

  // The canister: shut to the poker and to an empty hand.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room7Main", "canister"), .sounds = {walk}},
      {.action = tapOn("Room7Canister", "canister"), .sounds = {}, .hidden = {"Room7Canister.canisterOpen"}},
      {.action = tapOnItem("poker"), .sounds = {choose}},
      {.action = tapOn("Room7Canister", "canister"), .sounds = {}, .hidden = {"Room7Canister.canisterOpen"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room7Main", "bath"), .sounds = {walk}},
      {.action = tapOn("Room7Bath", "cleaningFluid"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      // The mirror keeps whole to the fluid and to an empty hand.
      {.action = tapOn("Room7Main", "mirror"), .sounds = {walk}},
      {.action = tapOnItem("cleaningFluid"), .sounds = {choose}},
      {.action = tapOn("Room7Mirror", "mirror"), .sounds = {}, .hidden = {"Room7Mirror.brokenMirror"}},
      {.action = tapOnItem("cleaningFluid"), .sounds = {choose}},
      {.action = tapOn("Room7Mirror", "mirror"), .sounds = {}, .hidden = {"Room7Mirror.brokenMirror"}},
  }));
  EXPECT_EQ(countOf(player, "Room7Canister.canister.used.poker"), 1);
  EXPECT_EQ(countOf(player, "Room7Mirror.mirror.used.cleaningFluid"), 1);
  EXPECT_EQ(selected(player), "");

  // The tiles: a tile lit twice is out again; a wrong tile lit with the four keeps the wall shut
  // until it is put out.
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("poker"), .sounds = {choose}},
      {.action = tapOn("Room7Mirror", "mirror"), .sounds = {"Room7_MirrorBreak"}},
      {.action = tapOn("Room7Mirror", "brokenMirror"), .sounds = {walk}},
      {.action = tapOn("Room7MirrorPuzzle", "b2"), .sounds = {click}, .times = 2, .shown = {"Room7MirrorPuzzle.b2_u1"},
       .hidden = {"Room7MirrorPuzzle.b2_u2"}},
      {.action = tapOn("Room7MirrorPuzzle", "b1"), .sounds = {click}, .shown = {"Room7MirrorPuzzle.b1_u2"}},
      {.action = tapOn("Room7MirrorPuzzle", "b2"), .sounds = {click}},
      {.action = tapOn("Room7MirrorPuzzle", "b7"), .sounds = {click}},
      {.action = tapOn("Room7MirrorPuzzle", "b10"), .sounds = {click}},
      {.action = tapOn("Room7MirrorPuzzle", "b19"), .sounds = {click}, .hidden = {"Room7MirrorPuzzle.opening"}},
      {.action = tapOn("Room7MirrorPuzzle", "b1"), .sounds = {click, "Room7_StoneDrawer"},
       .shown = {"Room7MirrorPuzzle.opening", "Room7MirrorPuzzle.valve"}},
      {.action = tapOn("Room7MirrorPuzzle", "valve"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = back(), .sounds = {walk}},
  }));
  EXPECT_EQ(countOf(player, "Room7MirrorPuzzle.opening.show"), 1);

  // The pipes: while the cracked pipe lies over them the pieces cannot be reached, and it stays to
  // the valve and to an empty hand; the valve seat takes nothing but the valve.
  ASSERT_TRUE(player.play({{.action = tapOn("Room7Main", "pipes"), .sounds = {walk}}}));
  for (auto* p : pieces(player)) {
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(player.tapPoint(*p).has_value()) << p->name();
  }
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room7Pipes", "brokenPipe"), .sounds = {}, .shown = {"Room7Pipes.brokenPipe"}},
      {.action = tapOnItem("valve"), .sounds = {choose}},
      {.action = tapOn("Room7Pipes", "brokenPipe"), .sounds = {}, .shown = {"Room7Pipes.brokenPipe"}},
      {.action = tapOnItem("valve"), .sounds = {choose}},
      {.action = tapOn("Room7Pipes", "hole"), .sounds = {}, .shown = {"Room7Pipes.hole"},
       .hidden = {"Room7Pipes.valve"}},
  }));
  EXPECT_EQ(countOf(player, "sound:" + rotate), 0);
  EXPECT_EQ(countOf(player, "Room7Pipes.brokenPipe.used.valve"), 1);
  EXPECT_EQ(countOf(player, "Room7Pipes.hole.used.emptyHanded"), 1);
  EXPECT_EQ(player.room().inventory().items().size(), 2u);  // the fluid and the valve: never more than two
}

}  // namespace
