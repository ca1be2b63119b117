/*
 * Builds the step lists that lead from the cave through the clearing and the vault to the
 * submarine's hatch; nothing is played here. The parts join end to end: each starts in the scene
 * where the one before it stopped and counts on the items collected so far. Puzzles with a fixed
 * answer have their tap counts written out, while the two gates get theirs from the tiles as
 * dealt, looked up through the caller's finder. The last pile of rubble and the stone door can be
 * done in either order, which their flags select.
 */
#include "SecretWalkthrough.h"

#include <map>
#include <utility>

#include "quillfen/escapes/PieceHome.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace secret {

namespace {

using Player = levels::WalkthroughPlayer;
const auto tapOn = Player::tapOn;
const auto tapOnItem = Player::tapOnItem;
const auto back = Player::tapOnBack;

const std::string walk = "Common_StoneWalk";
const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
const std::string choose = "Common_ItemSelect";
const std::string stoneClick = "Common_StoneClick";
const std::string slider = "RoomSpecial_StoneTriangle";
const std::string click = "Common_Click";
const std::string rotate = "Common_Rotate";
const std::string beep = "RoomSpecial_Beep";

const std::string cave = "RoomSpecial1Cave", ladders = "RoomSpecial1CaveLadders", square = "RoomSpecial1CaveMagicSquare",
                  otherSide = "RoomSpecial1CaveOtherSide", rock = "RoomSpecial1CaveRock", clearing = "RoomSpecial1Clearing",
                  corner = "RoomSpecial1ClearingCorner", door = "RoomSpecial1ClearingDoor",
                  submarine = "RoomSpecial1ClearingSubmarine", terminal = "RoomSpecial1ClearingTerminal",
                  water = "RoomSpecial1ClearingWater", vault = "RoomSpecial1Vault", chest = "RoomSpecial1VaultChest",
                  leftGate = "RoomSpecial1VaultLeftGate", rightGate = "RoomSpecial1VaultRightGate";

// Joins a document and an object into the "document.object" form that the shown and hidden lists
// use.
std::string at(const std::string& document, const std::string& object) { return document + "." + object; }

// `times` taps on a lock, each with `sound`; the last one with `last` as well when given.
void turn(std::vector<Step>& steps, const std::string& document, const std::string& lock, int times,
          const std::vector<std::string>& sounds, std::vector<std::string> last = {}) {
  // The bool counts as 1, so a tap is kept back for `last` when it is given: 3 taps become one
  // step of 2 and one of 1, and a single tap becomes just the step below. `last` is the whole
  // sound list of the final tap, not an addition to `sounds`. As that tap is a step of its own,
  // callers can hang the solved state on steps.back() without expecting it from the earlier taps.
  if (times > 1 || last.empty()) steps.push_back({.action = tapOn(document, lock), .sounds = sounds, .times = times - !last.empty()});
  if (!last.empty()) steps.push_back({.action = tapOn(document, lock), .sounds = std::move(last)});
}

}  // namespace

