// The documents of level 9 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its answer flag, opacity, blend mode and hit area;
// the pictures each object asks its package for (the four dials share the first dial's nine); the
// dials' collections and their order left to right; and the level's sound bank with its order of
// patterns.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "Room9Table.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom9.h"
#include "platform/display/Bitmap.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

// The answer of each dial: 1, 8, 3, 7.
int answerOf(int k) { return k == 1 ? 1 : k == 2 ? 8 : k == 3 ? 3 : 7; }

// Builds the expected rows scene by scene. Seven scenes are written out in the return value; the
// table's rows are generated first because its four dials repeat one pattern. That gives 3 plain
// rows plus 4 dials of 11 rows each, 47 in all.
std::vector<ExpectedDocument> expectedDocuments() {
  // Fields left out of a row keep the defaults of Row, so a row names just what differs from them.
  // These three rows must stay ahead of the dials' rows, since the list stands for creation order.
  std::vector<Row> table = {{.name = "background"},
                            {.name = "opening", .shown = false},
                            {.name = "key", .shown = false, .taps = true, .area = Area{356, 364, 148, 80}}};
  // k counts from 1 because it goes into the object names and into answerOf.
  for (int k = 1; k <= 4; ++k) {
    const std::string lock = "lock" + std::to_string(k);
    // The dial itself comes first, then its bounds, then its nine states. Moving one of these
    // pushes would change the expected order for all four dials.
    table.push_back({.name = lock, .taps = true});
    table.push_back({.name = lock + "_bounds", .taps = true});
    // Every dial starts by showing state 1, whatever its answer. For dial 1 the shown state is
    // also the correct one (answer 1); for dial 2 lock2_s1 is shown while the hidden lock2_s8
    // carries the answer flag.
    for (int j = 1; j <= 9; ++j)
      table.push_back({.name = lock + "_s" + std::to_string(j), .shown = j == 1, .taps = true, .correct = j == answerOf(k)});
  }

  // An Area reads x, y, width, height: the ruby's 200, 250, 66, 56 has its centre at 200 + 33, 250
  // + 28, which is the 233,278 the level reports when it is found. The first count of each scene
  // adds up to 4 + 7 + 3 + 7 + 8 + 4 + 3 + 39 = 75, the number of pictures asked for in the test
  // below.
  return {
      {"Room9Balcony",
       {4, 0, 1, 0, 0},
       {{.name = "background"},
        {.name = "stick", .taps = true, .area = Area{270, 100, 320, 200}},
        {.name = "stickDown", .shown = false},
        {.name = "binoculars", .blend = platform::BlendMode::Multiply}}},
      {"Room9Chair",
       {7, 0, 5, 1, 0},
       {{.name = "background"},
        {.name = "pearl"},
        {.name = "closedPuzzle"},
        {.name = "ruby", .taps = true, .area = Area{200, 250, 66, 56}},
        {.name = "opening", .shown = false, .taps = true, .area = Area{542, 362, 216, 114}},
        {.name = "looseBoard", .shown = false, .taps = true, .area = Area{542, 362, 216, 114}},
        {.name = "carpet", .taps = true, .area = Area{470, 330, 370, 190}},
        {.name = "wood", .taps = true, .area = Area{398, 180, 64, 300}}}},
      {"Room9Door",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "closedDoor", .taps = true, .area = Area{290, 40, 280, 500}},
        {.name = "openDoor", .shown = false, .taps = true, .area = Area{290, 40, 280, 500}}}},
      {"Room9Items",
       {7, 0, 0, 0, 0},
       {{.name = "figurine", .taps = true},
        {.name = "glove", .taps = true},
        {.name = "wood", .taps = true},
        {.name = "slingshot", .taps = true},
        {.name = "slingshotLoaded", .taps = true},
        {.name = "key", .taps = true},
        {.name = "binoculars", .taps = true}}},
      {"Room9Main",
       {8, 0, 7, 10, 0},
       {{.name = "background"},
        {.name = "stick", .taps = true},
        {.name = "stickDown", .shown = false},
        {.name = "opening", .shown = false, .taps = true},
        {.name = "binoculars"},
        {.name = "looseBoard"},
        {.name = "carpet"},
        {.name = "glove"},
        {.name = "wood"},
        {.name = "closedDoor", .taps = true},
        {.name = "openDoor", .shown = false},
        {.name = "seats", .taps = true, .area = Area{20, 240, 250, 190}},
        {.name = "chair", .taps = true, .area = Area{270, 205, 190, 310}},
        {.name = "door", .taps = true, .area = Area{720, 110, 136, 342}},
        {.name = "balcony", .taps = true, .area = Area{180, 20, 440, 170}},
        {.name = "table", .taps = true, .area = Area{516, 290, 196, 190}},
        {.name = "seatsAlternative1", .taps = true, .area = Area{270, 240, 28, 150}},
        {.name = "seatsAlternative2", .taps = true, .area = Area{432, 240, 28, 150}}}},
      {"Room9PuzzleBox",
       {4, 0, 1, 0, 0},
       {{.name = "box"},
        {.name = "figurine", .shown = false, .taps = true, .area = Area{320, 130, 220, 260}},
        {.name = "rotationPuzzle", .taps = true},
        {.name = "overlay"}}},
      {"Room9Seats",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "glove", .taps = true, .area = Area{100, 240, 170, 140}},
        {.name = "binoculars", .taps = true, .area = Area{580, 250, 170, 120}}}},
      {"Room9Table", {39, 0, 5, 4, 0}, table},
  };
}

