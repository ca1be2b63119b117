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

#include "WalkthroughPlayer.h"
#include "platform/display/Bitmap.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

const auto tapOn = WalkthroughPlayer::tapOn;
const auto tapOnItem = WalkthroughPlayer::tapOnItem;
const auto back = WalkthroughPlayer::tapOnBack;

const std::string walk = "Common_StoneWalk";
const std::string click = "Common_StoneClick";
const std::string rotate = "Common_Rotate";
const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
const std::string choose = "Common_ItemSelect";

// Poker, fluid, canister and pipe, mirror, tiles, valve; ends in the pipes close-up with the
// cracked pipe replaced and the valve in hand.
std::vector<Step> toThePipes() {
  return {
      {.action = tapOn("Room7Main", "fireplace"), .sounds = {walk}, .back = true, .scene = "Room7Fireplace",
       .snapshot = "level7-fireplace"},
      {.action = tapOn("Room7Fireplace", "poker"), .sounds = {pickUp},
       .hidden = {"Room7Fireplace.poker", "Room7Main.poker"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room7Main"},
      {.action = tapOn("Room7Main", "bath"), .sounds = {walk}, .scene = "Room7Bath", .snapshot = "level7-bath"},
      {.action = tapOn("Room7Bath", "cleaningFluid"), .sounds = {pickUp},
       .hidden = {"Room7Bath.cleaningFluid", "Room7Main.cleaningFluid"}},
      {.action = back(), .sounds = {walk}, .scene = "Room7Main"},
      {.action = tapOn("Room7Main", "canister"), .sounds = {walk}, .scene = "Room7Canister",
       .snapshot = "level7-canister"},
      {.action = tapOnItem("cleaningFluid"), .sounds = {choose}},
      {.action = tapOn("Room7Canister", "canister"), .sounds = {"Room7_ToxinOnWood"},
       .shown = {"Room7Canister.canisterOpen", "Room7Canister.pipe", "Room7Main.canisterOpen"},
       .hidden = {"Room7Canister.canister"}, .snapshot = "level7-canister-open"},
      {.action = tapOn("Room7Canister", "pipe"), .sounds = {pickUp}, .hidden = {"Room7Canister.pipe"}},
      {.action = back(), .sounds = {walk}, .scene = "Room7Main"},
      {.action = tapOn("Room7Main", "mirror"), .sounds = {walk}, .scene = "Room7Mirror", .snapshot = "level7-mirror"},
      {.action = tapOnItem("poker"), .sounds = {choose}},
      {.action = tapOn("Room7Mirror", "mirror"), .sounds = {"Room7_MirrorBreak"},
       .shown = {"Room7Mirror.brokenMirror", "Room7Main.brokenMirror"}, .hidden = {"Room7Mirror.mirror"},
       .snapshot = "level7-mirror-broken"},
      {.action = tapOn("Room7Mirror", "brokenMirror"), .sounds = {walk}, .scene = "Room7MirrorPuzzle",
       .snapshot = "level7-tiles"},
      // H, E, A and T lit, read row by row.
      {.action = tapOn("Room7MirrorPuzzle", "b2"), .sounds = {click}, .shown = {"Room7MirrorPuzzle.b2_u2"},
       .hidden = {"Room7MirrorPuzzle.b2_u1"}},
      {.action = tapOn("Room7MirrorPuzzle", "b7"), .sounds = {click}},
      {.action = tapOn("Room7MirrorPuzzle", "b10"), .sounds = {click}, .hidden = {"Room7MirrorPuzzle.opening"},
       .snapshot = "level7-tiles-lit"},
      {.action = tapOn("Room7MirrorPuzzle", "b19"), .sounds = {click, "Room7_StoneDrawer"},
       .shown = {"Room7MirrorPuzzle.opening", "Room7MirrorPuzzle.valve", "Room7Mirror.opening", "Room7Mirror.valve",
                 "Room7Main.opening", "Room7Main.valve"},
       .snapshot = "level7-tiles-open"},
      {.action = tapOn("Room7MirrorPuzzle", "valve"), .sounds = {pickUp}, .shown = {"Room7MirrorPuzzle.opening"},
       .hidden = {"Room7MirrorPuzzle.valve", "Room7Mirror.valve", "Room7Main.valve"}},
      {.action = back(), .sounds = {walk}, .scene = "Room7Mirror", .snapshot = "level7-mirror-open"},
      {.action = back(), .sounds = {walk}, .scene = "Room7Main"},
      {.action = tapOn("Room7Main", "pipes"), .sounds = {walk}, .scene = "Room7Pipes", .snapshot = "level7-pipes"},
      {.action = tapOnItem("pipe"), .sounds = {choose}},
      {.action = tapOn("Room7Pipes", "brokenPipe"), .sounds = {"Room7_PipeInsert"}, .hidden = {"Room7Pipes.brokenPipe"},
       .snapshot = "level7-pipes-free"},
  };
}

// Valve on its seat: the bath fills only when the pipes are already right.
Step valveIn(bool fills) {
  Step s{.action = tapOn("Room7Pipes", "hole"), .shown = {"Room7Pipes.valve"}, .hidden = {"Room7Pipes.hole"}};
  if (fills) {
    s.sounds = {"Room7_BathWater", "Common_ValveInsert"};
    s.shown.insert(s.shown.end(), {"Room7Bath.water", "Room7Bath.key", "Room7Main.water"});
  } else {
    s.sounds = {"Common_ValveInsert"};
    s.hidden.insert(s.hidden.end(), {"Room7Bath.water", "Room7Bath.key", "Room7Main.water"});
  }
  return s;
}

// From the pipes close-up, water in the bath: the key, the door, the way out.
std::vector<Step> toTheExit() {
  return {
      {.action = back(), .sounds = {walk}, .scene = "Room7Main", .snapshot = "level7-room-done"},
      {.action = tapOn("Room7Main", "bath"), .sounds = {walk}, .scene = "Room7Bath", .snapshot = "level7-bath-water"},
      {.action = tapOn("Room7Bath", "key"), .sounds = {pickUp}, .shown = {"Room7Bath.water"}, .hidden = {"Room7Bath.key"}},
      {.action = back(), .sounds = {walk}, .scene = "Room7Main"},
      {.action = tapOn("Room7Main", "doors"), .sounds = {walk}, .scene = "Room7Door", .snapshot = "level7-door"},
      {.action = tapOnItem("key"), .sounds = {choose}},
      {.action = tapOn("Room7Door", "closedDoor"), .sounds = {"Common_WoodenDoorOpen"},
       .shown = {"Room7Door.openDoor", "Room7Main.openDoor"}, .hidden = {"Room7Door.closedDoor", "Room7Main.closedDoor"},
       .snapshot = "level7-door-open"},
      {.action = tapOn("Room7Door", "openDoor"), .sounds = {"Common_LevelComplete"}},
  };
}

// The pieces of the pipe puzzle, column by column.
std::vector<quillfen::exports::InteractiveSprite*> pieces(WalkthroughPlayer& player) {
  std::vector<quillfen::exports::InteractiveSprite*> out;
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 3; ++r)
      out.push_back(dynamic_cast<quillfen::exports::InteractiveSprite*>(
          player.object("Room7Pipes", "rotator" + std::to_string(c) + "x" + std::to_string(r))));
  return out;
}

std::vector<std::string> soundsSince(WalkthroughPlayer& player, std::size_t mark) {
  auto all = player.soundsPlayed();
  return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
}

// Turns every piece upright by taps; each turn plays the rotate sound, the last one first the
// pipes' sound (their run on the room's wall comes right) and then its own.
void setThePipesRight(WalkthroughPlayer& player) {
  auto all = pieces(player);
  for (auto* p : all) ASSERT_NE(p, nullptr);
  std::vector<int> taps;
  int total = 0;
  for (auto* p : all) {
    taps.push_back((360 - static_cast<int>(p->rotation()) % 360) % 360 / 90);
    total += taps.back();
  }
  if (total == 0) taps[0] = 4;  // dealt upright: one piece goes round once
  const int last = static_cast<int>(std::find_if(taps.rbegin(), taps.rend(), [](int t) { return t > 0; }).base() -
                                    taps.begin()) - 1;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    for (int t = 0; t < taps[i]; ++t) {
      ASSERT_TRUE(player.object("Room7Main", "pipesRandom")->visible());
      const std::size_t mark = player.soundsPlayed().size();
      ASSERT_TRUE(player.tap(*all[i], all[i]->name()));
      const bool solving = i == last && t == taps[i] - 1;
      const std::vector<std::string> expected =
          solving ? std::vector<std::string>{"Room7_PipesFixed", rotate} : std::vector<std::string>{rotate};
      EXPECT_EQ(soundsSince(player, mark), expected) << all[i]->name();
    }
  }
  for (auto* p : all) EXPECT_EQ(p->rotation(), 0) << p->name();
  EXPECT_FALSE(player.object("Room7Main", "pipesRandom")->visible());
  // Solved pieces take no more taps.
  for (auto* p : all) EXPECT_FALSE(player.tapPoint(*p).has_value()) << p->name();
}

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

std::string selected(WalkthroughPlayer& player) {
  const auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

// Every picture object of every scene shows pixels from the level's package.
void expectEveryPictureDrawn(quillfen::escapes::Room& room) {
  std::function<void(const platform::Container&, const std::string&)> visit = [&](const platform::Container& parent,
                                                                                   const std::string& path) {
    for (const auto& child : parent.children()) {
      if (const auto* bitmap = dynamic_cast<const platform::Bitmap*>(child.get())) {
        EXPECT_NE(bitmap->bitmapData(), nullptr) << path << " has no picture";
      } else if (const auto* container = dynamic_cast<const platform::Container*>(child.get())) {
        visit(*container, path + "." + child->name());
      }
    }
  };
  for (const auto& scene : room.scenes()) visit(*scene, scene->name());
}

}  // namespace

// The whole level, the pipes set right before the valve goes in; shared with the render test.
void playLevel7(WalkthroughPlayer& player) {
  ASSERT_TRUE(player.play(toThePipes()));
  setThePipesRight(player);
  ASSERT_TRUE(player.play({{.action = tapOnItem("valve"), .sounds = {choose}}, valveIn(true)}));
  ASSERT_TRUE(player.play(toTheExit()));
}

namespace {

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