// Ends on the far side of the cave with the pickaxe still held and the third pile of rubble
// standing, which is where lastPile(false) or openTheDoor(true) takes over. The items build on one
// another: the torch frees the rope, the rope takes the stone, and the thrown rope becomes the way
// across. The list is made in pieces because turn appends its steps at the end.
std::vector<Step> toTheRubble() {
  std::vector<Step> steps = {
      // The rock: the torch and the stone.
      {.action = tapOn(cave, "rock"), .sounds = {walk}, .back = true, .scene = rock, .snapshot = "secret-rock"},
      {.action = tapOn(rock, "torch"), .sounds = {pickUp}, .hidden = {at(rock, "torch"), at(cave, "torch")}},
      {.action = tapOn(rock, "stone"), .sounds = {pickUp}, .hidden = {at(rock, "stone")}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = cave},
      // The ladders: the pickaxe head, and the rope burnt free with the torch.
      {.action = tapOn(cave, "bridge"), .sounds = {walk}, .scene = ladders, .snapshot = "secret-ladders"},
      {.action = tapOn(ladders, "pickAxeTop"), .sounds = {pickUp}, .hidden = {at(ladders, "pickAxeTop"), at(cave, "pickAxeTop")}},
      {.action = tapOnItem("torch"), .sounds = {choose}},
      {.action = tapOn(ladders, "rope"), .sounds = {pickUp, "Common_Fire"}, .hidden = {at(ladders, "rope"), at(cave, "rope")}},
      {.action = back(), .sounds = {walk}, .scene = cave},
      // The stone tied to the rope, thrown into the holes.
      {.action = tapOnItem("rope"), .sounds = {choose}},
      {.action = tapOnItem("stone"), .sounds = {choose, pickUp}},
      {.action = tapOnItem("ropeStone"), .sounds = {choose}},
      {.action = tapOn(cave, "holes"), .sounds = {"RoomSpecial_LassoRock"}, .shown = {at(cave, "ropePlaced")},
       .hidden = {at(cave, "holes")}, .snapshot = "secret-cave-rope"},
      // The magic square: 1 8 / 7 5 3 / 2 9 4 around the fixed 6, 5 and 2.
      {.action = tapOn(cave, "magicSquare"), .sounds = {walk}, .scene = square, .snapshot = "secret-square"},
  };
  // Each dial starts at 1, so it takes one tap less than its number: 7 taps give 8, 6 give 7, 2
  // give 3, 8 give 9 and 3 give 4. The dial that has to show 1 is right from the start, so lock1
  // is not tapped.
  turn(steps, square, "lock2", 7, {stoneClick});
  turn(steps, square, "lock3", 6, {stoneClick});
  turn(steps, square, "lock4", 2, {stoneClick});
  turn(steps, square, "lock5", 8, {stoneClick});
  turn(steps, square, "lock6", 3, {stoneClick}, {stoneClick, "RoomSpecial_StoneDrawerOpen"});
  // steps.back() is the split-off third tap on lock6, so the drawer and its key are expected only
  // once the square is complete.
  steps.back().shown = {at(square, "puzzleSolved"), at(square, "doorKey")};
  steps.back().snapshot = "secret-square-solved";
  const std::vector<Step> tail = {
      {.action = tapOn(square, "doorKey"), .sounds = {pickUp}, .hidden = {at(square, "doorKey")}},
      {.action = back(), .sounds = {walk}, .scene = cave},
      // Across the rope to the far side: the handle makes the pickaxe, which cuts the rubble.
      {.action = tapOn(cave, "ropePlaced"), .sounds = {walk}, .scene = otherSide, .snapshot = "secret-other-side"},
      {.action = tapOn(otherSide, "handle"), .sounds = {pickUp}, .hidden = {at(otherSide, "handle")}},
      {.action = tapOnItem("pickAxeTop"), .sounds = {choose}},
      {.action = tapOnItem("handle"), .sounds = {choose, pickUp}},
      {.action = tapOnItem("pickaxe"), .sounds = {choose}},
      {.action = tapOn(otherSide, "rocks1"), .sounds = {"RoomSpecial_PickaxeStone"},
       .shown = {at(otherSide, "rocks2"), at(cave, "rocks2")}, .hidden = {at(otherSide, "rocks1"), at(cave, "rocks1")}},
      {.action = tapOn(otherSide, "rocks2"), .sounds = {"RoomSpecial_PickaxeStone"},
       .shown = {at(otherSide, "rocks3"), at(cave, "rocks3"), at(otherSide, "placeKey")},
       .hidden = {at(otherSide, "rocks2"), at(cave, "rocks2")}, .snapshot = "secret-other-side-rubble"},
  };
  steps.insert(steps.end(), tail.begin(), tail.end());
  return steps;
}

// With the door still closed the pickaxe is in hand from toTheRubble and the pile can be tapped at
// once. With the door open the key was chosen in between, so the pickaxe has to be chosen again
// first.
std::vector<Step> lastPile(bool doorOpen) {
  std::vector<Step> steps;
  if (doorOpen) steps.push_back({.action = tapOnItem("pickaxe"), .sounds = {choose}});
  steps.push_back({.action = tapOn(otherSide, "rocks3"), .sounds = {"RoomSpecial_PickaxeStone"},
                   .hidden = {at(otherSide, "rocks3"), at(cave, "rocks3")}});
  if (doorOpen) {
    // The used key place stays away; the open door still takes the taps.
    steps.back().shown = {at(otherSide, "doorOpen")};
    steps.back().hidden.push_back(at(otherSide, "placeKey"));
    steps.back().snapshot = "secret-other-side-door-first";
  } else {
    // Clearing the pile leaves the key place showing, ready for openTheDoor(false).
    steps.back().shown = {at(otherSide, "placeKey")};
  }
  return steps;
}

