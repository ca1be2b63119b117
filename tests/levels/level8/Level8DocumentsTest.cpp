// The documents of level 8 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its answer flag, opacity and hit area; the builder
// calls of each document; the pictures each object asks its package for (the stand dials share
// the first dial's pictures but for four of the second dial's own); the dials' collections and
// their row, read left to right as the map shows them; and the level's sound bank with its order
// of patterns.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "Room8StandPuzzle.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom8.h"
#include "platform/display/Bitmap.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

// Entry 0 is a filler, so that dial k reads kAnswer[k] directly. None of the four answers is 1,
// the position shown at the start, so no dial begins solved.
constexpr int kAnswer[] = {0, 7, 9, 8, 4};  // the position each dial must show, by dial

// Makes 1 + 4 * (2 + 9) = 45 rows: the background, then for each dial the dial itself, its bounds
// and its nine positions.
std::vector<Row> dials() {
  std::vector<Row> rows = {{.name = "background"}};
  for (int k = 1; k <= 4; ++k) {
    const std::string lock = "lock" + std::to_string(k);
    rows.push_back({.name = lock, .taps = true});
    rows.push_back({.name = lock + "_bounds", .taps = true});
    // Positions are created from 9 down to 1, so the rows must count down too. Each dial gets one
    // shown row, c1, and one correct row. With k = 2 the first row made here, lock2_c9, is correct
    // but hidden, and the last, lock2_c1, is shown but wrong.
    for (int j = 9; j >= 1; --j)
      rows.push_back({.name = lock + "_c" + std::to_string(j), .shown = j == 1, .taps = true, .correct = j == kAnswer[k]});
  }
  return rows;
}

// Names are written as the documents have them: Room8Elephant holds both a bukcket and a bucket,
// two objects with a row each. In Room8Car placeBar and placeWheel cover the same area, and only
// placeBar starts shown, so the two do not compete for a tap at the start. The first numbers of
// the eleven count lists add up to 82, the total of pictures asked for in the test further down.
std::vector<ExpectedDocument> expectedDocuments() {
  return {
      {"Room8Car",
       {5, 0, 4, 2, 0},
       {{.name = "background"},
        {.name = "fuelOpening", .taps = true, .area = Area{645, 235, 90, 75}},
        {.name = "bar", .shown = false, .taps = true, .area = Area{135, 370, 220, 50}},
        {.name = "wheel", .shown = false},
        {.name = "fuelOpeningClosed", .shown = false},
        {.name = "placeBar", .taps = true, .area = Area{140, 300, 210, 190}},
        {.name = "placeWheel", .shown = false, .taps = true, .area = Area{140, 300, 210, 190}}}},
      {"Room8Elephant",
       {4, 0, 3, 3, 0},
       {{.name = "background"},
        {.name = "elephantMoved", .shown = false, .taps = true},
        {.name = "placeJar", .taps = true, .area = Area{410, 390, 200, 90}},
        {.name = "bar"},
        {.name = "bukcket", .taps = true, .area = Area{70, 370, 130, 120}},
        {.name = "bucket", .taps = true},
        {.name = "climb", .shown = false, .taps = true, .area = Area{290, 60, 100, 410}}}},
      {"Room8Fountain",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "oilStain", .taps = true, .area = Area{470, 430, 280, 100}},
        {.name = "diamond", .taps = true, .area = Area{255, 200, 90, 72}}}},
      {"Room8Globe", {1, 0, 0, 0, 0}, {{.name = "background"}}},
      {"Room8Items",
       {8, 0, 0, 0, 0},
       {{.name = "map", .taps = true},
        {.name = "peanuts", .taps = true},
        {.name = "wheel", .taps = true},
        {.name = "bar", .taps = true},
        {.name = "bucket", .taps = true},
        {.name = "bucketOil", .taps = true},
        {.name = "jar", .taps = true},
        {.name = "knife", .taps = true}}},
      {"Room8Main",
       {12, 0, 6, 6, 0},
       {{.name = "background"},
        {.name = "jar"},
        {.name = "bucket"},
        {.name = "map"},
        {.name = "standPuzzleSolved", .shown = false, .alpha = 117 / 255.0},
        {.name = "car"},
        {.name = "bar", .shown = false},
        {.name = "wheel", .shown = false},
        {.name = "fuelOpening", .shown = false},
        {.name = "fuelOpeningClosed"},
        {.name = "elephantMoved", .shown = false},
        {.name = "shelf", .taps = true, .area = Area{30, 160, 170, 92}},
        {.name = "table", .taps = true, .area = Area{20, 380, 225, 130}},
        {.name = "carZoom", .taps = true, .area = Area{255, 355, 290, 175}},
        {.name = "fountainZoom", .taps = true, .area = Area{235, 205, 195, 150}},
        {.name = "elephant", .taps = true, .area = Area{590, 230, 260, 210}},
        {.name = "stand", .taps = true, .area = Area{432, 160, 100, 195}},
        {.name = "carReady", .shown = false, .taps = true}}},
      {"Room8Shelf",
       {2, 0, 1, 0, 0},
       {{.name = "background"}, {.name = "jar", .taps = true, .area = Area{360, 140, 160, 205}}}},
      {"Room8Stand",
       {5, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "takeWheel", .shown = false, .taps = true, .area = Area{340, 50, 180, 180}},
        {.name = "puzzle", .taps = true, .area = Area{296, 290, 268, 132}},
        {.name = "glassHole", .shown = false},
        {.name = "wheel", .shown = false},
        {.name = "puzzleSolved", .shown = false}}},
      {"Room8StandPuzzle", {37, 0, 4, 4, 0}, dials()},
      {"Room8Table",
       {3, 0, 1, 0, 0},
       {{.name = "background"},
        {.name = "knife", .taps = true, .area = Area{175, 285, 270, 100}},
        {.name = "map", .taps = true}}},
      {"Room8Terrace",
       {2, 0, 1, 0, 0},
       {{.name = "background"}, {.name = "bar", .taps = true, .area = Area{250, 360, 340, 76}}}},
  };
}

