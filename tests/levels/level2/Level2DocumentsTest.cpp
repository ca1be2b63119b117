// The documents of level 2 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its answer flag and its hit area; the builder calls
// per document; the collections of the wheels and of the table top; and the level's sound bank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "Room2Suitcase.h"
#include "Room2Table.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom2.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

// A package that hands out empty pictures and notes every asset id asked for.
std::vector<Row> wheel(int k) {
  // One wheel gives nine rows: the group that takes the taps, its bounds, then its seven states.
  // The bounds row is listed as taking no taps, so a tap on the wheel belongs to the group alone.
  const std::string lock = "lock" + std::to_string(k);
  std::vector<Row> rows = {{.name = lock, .taps = true}, {.name = lock + "_bounds", .taps = false}};
  // The answers of wheels 1 to 4 are states 7, 2, 3 and 5. The last branch also catches any k
  // above 4, so a fifth wheel would silently get answer 5.
  const int answer = k == 1 ? 7 : k == 2 ? 2 : k == 3 ? 3 : 5;
  // Each wheel starts with state 1 showing, which is no wheel's answer, so none begins solved. On
  // wheel 1, for example, s1 is shown and s7 alone is flagged correct.
  for (int s = 1; s <= 7; ++s)
    rows.push_back({.name = lock + "_s" + std::to_string(s), .shown = s == 1, .correct = s == answer});
  return rows;
}

std::vector<ExpectedDocument> expectedDocuments() {
  // The rows follow creation order, so the wheels go in whole, one after another, between the
  // background and the open suitcase: 1 + 4 * 9 + 2 = 39 rows.
  std::vector<Row> suitcase = {{.name = "background"}};
  for (int k = 1; k <= 4; ++k)
    for (const Row& r : wheel(k)) suitcase.push_back(r);
  suitcase.push_back({.name = "suitcaseOpen", .shown = false});
  // An area is x, y, width and height, so the knife takes taps from x 150 to 470 and from y 250 to
  // 360.
  suitcase.push_back({.name = "knife", .shown = false, .taps = true, .area = Area{150, 250, 320, 110}});

  // All five crack stages share this one area, so the place to hit stays the same whichever stage
  // is showing.
  const Area top{250, 120, 360, 300};
  // In the five counts the first is pictures, the third quads and the fourth groups. For the
  // suitcase, 31 pictures are the background, 28 wheel states, the open suitcase and the knife;
  // the 4 groups are the wheels.
  return {
      {"Room2Main",
       {9, 0, 6, 6, 0},
       {{.name = "background"},
        {.name = "ruby"},
        {.name = "hammer"},
        {.name = "staff", .taps = true, .area = Area{516, 110, 60, 340}},
        {.name = "openDoor", .shown = false, .taps = true},
        {.name = "shuttersDown", .shown = false},
        {.name = "closedDoor", .taps = true},
        {.name = "suitcaseOpen", .shown = false, .taps = true},
        {.name = "hole", .shown = false},
        {.name = "sun", .alpha = 36.0 / 255},
        {.name = "floor", .taps = true, .area = Area{214, 306, 246, 170}},
        {.name = "table", .taps = true, .area = Area{0, 321, 305, 167}},
        {.name = "window", .taps = true, .area = Area{8, 121, 169, 198}},
        {.name = "suitcase", .taps = true, .area = Area{199, 73, 169, 98}},
        {.name = "doors", .taps = true, .area = Area{690, 65, 137, 448}}}},
      {"Room2Floor",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "hammer", .taps = true, .area = Area{430, 220, 320, 140}},
        {.name = "diamond", .taps = true, .area = Area{124, 157, 120, 110}}}},
      {"Room2Suitcase", {31, 0, 5, 4, 0}, suitcase},
      {"Room2Table",
       {7, 0, 6, 1, 0},
       {{.name = "background"},
        {.name = "crack0", .taps = true, .area = top},
        {.name = "crack1", .shown = false, .taps = true, .area = top},
        {.name = "crack2", .shown = false, .taps = true, .area = top},
        {.name = "crack3", .shown = false, .taps = true, .area = top},
        {.name = "crack4", .shown = false, .taps = true, .area = top},
        {.name = "hole", .shown = false},
        {.name = "key", .shown = false, .taps = true, .area = Area{350, 230, 160, 80}}}},
      {"Room2Window",
       {2, 0, 1, 1, 0},
       {{.name = "background"},
        {.name = "shuttersDown", .shown = false},
        {.name = "shutters", .taps = true, .area = Area{194, 30, 472, 470}}}},
      {"Room2Door",
       {3, 0, 1, 0, 0},
       {{.name = "background"},
        {.name = "openDoor", .shown = false, .taps = true, .area = Area{300, 0, 560, 540}},
        {.name = "closedDoor", .taps = true}}},
      {"Room2Items",
       {5, 0, 0, 0, 0},
       {{.name = "key", .taps = true},
        {.name = "knife", .taps = true},
        {.name = "hammer", .taps = true},
        {.name = "knifeWithHammer", .taps = true},
        {.name = "staff", .taps = true}}},
  };
}

using levels::objectsOf;

TEST(Level2Documents, ObjectsInOrderWithTheirStartStateTapsAnswersAndHitAreas) {
  levels::expectDocuments("Rooms/Room2", expectedDocuments());
}

