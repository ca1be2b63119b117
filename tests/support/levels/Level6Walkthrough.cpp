/*
 * Builds level 6 as a table of steps and runs none of them: a step pairs a tap with the sounds,
 * scene and sprites expected after it. The order of the table is the route through the level,
 * because later steps rely on the close-up left open and the items gained by earlier ones. The
 * table is joined from two fixed parts with an optional ruby step between them.
 */
#include "Level6Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level6 {

// Returns a fresh list that starts from Room6Main. Pass false for a run in which the ruby cannot
// be tapped; the list is then one step shorter and otherwise the same.
std::vector<Step> walkthrough(bool rubyThere) {
  // Step fields must be written in the order Step declares them, as designated initializers
  // require. Two items are joined by tapping one after the other: pipe then tobacco gives the
  // filledPipe used on the fire, cane then string the caneLine used outside the window. That is
  // why the second tap expects the pick-up sound after the select sound.
  std::vector<Step> s = {
      {.action = tapOn("Room6Main", "mantle"), .sounds = {walk}, .back = true, .scene = "Room6Mantle",
       .snapshot = "level6-mantle"},
      {.action = tapOn("Room6Mantle", "tobacco"), .sounds = {pickUp},
       .hidden = {"Room6Mantle.tobacco", "Room6Main.tobacco"}},
      {.action = tapOn("Room6Mantle", "string"), .sounds = {pickUp}, .hidden = {"Room6Mantle.string"}},
      {.action = tapOn("Room6Mantle", "cane"), .sounds = {pickUp}, .hidden = {"Room6Mantle.cane", "Room6Main.cane"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room6Main"},
      {.action = tapOn("Room6Main", "table"), .sounds = {walk}, .scene = "Room6Table", .snapshot = "level6-table"},
      {.action = tapOn("Room6Table", "pipe"), .sounds = {pickUp}, .hidden = {"Room6Table.pipe", "Room6Main.pipe"}},
      {.action = back(), .sounds = {walk}, .scene = "Room6Main"},
      {.action = tapOnItem("pipe"), .sounds = {select}},
      {.action = tapOnItem("tobacco"), .sounds = {select, pickUp}},
      {.action = tapOnItem("cane"), .sounds = {select}},
      {.action = tapOnItem("string"), .sounds = {select, pickUp}},
      {.action = tapOn("Room6Main", "mantle"), .sounds = {walk}, .scene = "Room6Mantle"},
      {.action = tapOnItem("filledPipe"), .sounds = {select}},
      {.action = tapOn("Room6Mantle", "fire"), .sounds = {"Room6_PipeLit"}, .hidden = {"Room6Mantle.fire"}},
      {.action = back(), .sounds = {walk}, .scene = "Room6Main"},
      {.action = tapOn("Room6Main", "mirror"), .sounds = {walk}, .scene = "Room6Mirror", .snapshot = "level6-mirror"},
  };
  // The ruby step fits only here: the steps before it end by opening Room6Mirror, and the steps
  // after it go on in that close-up before leaving it.
  if (rubyThere)
    s.push_back({.action = tapOn("Room6Mirror", "ruby"), .sounds = {"Common_DiamondPickup"},
                 .hidden = {"Room6Mirror.ruby", "Room6Main.ruby"}});
  // The fourth wheel is split into two taps and one because the outcome differs: two taps reach
  // lock4_s3 with openDrawer still hidden, and the third adds the chest sound and shows the
  // drawer. A sprite and the item it becomes can have different names: smallKey is tapped later as
  // windowKey, and the key outside as doorKey.
  const std::vector<Step> rest = {
      {.action = tapOnItem("smokingPipe"), .sounds = {select}},
      {.action = tapOn("Room6Mirror", "mirror"), .sounds = {"Room6_Breath"},
       .shown = {"Room6Mirror.message", "Room6Main.message"}, .hidden = {"Room6Mirror.mirror"},
       .snapshot = "level6-mirror-message"},
      {.action = back(), .sounds = {walk}, .scene = "Room6Main", .snapshot = "level6-hub-message"},
      // The wheels: moon on the first (1 tap), note on the second (8), the third starts on the sun,
      // spade on the fourth (3); the last tap opens the drawer.
      {.action = tapOn("Room6Main", "drawer"), .sounds = {walk}, .scene = "Room6Drawer", .snapshot = "level6-drawer"},
      {.action = tapOn("Room6Drawer", "lock1"), .sounds = {click}, .shown = {"Room6Drawer.lock1_s2"},
       .hidden = {"Room6Drawer.lock1_s1"}},
      {.action = tapOn("Room6Drawer", "lock2"), .sounds = {click}, .times = 8, .shown = {"Room6Drawer.lock2_s9"}},
      {.action = tapOn("Room6Drawer", "lock4"), .sounds = {click}, .times = 2, .shown = {"Room6Drawer.lock4_s3"},
       .hidden = {"Room6Drawer.openDrawer"}, .snapshot = "level6-drawer-wheels"},
      {.action = tapOn("Room6Drawer", "lock4"), .sounds = {click, "Common_ChestOpen"},
       .shown = {"Room6Drawer.openDrawer", "Room6Drawer.smallKey", "Room6Main.openDrawer"},
       .snapshot = "level6-drawer-open"},
      {.action = tapOn("Room6Drawer", "smallKey"), .sounds = {pickUp}, .hidden = {"Room6Drawer.smallKey"}},
      {.action = back(), .sounds = {walk}, .scene = "Room6Main"},
      {.action = tapOn("Room6Main", "window"), .sounds = {walk}, .scene = "Room6Window", .snapshot = "level6-window"},
      {.action = tapOnItem("windowKey"), .sounds = {select}},
      {.action = tapOn("Room6Window", "closedWindow"), .sounds = {"Room6_WindowOpen"},
       .shown = {"Room6Window.openWindow", "Room6Main.openWindow"},
       .hidden = {"Room6Window.closedWindow", "Room6Main.closedWindow"}, .snapshot = "level6-window-open"},
      {.action = tapOn("Room6Window", "openWindow"), .sounds = {walk}, .scene = "Room6WindowOutside",
       .snapshot = "level6-outside"},
      {.action = tapOnItem("caneLine"), .sounds = {select}},
      {.action = tapOn("Room6WindowOutside", "key"), .sounds = {pickUp}, .hidden = {"Room6WindowOutside.key"}},
      {.action = back(), .sounds = {walk}, .scene = "Room6Window"},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room6Main"},
      {.action = tapOn("Room6Main", "door"), .sounds = {walk}, .scene = "Room6Door", .snapshot = "level6-door"},
      {.action = tapOnItem("doorKey"), .sounds = {select}},
      {.action = tapOn("Room6Door", "closedDoor"), .sounds = {"Common_WoodenDoorOpen"},
       .shown = {"Room6Door.openDoor", "Room6Main.openDoor"}, .hidden = {"Room6Door.closedDoor", "Room6Main.closedDoor"},
       .snapshot = "level6-door-open"},
      {.action = tapOn("Room6Door", "openDoor"), .sounds = {"Common_LevelComplete"}},
  };
  // The second part is appended unchanged in both variants, so without the ruby its steps sit one
  // index earlier.
  s.insert(s.end(), rest.begin(), rest.end());
  return s;
}

}  // namespace level6

using namespace level6;

// The walkthrough's table for the other tests of the level.
std::vector<Step> level6Walkthrough() { return walkthrough(); }