using levels::objectsOf;

TEST(Level9Documents, ObjectsInOrderWithTheirStartStateTapsAnswersLookAndHitAreas) {
  levels::expectDocuments("Rooms/Room9", expectedDocuments());
}

// Looks at direct children alone, so a group whose pictures sit deeper, inside its own child
// objects, counts as having none. An object without children gives false.
bool hasPicture(const platform::Container& object) {
  for (const auto& child : object.children())
    if (dynamic_cast<const platform::Bitmap*>(child.get())) return true;
  return false;
}

// Derives the expected asset names from the objects themselves instead of listing them, then
// compares them with what the package recorded while the document was created.
TEST(Level9Documents, EveryPictureIsItsOwnAssetButTheDialsShareTheFirstDialsNine) {
  std::set<std::string> distinct;
  std::size_t asked = 0;
  for (const char* name : {"Room9Balcony", "Room9Chair", "Room9Door", "Room9Items", "Room9Main", "Room9PuzzleBox",
                           "Room9Seats", "Room9Table"}) {
    SCOPED_TRACE(name);
    // A fresh package for each document, so its record holds this document's requests and nothing
    // from the one before.
    auto package = std::make_shared<levels::RecordingPackage>();
    auto document = documents::find(name)->create(package);
    std::vector<quillfen::exports::InteractiveSprite*> objects;
    // The collected pointers are plain ones into the document, which therefore has to stay alive
    // until the loop body ends. Their order becomes the order of the expected names.
    objectsOf(*document, objects);
    std::vector<std::string> expected;
    for (const auto* o : objects) {
      if (!hasPicture(*o)) continue;  // a group, a tap spot or a bounds quad
      const std::string& n = o->name();
      // Both conditions are needed: looseBoard does not start with "lock", and a dial or its
      // bounds has no "_s". The suffix is kept and the dial number replaced, so lock3_s7 is
      // expected to ask for Room9Table_lock1_s7.
      if (n.starts_with("lock") && n.find("_s") != std::string::npos)
        expected.push_back("Room9Table_lock1" + n.substr(n.find("_s")));
      else
        expected.push_back(std::string(name) + "_" + n);
    }
    // Compares whole lists, so a missing, repeated or reordered request fails as well as a wrong
    // name.
    EXPECT_EQ(package->asked, expected);
    asked += package->asked.size();
    distinct.insert(package->asked.begin(), package->asked.end());
  }
  // 75 pictures asked for, 48 of them distinct: the 36 dial states show nine pictures.
  EXPECT_EQ(asked, 75u);
  // The seven other scenes bring 36 names and the table 3 + 9 = 12, since the set drops the 27
  // repeats of the dial pictures.
  EXPECT_EQ(distinct.size(), 48u);
}

