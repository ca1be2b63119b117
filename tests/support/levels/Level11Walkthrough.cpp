/*
 * Plays level 11 in two orders, checking sounds, objects and scenes on the way. The fixed parts
 * are lists of steps for the player; the hold depends on where its tiles lie, so swapsToSolve
 * reads their positions at run time and solveTheHold taps out the answer. All parts share one room
 * and inventory, so each has to follow those that supply its items. Five parts begin and end in
 * Room11Main, but intoTheHold ends inside the puzzle, solveTheHold ends in Room11Crane and
 * toTheExit starts there.
 */
#include "Level11Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/PieceHome.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level11 {

// The net and rope have to be joined into netWithRope before the sea yields the box. Lock2 takes
// one tap, lock3 four and lock4 six, and lock1 stays as it is. The sixth tap on lock4 is a step of
// its own, so that the five before it can show l5 with the box still shut. The key and brush are
// kept for theCabin and theAnchor.
std::vector<Step> toTheKey() {
  return {
      {.action = tapOn("Room11Main", "cabin"), .sounds = {walk}, .back = true, .scene = "Room11Cabin",
       .snapshot = "level11-cabin"},
      {.action = tapOn("Room11Cabin", "net"), .sounds = {pickUp}, .hidden = {"Room11Cabin.net"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room11Main"},
      {.action = tapOn("Room11Main", "crates"), .sounds = {walk}, .scene = "Room11Crates", .snapshot = "level11-crates"},
      {.action = tapOn("Room11Crates", "rope"), .sounds = {pickUp}, .hidden = {"Room11Crates.rope"}},
      {.action = tapOn("Room11Crates", "crateClosed"), .sounds = {"Room11_WoodenBoxOpen"},
       .shown = {"Room11Crates.crateOpen", "Room11Crates.brush"}, .hidden = {"Room11Crates.crateClosed"},
       .snapshot = "level11-crates-open"},
      {.action = tapOn("Room11Crates", "brush"), .sounds = {pickUp}, .shown = {"Room11Crates.crateOpen"},
       .hidden = {"Room11Crates.brush"}},
      {.action = tapOnItem("net"), .sounds = {choose}},
      {.action = tapOnItem("rope"), .sounds = {choose, pickUp}},
      {.action = tapOnItem("netWithRope"), .sounds = {choose}},
      {.action = tapOn("Room11Crates", "sea"), .sounds = {"Room11_Fishing"},
       .shown = {"Room11Crates.puzzleBox", "Room11Crates.water"}, .hidden = {"Room11Crates.sea"},
       .snapshot = "level11-crates-box"},
      {.action = tapOn("Room11Crates", "puzzleBox"), .sounds = {walk}, .scene = "Room11PuzzleBox",
       .snapshot = "level11-box"},
      {.action = tapOn("Room11PuzzleBox", "lock2"), .sounds = {click}, .shown = {"Room11PuzzleBox.lock2_l1"}},
      {.action = tapOn("Room11PuzzleBox", "lock3"), .sounds = {click}, .times = 4, .shown = {"Room11PuzzleBox.lock3_l4"}},
      {.action = tapOn("Room11PuzzleBox", "lock4"), .sounds = {click}, .times = 5, .shown = {"Room11PuzzleBox.lock4_l5"},
       .hidden = {"Room11PuzzleBox.puzzleBoxOpen"}, .snapshot = "level11-box-set"},
      {.action = tapOn("Room11PuzzleBox", "lock4"), .sounds = {"Room11_WoodenChestOpen", click},
       .shown = {"Room11PuzzleBox.puzzleBoxOpen", "Room11PuzzleBox.key", "Room11Crates.puzzleBoxOpen", "Room11Crates.key"},
       .hidden = {"Room11PuzzleBox.lock1", "Room11PuzzleBox.lock2", "Room11PuzzleBox.lock3", "Room11PuzzleBox.lock4"},
       .snapshot = "level11-box-open"},
      {.action = tapOn("Room11PuzzleBox", "key"), .sounds = {pickUp}, .hidden = {"Room11PuzzleBox.key", "Room11Crates.key"}},
      {.action = back(), .sounds = {walk}, .scene = "Room11Crates", .snapshot = "level11-crates-done"},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main"},
  };
}

// The taps are the same whether or not the hold has been solved; crateLifted only picks other
// snapshot names, because the crane scene then shows the crate box. The hammer taken here is
// needed by theAnchor.
std::vector<Step> hammerAndRuby(bool crateLifted) {
  const std::string scene = crateLifted ? "level11-crane-lifted-taken" : "level11-crane-taken";
  return {
      {.action = tapOn("Room11Main", "crane"), .sounds = {walk}, .scene = "Room11Crane",
       .snapshot = crateLifted ? "level11-crane-lifted" : "level11-crane"},
      {.action = tapOn("Room11Crane", "hammer"), .sounds = {pickUp}, .hidden = {"Room11Crane.hammer"}},
      {.action = tapOn("Room11Crane", "ruby"), .sounds = {"Common_DiamondPickup"}, .hidden = {"Room11Crane.ruby"},
       .snapshot = scene},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main"},
  };
}

// Uses the hammer from hammerAndRuby and the brush from toTheKey. The anchor must come down first,
// since anchorDown is what leads into Room11Anchor; theCrowbar relies on it staying down.
std::vector<Step> theAnchor() {
  return {
      {.action = tapOn("Room11Main", "anchorZoom"), .sounds = {walk}, .scene = "Room11ShipSide",
       .snapshot = "level11-ship"},
      {.action = tapOnItem("hammer"), .sounds = {choose}},
      {.action = tapOn("Room11ShipSide", "anchor"), .sounds = {"Room11_WedgeAndChains"},
       .shown = {"Room11ShipSide.anchorDown", "Room11Main.anchorDown"},
       .hidden = {"Room11ShipSide.anchor", "Room11Main.anchor"}, .snapshot = "level11-ship-down"},
      {.action = tapOn("Room11ShipSide", "anchorDown"), .sounds = {chains}, .scene = "Room11Anchor",
       .snapshot = "level11-dark"},
      {.action = tapOnItem("brush"), .sounds = {choose}},
      {.action = tapOn("Room11Anchor", "moss"), .sounds = {"Room11_Scrub"}, .hidden = {"Room11Anchor.moss"},
       .snapshot = "level11-dark-code"},
      {.action = back(), .sounds = {chains}, .scene = "Room11ShipSide"},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main", .snapshot = "level11-main-anchor"},
  };
}

// Needs only the key from toTheKey, so it can come before or after the anchor. It supplies the
// lantern for theCrowbar and the handle for intoTheHold.
std::vector<Step> theCabin() {
  return {
      {.action = tapOn("Room11Main", "cabin"), .sounds = {walk}, .scene = "Room11Cabin"},
      {.action = tapOnItem("key"), .sounds = {choose}},
      {.action = tapOn("Room11Cabin", "doorClosed"), .sounds = {"Common_WoodenDoorOpen2"},
       .shown = {"Room11Cabin.doorOpen", "Room11Cabin.lanternPickup", "Room11Cabin.craneHandle", "Room11Cabin.lantern"},
       .hidden = {"Room11Cabin.doorClosed"}, .snapshot = "level11-cabin-open"},
      {.action = tapOn("Room11Cabin", "lanternPickup"), .sounds = {pickUp},
       .hidden = {"Room11Cabin.lanternPickup", "Room11Cabin.lantern"}},
      {.action = tapOn("Room11Cabin", "craneHandle"), .sounds = {pickUp}, .hidden = {"Room11Cabin.craneHandle"},
       .snapshot = "level11-cabin-empty"},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main"},
  };
}

// Runs after both theAnchor, which lowers the anchor, and theCabin, which supplies the lantern.
// The crowbar can be taken once the lantern has cleared the darkness.
std::vector<Step> theCrowbar() {
  return {
      {.action = tapOn("Room11Main", "anchorZoom"), .sounds = {walk}, .scene = "Room11ShipSide"},
      {.action = tapOn("Room11ShipSide", "anchorDown"), .sounds = {chains}, .scene = "Room11Anchor"},
      {.action = tapOnItem("lantern"), .sounds = {choose}},
      {.action = tapOn("Room11Anchor", "darkness"), .sounds = {"Room11_Lantern"},
       .shown = {"Room11Anchor.light", "Room11Anchor.crowbar"}, .hidden = {"Room11Anchor.darkness"},
       .snapshot = "level11-dark-lit"},
      {.action = tapOn("Room11Anchor", "crowbar"), .sounds = {pickUp}, .shown = {"Room11Anchor.light"},
       .hidden = {"Room11Anchor.crowbar"}},
      {.action = back(), .sounds = {chains}},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main"},
  };
}

// The handle is used twice: the item fills placeCrane, then the placed object is tapped to open
// the hold. This ends in Room11CargoPuzzle, so solveTheHold has to come next.
std::vector<Step> intoTheHold() {
  return {
      {.action = tapOn("Room11Main", "crane"), .sounds = {walk}, .scene = "Room11Crane"},
      {.action = tapOnItem("craneHandle"), .sounds = {choose}},
      {.action = tapOn("Room11Crane", "placeCrane"), .sounds = {"Common_Place"}, .shown = {"Room11Crane.craneHandle"},
       .hidden = {"Room11Crane.placeCrane"}, .snapshot = "level11-crane-handle"},
      {.action = tapOn("Room11Crane", "craneHandle"), .sounds = {"Room11_Crane"}, .scene = "Room11CargoPuzzle",
       .snapshot = "level11-hold"},
  };
}

// No step here walks to the crane: the player must already be in Room11Crane, with the hold solved
// so that crateBox is there, and with the crowbar in the inventory.
std::vector<Step> toTheExit() {
  return {
      {.action = tapOnItem("crowbar"), .sounds = {choose}},
      {.action = tapOn("Room11Crane", "crateBox"), .sounds = {"Room11_WoodenBoxForceOpen"},
       .shown = {"Room11Crane.crateBoxOpen"}, .hidden = {"Room11Crane.crateBox", "Room11Main.crateBox"},
       .snapshot = "level11-crane-open"},
      {.action = tapOn("Room11Crane", "crateBoxOpen"), .sounds = {"Common_LevelComplete"}},
  };
}

// Lists the 16 tiles by name, not by where they now lie, with the second number running fastest:
// swap2x1 is at index 2 * 4 + 1 = 9.
std::vector<InteractiveSprite*> tiles(WalkthroughPlayer& player) {
  std::vector<InteractiveSprite*> out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      out.push_back(dynamic_cast<InteractiveSprite*>(
          player.object("Room11CargoPuzzle", "swap" + std::to_string(c) + "x" + std::to_string(r))));
  return out;
}

// A tile without a PieceHome counts as not at home. The coordinates are compared exactly, without
// a tolerance.
bool atHome(const InteractiveSprite& tile) {
  const PieceHome* home = PieceHome::of(tile);
  return home && tile.x() == home->correctX && tile.y() == home->correctY;
}

// The mark is a count of sounds taken earlier: with 5 played and a mark of 3, the last two are
// returned. A mark beyond the end is clamped and gives an empty list.
std::vector<std::string> soundsSince(WalkthroughPlayer& player, std::size_t mark) {
  auto all = player.soundsPlayed();
  return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
}

// Plans the swaps on a copy of the positions without tapping anything. Each turn brings tile i
// home for good, so 16 tiles need at most 15 swaps. With A on B's place, B on C's and C on A's,
// the first swap is C with A, which leaves C on B's place, and the second, C with B, brings both
// home.
std::vector<std::pair<InteractiveSprite*, InteractiveSprite*>> swapsToSolve(WalkthroughPlayer& player) {
  auto all = tiles(player);
  std::vector<std::pair<double, double>> at;
  for (auto* t : all) at.emplace_back(t->x(), t->y());
  std::vector<std::pair<InteractiveSprite*, InteractiveSprite*>> swaps;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const PieceHome& home = *PieceHome::of(*all[i]);
    std::size_t lying = 0;
    while (at[lying] != std::pair<double, double>(home.correctX, home.correctY)) ++lying;
    if (lying == i) continue;
    swaps.emplace_back(all[lying], all[i]);
    std::swap(at[lying], at[i]);
  }
  // Tiles already in order would leave nothing to tap, yet solveTheHold needs a last swap that
  // finishes the puzzle; swapping the first two there and back restores the order.
  if (swaps.empty()) swaps = {{all[0], all[1]}, {all[0], all[1]}};
  return swaps;
}

void solveTheHold(WalkthroughPlayer& player) {
  const auto swaps = swapsToSolve(player);
  for (std::size_t k = 0; k < swaps.size(); ++k) {
    auto [first, second] = swaps[k];
    ASSERT_EQ(player.room().sceneStack().topScene()->name(), "Room11CargoPuzzle");
    ASSERT_TRUE(player.tap(*first, first->name()));
    EXPECT_TRUE(player.object("Room11CargoPuzzle", "marker")->visible());
    // Both marks are taken between the two taps, so what the first tap logged is left out.
    const std::size_t mark = player.soundsPlayed().size(), journalMark = player.journal().size();
    ASSERT_TRUE(player.tap(*second, second->name()));
    EXPECT_FALSE(player.object("Room11CargoPuzzle", "marker")->visible());
    // After any swap but the last some tiles are still out of place, so only the move is heard.
    if (k + 1 < swaps.size()) {
      EXPECT_EQ(soundsSince(player, mark), std::vector<std::string>{"Room11_BoxMove"});
      continue;
    }
    EXPECT_EQ(soundsSince(player, mark), (std::vector<std::string>{"Room11_BoxMove", "Common_MetalWalk", "Room11_Crane"}));
    std::vector<std::string> messages;
    // Sounds were compared above; the remaining entries must match in content and order, ending
    // with the message for the second tile.
    for (std::size_t i = journalMark; i < player.journal().size(); ++i)
      if (!player.journal()[i].starts_with("sound:")) messages.push_back(player.journal()[i]);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Room11CargoPuzzle.marker.hide",
                            "Room11CargoPuzzle.swap." + first->name() + "." + second->name(),
                            "SceneStack.pop.Room11CargoPuzzle", "Room11Crane.craneHandle.hide",
                            "Room11Crane.crateBox.show", "Room11CargoPuzzle." + second->name() + ".used.emptyHanded"}));
  }
  for (auto* t : tiles(player)) {
    EXPECT_TRUE(atHome(*t)) << t->name();
    EXPECT_FALSE(player.tapPoint(*t).has_value()) << t->name() << " still takes taps";
  }
  EXPECT_EQ(player.room().sceneStack().topScene()->name(), "Room11Crane");
  EXPECT_FALSE(player.object("Room11Crane", "craneHandle")->visible());
  EXPECT_TRUE(player.object("Room11Crane", "crateBox")->visible());
  EXPECT_TRUE(player.object("Room11Main", "crateBox")->visible());
}

}  // namespace level11

