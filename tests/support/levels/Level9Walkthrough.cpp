/*
 * Plays level 9 in three stages: scripted steps as far as the puzzle box, taps worked out from the
 * box's tiles, then scripted steps to the way out. The scripts are lists handed to the player,
 * where a step names the sounds, scenes and objects it should lead to. The tiles' rotations are
 * read from the running room, so the middle stage taps them itself and compares the sounds after
 * each tap. It works only once the first stage has reached the box, and the last stage starts in
 * the scene it leaves open.
 */
#include "Level9Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level9 {

std::vector<Step> toTheBox(bool withRuby) {
  std::vector<Step> steps = {
      {.action = tapOn("Room9Main", "seats"), .sounds = {walk}, .back = true, .scene = "Room9Seats",
       .snapshot = "level9-seats"},
      {.action = tapOn("Room9Seats", "glove"), .sounds = {pickUp}, .hidden = {"Room9Seats.glove", "Room9Main.glove"}},
      {.action = tapOn("Room9Seats", "binoculars"), .sounds = {pickUp},
       .hidden = {"Room9Seats.binoculars", "Room9Main.binoculars"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room9Main"},
      {.action = tapOn("Room9Main", "chair"), .sounds = {walk}, .scene = "Room9Chair", .snapshot = "level9-chair"},
      {.action = tapOn("Room9Chair", "wood"), .sounds = {pickUp}, .hidden = {"Room9Chair.wood", "Room9Main.wood"}},
      {.action = tapOn("Room9Chair", "ruby"), .sounds = {"Common_DiamondPickup"}, .hidden = {"Room9Chair.ruby"}},
      {.action = tapOn("Room9Chair", "carpet"), .sounds = {"Common_CarpetRemove"}, .shown = {"Room9Chair.looseBoard"},
       .hidden = {"Room9Chair.carpet", "Room9Main.carpet", "Room9Chair.opening"}, .snapshot = "level9-chair-board"},
      {.action = tapOn("Room9Chair", "looseBoard"), .sounds = {"Room9_TrapdoorOpen"},
       .shown = {"Room9Chair.opening", "Room9Chair.closedPuzzle"},
       .hidden = {"Room9Chair.looseBoard", "Room9Main.looseBoard"}, .snapshot = "level9-chair-hole"},
      {.action = tapOn("Room9Chair", "opening"), .sounds = {walk}, .scene = "Room9PuzzleBox",
       .snapshot = "level9-box"},
  };
  // The ruby's step is found by its object's name. No later step uses the ruby, so the rest of the
  // list holds without it.
  if (!withRuby) std::erase_if(steps, [](const Step& s) { return s.action.name == "ruby"; });
  return steps;
}

std::vector<Step> fromTheBox() {
  // The first step waits 0 instead of tapping, to give the open box a scene and a snapshot. The
  // dials start at 1: seven taps bring lock2 to 8, two bring lock3 to 3, and 5 + 1 bring lock4 to
  // 7. lock4 is split so that the drawer's opening is still expected hidden after five taps and
  // shown after the sixth. The loaded slingshot is chosen while the binoculars are held, hence
  // choose twice.
  std::vector<Step> steps = {
      {.action = WalkthroughPlayer::waitFor(0), .scene = "Room9PuzzleBox", .snapshot = "level9-box-open"},
      {.action = tapOn("Room9PuzzleBox", "figurine"), .sounds = {pickUp},
       .hidden = {"Room9PuzzleBox.figurine", "Room9Chair.pearl"}},
      {.action = back(), .sounds = {walk}, .scene = "Room9Chair", .snapshot = "level9-chair-empty"},
      {.action = back(), .sounds = {walk}, .scene = "Room9Main"},
      {.action = tapOnItem("wood"), .sounds = {choose}},
      {.action = tapOnItem("glove"), .sounds = {choose, pickUp}},
      {.action = tapOnItem("slingshot"), .sounds = {choose}},
      {.action = tapOnItem("figurine"), .sounds = {choose, pickUp}},
      {.action = tapOnItem("binoculars"), .sounds = {choose}},
      {.action = tapOn("Room9Main", "balcony"), .sounds = {}, .scene = "Room9Balcony", .snapshot = "level9-balcony"},
      {.action = tapOnItem("slingshotLoaded"), .sounds = {choose, choose}},
      {.action = tapOn("Room9Balcony", "stick"), .sounds = {"Room9_Slingshot"},
       .shown = {"Room9Balcony.stickDown", "Room9Main.stickDown"}, .hidden = {"Room9Balcony.stick", "Room9Main.stick"},
       .snapshot = "level9-balcony-banner"},
      {.action = back(), .sounds = {}, .scene = "Room9Main", .snapshot = "level9-hall-banner"},
      {.action = tapOn("Room9Main", "table"), .sounds = {walk}, .scene = "Room9Table", .snapshot = "level9-table"},
      // 1 already shows on the first dial; 8, 3 and 7 on the others.
      {.action = tapOn("Room9Table", "lock2"), .sounds = {click}, .times = 7, .shown = {"Room9Table.lock2_s8"}},
      {.action = tapOn("Room9Table", "lock3"), .sounds = {click}, .times = 2, .shown = {"Room9Table.lock3_s3"}},
      {.action = tapOn("Room9Table", "lock4"), .sounds = {click}, .times = 5, .hidden = {"Room9Table.opening"}},
      {.action = tapOn("Room9Table", "lock4"), .sounds = {click, "Room9_DrawerOpen"},
       .shown = {"Room9Table.lock4_s7", "Room9Table.key", "Room9Table.opening", "Room9Main.opening"},
       .snapshot = "level9-table-open"},
      {.action = tapOn("Room9Table", "key"), .sounds = {pickUp}, .shown = {"Room9Table.opening"},
       .hidden = {"Room9Table.key"}},
      {.action = back(), .sounds = {walk}, .scene = "Room9Main"},
      {.action = tapOn("Room9Main", "door"), .sounds = {walk}, .scene = "Room9Door", .snapshot = "level9-door"},
      {.action = tapOnItem("key"), .sounds = {choose}},
      {.action = tapOn("Room9Door", "closedDoor"), .sounds = {"Common_WoodenDoorOpen"},
       .shown = {"Room9Door.openDoor", "Room9Main.openDoor"}, .hidden = {"Room9Door.closedDoor", "Room9Main.closedDoor"},
       .snapshot = "level9-door-open"},
      {.action = tapOn("Room9Door", "openDoor"), .sounds = {"Common_LevelComplete"}},
  };
  return steps;
}

std::vector<std::string> soundsSince(WalkthroughPlayer& player, std::size_t mark) {
  auto all = player.soundsPlayed();
  // The clamp makes a mark past the end give an empty list. With five sounds played, mark 3 gives
  // the last two.
  return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
}

std::vector<quillfen::exports::InteractiveSprite*> tiles(WalkthroughPlayer& player) {
  std::vector<quillfen::exports::InteractiveSprite*> out;
  // A tile's index is c * 4 + r, so rotator1x2 is entry 6. A tile that is missing or of another
  // type leaves a null in its place; setTheTilesRight checks for that before it uses them.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      out.push_back(dynamic_cast<quillfen::exports::InteractiveSprite*>(
          player.object("Room9PuzzleBox", "rotator" + std::to_string(c) + "x" + std::to_string(r))));
  return out;
}

