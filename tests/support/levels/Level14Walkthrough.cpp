/*
 * Builds the table of player steps that plays level 14 from the cabin to the exit, pairing each
 * tap with the sounds and, where given, the scene and the shown or hidden objects that go with it.
 * Nothing is played here: the table is plain data, joined from a fixed opening list, a loop for
 * the helm tiles and a fixed tail. Order is the contract, because later steps select items that
 * earlier ones picked up, and a scene is entered before its objects are tapped.
 */
#include "Level14Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level14 {

// Each call builds a fresh vector, so a caller may cut or extend its copy freely. The blocks
// depend on one another through the items: the valve from the left workbench is needed for
// missingValve, the wrench from the engine for the four screws, the screwdriver for the scope, and
// the lens from the scope for placeLens. Moving a block ahead of the one that supplies its item
// leaves a tapOnItem step with nothing collected to select.
std::vector<Step> walkthrough() {
  // The gauges move by differences. With the valve inserted both markers stand at 10; valves1,
  // valves2 and valves3 take the left one to 8, 5 and 6, then valves4 and valves6 take the right
  // one to 8 and 6, so the locker opens on the fifth tap. The dials take 3, 2 and 5 + 1 taps for
  // 4, 3 and 7, which fits a start at 1. The sixth tap on lock3 is a step of its own because it
  // also plays Room14_Magnifier and shows placeLens.
  std::vector<Step> steps = {
      // The right workbench: gloves and scope; their pictures in the cabin go with them.
      {.action = tapOn("Room14Main", "rightWorkbench"), .sounds = {walk}, .back = true,
       .scene = "Room14RightWorkbench", .snapshot = "level14-right-workbench"},
      {.action = tapOn("Room14RightWorkbench", "gloves"), .sounds = {pickUp},
       .hidden = {"Room14RightWorkbench.gloves", "Room14Main.gloves"}},
      {.action = tapOn("Room14RightWorkbench", "scope"), .sounds = {pickUp},
       .hidden = {"Room14RightWorkbench.scope", "Room14Main.scope"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room14Main"},
      // The knife in the door.
      {.action = tapOn("Room14Main", "door"), .sounds = {walk}, .scene = "Room14Door", .snapshot = "level14-door"},
      {.action = tapOn("Room14Door", "knife"), .sounds = {pickUp}, .hidden = {"Room14Door.knife", "Room14Main.knife"}},
      {.action = back(), .sounds = {walk}, .scene = "Room14Main"},
      // The left workbench: the ruby, then the knife through the leather.
      {.action = tapOn("Room14Main", "leftWorkbench"), .sounds = {walk}, .scene = "Room14LeftWorkbench",
       .snapshot = "level14-left-workbench"},
      {.action = tapOn("Room14LeftWorkbench", "ruby"), .sounds = {"Common_DiamondPickup"},
       .hidden = {"Room14LeftWorkbench.ruby"}},
      {.action = tapOnItem("knife"), .sounds = {select}},
      {.action = tapOn("Room14LeftWorkbench", "leatherCover"), .sounds = {"Common_BagRip"},
       .shown = {"Room14LeftWorkbench.valve", "Room14LeftWorkbench.screw1", "Room14LeftWorkbench.screw4"},
       .hidden = {"Room14LeftWorkbench.leatherCover"}, .snapshot = "level14-left-workbench-open"},
      {.action = tapOn("Room14LeftWorkbench", "valve"), .sounds = {pickUp}, .hidden = {"Room14LeftWorkbench.valve"}},
      {.action = back(), .sounds = {walk}, .scene = "Room14Main"},
      // Into the engine with the gloves on.
      {.action = tapOnItem("gloves"), .sounds = {select}},
      {.action = tapOn("Room14Main", "engineHole"), .sounds = {"Common_JumpDown"}, .scene = "Room14Engine",
       .snapshot = "level14-engine"},
      {.action = tapOnItem("gloves"), .sounds = {select}},
      {.action = tapOn("Room14Engine", "screwdriver"), .sounds = {pickUp}, .hidden = {"Room14Engine.screwdriver"}},
      {.action = tapOnItem("valve"), .sounds = {select}},
      {.action = tapOn("Room14Engine", "missingValve"), .sounds = {"Common_ValveInsert"},
       .shown = {"Room14Engine.valves6", "Room14Engine.markers_leftMarker10", "Room14Engine.markers_rightMarker10"},
       .hidden = {"Room14Engine.missingValve"}, .snapshot = "level14-engine-valve"},
      // Valves 1, 2, 3, 4 and 6 once each: both gauges on mark 6, the locker opens.
      {.action = tapOn("Room14Engine", "valves1"), .sounds = {valve}, .shown = {"Room14Engine.markers_leftMarker8"}},
      {.action = tapOn("Room14Engine", "valves2"), .sounds = {valve}, .shown = {"Room14Engine.markers_leftMarker5"}},
      {.action = tapOn("Room14Engine", "valves3"), .sounds = {valve}, .shown = {"Room14Engine.markers_leftMarker6"}},
      {.action = tapOn("Room14Engine", "valves4"), .sounds = {valve}, .shown = {"Room14Engine.markers_rightMarker8"}},
      {.action = tapOn("Room14Engine", "valves6"), .sounds = {valve, "Common_SecretCaseOpen"},
       .shown = {"Room14Engine.wrench", "Room14Engine.markers_leftMarker6", "Room14Engine.markers_rightMarker6"},
       .hidden = {"Room14Engine.closed", "Room14Engine.markers_rightMarker8"}, .snapshot = "level14-engine-solved"},
      {.action = tapOn("Room14Engine", "wrench"), .sounds = {pickUp}, .hidden = {"Room14Engine.wrench"}},
      {.action = back(), .sounds = {walk}, .scene = "Room14Main"},
      // The four bolts of the panel, then the key under it.
      {.action = tapOn("Room14Main", "leftWorkbench"), .sounds = {walk}, .scene = "Room14LeftWorkbench"},
      {.action = tapOnItem("wrench"), .sounds = {select}},
      {.action = tapOn("Room14LeftWorkbench", "screw3"), .sounds = {"Common_Screwing"},
       .hidden = {"Room14LeftWorkbench.screw3"}},
      {.action = tapOn("Room14LeftWorkbench", "screw1"), .sounds = {"Common_Screwing"}},
      {.action = tapOn("Room14LeftWorkbench", "screw4"), .sounds = {"Common_Screwing"}},
      {.action = tapOn("Room14LeftWorkbench", "screw2"), .sounds = {"Common_ChestOpen", "Common_Screwing"},
       .shown = {"Room14LeftWorkbench.key"}, .hidden = {"Room14LeftWorkbench.woodCover"},
       .snapshot = "level14-left-workbench-key"},
      {.action = tapOn("Room14LeftWorkbench", "key"), .sounds = {pickUp}, .hidden = {"Room14LeftWorkbench.key"}},
      {.action = back(), .sounds = {walk}, .scene = "Room14Main"},
      // The scope: its two bolts with the screwdriver, then the lens.
      {.action = tapOnItem("scope"), .sounds = {}, .scene = "Room14ScopeZoom", .snapshot = "level14-scope"},
      {.action = tapOnItem("screwdriver"), .sounds = {select}},
      {.action = tapOn("Room14ScopeZoom", "leftScrew"), .sounds = {"Common_Screwing"},
       .hidden = {"Room14ScopeZoom.leftScrew"}},
      {.action = tapOn("Room14ScopeZoom", "rightScrew"), .sounds = {"Common_Screwing"},
       .shown = {"Room14ScopeZoom.lensPickup"}},
      {.action = tapOn("Room14ScopeZoom", "lensPickup"), .sounds = {pickUp, pickUp}, .scene = "Room14Main",
       .hidden = {"Room14ScopeZoom.lens"}},
      // The chart table: 4, 3, 7 on the dials, then the lens shows the course.
      {.action = tapOn("Room14Main", "navigation"), .sounds = {walk}, .scene = "Room14Navigation",
       .snapshot = "level14-navigation"},
      {.action = tapOn("Room14Navigation", "lock1"), .sounds = {"Common_Click"}, .times = 3},
      {.action = tapOn("Room14Navigation", "lock2"), .sounds = {"Common_Click"}, .times = 2},
      {.action = tapOn("Room14Navigation", "lock3"), .sounds = {"Common_Click"}, .times = 5},
      {.action = tapOn("Room14Navigation", "lock3"), .sounds = {"Room14_Magnifier", "Common_Click"},
       .shown = {"Room14Navigation.placeLens"}},
      {.action = tapOnItem("lens"), .sounds = {select}},
      {.action = tapOn("Room14Navigation", "placeLens"), .sounds = {"Room14_Magnifier"},
       .shown = {"Room14Navigation.lensePlaced"}, .snapshot = "level14-navigation-lens"},
      {.action = back(), .sounds = {walk}, .scene = "Room14Main"},
      // The helm: the key wakes the tiles.
      {.action = tapOn("Room14Main", "helm"), .sounds = {walk}, .scene = "Room14Helm", .snapshot = "level14-helm"},
      {.action = tapOnItem("key"), .sounds = {select}},
      {.action = tapOn("Room14Helm", "keyHole"), .sounds = {"Common_CabinetUnlockOpen"},
       .shown = {"Room14Helm.keyInserted", "Room14Helm.n1", "Room14Helm.n25"}, .hidden = {"Room14Helm.keyHole"},
       .snapshot = "level14-helm-tiles"},
  };
  // The route, from the top left corner to the bottom right one.
  for (int k = 13; k < 25; ++k)
    steps.push_back({.action = tapOn("Room14Helm", "n" + std::to_string(k)), .sounds = {"Common_WoodBoxClick"}});
  // The loop adds twelve steps, n13 to n24, that differ only in the tile. The thirteenth tile,
  // n25, stands apart because it completes the route: it adds a second sound, swaps sky for palace
  // and opens the door in both the cabin and its close-up. Tapping openDoor as the last step
  // relies on that change, so the exit cannot come before n25.
  std::vector<Step> tail = {
      {.action = tapOn("Room14Helm", "n25"), .sounds = {"Common_WoodBoxClick", "Room14_ShipTravelDoorsOpen"},
       .shown = {"Room14Main.palace", "Room14Door.openDoor", "Room14Main.openDoor"},
       .hidden = {"Room14Main.sky", "Room14Helm.sky", "Room14Door.closedDoor", "Room14Main.closedDoor"},
       .snapshot = "level14-helm-route"},
      {.action = back(), .sounds = {walk}, .scene = "Room14Main", .snapshot = "level14-cabin-palace"},
      {.action = tapOn("Room14Main", "door"), .sounds = {walk}, .scene = "Room14Door", .snapshot = "level14-door-open"},
      {.action = tapOn("Room14Door", "openDoor"), .sounds = {"Common_LevelComplete"}},
  };
  // Goes after the loop so that n25 directly follows n24. The steps are copied out of a separate
  // vector, so growth of the target cannot invalidate the iterators being read.
  steps.insert(steps.end(), tail.begin(), tail.end());
  return steps;
}

}  // namespace level14

using namespace level14;

// The unqualified call finds level14::walkthrough through the using directive. Level 15 has a
// function of the same name that also takes no arguments, so compiling both sources as one
// translation unit would make the call ambiguous.
std::vector<Step> level14Walkthrough() { return walkthrough(); }