// Goes with lastPile in one of two orders: lastPile(false) then openTheDoor(false), or
// openTheDoor(true) then lastPile(true). Choosing the key while the pickaxe is held plays the
// select sound twice; after the last pile the pickaxe is no longer held and it plays once.
std::vector<Step> openTheDoor(bool pickaxeHeld) {
  return {
      {.action = tapOnItem("doorKey"), .sounds = pickaxeHeld ? std::vector<std::string>{choose, choose}
                                                               : std::vector<std::string>{choose}},
      {.action = tapOn(otherSide, "placeKey"), .sounds = {"RoomSpecial_StoneDoorOpen"},
       .shown = {at(otherSide, "doorOpen")},
       .hidden = {at(otherSide, "placeKey"), at(otherSide, "doorClosed"), at(cave, "doorClosed")},
       .snapshot = pickaxeHeld ? "" : "secret-other-side-open"},
  };
}

// Starts on the far side of the cave with the stone door open, and ends in the vault with the
// button from the chest. The magnet goes by two names: "magnet" in the corner, "magent" in the
// clearing and among the items. These strings are what objects and items are looked up by, so both
// spellings have to stay. The trip back to the cave is needed because the stone triangle there can
// be taken only once magnet and stick are joined.
std::vector<Step> toTheVault() {
  std::vector<Step> steps = {
      {.action = tapOn(otherSide, "doorOpen"), .sounds = {walk}, .scene = clearing, .snapshot = "secret-clearing"},
      {.action = tapOn(clearing, "stick"), .sounds = {pickUp}, .hidden = {at(clearing, "stick")}},
      // The corner: the magnet, the rocks tipped out, the bucket.
      {.action = tapOn(clearing, "corner"), .sounds = {walk}, .scene = corner, .snapshot = "secret-corner"},
      {.action = tapOn(corner, "magnet"), .sounds = {pickUp}, .hidden = {at(corner, "magnet"), at(clearing, "magent")}},
      {.action = tapOn(corner, "rocksInside"), .sounds = {"RoomSpecial_BucketStonesRemove"},
       .shown = {at(corner, "rocksOutside"), at(clearing, "rocksInside")}, .hidden = {at(corner, "rocksInside")}},
      {.action = tapOn(corner, "bucket"), .sounds = {pickUp}, .hidden = {at(corner, "bucket"), at(clearing, "bucket")},
       .snapshot = "secret-corner-empty"},
      {.action = back(), .sounds = {walk}, .scene = clearing},
      {.action = tapOnItem("magent"), .sounds = {choose}},
      {.action = tapOnItem("stick"), .sounds = {choose, pickUp}},
      // Back to the far side of the cave: the stone triangle on the magnet.
      {.action = back(), .sounds = {walk}, .scene = otherSide},
      {.action = tapOnItem("magnetOnAStick"), .sounds = {choose}},
      {.action = tapOn(otherSide, "puzzlePiece"), .sounds = {pickUp}, .hidden = {at(otherSide, "puzzlePiece")}},
      {.action = tapOn(otherSide, "doorOpen"), .sounds = {walk}, .scene = clearing},
      // Water in the bucket, the mud washed off the bronze door.
      {.action = tapOn(clearing, "water"), .sounds = {walk}, .scene = water, .snapshot = "secret-water"},
      {.action = tapOnItem("bucket"), .sounds = {choose}},
      {.action = tapOn(water, "water"), .sounds = {pickUp, "Common_WaterGrab"}, .hidden = {at(water, "water")}},
      {.action = back(), .sounds = {walk}, .scene = clearing},
      {.action = tapOn(clearing, "door"), .sounds = {walk}, .scene = door, .snapshot = "secret-door"},
      {.action = tapOnItem("bucketWithWater"), .sounds = {choose}},
      {.action = tapOn(door, "dirt"), .sounds = {"RoomSpecial_WaterSplash"}, .hidden = {at(door, "dirt"), at(clearing, "dirt")},
       .snapshot = "secret-door-washed"},
  };
  // The pins as the lilies show them: red, blue, green, blue, green, blue, green, red.
  turn(steps, door, "pin2", 2, {});
  // One tap makes a pin green and two make it blue, starting from red. pin1 and pin8 are to stay
  // red and are not tapped.
  turn(steps, door, "pin3", 1, {});
  turn(steps, door, "pin4", 2, {});
  turn(steps, door, "pin5", 1, {});
  turn(steps, door, "pin6", 2, {});
  // One tap with a `last` list gives a single step, so the expectations below all belong to the
  // tap that solves the pins.
  turn(steps, door, "pin7", 1, {}, {"RoomSpecial_PaintingRemove"});
  steps.back().shown = {at(door, "placeValve")};
  steps.back().hidden = {at(door, "puzzleBackground"), at(door, "pins"), at(door, "frame"), at(clearing, "puzzle"),
                         at(door, "pin1"), at(door, "pin8")};
  steps.back().snapshot = "secret-door-pins";
  const std::vector<Step> middle = {
      {.action = back(), .sounds = {walk}, .scene = clearing},
      // The terminal: the fourth slider, then 5 3 1 1 as the corner's drawing shows.
      {.action = tapOn(clearing, "terminal"), .sounds = {walk}, .scene = terminal, .snapshot = "secret-terminal"},
      {.action = tapOnItem("puzzlePiece"), .sounds = {choose}},
      {.action = tapOn(terminal, "placeDevice"), .sounds = {slider}, .shown = {at(terminal, "device4")},
       .hidden = {at(terminal, "placeDevice")}, .snapshot = "secret-terminal-piece"},
  };
  steps.insert(steps.end(), middle.begin(), middle.end());
  // device3 is left as it stands. device4 is there only since the puzzle piece was placed, and it
  // is turned last, so its fourth tap is the one that solves the terminal.
  turn(steps, terminal, "device1", 3, {slider});
  turn(steps, terminal, "device2", 2, {slider});
  turn(steps, terminal, "device4", 4, {slider}, {slider, "RoomSpecial_SubmarineArrival", walk});
  // The solving tap itself takes the player from the terminal to the clearing, hence the walk
  // sound at the end of its list. No step back follows, and the tail starts in the clearing.
  steps.back().scene = clearing;
  steps.back().shown = {at(clearing, "submarine")};
  steps.back().snapshot = "secret-clearing-submarine";
  const std::vector<Step> tail = {
      // The valve from the submarine's deck winds the bronze door open.
      {.action = tapOn(clearing, "submarine"), .sounds = {"Common_MetalWalk"}, .scene = submarine, .snapshot = "secret-submarine"},
      {.action = tapOn(submarine, "valve"), .sounds = {pickUp}, .hidden = {at(submarine, "valve")}},
      {.action = back(), .sounds = {walk}, .scene = clearing},
      {.action = tapOn(clearing, "door"), .sounds = {walk}, .scene = door},
      {.action = tapOnItem("valve"), .sounds = {choose}},
      {.action = tapOn(door, "placeValve"), .sounds = {"RoomSpecial_StoneDoorOpen"}, .shown = {at(door, "openDoor")},
       .hidden = {at(door, "placeValve"), at(door, "closedDoor"), at(clearing, "closedDoor")}, .snapshot = "secret-door-open"},
      // The vault: the chest's arrows as carved on the wall.
      {.action = tapOn(door, "openDoor"), .sounds = {walk}, .scene = vault, .snapshot = "secret-vault"},
      {.action = tapOn(vault, "chest"), .sounds = {walk}, .scene = chest, .snapshot = "secret-chest"},
  };
  steps.insert(steps.end(), tail.begin(), tail.end());
  turn(steps, chest, "lock1", 3, {click});
  turn(steps, chest, "lock2", 5, {click});
  turn(steps, chest, "lock3", 2, {click}, {click, "RoomSpecial_OldChestOpen"});
  // Expected of the second tap on lock3 alone, the one that opens the chest.
  steps.back().shown = {at(chest, "buttonInChest")};
  steps.back().hidden = {at(chest, "chestClosed"), at(vault, "chestClosed"), at(chest, "lock1")};
  steps.back().snapshot = "secret-chest-open";
  steps.push_back({.action = tapOn(chest, "buttonInChest"), .sounds = {pickUp}, .hidden = {at(chest, "buttonInChest")}});
  // The gates and the way to the exit both start from the vault.
  steps.push_back({.action = back(), .sounds = {walk}, .scene = vault});
  return steps;
}

