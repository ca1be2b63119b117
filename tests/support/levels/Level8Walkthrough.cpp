/*
 * Splits level 8 into parts that a test can join in more than one way. Most parts are step lists
 * that start and end in the courtyard, while theBar leaves the car close-up open for theOil and
 * theWheel. Those two may come in either order, and their flag says whether the step is the one
 * that completes the car. Items carry over from part to part, and playLevel8 shows one full order.
 */
#include "Level8Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level8 {

// Starts and ends in Room8Main whether or not the ruby is taken. The bar and the bucket gathered
// here are needed later at the car.
std::vector<Step> toTheStand(bool takeRuby) {
  // The steps form a chain: jar and knife give the peanuts, the peanuts move the elephant, and
  // only then does climb show, which leads to the terrace and the bar. The bucket is selected
  // before the oilStain tap and is known as bucketOil afterwards.
  std::vector<Step> s = {
      {.action = tapOn("Room8Main", "table"), .sounds = {walk}, .back = true, .scene = "Room8Table",
       .snapshot = "level8-table"},
      {.action = tapOn("Room8Table", "knife"), .sounds = {pickUp}, .hidden = {"Room8Table.knife"}},
      {.action = tapOn("Room8Table", "map"), .sounds = {pickUp}, .shown = {"Room8Main.map"},
       .hidden = {"Room8Table.map"}, .snapshot = "level8-table-bare"},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room8Main"},
      {.action = tapOn("Room8Main", "shelf"), .sounds = {walk}, .scene = "Room8Shelf", .snapshot = "level8-shelf"},
      {.action = tapOn("Room8Shelf", "jar"), .sounds = {pickUp}, .hidden = {"Room8Shelf.jar", "Room8Main.jar"}},
      {.action = back(), .sounds = {walk}, .scene = "Room8Main"},
      // The jar, then the knife: the deselect of the jar, then the peanuts join the column.
      {.action = tapOnItem("jar"), .sounds = {choose}},
      {.action = tapOnItem("knife"), .sounds = {choose, pickUp}},
      {.action = tapOn("Room8Main", "elephant"), .sounds = {walk}, .scene = "Room8Elephant",
       .snapshot = "level8-elephant"},
      {.action = tapOnItem("peanuts"), .sounds = {choose}},
      {.action = tapOn("Room8Elephant", "placeJar"), .sounds = {"Room8_Elephant"},
       .shown = {"Room8Elephant.elephantMoved", "Room8Main.elephantMoved", "Room8Elephant.climb"},
       .hidden = {"Room8Elephant.placeJar"}, .snapshot = "level8-elephant-moved"},
      {.action = tapOn("Room8Elephant", "bucket"), .sounds = {pickUp},
       .hidden = {"Room8Elephant.bucket", "Room8Main.bucket"}},
      {.action = tapOn("Room8Elephant", "climb"), .sounds = {walk}, .scene = "Room8Terrace",
       .snapshot = "level8-terrace"},
      {.action = tapOn("Room8Terrace", "bar"), .sounds = {pickUp}, .hidden = {"Room8Terrace.bar", "Room8Elephant.bar"}},
      {.action = back(), .sounds = {"Common_JumpDown"}, .scene = "Room8Elephant", .snapshot = "level8-elephant-done"},
      {.action = back(), .sounds = {walk}, .scene = "Room8Main", .snapshot = "level8-courtyard-elephant"},
      {.action = tapOn("Room8Main", "fountainZoom"), .sounds = {walk}, .scene = "Room8Fountain",
       .snapshot = "level8-fountain"},
      {.action = tapOnItem("bucket"), .sounds = {choose}},
      {.action = tapOn("Room8Fountain", "oilStain"), .sounds = {pickUp, "Common_WaterGrab"},
       .hidden = {"Room8Fountain.oilStain"}},
  };
  // Has to come while Room8Fountain is open, so before the step back. The snapshot
  // level8-fountain-done hangs on this step and is not taken in a run without the ruby.
  if (takeRuby)
    s.push_back({.action = tapOn("Room8Fountain", "diamond"), .sounds = {"Common_DiamondPickup"},
                 .hidden = {"Room8Fountain.diamond"}, .snapshot = "level8-fountain-done"});
  // Added after the optional step so that both variants leave the fountain.
  s.push_back({.action = back(), .sounds = {walk}, .scene = "Room8Main"});
  return s;
}