using levels::objectsOf;

TEST(Level8Documents, ObjectsInOrderWithTheirStartStateTapsAnswersOpacityAndHitAreas) {
  levels::expectDocuments("Rooms/Room8", expectedDocuments());
}

// A dial such as lock3 is a group whose pictures sit one level down, in its positions. Asking only
// the direct children keeps the dial itself out of the list of expected pictures.
bool hasPicture(const platform::Container& object) {
  for (const auto& child : object.children())
    if (dynamic_cast<const platform::Bitmap*>(child.get())) return true;
  return false;
}

// The picture a dial state asks for: its own, or the first dial's of the same number.
std::string dialPicture(int k, int j) {
  // Dial 1 has nine pictures and dial 2 has four, which makes the thirteen; dials 3 and 4 have
  // none of their own. Position 8 of dial 2 gives lock2_c8, but position 7 of dial 2 gives
  // lock1_c7 and position 8 of dial 4 gives lock1_c8.
  const bool own = k == 1 || (k == 2 && (j == 8 || j == 6 || j == 2 || j == 1));
  return "Room8StandPuzzle_lock" + std::to_string(own ? k : 1) + "_c" + std::to_string(j);
}

TEST(Level8Documents, EveryPictureIsItsOwnAssetButTheDialsShareTheFirstDials) {
  std::set<std::string> distinct;
  // The set drops repeats, so requests are counted apart from it. The two totals belong together:
  // 82 - 36 + 13 = 59. A change in what the dials share moves only the second.
  std::size_t askedInAll = 0;
  for (const char* name : {"Room8Car", "Room8Elephant", "Room8Fountain", "Room8Globe", "Room8Items", "Room8Main",
                           "Room8Shelf", "Room8Stand", "Room8StandPuzzle", "Room8Table", "Room8Terrace"}) {
    SCOPED_TRACE(name);
    auto package = std::make_shared<levels::RecordingPackage>();
    auto document = documents::find(name)->create(package);
    // These pointers are borrowed: the objects belong to the document, which is gone at the end of
    // this pass, so only the names are carried on.
    std::vector<quillfen::exports::InteractiveSprite*> objects;
    objectsOf(*document, objects);
    std::vector<std::string> expected;
    for (const auto* o : objects) {
      if (!hasPicture(*o)) continue;  // a group, a tap spot or a bounds quad
      const std::string& n = o->name();
      // In lock3_c7 the dial is the character at index 4 and the position is the last one, both
      // single digits, so taking away '0' gives 3 and 7. The bounds quads also start with lock but
      // end in a letter; they never get here because they hold no picture.
      if (std::string(name) == "Room8StandPuzzle" && n.starts_with("lock"))
        expected.push_back(dialPicture(n[4] - '0', n.back() - '0'));
      else
        expected.push_back(std::string(name) + "_" + n);
    }
    // Comparing the lists in order also checks repeats: a picture that several dials share must be
    // asked for again by each of them.
    EXPECT_EQ(package->asked, expected);
    askedInAll += package->asked.size();
    distinct.insert(package->asked.begin(), package->asked.end());
  }
  // 82 pictures asked for, 59 of them distinct: 36 dial states show 13 pictures.
  EXPECT_EQ(askedInAll, 82u);
  EXPECT_EQ(distinct.size(), 59u);
}