using namespace level11;

// The whole level in the order of the quay, the box, the crane, the anchor, the cabin, the dark
// place and the hold; shared with the render test.
void playLevel11(WalkthroughPlayer& player) {
  ASSERT_TRUE(player.play(toTheKey()));
  ASSERT_TRUE(player.play(hammerAndRuby(false)));
  ASSERT_TRUE(player.play(theAnchor()));
  ASSERT_TRUE(player.play(theCabin()));
  ASSERT_TRUE(player.play(theCrowbar()));
  ASSERT_TRUE(player.play(intoTheHold()));
  solveTheHold(player);
  ASSERT_TRUE(player.play(toTheExit()));
}

// The hold solved first: the lifted crate leaves the hammer and the ruby where they can be taken.
void playLevel11HoldFirst(WalkthroughPlayer& player) {
  // theCabin can follow at once because it needs only the key, and it yields the crane handle
  // before the hammer is taken.
  ASSERT_TRUE(player.play(toTheKey()));
  ASSERT_TRUE(player.play(theCabin()));
  ASSERT_TRUE(player.play(intoTheHold()));
  solveTheHold(player);
  // Solving leaves the player in Room11Crane, while hammerAndRuby starts by tapping the crane in
  // Room11Main.
  ASSERT_TRUE(player.play({{.action = back(), .sounds = {walk}, .scene = "Room11Main"}}));
  ASSERT_TRUE(player.play(hammerAndRuby(true)));
  ASSERT_TRUE(player.play(theAnchor()));
  ASSERT_TRUE(player.play(theCrowbar()));
  // theCrowbar ended in Room11Main, and toTheExit expects the crane scene to be open already.
  ASSERT_TRUE(player.play({{.action = tapOn("Room11Main", "crane"), .sounds = {walk}, .scene = "Room11Crane"}}));
  ASSERT_TRUE(player.play(toTheExit()));
}
