/*
 * Builds the step table of the tutorial, from the narrator's first words to the exit. The table
 * has a common opening, four steps whose targets depend on the chosen course, and a common
 * remainder. The course changes only the order in which drill and tip are taken and joined; the
 * sounds, narrator lines and back button states expected are the same, so the remainder can follow
 * any course. Unlike a plain list of taps, it also records when the narrator is waiting and when
 * the player may leave a scene.
 */
#include "Level1Walkthrough.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

#include "quillfen/escapes/Actor.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"

namespace level1 {

// The two flags are independent, which gives four possible courses, and the defaults take the
// drill first and also select it first. All of them end with drillWithTip in the inventory, the
// item the bag needs.
std::vector<Step> tutorial(Course course) {
  // A step with waits = true leaves the narrator holding a line, and a later narrator() tap moves
  // the talk on. Such a tap plays talk once if the next line waits as well, and twice if it does
  // not: Introduction_2 expects one, Boxes two. When a line is added or removed, the waits flag
  // and the number of talk sounds have to change together. The back state is given at every step
  // because the tutorial keeps taking the button away and giving it back.
  std::vector<Step> s = {
      // Nothing is open before the narrator has spoken.
      {.action = waitFor(1), .sounds = {talk}, .back = false, .line = "kelvaraTutorialIntroduction_1", .waits = true,
       .scene = "Room1Main", .snapshot = "level1-hub"},
      {.action = narrator(), .sounds = {talk}, .back = false, .line = "kelvaraTutorialIntroduction_2", .waits = true},
      {.action = narrator(), .sounds = {talk}, .back = false, .line = "kelvaraTutorialIntroduction_3", .waits = true},
      {.action = narrator(), .sounds = {talk, talk}, .back = false, .line = "kelvaraTutorialBoxes", .waits = false},
      // First boxes visit: the bag is shut; off to the car.
      {.action = tapOn("Room1Main", "boxes"), .sounds = {walk}, .back = false, .line = "kelvaraTutorialBoxesBag",
       .waits = true, .scene = "Room1Boxes", .snapshot = "level1-boxes"},
      {.action = narrator(), .sounds = {talk, talk}, .back = true, .line = "kelvaraTutorialBoxesBagGoToCar",
       .waits = false},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      // The boot: the back button stays hidden until the two things are joined.
      {.action = tapOn("Room1Main", "trunk"), .sounds = {walk, talk}, .back = false, .line = "kelvaraTutorialTrunkItems",
       .waits = false, .scene = "Room1Trunk", .snapshot = "level1-trunk"},
  };
  // Exactly one of the two names is "tip" and the other "drill" whichever way the flag stands, so
  // both things are always taken.
  const std::string first = course.tipFirst ? "tip" : "drill", second = course.tipFirst ? "drill" : "tip";
  // After the first pickup the narrator stays silent, so only the pickup sound is expected.
  s.push_back({.action = tapOn("Room1Trunk", first), .sounds = {pickUp}, .back = false, .hidden = {"Room1Trunk." + first}});
  // The narrator's hint to combine belongs to the second pickup, not to a particular item. Both
  // things are in the inventory by now, so one snapshot name serves either order.
  s.push_back({.action = tapOn("Room1Trunk", second), .sounds = {pickUp, talk}, .back = false,
               .line = "kelvaraTutorialTrunkItemsCombine", .waits = false, .snapshot = "level1-trunk-items"});
  // Chosen apart from the pickup order: with tipFirst set and joinOntoTip not, the tip is taken
  // first but the drill is selected first.
  const std::string chosen = course.joinOntoTip ? "tip" : "drill", other = course.joinOntoTip ? "drill" : "tip";
  s.push_back({.action = tapOnItem(chosen), .sounds = {select}, .back = false});
  // The second tap makes the join, so it plays the select sound, the pickup of the new item and
  // the narrator. This is the step at which the back button returns.
  s.push_back({.action = tapOnItem(other), .sounds = {select, pickUp, talk}, .back = true,
               .line = "kelvaraTutorialTrunkFinished", .waits = false});
  // The code is 5, 1, 9, and a wheel shows its number in the sprite name. The early tap on lock1
  // leaves it at l1, so the later count starts there: 8 taps reach l9, one more wraps to l1, and 4
  // more reach l5, 13 in all. The second wheel is never tapped because 1 is its start. The third
  // takes 7 + 1 taps, and the box must still be shut after the seventh. The wheels turn only after
  // the door visit, so that visit has to stay before them.
  const std::vector<Step> rest = {
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      // The drill opens the bag, in the close-up and in the hub.
      {.action = tapOn("Room1Main", "boxes"), .sounds = {walk, talk}, .back = false,
       .line = "kelvaraTutorialBoxesOpenBag", .waits = false, .scene = "Room1Boxes"},
      {.action = tapOnItem("drillWithTip"), .sounds = {select}, .back = false},
      {.action = tapOn("Room1Boxes", "bagClosed"), .sounds = {talk, "Room1_PadlockUnlock"}, .back = false,
       .line = "kelvaraTutorialBoxesOpened", .waits = false, .shown = {"Room1Boxes.bagOpen", "Room1Main.bagOpen"},
       .hidden = {"Room1Boxes.bagClosed", "Room1Main.bagClosed"}, .snapshot = "level1-boxes-open"},
      {.action = tapOn("Room1Boxes", "bagOpen"), .sounds = {walk}, .back = false, .line = "kelvaraTutorialBagRuby_1",
       .waits = true, .scene = "Room1Bag", .snapshot = "level1-bag"},
      // Before the door's visit a wheel clicks and does not turn.
      {.action = tapOn("Room1Bag", "lock1"), .sounds = {click}, .back = false, .shown = {"Room1Bag.lock1_l1"},
       .hidden = {"Room1Bag.lock1_l2"}},
      {.action = narrator(), .sounds = {talk}, .back = false, .line = "kelvaraTutorialBagRuby_2", .waits = true},
      {.action = narrator(), .sounds = {talk, talk}, .back = false, .line = "kelvaraTutorialBagRuby_3", .waits = false},
      {.action = tapOn("Room1Bag", "ruby"), .sounds = {"Common_DiamondPickup"}, .back = false,
       .line = "kelvaraTutorialBagBox_1", .waits = true, .hidden = {"Room1Bag.ruby"}},
      {.action = narrator(), .sounds = {talk, talk}, .back = true, .line = "kelvaraTutorialBagBox_2", .waits = false},
      {.action = back(), .sounds = {walk}, .back = true, .scene = "Room1Boxes"},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      // The wagon door shows the code; without the key it stays shut, silently.
      {.action = tapOn("Room1Main", "door"), .sounds = {walk, talk}, .back = true, .line = "kelvaraTutorialDoor",
       .waits = false, .scene = "Room1Door", .snapshot = "level1-door"},
      {.action = tapOn("Room1Door", "doorClosed"), .sounds = {}, .back = true, .scene = "Room1Door",
       .shown = {"Room1Door.doorClosed"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      {.action = tapOn("Room1Main", "boxes"), .sounds = {walk}, .back = true, .line = "kelvaraTutorialDoor",
       .scene = "Room1Boxes"},
      {.action = tapOn("Room1Boxes", "bagOpen"), .sounds = {walk, talk}, .back = true,
       .line = "kelvaraTutorialBagWithCode", .waits = false, .scene = "Room1Bag"},
      // The wheels: 5 on the first (once round and on: 8 + 1 + 4 taps), 1 on the second (where it
      // starts), 9 on the third (8 taps; the last one opens the box).
      {.action = tapOn("Room1Bag", "lock1"), .sounds = {click}, .times = 8, .back = true,
       .shown = {"Room1Bag.lock1_l9"}, .hidden = {"Room1Bag.lock1_l1"}},
      {.action = tapOn("Room1Bag", "lock1"), .sounds = {click}, .back = true, .shown = {"Room1Bag.lock1_l1"},
       .hidden = {"Room1Bag.lock1_l9"}},
      {.action = tapOn("Room1Bag", "lock1"), .sounds = {click}, .times = 4, .back = true,
       .shown = {"Room1Bag.lock1_l5"}, .hidden = {"Room1Bag.boxOpen"}, .snapshot = "level1-bag-wheels"},
      {.action = tapOn("Room1Bag", "lock3"), .sounds = {click}, .times = 7, .back = true,
       .shown = {"Room1Bag.lock3_l8"}, .hidden = {"Room1Bag.boxOpen"}},
      {.action = tapOn("Room1Bag", "lock3"), .sounds = {"Common_WoodenChestOpen", talk, click}, .back = true,
       .line = "kelvaraTutorialBagOpen", .waits = false, .shown = {"Room1Bag.boxOpen", "Room1Bag.key"},
       .hidden = {"Room1Bag.lock1", "Room1Bag.lock2", "Room1Bag.lock3"}, .snapshot = "level1-bag-open"},
      {.action = tapOn("Room1Bag", "key"), .sounds = {pickUp, talk}, .back = true, .line = "kelvaraTutorialBagBack",
       .waits = false, .hidden = {"Room1Bag.key"}},
      {.action = back(), .sounds = {walk}, .back = true, .scene = "Room1Boxes"},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room1Main"},
      // With the key the back button goes for good; the key opens the door.
      {.action = tapOn("Room1Main", "door"), .sounds = {walk, talk}, .back = false,
       .line = "kelvaraTutorialDoorWithKey", .waits = false, .scene = "Room1Door"},
      {.action = tapOnItem("key"), .sounds = {select}, .back = false},
      {.action = tapOn("Room1Door", "doorClosed"), .sounds = {"Common_WoodenDoorOpen2"}, .back = false,
       .line = "kelvaraTutorialOutro_1", .waits = true, .shown = {"Room1Door.doorOpen", "Room1Main.doorOpen"},
       .hidden = {"Room1Door.doorClosed"}, .snapshot = "level1-door-open"},
      // The open door is no exit until the narrator's last line is out.
      {.action = tapOn("Room1Door", "doorOpen"), .sounds = {}, .back = false, .scene = "Room1Door"},
      {.action = narrator(), .sounds = {talk, talk}, .back = false, .line = "kelvaraTutorialOutro_2", .waits = false},
      {.action = tapOn("Room1Door", "doorOpen"), .sounds = {"Common_LevelComplete"}, .back = false},
  };
  // Added once the join steps are in, because the first use of drillWithTip comes a few steps into
  // this remainder. The list is const, so its steps are copied.
  s.insert(s.end(), rest.begin(), rest.end());
  return s;
}

}  // namespace level1

using namespace level1;

// The tutorial's table for the other tests of the level.
std::vector<Step> level1Tutorial() { return tutorial(); }
