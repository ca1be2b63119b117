/*
 * Holds one complete play of level 10 as data: an ordered list of steps, each pairing a player's
 * tap with the sounds, shown and hidden objects and scene expected after it. Nothing is played or
 * checked here; that is left to the WalkthroughPlayer given the list. The steps share one running
 * room, so each starts from the scene, inventory and object states its predecessors left, and
 * moving or dropping one can break those after it. Objects are named scene first, as in
 * Room10Main.pipe1, and many steps name both a close-up and the main scene because the change has
 * to appear in both.
 */
#include "Level10Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level10 {

// Items are taken before the step that uses them: pipe1 and pipe2 fill the two ladder gaps on the
// way to the loft, the pole from the loft opens the window, and the knife from the loft opens the
// bear. The knife and egg are tapped on both loft visits: on the first they make no sound and stay
// shown, and after the window step has hidden the bird both can be picked up. The pliers need both
// halves, pliers2 from the loft and pliers1 from the door. An inventory name can differ from the
// object's: the note becomes paper and platePickup becomes plate.
std::vector<Step> walkthrough() {
  // A back step returns to the scene the current one was entered from, so a detour needs one for
  // each scene it opened. The first loft visit goes through Room10Ladders and takes two to reach
  // Room10Main; the second enters by upper and takes one. Of the pins, pin2 gets two taps and ends
  // at s3, while pin3 and pin5 get one each and end at s2. Pin6 also gets two, but as separate
  // steps: the first must show s2, and the second completes the setting, plays Room10_KeyDone and
  // returns to Room10Desk, where the key has replaced the plate.
  return {
      // The gear drive: the pipe and the ruby.
      {.action = tapOn("Room10Main", "gearsAndBelt"), .sounds = {walk}, .back = true, .scene = "Room10GearsAndBelt",
       .snapshot = "level10-gears"},
      {.action = tapOn("Room10GearsAndBelt", "pipe1"), .sounds = {pickUp},
       .hidden = {"Room10GearsAndBelt.pipe1", "Room10Main.pipe1"}},
      {.action = tapOn("Room10GearsAndBelt", "ruby"), .sounds = {"Common_DiamondPickup"},
       .hidden = {"Room10GearsAndBelt.ruby"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room10Main"},
      // The pipe beside the teddy bear.
      {.action = tapOn("Room10Main", "teddy"), .sounds = {walk}, .scene = "Room10Toy", .snapshot = "level10-toy"},
      {.action = tapOn("Room10Toy", "pipe2"), .sounds = {pickUp}, .hidden = {"Room10Toy.pipe2", "Room10Main.pipe2"}},
      {.action = back(), .sounds = {walk}, .scene = "Room10Main"},
      // The ladder: a pipe in each gap.
      {.action = tapOn("Room10Main", "ladder"), .sounds = {walk}, .scene = "Room10Ladders",
       .snapshot = "level10-ladders"},
      {.action = tapOnItem("pipe1"), .sounds = {select}},
      {.action = tapOn("Room10Ladders", "ladderHole1"), .sounds = {"Room10_LaddersPutPipe"},
       .shown = {"Room10Ladders.ladderPart1", "Room10Main.ladderPart1"}, .hidden = {"Room10Ladders.ladderHole1"}},
      {.action = tapOnItem("pipe2"), .sounds = {select}},
      {.action = tapOn("Room10Ladders", "ladderHole2"), .sounds = {"Room10_LaddersPutPipe"},
       .shown = {"Room10Ladders.ladderPart2", "Room10Main.ladderPart2"}, .hidden = {"Room10Ladders.ladderHole2"},
       .snapshot = "level10-ladders-mended"},
      // Up into the loft: the crow keeps the knife and the egg; the pole and the pliers half.
      {.action = tapOn("Room10Ladders", "ladder"), .sounds = {ladderWalk}, .scene = "Room10UpperPart",
       .snapshot = "level10-loft-crow"},
      {.action = tapOn("Room10UpperPart", "knife"), .sounds = {}, .shown = {"Room10UpperPart.knife"}},
      {.action = tapOn("Room10UpperPart", "egg"), .sounds = {}, .shown = {"Room10UpperPart.egg"}},
      {.action = tapOn("Room10UpperPart", "pole"), .sounds = {pickUp},
       .hidden = {"Room10UpperPart.pole", "Room10Main.pole"}},
      {.action = tapOn("Room10UpperPart", "pliers2"), .sounds = {pickUp},
       .hidden = {"Room10UpperPart.pliers2", "Room10Main.pliers2"}},
      {.action = back(), .sounds = {ladderWalk}, .scene = "Room10Ladders"},
      {.action = back(), .sounds = {walk}, .scene = "Room10Main", .snapshot = "level10-main"},
      // The pole opens the window and the crow flies off.
      {.action = tapOnItem("pole"), .sounds = {select}},
      {.action = tapOn("Room10Main", "windowClosed"), .sounds = {"Room10_WindowOpen"},
       .shown = {"Room10Main.windowOpen"},
       .hidden = {"Room10Main.windowClosed", "Room10Main.bird", "Room10UpperPart.bird"},
       .snapshot = "level10-main-window-open"},
      {.action = tapOn("Room10Main", "upper"), .sounds = {ladderWalk}, .scene = "Room10UpperPart",
       .snapshot = "level10-loft"},
      {.action = tapOn("Room10UpperPart", "knife"), .sounds = {pickUp},
       .hidden = {"Room10UpperPart.knife", "Room10Main.knife"}},
      {.action = tapOn("Room10UpperPart", "egg"), .sounds = {pickUp},
       .hidden = {"Room10UpperPart.egg", "Room10Main.egg"}},
      {.action = back(), .sounds = {ladderWalk}, .scene = "Room10Main"},
      // The knife opens the bear on the note.
      {.action = tapOn("Room10Main", "teddy"), .sounds = {walk}, .scene = "Room10Toy"},
      {.action = tapOnItem("knife"), .sounds = {select}},
      {.action = tapOn("Room10Toy", "stiching"), .sounds = {"Room10_TeddyRip"},
       .shown = {"Room10Toy.teddyOpen", "Room10Toy.note", "Room10Main.teddyOpen", "Room10Main.note"},
       .hidden = {"Room10Toy.stiching"}, .snapshot = "level10-toy-open"},
      {.action = tapOn("Room10Toy", "note"), .sounds = {pickUp}, .hidden = {"Room10Toy.note", "Room10Main.note"}},
      {.action = tapOnItem("paper"), .sounds = {"Common_Paper"}, .scene = "Room10PaperZoom",
       .snapshot = "level10-paper"},
      {.action = back(), .sounds = {pickUp, "Common_Paper"}, .scene = "Room10Toy"},
      {.action = back(), .sounds = {walk}, .scene = "Room10Main"},
      // The other pliers half by the door; the two halves joined.
      {.action = tapOn("Room10Main", "door"), .sounds = {walk}, .scene = "Room10Door", .snapshot = "level10-door"},
      {.action = tapOn("Room10Door", "pliers1"), .sounds = {pickUp}, .hidden = {"Room10Door.pliers1", "Room10Main.pliers1"}},
      {.action = tapOnItem("pliers1"), .sounds = {select}},
      {.action = tapOnItem("pliers2"), .sounds = {select, pickUp}},
      {.action = back(), .sounds = {walk}, .scene = "Room10Main"},
      // The belt from the workbench onto the gears.
      {.action = tapOn("Room10Main", "desk"), .sounds = {walk}, .scene = "Room10Desk", .snapshot = "level10-desk"},
      {.action = tapOn("Room10Desk", "belt"), .sounds = {pickUp}, .hidden = {"Room10Desk.belt", "Room10Main.belt"}},
      {.action = back(), .sounds = {walk}, .scene = "Room10Main"},
      {.action = tapOn("Room10Main", "gearsAndBelt"), .sounds = {walk}, .scene = "Room10GearsAndBelt"},
      {.action = tapOnItem("belt"), .sounds = {select}},
      {.action = tapOn("Room10GearsAndBelt", "placeBelt"), .sounds = {"Room10_PutBelt"},
       .shown = {"Room10GearsAndBelt.beltPlaced", "Room10Main.beltPlaced"}, .hidden = {"Room10GearsAndBelt.placeBelt"},
       .snapshot = "level10-gears-belt"},
      {.action = back(), .sounds = {walk}, .scene = "Room10Main"},
      // The press: the egg in the mould, the lever, the plate.
      {.action = tapOn("Room10Main", "device"), .sounds = {walk}, .scene = "Room10Device", .snapshot = "level10-press"},
      {.action = tapOnItem("egg"), .sounds = {select}},
      {.action = tapOn("Room10Device", "hole"), .sounds = {"Room10_GoldEggPlace"},
       .shown = {"Room10Device.eggPlaced", "Room10Main.eggPlaced"}, .hidden = {"Room10Device.hole"},
       .snapshot = "level10-press-egg"},
      {.action = tapOn("Room10Device", "handle"), .sounds = {"Room10_Engine", "Room10_Handle"},
       .shown = {"Room10Device.platePickup", "Room10Device.handleMoved", "Room10Main.platePickup"},
       .hidden = {"Room10Device.eggPlaced", "Room10Main.eggPlaced"}, .snapshot = "level10-press-plate"},
      {.action = tapOn("Room10Device", "platePickup"), .sounds = {pickUp},
       .hidden = {"Room10Device.platePickup", "Room10Main.platePickup"}},
      {.action = back(), .sounds = {walk}, .scene = "Room10Main"},
      // The plate in the vice, and the pins set to the note with the pliers held.
      {.action = tapOn("Room10Main", "desk"), .sounds = {walk}, .scene = "Room10Desk"},
      {.action = tapOnItem("plate"), .sounds = {select}},
      {.action = tapOn("Room10Desk", "vice"), .sounds = {"Room10_GoldTabletPlace"},
       .shown = {"Room10Desk.plate", "Room10Main.plate"}, .hidden = {"Room10Desk.vice"},
       .snapshot = "level10-desk-plate"},
      {.action = tapOn("Room10Desk", "plate"), .sounds = {}, .scene = "Room10Cutting", .snapshot = "level10-cutting"},
      {.action = tapOnItem("pliers"), .sounds = {select}},
      {.action = tapOn("Room10Cutting", "pin2"), .sounds = {pliersSound}, .times = 2, .shown = {"Room10Cutting.pin2_s3"}},
      {.action = tapOn("Room10Cutting", "pin3"), .sounds = {pliersSound}, .shown = {"Room10Cutting.pin3_s2"}},
      {.action = tapOn("Room10Cutting", "pin5"), .sounds = {pliersSound}, .shown = {"Room10Cutting.pin5_s2"}},
      {.action = tapOn("Room10Cutting", "pin6"), .sounds = {pliersSound}, .shown = {"Room10Cutting.pin6_s2"},
       .snapshot = "level10-cutting-set"},
      {.action = tapOn("Room10Cutting", "pin6"), .sounds = {pliersSound, "Room10_KeyDone"}, .scene = "Room10Desk",
       .shown = {"Room10Desk.key", "Room10Main.key"}, .hidden = {"Room10Desk.plate", "Room10Main.plate"},
       .snapshot = "level10-desk-key"},
      {.action = tapOn("Room10Desk", "key"), .sounds = {pickUp}, .hidden = {"Room10Desk.key", "Room10Main.key"}},
      {.action = back(), .sounds = {walk}, .scene = "Room10Main"},
      // The key opens the door; the open door is the way out.
      {.action = tapOn("Room10Main", "door"), .sounds = {walk}, .scene = "Room10Door"},
      {.action = tapOnItem("key"), .sounds = {select}},
      {.action = tapOn("Room10Door", "doorClosed"), .sounds = {"Common_WoodenDoorOpen"},
       .shown = {"Room10Door.doorOpen", "Room10Main.doorOpen"},
       .hidden = {"Room10Door.doorClosed", "Room10Main.doorClosed"}, .snapshot = "level10-door-open"},
      {.action = tapOn("Room10Door", "doorOpen"), .sounds = {"Common_LevelComplete"}},
  };
}

}  // namespace level10

using namespace level10;

// Gives callers outside the level10 namespace the same list; the unqualified call resolves through
// the using directive above. Each call builds a new vector, so a caller may cut or extend its own
// without affecting another. The list begins in Room10Main with nothing yet taken, so it needs a
// freshly opened room, and it ends with the tap on doorOpen that sounds Common_LevelComplete. A
// test that wants only part of the level should keep a prefix of the list, since later steps use
// items and openings that earlier ones provide, such as the key made in Room10Cutting for the
// door.
std::vector<Step> level10Walkthrough() { return walkthrough(); }
