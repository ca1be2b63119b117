/*
 * Builds the step table of level 2, from taking the staff to walking out of the door. The suitcase
 * wheels have a function of their own, which the main table splices in once the suitcase scene is
 * open. A course decides whether the ruby is taken and in which order hammer and knife are joined;
 * the remaining steps are the same. Items link the stages: the hammer from the floor and the knife
 * from the suitcase make the tool that breaks the table, and the key beneath opens the door.
 */
#include "Level2Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quillfen/escapes/Inventory.h"

namespace level2 {

// Expects Room2Suitcase to be the open scene with the wheels at their start, and neither enters
// nor leaves it, so the caller supplies the steps around it.
std::vector<Step> wheelsToTheAnswer() {
  // The answer is 7, 2, 3, 5, and from a start at 1 each wheel needs one tap fewer than its digit:
  // 6, 1, 2 and 4. The last wheel is split into 3 + 1 so that the suitcase is checked as still
  // closed at 4 and as open at 5. That makes lock4 the wheel that must be turned last.
  return {
      {.action = tapOn("Room2Suitcase", "lock1"), .sounds = {click}, .times = 6, .shown = {"Room2Suitcase.lock1_s7"},
       .hidden = {"Room2Suitcase.lock1_s1", "Room2Suitcase.suitcaseOpen"}},
      {.action = tapOn("Room2Suitcase", "lock2"), .sounds = {click}, .shown = {"Room2Suitcase.lock2_s2"},
       .hidden = {"Room2Suitcase.lock2_s1", "Room2Suitcase.suitcaseOpen"}},
      {.action = tapOn("Room2Suitcase", "lock3"), .sounds = {click}, .times = 2, .shown = {"Room2Suitcase.lock3_s3"},
       .hidden = {"Room2Suitcase.suitcaseOpen"}},
      {.action = tapOn("Room2Suitcase", "lock4"), .sounds = {click}, .times = 3, .shown = {"Room2Suitcase.lock4_s4"},
       .hidden = {"Room2Suitcase.suitcaseOpen", "Room2Suitcase.knife"}, .snapshot = "level2-suitcase-wheels"},
      {.action = tapOn("Room2Suitcase", "lock4"), .sounds = {chestOpen, click}, .shown = {"Room2Suitcase.lock4_s5",
       "Room2Suitcase.suitcaseOpen", "Room2Suitcase.knife", "Room2Main.suitcaseOpen"}, .snapshot = "level2-suitcase-open"},
  };
}

// The course only adds one step or swaps two, so the scene changes and all later checks hold for
// each variant.
std::vector<Step> walkthrough(Course course) {
  std::vector<Step> s = {
      // The staff brings the shutters down; painted on them, the suitcase's answer.
      {.action = tapOn("Room2Main", "staff"), .sounds = {pickUp}, .back = false, .scene = "Room2Main",
       .hidden = {"Room2Main.staff"}, .snapshot = "level2-main"},
      {.action = tapOn("Room2Main", "window"), .sounds = {walk}, .back = true, .scene = "Room2Window",
       .snapshot = "level2-window"},
      {.action = tapOnItem("staff"), .sounds = {select}},
      {.action = tapOn("Room2Window", "shutters"), .sounds = {"Room2_WindowShutters"},
       .shown = {"Room2Window.shuttersDown", "Room2Main.shuttersDown"}, .hidden = {"Room2Window.shutters"},
       .snapshot = "level2-window-shutters"},
      {.action = back(), .sounds = {walk}, .scene = "Room2Main", .snapshot = "level2-main-shutters"},
      // The floor: the hammer and the ruby.
      {.action = tapOn("Room2Main", "floor"), .sounds = {walk}, .scene = "Room2Floor", .snapshot = "level2-floor"},
      {.action = tapOn("Room2Floor", "hammer"), .sounds = {pickUp}, .hidden = {"Room2Floor.hammer", "Room2Main.hammer"}},
  };
  // Optional because no later step selects the ruby. It has to come while the floor scene is still
  // open, before the back step below. The same stone is called diamond in the close-up and ruby in
  // the main room, hence the two different names under hidden.
  if (course.takeRuby)
    s.push_back({.action = tapOn("Room2Floor", "diamond"), .sounds = {rubySound},
                 .hidden = {"Room2Floor.diamond", "Room2Main.ruby"}});
  s.push_back({.action = back(), .sounds = {walk}, .scene = "Room2Main"});
  s.push_back({.action = tapOn("Room2Main", "suitcase"), .sounds = {walk}, .scene = "Room2Suitcase",
               .snapshot = "level2-suitcase"});
  // Spliced in directly after the tap that opens the suitcase and before the knife is taken, since
  // the knife appears only with the last wheel. The temporary vector lives until the loop ends.
  for (const Step& step : wheelsToTheAnswer()) s.push_back(step);
  // The item named by the flag is tapped second here: joinOntoKnife selects the hammer and then
  // taps the knife. In level 1, joinOntoTip works the other way round and selects the tip first.
  const std::string first = course.joinOntoKnife ? "hammer" : "knife", second = course.joinOntoKnife ? "knife" : "hammer";
  // Each blow replaces one crack sprite with the next, and the following step taps that new
  // sprite, so the four cannot be reordered. The tool is selected once for all of them. The key
  // and the hole stay hidden through crack3 and appear together with crack4. At the door, the tap
  // without the key comes before the key is selected, which checks that the closed door only plays
  // its locked sound and stays shut.
  const std::vector<Step> rest = {
      {.action = tapOn("Room2Suitcase", "knife"), .sounds = {pickUp}, .hidden = {"Room2Suitcase.knife"}},
      {.action = back(), .sounds = {walk}, .scene = "Room2Main"},
      // Hammer and knife make one tool.
      {.action = tapOnItem(first), .sounds = {select}},
      {.action = tapOnItem(second), .sounds = {select, pickUp}},
      // Four blows break the table top; the key lies beneath.
      {.action = tapOn("Room2Main", "table"), .sounds = {walk}, .scene = "Room2Table", .snapshot = "level2-table"},
      {.action = tapOnItem("knifeWithHammer"), .sounds = {select}},
      {.action = tapOn("Room2Table", "crack0"), .sounds = {woodHit}, .shown = {"Room2Table.crack1"},
       .hidden = {"Room2Table.crack0", "Room2Table.key"}},
      {.action = tapOn("Room2Table", "crack1"), .sounds = {woodHit}, .shown = {"Room2Table.crack2"},
       .hidden = {"Room2Table.crack1", "Room2Table.key"}},
      {.action = tapOn("Room2Table", "crack2"), .sounds = {woodHit}, .shown = {"Room2Table.crack3"},
       .hidden = {"Room2Table.crack2", "Room2Table.key", "Room2Table.hole", "Room2Main.hole"},
       .snapshot = "level2-table-cracks"},
      {.action = tapOn("Room2Table", "crack3"), .sounds = {woodHit},
       .shown = {"Room2Table.crack4", "Room2Table.hole", "Room2Table.key", "Room2Main.hole"},
       .hidden = {"Room2Table.crack3"}, .snapshot = "level2-table-broken"},
      {.action = tapOn("Room2Table", "key"), .sounds = {pickUp}, .hidden = {"Room2Table.key"}},
      {.action = back(), .sounds = {walk}, .scene = "Room2Main"},
      // The door: locked without the key, open with it; the open door is the way out.
      {.action = tapOn("Room2Main", "doors"), .sounds = {walk}, .scene = "Room2Door", .snapshot = "level2-door"},
      {.action = tapOn("Room2Door", "closedDoor"), .sounds = {doorLocked}, .shown = {"Room2Door.closedDoor"},
       .hidden = {"Room2Door.openDoor"}},
      {.action = tapOnItem("key"), .sounds = {select}},
      {.action = tapOn("Room2Door", "closedDoor"), .sounds = {"Room2_DoorSlide"},
       .shown = {"Room2Door.openDoor", "Room2Main.openDoor"}, .hidden = {"Room2Door.closedDoor", "Room2Main.closedDoor"},
       .snapshot = "level2-door-open"},
      {.action = tapOn("Room2Door", "openDoor"), .sounds = {"Common_LevelComplete"}},
  };
  s.insert(s.end(), rest.begin(), rest.end());
  return s;
}

}  // namespace level2

using namespace level2;

// The walkthrough for the other tests of the level.
std::vector<Step> level2Walkthrough() { return walkthrough(); }
