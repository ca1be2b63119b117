/*
 * Plays level 7 as two fixed step tables with a computed stretch between them. The way to the
 * pipes and the way out are the same in each run, but the turns of the pipe pieces are worked out
 * from the rotations found in the running game. The parts share the player's open scene and its
 * items, so they have to run in the order playLevel7 gives them.
 */
#include "Level7Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level7 {

// Starts from Room7Main and ends with Room7Pipes open, which the pipe puzzle needs. An item is
// selected in the step just before the tap that uses it, so those pairs must stay together. The
// fourth tile is the one that opens the wall: after b10 the opening must still be hidden, and
// after b19 it shows in the puzzle, the mirror close-up and the room.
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

// Gives the single step that places the valve. The valve must already be selected and Room7Pipes
// open.
Step valveIn(bool fills) {
  Step s{.action = tapOn("Room7Pipes", "hole"), .shown = {"Room7Pipes.valve"}, .hidden = {"Room7Pipes.hole"}};
  if (fills) {
    // The water is listed ahead of the valve's own sound.
    s.sounds = {"Room7_BathWater", "Common_ValveInsert"};
    // Appending keeps the check on the valve itself: shown grows from one entry to four.
    s.shown.insert(s.shown.end(), {"Room7Bath.water", "Room7Bath.key", "Room7Main.water"});
  } else {
    s.sounds = {"Common_ValveInsert"};
    // The same three sprites are expected hidden here, so a bath that fills with the pipes still
    // wrong is caught.
    s.hidden.insert(s.hidden.end(), {"Room7Bath.water", "Room7Bath.key", "Room7Main.water"});
  }
  return s;
}

// Starts with a step back, so Room7Pipes must still be open. The door key lies in the bath and
// shows only once the water is in, so this follows valveIn(true).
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

// Lists the 18 pieces by column and then row, so rotatorCxR has index C * 3 + R; rotator2x1 is
// number 7. A missing object or one of another type comes out as null, which the caller has to
// check.
std::vector<quillfen::exports::InteractiveSprite*> pieces(WalkthroughPlayer& player) {
  std::vector<quillfen::exports::InteractiveSprite*> out;
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 3; ++r)
      out.push_back(dynamic_cast<quillfen::exports::InteractiveSprite*>(
          player.object("Room7Pipes", "rotator" + std::to_string(c) + "x" + std::to_string(r))));
  return out;
}

// Returns what was played after the log had mark entries: with mark 5 and 7 sounds played, the
// last two. A mark beyond the end is cut to the size and gives an empty list.
std::vector<std::string> soundsSince(WalkthroughPlayer& player, std::size_t mark) {
  auto all = player.soundsPlayed();
  return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
}

// Works out the taps for the whole board before turning anything, because the solving tap has
// other sounds and must be known in advance. It returns void since the ASSERT macros require that.
void setThePipesRight(WalkthroughPlayer& player) {
  auto all = pieces(player);
  for (auto* p : all) ASSERT_NE(p, nullptr);
  std::vector<int> taps;
  int total = 0;
  for (auto* p : all) {
    // Taps left to reach 0 at a quarter turn each: a rotation of 90 gives 270 / 90 = 3, and 270
    // gives 1. The outer remainder turns the 360 of an upright piece into 0 taps.
    taps.push_back((360 - static_cast<int>(p->rotation()) % 360) % 360 / 90);
    total += taps.back();
  }
  // Without a tap the puzzle would not be solved, and the search for the last piece below would
  // find nothing.
  if (total == 0) taps[0] = 4;  // dealt upright: one piece goes round once
  // Index of the last piece that needs a tap. base() points one past the element found from the
  // back, hence the - 1: for taps 1, 0, 2, 0 it points at index 3 and the result is 2.
  const int last = static_cast<int>(std::find_if(taps.rbegin(), taps.rend(), [](int t) { return t > 0; }).base() -
                                    taps.begin()) - 1;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    for (int t = 0; t < taps[i]; ++t) {
      // The unsolved run of pipes must still show in the room before each tap, the solving one
      // included.
      ASSERT_TRUE(player.object("Room7Main", "pipesRandom")->visible());
      // Taken before the tap, so that only the sounds of this tap are compared.
      const std::size_t mark = player.soundsPlayed().size();
      ASSERT_TRUE(player.tap(*all[i], all[i]->name()));
      // True once, on the final tap of the last piece that needs turning.
      const bool solving = i == last && t == taps[i] - 1;
      const std::vector<std::string> expected =
          solving ? std::vector<std::string>{"Room7_PipesFixed", rotate} : std::vector<std::string>{rotate};
      EXPECT_EQ(soundsSince(player, mark), expected) << all[i]->name();
    }
  }
  // A finished piece must report 0 and not 360, also after a full turn.
  for (auto* p : all) EXPECT_EQ(p->rotation(), 0) << p->name();
  EXPECT_FALSE(player.object("Room7Main", "pipesRandom")->visible());
  // Solved pieces take no more taps.
  for (auto* p : all) EXPECT_FALSE(player.tapPoint(*p).has_value()) << p->name();
}

}  // namespace level7

using namespace level7;

// The whole level, the pipes set right before the valve goes in; shared with the render test.
void playLevel7(WalkthroughPlayer& player) {
  ASSERT_TRUE(player.play(toThePipes()));
  setThePipesRight(player);
  // The valve is selected first and then placed; true is right because the pipes were solved just
  // before.
  ASSERT_TRUE(player.play({{.action = tapOnItem("valve"), .sounds = {choose}}, valveIn(true)}));
  ASSERT_TRUE(player.play(toTheExit()));
}