// The totals are the sums of the counts in the table above: pictures 9 + 3 + 31 + 7 + 2 + 3 + 5 =
// 60, quads 6 + 2 + 5 + 6 + 1 + 1 + 0 = 21, groups 6 + 0 + 4 + 1 + 1 + 0 + 0 = 12. A picture added
// to a document has to be entered in both places.
TEST(Level2Documents, SixtyPicturesTwentyOneQuadsAndTwelveGroupsInAll) {
  int pictures = 0, quads = 0, groups = 0;
  for (const char* name :
       {"Room2Main", "Room2Floor", "Room2Suitcase", "Room2Table", "Room2Window", "Room2Door", "Room2Items"}) {
    const docgen::DocumentInfo* info = documents::find(name);
    // Stops the test here, since the lines below read through the pointer.
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(info->package, "Rooms/Room2") << name;
    pictures += info->counts.spritesFromMovie;
    quads += info->counts.quads;
    groups += info->counts.dummies;
    EXPECT_EQ(info->counts.spritesFromQep + info->counts.texts, 0) << name;
  }
  EXPECT_EQ(pictures, 60);
  EXPECT_EQ(quads, 21);
  EXPECT_EQ(groups, 12);
}

TEST(Level2Documents, WheelsLeftToRightShareWheelOnesPicturesAndTheTableTopHasFiveStages) {
  // The test keeps its own shared pointer so that it can read the list of asked ids after the
  // suitcase has been built with the package.
  auto package = std::make_shared<levels::RecordingPackage>();
  Room2Suitcase suitcase(package);
  // The inner loop names lock1 whatever k is, so wheel 1's seven ids are expected four times over:
  // 1 + 28 + 2 = 31 requests. The vectors must match in order and in repeats, so a wheel with
  // pictures of its own would fail.
  std::vector<std::string> ids = {"Room2Suitcase_background"};
  for (int k = 1; k <= 4; ++k)
    for (int s = 1; s <= 7; ++s) ids.push_back("Room2Suitcase_lock1_s" + std::to_string(s));
  ids.push_back("Room2Suitcase_suitcaseOpen");
  ids.push_back("Room2Suitcase_knife");
  EXPECT_EQ(package->asked, ids);

  // The sizes are asserted before the loops index into the collections; a short collection ends
  // the test instead of being read past its end.
  ASSERT_EQ(suitcase.lockCollection.size(), 4u);
  const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>* states[] = {
      &suitcase.lock1_sCollection, &suitcase.lock2_sCollection, &suitcase.lock3_sCollection,
      &suitcase.lock4_sCollection};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(suitcase.lockCollection[k - 1]->name(), "lock" + std::to_string(k));
    // Wheel 1 has no neighbour on its left. Each later one must lie strictly further right, which
    // ties the collection's order to the order the player sees.
    if (k > 1) {
      EXPECT_GT(suitcase.lockCollection[k - 1]->x(), suitcase.lockCollection[k - 2]->x());
    }
    ASSERT_EQ(states[k - 1]->size(), 7u);
    // States are numbered from 1 but stored from 0, so s3 sits at index 2.
    for (int s = 1; s <= 7; ++s) {
      EXPECT_EQ((*states[k - 1])[s - 1]->name(), "lock" + std::to_string(k) + "_s" + std::to_string(s));
    }
  }
  Room2Table table;
  // The cracks are numbered from 0, so here name and index agree: crack0 is the first element.
  ASSERT_EQ(table.crackCollection.size(), 5u);
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(table.crackCollection[k]->name(), "crack" + std::to_string(k));
}

TEST(Level2Documents, TheSoundBankRegistersItsSevenRecordingsAndAnswersItsSevenPatterns) {
  const std::vector<std::string> recordings = {"Room2_DoorSlide",       "Common_ChestOpen",  "Common_Click",
                                               "Common_IndoorSoftWalk", "Common_DoorLocked", "Room2_WoodHit",
                                               "Room2_WindowShutters"};
  // Each row pairs a message with the recordings it must bring. The first eleven rows cover all
  // seven recordings; the rest are near misses, such as the hammer alone on crack0, or the open
  // suitcase shown in the main room instead of in the close-up.
  const std::vector<levels::Answer> answers = {
      {"Room2Door.openDoor.show", {"Room2_DoorSlide"}},
      {"Room2Suitcase.suitcaseOpen.show", {"Common_ChestOpen"}},
      {"Room2Suitcase.lock1.used.emptyHanded", {"Common_Click"}},
      {"Room2Suitcase.lock4.used.staff", {"Common_Click"}},
      {"SceneStack.push.Room2Floor", {"Common_IndoorSoftWalk"}},
      {"SceneStack.pop.Room2Door", {"Common_IndoorSoftWalk"}},
      {"Room2Door.closedDoor.used.emptyHanded", {"Common_DoorLocked"}},
      {"Room2Door.closedDoor.used.knife", {"Common_DoorLocked"}},
      {"Room2Table.crack0.used.knifeWithHammer", {"Room2_WoodHit"}},
      {"Room2Table.crack3.used.knifeWithHammer", {"Room2_WoodHit"}},
      {"Room2Window.shutters.used.staff", {"Room2_WindowShutters"}},
      // Left to the common bank, or to silence.
      {"Room2Door.closedDoor.used.key", {}},
      {"Room2Table.crack0.used.hammer", {}},
      {"Room2Table.crack1.used.emptyHanded", {}},
      {"Room2Window.shutters.used.emptyHanded", {}},
      {"Room2Main.suitcaseOpen.show", {}},
      {"Room2Suitcase.lock2_s3.show", {}},
      {"Combination.next", {}},
      {"Room2Floor.diamond.hide", {}},
      {"Inventory.remove.knifeWithHammer", {}},
  };
  // The 7 is the number of patterns, which is separate from the number of recordings; a new
  // pattern that reuses a recording changes only this figure.
  levels::expectBank<SoundsRoom2>(recordings, 7, answers);
}

}  // namespace
