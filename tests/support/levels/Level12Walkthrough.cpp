/*
 * Builds the tables of steps that play level 12 from the deck to the end, each step pairing a tap
 * with the sounds, scene, objects and snapshot that go with it. The parts depend on one another
 * through the inventory: the first gathers the gear and the pole, each davit part uses one of
 * them, and the last needs both sides of the boat down. The davits can go in either order, so each
 * takes a flag telling whether the other is done.
 */
#include "Level12Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level12 {

// The order follows what each tap makes available: breaking the plank brings out the gear, the
// bottle and the cloth must both be in hand before they are combined, and the result cleans the
// window. The coin is spent on the viewer, while the gear and the pole are kept for firstDavit and
// secondDavit.
std::vector<Step> gatherAndLook() {
  return {
      {.action = tapOn("Room12Main", "floor"), .sounds = {walk}, .back = true, .scene = "Room12Floor",
       .snapshot = "level12-floor"},
      {.action = tapOn("Room12Floor", "bottle"), .sounds = {pickUp}, .hidden = {"Room12Floor.bottle", "Room12Main.alcohol"}},
      {.action = tapOn("Room12Floor", "coin"), .sounds = {pickUp}, .hidden = {"Room12Floor.coin"}},
      {.action = tapOn("Room12Floor", "plank"), .sounds = {"Room12_WoodBrickBreak"}, .shown = {"Room12Floor.gear"},
       .hidden = {"Room12Floor.plank", "Room12Main.plank"}, .snapshot = "level12-floor-broken"},
      {.action = tapOn("Room12Floor", "gear"), .sounds = {pickUp}, .hidden = {"Room12Floor.gear"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room12Main"},
      {.action = tapOn("Room12Main", "lifeBoat"), .sounds = {walk}, .scene = "Room12Lifeboat", .snapshot = "level12-lifeboat"},
      {.action = tapOn("Room12Lifeboat", "cloth"), .sounds = {pickUp}, .hidden = {"Room12Lifeboat.cloth", "Room12Main.cloth"}},
      {.action = tapOn("Room12Lifeboat", "pole"), .sounds = {pickUp}, .hidden = {"Room12Lifeboat.pole", "Room12Main.pole"}},
      {.action = tapOn("Room12Lifeboat", "ruby"), .sounds = {"Common_DiamondPickup"}, .hidden = {"Room12Lifeboat.ruby"}},
      {.action = back(), .sounds = {walk}, .scene = "Room12Main"},
      // Spirit and cloth, whichever first: the selection goes, the soaked cloth comes.
      {.action = tapOnItem("bottle"), .sounds = {choose}},
      {.action = tapOnItem("cloth"), .sounds = {choose, pickUp}},
      {.action = tapOn("Room12Main", "window"), .sounds = {walk}, .scene = "Room12Window", .snapshot = "level12-window"},
      {.action = tapOnItem("clothAlcohol"), .sounds = {choose}},
      {.action = tapOn("Room12Window", "dirt"), .sounds = {"Room12_WindowClean"},
       .hidden = {"Room12Window.dirt", "Room12Main.dirt"}, .snapshot = "level12-window-clean"},
      {.action = back(), .sounds = {walk}, .scene = "Room12Main"},
      // The viewer: shuttered until the coin goes in.
      {.action = tapOn("Room12Main", "binocular"), .sounds = {walk}, .scene = "Room12Binocular",
       .snapshot = "level12-binocular"},
      {.action = tapOn("Room12Binocular", "view"), .sounds = {walk}, .scene = "Room12BinocularZoom",
       .shown = {"Room12BinocularZoom.off"}, .snapshot = "level12-view-shut"},
      {.action = back(), .sounds = {walk}, .scene = "Room12Binocular"},
      {.action = tapOnItem("coin"), .sounds = {choose}},
      {.action = tapOn("Room12Binocular", "coin"), .sounds = {"Room12_CoinDrop"}, .shown = {"Room12Binocular.workingBinocular"},
       .hidden = {"Room12Binocular.coin", "Room12BinocularZoom.off"}, .snapshot = "level12-binocular-working"},
      {.action = tapOn("Room12Binocular", "view"), .sounds = {walk}, .scene = "Room12BinocularZoom",
       .snapshot = "level12-view"},
      {.action = back(), .sounds = {walk}, .scene = "Room12Binocular"},
      {.action = back(), .sounds = {walk}, .scene = "Room12Main"},
  };
}

// Pass true when secondDavit has been played before. The flag changes only what the solving tap
// shows and hides and the name of the last snapshot; the taps stay the same.
std::vector<Step> firstDavit(bool second) {
  // This is the second tap on shapes3, the one that lowers the boat, so its sound joins the
  // gear's. Its lists have to be filled before the step is copied into the table below.
  Step solve{.action = tapOn("Room12Crane1", "shapes3"), .sounds = {gear, lower}, .snapshot = "level12-davit1-set"};
  if (second) {
    solve.shown = {"Room12Lifeboat.flagsDown", "Room12Main.flagsDown"};
    // boatRight is listed because secondDavit(false) left it showing; in that order boatLeft never
    // came up and must not come up now.
    solve.hidden = {"Room12Lifeboat.boatUp", "Room12Lifeboat.boatLeft", "Room12Lifeboat.boatRight",
                    "Room12Lifeboat.flagsUp", "Room12Main.boatRight", "Room12Main.boatUp"};
  } else {
    solve.shown = {"Room12Lifeboat.boatLeft", "Room12Main.boatLeft"};
    // One lowered side must not bring out the lowered flags, so flagsDown is named as hidden.
    solve.hidden = {"Room12Lifeboat.boatUp", "Room12Main.boatUp", "Room12Lifeboat.flagsDown"};
  }
  // Eight taps take a dial to its s9 object and four to s5, always one further than the count. The
  // third dial's nine taps are split into eight and one because the ninth has its own sounds and
  // changes the scene. Placing the gear brings out shapes1, so it comes before the taps on the
  // shapes.
  return {
      {.action = tapOn("Room12Main", "crane1"), .sounds = {walk}, .scene = "Room12Crane1", .snapshot = "level12-davit1"},
      // Entering the padlock is silent.
      {.action = tapOn("Room12Crane1", "doorClosed"), .sounds = {}, .scene = "Room12Crane1Locker",
       .snapshot = "level12-padlock"},
      {.action = tapOn("Room12Crane1Locker", "number1"), .sounds = {click}, .times = 8,
       .shown = {"Room12Crane1Locker.number1_s9"}},
      {.action = tapOn("Room12Crane1Locker", "number2"), .sounds = {click}, .times = 4,
       .shown = {"Room12Crane1Locker.number2_s5"}},
      {.action = tapOn("Room12Crane1Locker", "number3"), .sounds = {click}, .times = 8,
       .shown = {"Room12Crane1Locker.number3_s9"}, .snapshot = "level12-padlock-almost"},
      // The ninth turn of the bottom dial opens the padlock, and its close-up closes by itself.
      {.action = tapOn("Room12Crane1Locker", "number3"), .sounds = {"Common_MetalCoverMove", click},
       .scene = "Room12Crane1", .shown = {"Room12Crane1.placeGear", "Room12Crane1Locker.number3_s10"},
       .hidden = {"Room12Crane1.doorClosed", "Room12Main.padLock1"}, .snapshot = "level12-davit1-open"},
      {.action = tapOnItem("gear"), .sounds = {choose}},
      {.action = tapOn("Room12Crane1", "placeGear"), .sounds = {gear},
       .shown = {"Room12Crane1.missingGear", "Room12Crane1.shapes1", "Room12Crane1.shapes1_p1"},
       .hidden = {"Room12Crane1.placeGear"}, .snapshot = "level12-davit1-gear"},
      {.action = tapOn("Room12Crane1", "shapes2"), .sounds = {gear}, .shown = {"Room12Crane1.shapes2_r2"},
       .hidden = {"Room12Crane1.shapes2_r1"}},
      {.action = tapOn("Room12Crane1", "shapes3"), .sounds = {gear}, .shown = {"Room12Crane1.shapes3_s2"},
       .hidden = {"Room12Lifeboat.boatLeft"}},
      solve,
      {.action = back(), .sounds = {walk}, .scene = "Room12Main",
       .snapshot = second ? "level12-deck-lowered" : "level12-deck-left"},
  };
}

// The counterpart of firstDavit: true means the left side is down already and this part finishes
// the lowering.
std::vector<Step> secondDavit(bool second) {
  // The tap on gear2 leaves gears 1 and 2 off with 3 and 4 still on, so the tap on gear4 has to
  // account for both of the others. These lists hold in either order of play; the branches below
  // only append to them.
  Step solve{.action = tapOn("Room12Crane2", "gear4"), .sounds = {lower, gear},
             .shown = {"Room12Crane2.gear1Off", "Room12Crane2.gear2Off", "Room12Crane2.gear3Off", "Room12Crane2.gear4Off",
                       "Room12Main.finishedCrane2"},
             .hidden = {"Room12Crane2.gear1", "Room12Crane2.gear2", "Room12Crane2.gear3", "Room12Crane2.gear4"},
             .snapshot = "level12-davit2-set"};
  if (second) {
    solve.shown.insert(solve.shown.end(), {"Room12Lifeboat.flagsDown", "Room12Main.flagsDown"});
    solve.hidden.insert(solve.hidden.end(), {"Room12Lifeboat.boatLeft", "Room12Lifeboat.boatUp", "Room12Lifeboat.flagsUp",
                                             "Room12Main.boatLeft", "Room12Main.boatUp"});
  } else {
    solve.shown.insert(solve.shown.end(), {"Room12Lifeboat.boatRight", "Room12Main.boatRight"});
    solve.hidden.insert(solve.hidden.end(), {"Room12Lifeboat.boatUp", "Room12Main.boatUp"});
  }
  return {
      {.action = tapOn("Room12Main", "crane2"), .sounds = {walk}, .scene = "Room12Crane2", .snapshot = "level12-davit2"},
      {.action = tapOnItem("pole"), .sounds = {choose}},
      {.action = tapOn("Room12Crane2", "doorClosed"), .sounds = {"Room12_MetalBash"},
       .shown = {"Room12Crane2.padLockBroken", "Room12Crane2.gear1"},
       .hidden = {"Room12Crane2.doorClosed", "Room12Main.padLock2"}, .snapshot = "level12-davit2-open"},
      {.action = tapOn("Room12Crane2", "gear2"), .sounds = {gear}, .shown = {"Room12Crane2.gear2Off", "Room12Crane2.gear1Off"},
       .hidden = {"Room12Crane2.gear3Off", "Room12Crane2.gear4Off", "Room12Main.finishedCrane2"}},
      solve,
      {.action = back(), .sounds = {walk}, .scene = "Room12Main",
       .snapshot = second ? "level12-deck-lowered" : "level12-deck-right"},
  };
}

// Play this only after both davits, since flagsDown appears with the second one. The flags are
// taken as the item flagsRope and put at flagsRopePlace, and tapping them there completes the
// level.
std::vector<Step> toTheExit() {
  return {
      {.action = tapOn("Room12Main", "lifeBoat"), .sounds = {walk}, .scene = "Room12Lifeboat",
       .snapshot = "level12-lifeboat-lowered"},
      {.action = tapOn("Room12Lifeboat", "flagsDown"), .sounds = {pickUp}, .shown = {"Room12Lifeboat.rope", "Room12Main.rope"},
       .hidden = {"Room12Lifeboat.flagsDown", "Room12Main.flagsDown"}},
      {.action = tapOnItem("flagsRope"), .sounds = {choose}},
      {.action = tapOn("Room12Lifeboat", "flagsRopePlace"), .sounds = {"Room12_Rope"},
       .shown = {"Room12Lifeboat.flagsRope", "Room12Main.flagsRope"}, .hidden = {"Room12Lifeboat.flagsRopePlace"},
       .snapshot = "level12-lifeboat-flags"},
      {.action = tapOn("Room12Lifeboat", "flagsRope"), .sounds = {"Common_LevelComplete"}},
  };
}

}  // namespace level12

using namespace level12;

// The whole level, the first davit before the second; shared with the render test.
void playLevel12(WalkthroughPlayer& player) {
  // ASSERT_TRUE returns from this function at the first part that fails, so no later part starts
  // from a scene it does not expect. The calling test is not stopped by that return.
  ASSERT_TRUE(player.play(gatherAndLook()));
  // The left side goes first here; the reverse order would be secondDavit(false) and then
  // firstDavit(true).
  ASSERT_TRUE(player.play(firstDavit(false)));
  ASSERT_TRUE(player.play(secondDavit(true)));
  ASSERT_TRUE(player.play(toTheExit()));
}