TEST(Level9Documents, TheDialsAreCollectedInOrderAndStandLeftToRightInOneSize) {
  Room9Table table;
  // ASSERT rather than EXPECT: it ends the test on a wrong size, before the loop indexes the
  // collection.
  ASSERT_EQ(table.lockCollection.size(), 4u);
  // The states live in four separate members; pointers to them let the loop pick one by number
  // without copying.
  const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>* states[] = {
      &table.lock1_sCollection, &table.lock2_sCollection, &table.lock3_sCollection, &table.lock4_sCollection};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const auto& lock = table.lockCollection[k - 1];
    EXPECT_EQ(lock->name(), "lock" + std::to_string(k));
    // The first dial has no left neighbour. Each later one must start more than 90 to the right of
    // the one before, and 90 is the bounds width checked below.
    if (k > 1) {
      EXPECT_GT(lock->x(), table.lockCollection[k - 2]->x() + 90);  // the banner's order
    }
    EXPECT_EQ(lock->y(), table.lockCollection[0]->y());
    // Guards the indexing by j - 1 in the inner loop.
    ASSERT_EQ(states[k - 1]->size(), 9u);
    for (int j = 1; j <= 9; ++j) {
      const auto& state = (*states[k - 1])[j - 1];
      EXPECT_EQ(state->name(), "lock" + std::to_string(k) + "_s" + std::to_string(j));
      // Compares addresses: the state must hang directly under this very dial, not merely carry a
      // matching name.
      EXPECT_EQ(state->parent(), lock.get());
    }
    // Measured in the dial's own coordinates, so where the dial stands in the scene does not enter
    // into the size.
    const platform::Rect bounds = lock->getChildByName("lock" + std::to_string(k) + "_bounds")->getBounds(lock.get());
    EXPECT_EQ(bounds.width, 90);
    EXPECT_EQ(bounds.height, 140);
  }
}

// Each of the ten recordings is the answer to at least one message below, so none is registered
// without being reached.
TEST(Level9Documents, TheSoundBankRegistersItsTenRecordingsAndAnswersItsPatternsInOrder) {
  const std::vector<std::string> recordings = {
      "Common_WoodenDoorOpen", "Room9_DrawerOpen", "Common_Click",     "Common_Rotate",     "Common_CarpetRemove",
      "Room9_TrapdoorOpen",    "Common_ChestOpen", "Common_WoodWalk", "Common_DoorLocked", "Room9_Slingshot"};
  // Pairs a message with the recordings expected for it; empty braces expect none. Near misses
  // matter here: the door answers the key differently from other items, and the stick answers
  // slingshotLoaded but not slingshot, so a pattern that is too wide or stands in the wrong place
  // shows up.
  const std::vector<levels::Answer> answers = {
      {"Room9Door.closedDoor.used.key", {"Common_WoodenDoorOpen"}},
      {"Room9Door.closedDoor.used.emptyHanded", {"Common_DoorLocked"}},
      {"Room9Door.closedDoor.used.binoculars", {"Common_DoorLocked"}},
      {"Room9Table.opening.show", {"Room9_DrawerOpen"}},
      {"Combination.next", {"Common_Click"}},
      {"Room9PuzzleBox.rotator0x0.used.emptyHanded", {"Common_Rotate"}},
      {"Room9PuzzleBox.rotator3x3.used.key", {"Common_Rotate"}},
      {"Room9Chair.carpet.hide", {"Common_CarpetRemove"}},
      {"Room9Chair.looseBoard.hide", {"Room9_TrapdoorOpen"}},
      {"Room9PuzzleBox.figurine.show", {"Common_ChestOpen"}},
      {"Room9Chair.figurine.show", {"Common_ChestOpen"}},
      {"SceneStack.push.Room9Chair", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room9Door", {"Common_WoodWalk"}},
      {"SceneStack.push.Room9Main", {"Common_WoodWalk"}},
      {"SceneStack.push.Room9Seats", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room9Table", {"Common_WoodWalk"}},
      {"SceneStack.push.Room9PuzzleBox", {"Common_WoodWalk"}},
      {"Room9Balcony.stick.used.slingshotLoaded", {"Room9_Slingshot"}},
      // Left to the common bank, or to silence.
      {"SceneStack.push.Room9Balcony", {}},
      {"SceneStack.pop.Room9Balcony", {}},
      {"SceneStack.push.Room9Items", {}},
      {"Room9Balcony.stick.used.emptyHanded", {}},
      {"Room9Balcony.stick.used.slingshot", {}},
      {"Room9Balcony.stickDown.show", {}},
      {"Room9Main.balcony.used.emptyHanded", {}},
      {"Room9Chair.carpet.show", {}},
      {"Room9Chair.looseBoard.show", {}},
      {"Room9Chair.opening.show", {}},
      {"Room9PuzzleBox.figurine.hide", {}},
      {"Room9PuzzleBox.rotationPuzzle.hide", {}},
      {"Room9Table.key.show", {}},
      {"Room9Table.opening.hide", {}},
      {"Room9Table.lock2.used.emptyHanded", {}},
      {"Room9Chair.ruby.hide", {}},
      {"Room9Door.openDoor.used.emptyHanded", {}},
      {"Inventory.add.key", {}},
      {"Inventory.remove.slingshotLoaded", {}},
      {"room.exit.roomFinished", {}},
  };
  // The six scenes of the steps pattern are written out: 15 entries.
  levels::expectBank<SoundsRoom9>(recordings, 15, answers);
}

}  // namespace