TEST(Level8Documents, TheDialsAreCollectedInOrderAndStandInOneRowLeftToRight) {
  Room8StandPuzzle panel;
  // Asserted and not just expected, because the loop below reads four entries and a shorter list
  // would be read past its end.
  ASSERT_EQ(panel.lockCollection.size(), 4u);
  const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>* states[] = {
      &panel.lock1_cCollection, &panel.lock2_cCollection, &panel.lock3_cCollection, &panel.lock4_cCollection};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const auto& dial = panel.lockCollection[k - 1];
    EXPECT_EQ(dial->name(), "lock" + std::to_string(k));
    EXPECT_EQ(dial->y(), panel.lockCollection[0]->y());
    // The first dial has no neighbour, and k - 2 would be -1. From the second on, a dial must
    // stand strictly to the right of the one before, which fixes the order of the four but not the
    // distance between them.
    if (k > 1) {
      EXPECT_GT(dial->x(), panel.lockCollection[k - 2]->x()) << "left of the one before";
    }
    ASSERT_EQ(states[k - 1]->size(), 9u);
    // Index j - 1 holds position j, so a collection runs from c1 up to c9, the reverse of the
    // creation order in dials().
    for (int j = 1; j <= 9; ++j) {
      const auto& state = (*states[k - 1])[j - 1];
      EXPECT_EQ(state->name(), "lock" + std::to_string(k) + "_c" + std::to_string(j));
      // The name alone would not show where a position hangs; it must be a direct child of its own
      // dial.
      EXPECT_EQ(state->parent(), dial.get());
    }
  }
}

TEST(Level8Documents, TheSoundBankRegistersItsTenRecordingsAndAnswersItsPatternsInOrder) {
  const std::vector<std::string> recordings = {"Common_WoodWalk", "Common_Click",     "Room8_Elephant",
                                               "Room8_WheelPlace", "Common_WaterGrab", "Common_Paper",
                                               "Common_Place",     "Room8_CarFuel",    "Room8_GlassOpen",
                                               "Common_JumpDown"};
  // One pattern can stand for several messages, which is how 11 patterns make the 18 entries
  // expected at the end: seven from the first, two from the push and pop of Room8Globe and one
  // from each of the other nine.
  EXPECT_EQ(SoundsRoom8::kPatternCount, 11u);
  // Room8Terrace is the scene whose push and pop sound different, a walk on the way in and a jump
  // on the way out. elephantMoved sounds in Room8Elephant but not in Room8Main, so the move is not
  // heard twice. The item counts too: fuelOpening answers to bucketOil and stays silent for
  // bucket.
  const std::vector<levels::Answer> answers = {
      {"SceneStack.push.Room8Car", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room8Elephant", {"Common_WoodWalk"}},
      {"SceneStack.push.Room8Fountain", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room8Main", {"Common_WoodWalk"}},
      {"SceneStack.push.Room8Shelf", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room8Stand", {"Common_WoodWalk"}},
      {"SceneStack.push.Room8Table", {"Common_WoodWalk"}},
      {"SceneStack.push.Room8Terrace", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room8Terrace", {"Common_JumpDown"}},
      {"SceneStack.push.Room8Globe", {"Common_Paper"}},
      {"SceneStack.pop.Room8Globe", {"Common_Paper"}},
      {"Combination.next", {"Common_Click"}},
      {"Room8Elephant.elephantMoved.show", {"Room8_Elephant"}},
      {"Room8Car.placeWheel.used.wheel", {"Room8_WheelPlace"}},
      {"Room8Fountain.oilStain.used.bucket", {"Common_WaterGrab"}},
      {"Room8Car.placeBar.used.bar", {"Common_Place"}},
      {"Room8Car.fuelOpening.used.bucketOil", {"Room8_CarFuel"}},
      {"Room8Stand.puzzleSolved.show", {"Room8_GlassOpen"}},
      // Left to the common bank, or to silence: the dial panel comes and goes without steps (the
      // part "Room8Stand" matches only that name), and wrong items sound nothing.
      {"SceneStack.push.Room8StandPuzzle", {}},
      {"SceneStack.pop.Room8StandPuzzle", {}},
      {"Room8Car.placeWheel.used.emptyHanded", {}},
      {"Room8Car.placeBar.used.wheel", {}},
      {"Room8Car.fuelOpening.used.bucket", {}},
      {"Room8Fountain.oilStain.used.emptyHanded", {}},
      {"Room8Elephant.placeJar.used.jar", {}},
      {"Room8Elephant.placeJar.used.peanuts", {}},
      {"Room8Main.elephantMoved.show", {}},
      {"Room8Stand.puzzle.hide", {}},
      {"Room8StandPuzzle.lock1.used.emptyHanded", {}},
      {"Room8Fountain.diamond.hide", {}},
      {"Inventory.add.map", {}},
      {"Inventory.remove.map", {}},
      {"room.exit.roomFinished", {}},
  };
  // 18 entries: the seven scenes of the first pattern and the push or pop of the map.
  levels::expectBank<SoundsRoom8>(recordings, 18, answers);
}

}  // namespace
