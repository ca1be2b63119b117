// The documents of level 1 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its answer flag and its hit area; the wheels'
// collections; and the level's sound bank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "Room1Bag.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom1.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

// Gives the eleven rows of one wheel: the tappable group, its bounds object, then its nine digit
// states. Only the group is marked as taking taps, so the digits are display only and a tap has to
// be handled by the wheel as a whole.
std::vector<Row> wheel(int k) {
  std::vector<Row> rows = {{.name = "lock" + std::to_string(k), .taps = true},
                           {.name = "lock" + std::to_string(k) + "_bounds"}};
  // The code is 5 - 1 - 9 from wheel 1 to wheel 3. All wheels start at 1, so wheel 1 needs four
  // steps, wheel 2 none and wheel 3 eight, which is how often the walkthrough in Level1Test taps
  // them.
  const int answer = k == 1 ? 5 : k == 2 ? 1 : 9;
  // The states are created from 9 down to 1, so the one visible at the start comes last. On wheel
  // 2 that same state is also the answer, so its row is both shown and correct.
  for (int state = 9; state >= 1; --state)
    rows.push_back({.name = "lock" + std::to_string(k) + "_l" + std::to_string(state),
                    .shown = state == 1,
                    .correct = state == answer});
  return rows;
}

std::vector<ExpectedDocument> expectedDocuments() {
  std::vector<Row> bag = {{.name = "background"}};
  // The wheels are created right to left, so lock3 leads the rows although the lock collection
  // starts with lock1. Changing this order changes the expected object order of the whole bag.
  for (int k : {3, 2, 1})
    for (const Row& r : wheel(k)) bag.push_back(r);
  bag.push_back({.name = "boxOpen", .shown = false});
  bag.push_back({.name = "key", .shown = false, .taps = true, .area = Area{282, 102, 305, 153}});
  // Read as x, y, width and height, this area has its middle at 308 + 79.5 and 89 + 90.5, that is
  // 387.5, 179.5: the point Level1Test expects in the event for the found ruby.
  bag.push_back({.name = "ruby", .taps = true, .area = Area{308, 89, 159, 181}});
  return {
      {"Room1Main",
       {3, 0, 3, 4, 0},
       {{.name = "background"},
        {.name = "bagClosed", .taps = true},
        {.name = "bagOpen", .shown = false},
        {.name = "doorOpen", .shown = false},
        {.name = "door", .taps = true, .area = Area{215, 151, 148, 209}},
        {.name = "trunk", .taps = true, .area = Area{522, 211, 101, 108}},
        {.name = "boxes", .taps = true, .area = Area{634, 231, 172, 159}}}},
      {"Room1Boxes",
       {2, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "bagClosed", .taps = true, .area = Area{268, 120, 380, 244}},
        {.name = "bagOpen", .shown = false, .taps = true, .area = Area{279, 109, 369, 255}}}},
      {"Room1Trunk",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "drill", .taps = true, .area = Area{159, 130, 186, 223}},
        {.name = "tip", .taps = true, .area = Area{472, 214, 240, 178}}}},
      {"Room1Door",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "doorClosed", .taps = true, .area = Area{394, 0, 250, 533}},
        {.name = "doorOpen", .shown = false, .taps = true, .area = Area{313, 0, 306, 533}}}},
      {"Room1Bag", {31, 0, 5, 3, 0}, bag},
      {"Room1Items",
       {4, 0, 0, 0, 0},
       {{.name = "drill", .taps = true},
        {.name = "tip", .taps = true},
        {.name = "drillWithTip", .taps = true},
        {.name = "key", .taps = true}}},
  };
}

using levels::objectsOf;

TEST(Level1Documents, ObjectsInOrderWithTheirStartStateTapsAnswersAndHitAreas) {
  levels::expectDocuments("Rooms/Room1", expectedDocuments());
}

TEST(Level1Documents, TheWheelsAreCollectedLeftToRightAndStateByState) {
  Room1Bag bag;
  // A wrong size ends the test here, because the loops below index the collection without another
  // check.
  ASSERT_EQ(bag.lockCollection.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(bag.lockCollection[k - 1]->name(), "lock" + std::to_string(k));
    // Left to right: lock1, lock2, lock3.
    if (k > 1) {
      EXPECT_GT(bag.lockCollection[k - 1]->x(), bag.lockCollection[k - 2]->x());
    }
  }
  // Pointers to the three state collections let one loop check them all. They borrow from bag,
  // which stays alive to the end of the test.
  const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>* states[] = {
      &bag.lock1_lCollection, &bag.lock2_lCollection, &bag.lock3_lCollection};
  for (int k = 1; k <= 3; ++k) {
    // Index s - 1 must hold state s, the reverse of the creation order, so a script can step
    // through the digits by counting up.
    ASSERT_EQ(states[k - 1]->size(), 9u);
    for (int s = 1; s <= 9; ++s)
      EXPECT_EQ((*states[k - 1])[s - 1]->name(), "lock" + std::to_string(k) + "_l" + std::to_string(s));
  }
}

TEST(Level1Documents, TheSoundBankRegistersItsSixRecordingsAndAnswersItsSevenPatterns) {
  const std::vector<std::string> recordings = {"Common_Click",     "Common_WoodenChestOpen", "Room1_ActorDialogClick",
                                               "Common_StoneWalk", "Room1_PadlockUnlock",    "Common_WoodenDoorOpen2"};
  // An empty list means this bank must give no answer. Several of the silent messages differ from
  // an answered one in the last part only: the closed door answers to the key but not to an empty
  // hand, and the bag in the boxes answers to drillWithTip only among the two uses tried here.
  const std::vector<levels::Answer> answers = {
      {"Room1Bag.lock2.used.emptyHanded", {"Common_Click"}},
      {"Room1Bag.lock3.used.key", {"Common_Click"}},
      {"Room1Bag.boxOpen.show", {"Common_WoodenChestOpen"}},
      {"actor.show", {"Room1_ActorDialogClick"}},
      {"actor.used.kelvaraTutorialBoxes", {"Room1_ActorDialogClick"}},
      {"SceneStack.pop.Room1Bag", {"Common_StoneWalk"}},
      {"Room1Boxes.bagClosed.used.drillWithTip", {"Room1_PadlockUnlock"}},
      {"Room1Door.doorClosed.used.key", {"Common_WoodenDoorOpen2"}},
      // Left to the common bank, or to silence.
      {"Room1Bag.lock2.show", {}},
      {"Combination.next", {}},
      {"Room1Door.doorClosed.used.emptyHanded", {}},
      {"Room1Boxes.bagClosed.used.emptyHanded", {}},
      {"Room1Bag.ruby.hide", {}},
      {"Inventory.add.key", {}},
  };
  levels::expectBank<SoundsRoom1>(recordings, 7, answers);
}

}  // namespace