// A dial starting at c1 needs one tap fewer than its target: 6 taps bring lock1 to c7, 8 bring
// lock2 to c9. For lock4 the taps are split into 2 and 1, because the third also plays the glass
// sound and returns to Room8Stand by itself. One step back is therefore enough to reach the
// courtyard at the end.
std::vector<Step> theDials() {
  return {
      {.action = tapOn("Room8Main", "stand"), .sounds = {walk}, .scene = "Room8Stand", .snapshot = "level8-stand"},
      {.action = tapOn("Room8Stand", "puzzle"), .sounds = {}, .scene = "Room8StandPuzzle", .snapshot = "level8-dials"},
      {.action = tapOn("Room8StandPuzzle", "lock1"), .sounds = {click}, .times = 6,
       .shown = {"Room8StandPuzzle.lock1_c7"}, .hidden = {"Room8StandPuzzle.lock1_c1", "Room8StandPuzzle.lock1_c6"}},
      {.action = tapOn("Room8StandPuzzle", "lock2"), .sounds = {click}, .times = 8, .shown = {"Room8StandPuzzle.lock2_c9"}},
      {.action = tapOn("Room8StandPuzzle", "lock3"), .sounds = {click}, .times = 7, .shown = {"Room8StandPuzzle.lock3_c8"}},
      {.action = tapOn("Room8StandPuzzle", "lock4"), .sounds = {click}, .times = 2, .shown = {"Room8StandPuzzle.lock4_c3"},
       .snapshot = "level8-dials-set"},
      {.action = tapOn("Room8StandPuzzle", "lock4"), .sounds = {click, "Room8_GlassOpen"}, .scene = "Room8Stand",
       .shown = {"Room8Stand.glassHole", "Room8Stand.puzzleSolved", "Room8Stand.takeWheel", "Room8Stand.wheel"},
       .hidden = {"Room8Stand.puzzle"}, .snapshot = "level8-stand-open"},
      {.action = tapOn("Room8Stand", "takeWheel"), .sounds = {pickUp}, .shown = {"Room8Stand.glassHole"},
       .hidden = {"Room8Stand.takeWheel", "Room8Stand.wheel"}, .snapshot = "level8-stand-empty"},
      {.action = back(), .sounds = {walk}, .scene = "Room8Main"},
  };
}

// The bar goes on before the wheel, since placeWheel shows only once the bar is in place. There is
// no step back at the end: oil and wheel are tapped in this same close-up.
std::vector<Step> theBar() {
  return {
      {.action = tapOn("Room8Main", "carZoom"), .sounds = {walk}, .scene = "Room8Car", .snapshot = "level8-car"},
      {.action = tapOnItem("bar"), .sounds = {choose}},
      {.action = tapOn("Room8Car", "placeBar"), .sounds = {"Common_Place"},
       .shown = {"Room8Car.bar", "Room8Main.bar", "Room8Car.placeWheel"}, .hidden = {"Room8Car.placeBar"},
       .snapshot = "level8-car-bar"},
  };
}

// Expects bucketOil to be selected and Room8Car open. Pass true when the wheel is already on,
// false when it is still to come.
Step theOil(bool finishes) {
  Step s{.action = tapOn("Room8Car", "fuelOpening"),
         .shown = {},
         .hidden = {"Room8Car.fuelOpening"}};
  // The completing step leaves the close-up by itself, so the walk sound is expected too, ahead of
  // the fuel sound, and the scene is the courtyard. The sprites of the closed fuel opening are
  // checked only in the other case, where the car stays open.
  if (finishes) {
    s.sounds = {walk, "Room8_CarFuel"};
    s.scene = "Room8Main";
  } else {
    s.sounds = {"Room8_CarFuel"};
    s.scene = "Room8Car";
    s.shown = {"Room8Car.fuelOpeningClosed", "Room8Main.fuelOpeningClosed"};
    s.snapshot = "level8-car-oil";
  }
  return s;
}

// The counterpart of theOil, with wheel selected beforehand and the bar already placed. Pass true
// when the oil is already in.
Step theWheel(bool finishes) {
  Step s{.action = tapOn("Room8Car", "placeWheel"), .hidden = {"Room8Car.placeWheel"}};
  // As with the oil, completing the car leads back to Room8Main, and no wheel sprite is expected
  // to show there.
  if (finishes) {
    s.sounds = {walk, "Room8_WheelPlace"};
    s.scene = "Room8Main";
  } else {
    s.sounds = {"Room8_WheelPlace"};
    s.scene = "Room8Car";
    s.shown = {"Room8Car.wheel", "Room8Main.wheel"};
    s.snapshot = "level8-car-wheel";
  }
  return s;
}

// Needs both the oil and the wheel done, with Room8Main open. The finished car replaces the one
// built up from parts, so the separate bar, wheel and fuel sprites must be hidden along with the
// old car.
std::vector<Step> theExit() {
  return {
      {.action = tapOn("Room8Main", "carReady"), .sounds = {"Common_LevelComplete"},
       .shown = {"Room8Main.carReady"},
       .hidden = {"Room8Main.car", "Room8Main.carZoom", "Room8Main.bar", "Room8Main.wheel",
                  "Room8Main.fuelOpeningClosed"}},
  };
}

}  // namespace level8

using namespace level8;

// The whole level, the oil before the wheel; shared with the render and flow tests.
void playLevel8(WalkthroughPlayer& player) {
  // An ASSERT ends the playthrough at the first part that fails, so later parts do not run from
  // the wrong scene.
  ASSERT_TRUE(player.play(toTheStand()));
  ASSERT_TRUE(player.play(theDials()));
  ASSERT_TRUE(player.play(theBar()));
  // Each item is selected right before its use. The flags follow the order: the oil comes first
  // and does not finish, the wheel comes second and does. Swapping the two pairs means swapping
  // the flags as well.
  ASSERT_TRUE(player.play({{.action = tapOnItem("bucketOil"), .sounds = {choose}}, theOil(false),
                           {.action = tapOnItem("wheel"), .sounds = {choose}}, theWheel(true)}));
  ASSERT_TRUE(player.play(theExit()));
}