// The rotations and places are read when the list is built, not when it is played, so the tiles
// must still lie the same way when these steps run.
std::vector<Step> theGates(const Finder& find) {
  std::vector<Step> steps = {
      {.action = tapOn(vault, "leftPuzzle"), .sounds = {walk}, .scene = leftGate, .snapshot = "secret-left-gate"}};
  // Each tile turned upright, a quarter per tap; the last tap lights the lamp.
  std::vector<std::pair<std::string, int>> turns;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      const std::string name = "rotator" + std::to_string(c) + "x" + std::to_string(r);
      const platform::DisplayObject* tile = find(leftGate, name);
      // A tile that is not found counts as upright and gets no taps.
      const int rotation = tile ? int(tile->rotation()) : 0;
      // The quarters left to a full turn: 90 gives 270 / 90 = 3, 270 gives 1, and an upright
      // tile's 360 becomes 0.
      const int taps = (360 - rotation % 360) % 360 / 90;
      if (taps) turns.emplace_back(name, taps);
    }
  // The gate is solved by a tap, so even an upright deal needs one; the list must also not be
  // empty for the last-tile test below.
  if (turns.empty()) turns.emplace_back("rotator0x0", 4);  // dealt upright: one tile goes round once
  // Only the last tile gets a `last` list. With tiles needing 1, 3 and 2 taps, the steps are 1, 3,
  // 1 and 1, and the final one expects the beep before its own rotate sound.
  for (std::size_t i = 0; i < turns.size(); ++i)
    turn(steps, leftGate, turns[i].first, turns[i].second, {rotate},
         i + 1 == turns.size() ? std::vector<std::string>{beep, rotate} : std::vector<std::string>{});
  steps.back().shown = {at(vault, "leftLamp"), at(vault, "leftSolved")};
  steps.back().snapshot = "secret-left-gate-solved";
  steps.push_back({.action = back(), .sounds = {walk}, .scene = vault});

  // The colour picture: each tile brought to its own place by one swap with the tile lying there.
  steps.push_back({.action = tapOn(vault, "rightPuzzle"), .sounds = {walk}, .scene = rightGate, .snapshot = "secret-right-gate"});
  // Places are compared as whole numbers, so the positions are cut to int to match the homes.
  std::map<std::pair<int, int>, std::string> lying;  // place -> tile
  std::map<std::string, std::pair<int, int>> home;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      const std::string name = "swap" + std::to_string(c) + "x" + std::to_string(r);
      const auto* tile = dynamic_cast<const quillfen::exports::InteractiveSprite*>(find(rightGate, name));
      if (!tile) continue;
      lying[{int(tile->x()), int(tile->y())}] = name;
      const auto* h = quillfen::escapes::PieceHome::of(*tile);
      // A tile without a recorded home is taken to be at home where it lies, so no swap starts
      // from it.
      home[name] = h ? std::make_pair(h->correctX, h->correctY) : std::make_pair(int(tile->x()), int(tile->y()));
    }
  std::vector<std::pair<std::string, std::string>> swaps;
  std::map<std::string, std::pair<int, int>> place;
  // `place` is `lying` turned round, from tile to place; the loop below has to keep the two in
  // step.
  for (const auto& [p, name] : lying) place[name] = p;
  // Each swap puts one tile home for good, as homes differ and the tile moved away was not in its
  // own. Say A, B and C belong at 1, 2 and 3 but lie at 2, 3 and 1. A swaps with C, which goes to
  // 2; B then swaps with C, which goes to 3. C is now home and is skipped: two swaps for three
  // tiles.
  for (const auto& [name, target] : home) {
    if (place[name] == target) continue;
    const std::string other = lying[target];
    swaps.emplace_back(name, other);
    // The other tile takes over the old place first, because place[name] is overwritten at the
    // end.
    lying[place[name]] = other;
    place[other] = place[name];
    lying[target] = name;
    place[name] = target;
  }
  // Swapping the same pair twice restores the order, and the second swap serves as the solving
  // one.
  if (swaps.empty()) swaps = {{"swap0x0", "swap0x1"}, {"swap0x0", "swap0x1"}};  // dealt in order
  for (std::size_t i = 0; i < swaps.size(); ++i) {
    // A swap takes two taps: the first marks a tile, the second names its partner and clears the
    // marker.
    steps.push_back({.action = tapOn(rightGate, swaps[i].first), .sounds = {}, .shown = {at(rightGate, "marker")}});
    Step second{.action = tapOn(rightGate, swaps[i].second), .sounds = {rotate}, .hidden = {at(rightGate, "marker")}};
    if (i + 1 == swaps.size()) {
      // Here the beep follows the rotate sound, the other way round from the left gate.
      second.sounds = {rotate, beep};
      second.shown = {at(vault, "rightLamp"), at(vault, "rightSolved")};
      second.snapshot = "secret-right-gate-solved";
    }
    steps.push_back(second);
  }
  steps.push_back({.action = back(), .sounds = {walk}, .scene = vault, .snapshot = "secret-vault-lamps"});
  return steps;
}

