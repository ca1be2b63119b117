#include "Level4Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quillfen/escapes/Inventory.h"

namespace level4 {

std::vector<Step> walkthrough() {
  return {
      // The corner: the gin bottle and the dagger; the street's bottle goes with the corner's.
      {.action = tapOn("Room4Main", "corner"), .sounds = {walk}, .back = true, .scene = "Room4Corner",
       .snapshot = "level4-corner"},
      {.action = tapOn("Room4Corner", "gin"), .sounds = {pickUp}, .hidden = {"Room4Corner.gin", "Room4Main.gin"}},
      {.action = tapOn("Room4Corner", "dagger"), .sounds = {pickUp},
       .hidden = {"Room4Corner.dagger", "Room4Main.dagger"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room4Main"},
      // The manhole: the screwdriver, then three levers of the cover with the dagger.
      {.action = tapOn("Room4Main", "opening"), .sounds = {walk}, .scene = "Room4Opening",
       .snapshot = "level4-opening"},
      {.action = tapOn("Room4Opening", "screwdriver"), .sounds = {pickUp},
       .hidden = {"Room4Opening.screwdriver", "Room4Main.screwdriver"}},
      {.action = tapOnItem("dagger"), .sounds = {select}},
      {.action = tapOn("Room4Opening", "cover1"), .sounds = {cover},
       .shown = {"Room4Opening.cover2", "Room4Main.cover2"}, .hidden = {"Room4Opening.cover1", "Room4Main.cover1"}},
      {.action = tapOn("Room4Opening", "cover2"), .sounds = {cover},
       .shown = {"Room4Opening.cover3", "Room4Main.cover3"}, .hidden = {"Room4Opening.opening"},
       .snapshot = "level4-opening-levered"},
      // The third lever: the dagger leaves the item column, silently, and the shaft opens.
      {.action = tapOn("Room4Opening", "cover3"), .sounds = {cover},
       .shown = {"Room4Opening.cover4", "Room4Main.cover4", "Room4Opening.opening"},
       .hidden = {"Room4Opening.cover3", "Room4Main.cover3"}, .snapshot = "level4-opening-open"},
      {.action = tapOn("Room4Opening", "opening"), .sounds = {walk}, .scene = "Room4Sewers",
       .snapshot = "level4-sewers-dark"},
      // The rags lie in the shaft's light, outside the dark.
      {.action = tapOn("Room4Sewers", "rags"), .sounds = {pickUp}, .hidden = {"Room4Sewers.rags"}},
      {.action = back(), .sounds = {walk}, .scene = "Room4Opening"},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room4Main", .snapshot = "level4-street-open"},
      // The door: the ruby, both screws, then the board, which costs the screwdriver.
      {.action = tapOn("Room4Main", "door"), .sounds = {walk}, .scene = "Room4Door", .snapshot = "level4-door"},
      {.action = tapOn("Room4Door", "ruby"), .sounds = {"Common_DiamondPickup"}, .hidden = {"Room4Door.ruby"}},
      {.action = tapOnItem("screwdriver"), .sounds = {select}},
      {.action = tapOn("Room4Door", "screwLeft"), .sounds = {"Common_Screwing"},
       .hidden = {"Room4Door.screwLeft", "Room4Main.screwLeft"}},
      {.action = tapOn("Room4Door", "screwRight"), .sounds = {"Common_Screwing"},
       .hidden = {"Room4Door.screwRight", "Room4Main.screwRight"}},
      {.action = tapOn("Room4Door", "board"), .sounds = {"Room4_WoodBrickRemove"},
       .hidden = {"Room4Door.board", "Room4Main.board"}, .snapshot = "level4-door-unbarred"},
      // Rags onto the board, then the gin over them; the lantern lights them.
      {.action = tapOnItem("board"), .sounds = {select}},
      {.action = tapOnItem("rags"), .sounds = {select, pickUp}},
      {.action = tapOnItem("bottle"), .sounds = {select}},
      {.action = tapOnItem("ragBoard"), .sounds = {select, pickUp}},
      {.action = tapOnItem("ragBoardWet"), .sounds = {select}},
      {.action = tapOn("Room4Door", "light"), .sounds = {fire}, .snapshot = "level4-door-torch"},
      {.action = back(), .sounds = {walk}, .scene = "Room4Main"},
      // The torch lights up the sewer and shows the key.
      {.action = tapOn("Room4Main", "opening"), .sounds = {walk}, .scene = "Room4Opening"},
      {.action = tapOn("Room4Opening", "opening"), .sounds = {walk}, .scene = "Room4Sewers"},
      {.action = tapOnItem("torch"), .sounds = {select}},
      {.action = tapOn("Room4Sewers", "darkness"), .sounds = {fire},
       .shown = {"Room4Sewers.key", "Room4Sewers.light"}, .hidden = {"Room4Sewers.darkness"},
       .snapshot = "level4-sewers-lit"},
      {.action = tapOn("Room4Sewers", "key"), .sounds = {pickUp}, .hidden = {"Room4Sewers.key"}},
      {.action = back(), .sounds = {walk}},
      {.action = back(), .sounds = {walk}, .scene = "Room4Main"},
      // The key opens the door, in the close-up and in the street at once.
      {.action = tapOn("Room4Main", "door"), .sounds = {walk}, .scene = "Room4Door"},
      {.action = tapOnItem("key"), .sounds = {select}},
      {.action = tapOn("Room4Door", "closedDoor"), .sounds = {"Common_WoodenDoorOpen"},
       .shown = {"Room4Door.openDoor", "Room4Main.openDoor"}, .hidden = {"Room4Door.closedDoor", "Room4Main.closedDoor"},
       .snapshot = "level4-door-open"},
      {.action = tapOn("Room4Door", "openDoor"), .sounds = {"Common_LevelComplete"}},
  };
}

}  // namespace level4

using namespace level4;

// The walkthrough for the level's other tests.
std::vector<Step> level4Walkthrough() { return walkthrough(); }