void setTheTilesRight(WalkthroughPlayer& player) {
  auto all = tiles(player);
  for (auto* t : all) ASSERT_NE(t, nullptr);
  std::vector<int> taps;
  int total = 0;
  for (auto* t : all) {
    // A tap adds a quarter turn, so the count is what is left of a full turn: 90 needs (360 - 90)
    // / 90 = 3 taps and 270 needs 1. The outer % 360 turns an upright tile's 360 into 0. A
    // negative angle works too: -90 gives 450, then 90, so 1 tap.
    taps.push_back((360 - static_cast<int>(t->rotation()) % 360) % 360 / 90);
    total += taps.back();
  }
  // Without any taps there would be no solving tap to check and no last tile for the search below
  // to find. Four quarters end upright again.
  if (total == 0) taps[0] = 4;  // dealt upright: one tile goes round once
  // base() of the reverse hit points one past it, so the - 1 gives the index of the last tile with
  // taps: {0, 3, 1, 0} gives 3 - 1 = 2.
  const int last = static_cast<int>(std::find_if(taps.rbegin(), taps.rend(), [](int t) { return t > 0; }).base() -
                                    taps.begin()) - 1;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    for (int t = 0; t < taps[i]; ++t) {
      ASSERT_TRUE(player.object("Room9PuzzleBox", "rotationPuzzle")->visible());
      // Counted before the tap, so that the comparisons below see just what this one tap adds.
      const std::size_t sounds = player.soundsPlayed().size(), messages = player.journal().size();
      ASSERT_TRUE(player.tap(*all[i], all[i]->name()));
      if (i == last && t == taps[i] - 1) {
        EXPECT_EQ(soundsSince(player, sounds), (std::vector<std::string>{"Common_ChestOpen", rotate}));
        EXPECT_EQ(messagesSince(player, messages),
                  (std::vector<std::string>{"Room9PuzzleBox.rotationPuzzle.hide", "Room9PuzzleBox.figurine.show",
                                            "Room9PuzzleBox." + all[i]->name() + ".used.emptyHanded"}));
      } else {
        EXPECT_EQ(soundsSince(player, sounds), std::vector<std::string>{rotate}) << all[i]->name();
      }
    }
  }
  // Exactly 0 is wanted: a tile that had gone round to 360 would fail here.
  for (auto* t : all) EXPECT_EQ(t->rotation(), 0) << t->name();
  EXPECT_FALSE(player.object("Room9PuzzleBox", "rotationPuzzle")->visible());
  EXPECT_FALSE(player.object("Room9Chair", "closedPuzzle")->visible());
  EXPECT_TRUE(player.object("Room9PuzzleBox", "figurine")->visible());
  // Solved tiles take no more taps.
  for (auto* t : all) EXPECT_FALSE(player.tapPoint(*t).has_value()) << t->name();
}

}  // namespace level9

using namespace level9;

// The whole level with the ruby; shared with the render test and the application scenario.
void playLevel9(WalkthroughPlayer& player, bool withRuby) {
  // If the way to the box fails, the return here keeps the tile code from running in a room that
  // is not ready for it.
  ASSERT_TRUE(player.play(toTheBox(withRuby)));
  setTheTilesRight(player);
  ASSERT_TRUE(player.play(fromTheBox()));
}