// Starts in the vault with the button among the items. The pillar's button is pressed twice: the
// first press lifts the gate and uncovers the sword, the second drops it on the box and leaves the
// final key. In between, the sword has to go to the rock to free that box, so the route runs back
// through each scene to the cave and then returns. The box must be in the gateway before the
// second press.
std::vector<Step> toTheExit() {
  return {
      // The button on the pillar lifts the gate; the sword behind it.
      {.action = tapOnItem("button"), .sounds = {choose}},
      {.action = tapOn(vault, "placeButton"), .sounds = {"RoomSpecial_TerminalReady"}, .shown = {at(vault, "button")},
       .hidden = {at(vault, "placeButton")}},
      {.action = tapOn(vault, "button"), .sounds = {"RoomSpecial_SlideDoorOpen"},
       .shown = {at(vault, "openGate"), at(vault, "placeBox"), at(vault, "excalibur")}, .snapshot = "secret-vault-gate-open"},
      {.action = tapOn(vault, "excalibur"), .sounds = {pickUp}, .hidden = {at(vault, "excalibur")}},
      // All the way back to the rock: the sword in its slot frees the box.
      {.action = back(), .sounds = {walk}, .scene = door},
      {.action = back(), .sounds = {walk}, .scene = clearing},
      {.action = back(), .sounds = {walk}, .scene = otherSide},
      {.action = back(), .sounds = {walk}, .scene = cave},
      {.action = tapOn(cave, "rock"), .sounds = {walk}, .scene = rock},
      {.action = tapOnItem("excalibur"), .sounds = {choose}},
      {.action = tapOn(rock, "hole"), .sounds = {"RoomSpecial_SwordInsert"},
       .shown = {at(rock, "excalibur"), at(cave, "excalibur"), at(rock, "lockedBox"), at(cave, "lockedBox")},
       .hidden = {at(rock, "rockPart")}, .snapshot = "secret-rock-sword"},
      {.action = tapOn(rock, "lockedBox"), .sounds = {pickUp}, .hidden = {at(rock, "lockedBox"), at(cave, "lockedBox")}},
      {.action = back(), .sounds = {walk}, .scene = cave, .snapshot = "secret-cave-end"},
      // Back to the vault: the box in the gateway, and the gate brought down on it.
      {.action = tapOn(cave, "ropePlaced"), .sounds = {walk}, .scene = otherSide},
      {.action = tapOn(otherSide, "doorOpen"), .sounds = {walk}, .scene = clearing},
      {.action = tapOn(clearing, "door"), .sounds = {walk}, .scene = door},
      {.action = tapOn(door, "openDoor"), .sounds = {walk}, .scene = vault},
      {.action = tapOnItem("lockedBox"), .sounds = {choose}},
      {.action = tapOn(vault, "placeBox"), .sounds = {"RoomSpecial_ChestDrop"}, .shown = {at(vault, "boxPlaced")},
       .hidden = {at(vault, "placeBox")}},
      {.action = tapOn(vault, "button"), .sounds = {"RoomSpecial_ChestDoorSquash"},
       .shown = {at(vault, "brokenGate"), at(vault, "finalKey")}, .hidden = {at(vault, "boxPlaced")},
       .snapshot = "secret-vault-gate-broken"},
      {.action = tapOn(vault, "finalKey"), .sounds = {pickUp}, .hidden = {at(vault, "finalKey")}},
      // The golden key opens the submarine's hatch, the way out.
      {.action = back(), .sounds = {walk}, .scene = door},
      {.action = back(), .sounds = {walk}, .scene = clearing},
      {.action = tapOn(clearing, "submarine"), .sounds = {"Common_MetalWalk"}, .scene = submarine},
      {.action = tapOnItem("finalKey"), .sounds = {choose}},
      {.action = tapOn(submarine, "lock"), .sounds = {"Common_MetalCoverMove"}, .shown = {at(submarine, "submarineOpen")},
       .hidden = {at(submarine, "lock")}, .snapshot = "secret-submarine-open"},
      {.action = tapOn(submarine, "submarineOpen"), .sounds = {"Common_LevelComplete"}},
  };
}

std::vector<Step> walkthrough(const Finder& find) {
  std::vector<Step> steps = toTheRubble();
  // All parts are built before any step is played, so `find` has to reach the gates' tiles already
  // at this point. The order matters: lastPile(false) uses the pickaxe still in hand, and
  // openTheDoor(false) expects it to be gone.
  for (const auto& part : {lastPile(false), openTheDoor(false), toTheVault(), theGates(find), toTheExit()})
    steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

}  // namespace secret
