// The documents of level 11 as the level script relies on them: every object in creation order
// (group members right after their group) with its start visibility, whether it takes taps, its
// answer flag, opacity, blend mode, pivot and hit area; the builder calls per document; the
// pictures each object asks its package for (the four drums of the box share lock 4's nine); the
// containments of the tap areas the level is built on; and the level's sound bank with its
// recordings and its order of patterns.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "Room11PuzzleBox.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom11.h"
#include "platform/display/Bitmap.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::ExpectedDocument;
using levels::Row;
using platform::BlendMode;

// Builds the box's rows in code because its drums repeat: one row for the box, eleven for each of
// the four locks (group, bounds, nine states) and three for what follows them, 48 in all.
// expectedDocuments puts the result beside its hand-written tables.
std::vector<Row> boxRows() {
  std::vector<Row> rows = {{.name = "puzzleBox"}};
  // The state flagged as the answer, indexed by lock number; entry 0 only pads the array so that
  // lock 1 can use index 1. Lock 1 answers at 9, lock 2 at 1, lock 3 at 4 and lock 4 at 6.
  const int answer[] = {0, 9, 1, 4, 6};
  // Locks run from 4 down to 1 and their states from 9 down to 1, since the rows must follow
  // creation order. Counting upwards would give the same names in the wrong places.
  for (int n = 4; n >= 1; --n) {
    const std::string lock = "lock" + std::to_string(n);
    rows.push_back({.name = lock, .taps = true});
    rows.push_back({.name = lock + "_bounds"});
    // Each drum starts with state 9 shown and has one correct state, and the two are independent.
    // On lock 3, l9 is shown while l4 is correct; on lock 1 both fall on l9, so that drum already
    // stands at its answer before the first tap.
    for (int k = 9; k >= 1; --k)
      rows.push_back({.name = lock + "_l" + std::to_string(k), .shown = k == 9, .correct = k == answer[n]});
  }
  rows.push_back({.name = "shadow"});
  rows.push_back({.name = "puzzleBoxOpen", .shown = false});
  // The key is hidden at the start and still marked as taking taps: visibility and the tap flag
  // are separate facts of a row, so both have to be stated.
  rows.push_back({.name = "key", .shown = false, .taps = true, .hasArea = true});
  return rows;
}

// The full table, one entry per document. A row spells out only what differs from the defaults of
// Row, so leaving a field out is itself an expectation. The fields are designated initialisers and
// must keep the order in which Row declares them. Row order matters too: doorClosed comes after
// craneHandle and lanternPickup, the two objects whose tap areas it covers. The drum locks and
// everything in Room11Items take taps without a hit area of their own, so taps does not imply
// hasArea.
std::vector<ExpectedDocument> expectedDocuments() {
  return {
      {"Room11Anchor",
       {4, 0, 3, 1, 0},
       {{.name = "background"},
        {.name = "light", .shown = false},
        {.name = "moss", .taps = true, .hasArea = true},
        {.name = "darkness", .taps = true, .hasArea = true},
        {.name = "crowbar", .shown = false, .taps = true, .hasArea = true}}},
      {"Room11Cabin",
       {7, 0, 4, 0, 0},
       {{.name = "background"},
        {.name = "lantern"},
        {.name = "craneHandle", .taps = true, .hasArea = true},
        {.name = "lanternPickup", .shown = false, .taps = true, .hasArea = true},
        {.name = "net", .taps = true, .hasArea = true},
        {.name = "doorClosed", .taps = true, .hasArea = true},
        {.name = "doorOpen", .shown = false}}},
      {"Room11CargoPuzzle",
       {6, 0, 0, 0, 0},
       {{.name = "background"},
        {.name = "swapPuzzle"},
        {.name = "importantBox"},
        {.name = "marker", .shown = false, .pivot = levels::Pivot{53, 55}},
        {.name = "night", .alpha = 51 / 255.0},
        {.name = "shadows"}}},
      {"Room11Crane",
       {6, 0, 6, 1, 0},
       {{.name = "background"},
        {.name = "ruby", .taps = true, .hasArea = true},
        {.name = "craneHandle", .shown = false, .taps = true, .hasArea = true},
        {.name = "hammer", .taps = true, .hasArea = true},
        {.name = "placeCrane", .taps = true, .hasArea = true},
        {.name = "crateBox", .shown = false, .taps = true, .hasArea = true},
        {.name = "crateBoxOpen", .shown = false, .taps = true, .hasArea = true}}},
      {"Room11Crates",
       {9, 0, 5, 1, 0},
       {{.name = "background"},
        {.name = "water", .shown = false, .blend = BlendMode::Multiply},
        {.name = "puzzleBox", .shown = false, .taps = true, .hasArea = true},
        {.name = "puzzleBoxOpen", .shown = false},
        {.name = "key", .shown = false},
        {.name = "crateClosed", .taps = true, .hasArea = true},
        {.name = "crateOpen", .shown = false},
        {.name = "rope", .taps = true, .hasArea = true},
        {.name = "sea", .taps = true, .hasArea = true},
        {.name = "brush", .shown = false, .taps = true, .hasArea = true}}},
      {"Room11Items",
       {9, 0, 0, 0, 0},
       {{.name = "brush", .taps = true},
        {.name = "rope", .taps = true},
        {.name = "net", .taps = true},
        {.name = "key", .taps = true},
        {.name = "hammer", .taps = true},
        {.name = "craneHandle", .taps = true},
        {.name = "netWithRope", .taps = true},
        {.name = "lantern", .taps = true},
        {.name = "crowbar", .taps = true}}},
      {"Room11Main",
       {5, 0, 4, 4, 0},
       {{.name = "background"},
        {.name = "anchor"},
        {.name = "anchorDown", .shown = false},
        {.name = "crateBox"},
        {.name = "crateBoxOpen"},
        {.name = "crates", .taps = true, .hasArea = true},
        {.name = "cabin", .taps = true, .hasArea = true},
        {.name = "crane", .taps = true, .hasArea = true},
        {.name = "anchorZoom", .taps = true, .hasArea = true}}},
      {"Room11PuzzleBox", {40, 0, 5, 4, 0}, boxRows()},
      {"Room11ShipSide",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "anchor", .taps = true, .hasArea = true},
        {.name = "anchorDown", .shown = false, .taps = true, .hasArea = true}}},
  };
}

using levels::objectsOf;

TEST(Level11Documents, ObjectsInOrderWithTheirStartStateTapsAnswersLookAndHitAreas) {
  levels::expectDocuments("Rooms/Room11", expectedDocuments());
}

// A tap area of the named object in document coordinates.
platform::Rect areaOf(platform::Container& document, const std::string& name) {
  // The cast gives null both when no child has that name and when the child is of another type, so
  // either case is reported by the check below.
  auto* o = dynamic_cast<quillfen::exports::InteractiveSprite*>(document.getChildByName(name));
  // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
  // returning void. The test therefore runs on, and the next line has to guard against the null
  // pointer itself.
  EXPECT_NE(o, nullptr) << name;
  if (!o || !o->hitArea()) return {};
  // Measuring against the document puts every area into the same coordinates, whatever position
  // the object itself has. Without that, two areas could not be compared with each other.
  return o->hitArea()->getBounds(&document);
}

// Edges count as inside, so a rectangle contains itself. An outer span from 0 to 10 holds an inner
// one starting at 4 with width 6, because 10 <= 10.
bool contains(const platform::Rect& outer, const platform::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so areas that merely touch do not overlap. With a spanning 0 to 10
// and b starting at 10, the test 10 < 10 fails and the two count as apart.
bool overlaps(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The layout the level's taps are built on: what lies over what, and what must lie apart so that
// nothing needed is ever covered (the net beside the door; the ruby and the hammer beside the
// lifted crate, which otherwise would take their taps for good).
TEST(Level11Documents, TheTapAreasLieInsideOrApartAsTheLevelNeeds) {
  struct Case {
    const char* document;
    const char* outer;
    const char* inner;
    bool inside;  // false: the two lie apart
  };
  // The order of the names matters for the inside pairs: the first must cover the second
  // completely, as the shut door covers the crank, so that no strip of the covered object can be
  // tapped past the edge. For the pairs that lie apart the order makes no difference. Visibility
  // plays no part, so objects hidden at the start, such as crateBox, are compared as well.
  const Case cases[] = {
      {"Room11Cabin", "doorClosed", "craneHandle", true},  {"Room11Cabin", "doorClosed", "lanternPickup", true},
      {"Room11Cabin", "doorClosed", "net", false},         {"Room11Crates", "rope", "crateClosed", true},
      {"Room11Crane", "placeCrane", "craneHandle", true},  {"Room11Crane", "crateBox", "craneHandle", true},
      {"Room11Crane", "crateBox", "placeCrane", true},     {"Room11Crane", "crateBoxOpen", "craneHandle", true},
      {"Room11Crane", "crateBoxOpen", "placeCrane", true}, {"Room11Crane", "crateBox", "ruby", false},
      {"Room11Crane", "crateBox", "hammer", false},        {"Room11Crane", "crateBoxOpen", "ruby", false},
      {"Room11Crane", "crateBoxOpen", "hammer", false},    {"Room11Crane", "placeCrane", "ruby", false},
      {"Room11Crates", "puzzleBox", "crateClosed", false}, {"Room11Crates", "puzzleBox", "sea", false},
      {"Room11Anchor", "darkness", "moss", false},
  };
  for (const Case& c : cases) {
    // The checks sit in a loop and print only their own expression, so the trace is what tells
    // which pair failed.
    SCOPED_TRACE(std::string(c.document) + ": " + c.outer + " / " + c.inner);
    // Each case builds a fresh document, without a package, since only the geometry is compared
    // and no picture is needed.
    auto document = documents::find(c.document)->create(nullptr);
    const platform::Rect outer = areaOf(*document, c.outer), inner = areaOf(*document, c.inner);
    if (c.inside)
      EXPECT_TRUE(contains(outer, inner));
    else
      EXPECT_FALSE(overlaps(outer, inner));
  }
}

// Looks at direct children only. A lock group whose pictures belong to its nested drum states
// therefore counts as having none, and each state answers for its own picture; a deeper search
// would count them twice.
bool hasPicture(const platform::Container& object) {
  for (const auto& child : object.children())
    if (dynamic_cast<const platform::Bitmap*>(child.get())) return true;
  return false;
}

// Derives the expected picture names from the objects themselves and compares them with what the
// package was asked for while the document was built. The comparison is of whole lists, so a
// missing, repeated or reordered request fails, not just a wrong name.
TEST(Level11Documents, EveryPictureIsItsOwnAssetButTheDrumsShareLockFoursNine) {
  std::set<std::string> distinct;
  std::size_t total = 0;
  for (const char* name : {"Room11Anchor", "Room11Cabin", "Room11CargoPuzzle", "Room11Crane", "Room11Crates",
                           "Room11Items", "Room11Main", "Room11PuzzleBox", "Room11ShipSide"}) {
    SCOPED_TRACE(name);
    // A new package for each document, so that its list holds the requests of this document alone.
    auto package = std::make_shared<levels::RecordingPackage>();
    auto document = documents::find(name)->create(package);
    std::vector<quillfen::exports::InteractiveSprite*> objects;
    objectsOf(*document, objects);
    std::vector<std::string> expected;
    for (const auto* o : objects) {
      if (!hasPicture(*o)) continue;  // a group, a tap spot or a bounds quad
      const std::string& n = o->name();
      // The first five characters, "lock" and one digit, are cut off and replaced by lock 4's:
      // lock2_l7 leaves _l7 and becomes Room11PuzzleBox_lock4_l7. This relies on lock numbers
      // having a single digit. The lock groups never get here, having no picture.
      if (std::string(name) == "Room11PuzzleBox" && n.starts_with("lock"))
        expected.push_back("Room11PuzzleBox_lock4" + n.substr(5));
      else
        expected.push_back(std::string(name) + "_" + n);
    }
    EXPECT_EQ(package->asked, expected);
    total += package->asked.size();
    distinct.insert(package->asked.begin(), package->asked.end());
  }
  // 89 pictures asked for, 62 of them distinct: the 36 drum states show nine.
  EXPECT_EQ(total, 89u);
  // The 36 drum requests fall on nine names, so 27 are repeats and 89 - 27 = 62. Names start with
  // their document, so the backgrounds of two documents remain distinct.
  EXPECT_EQ(distinct.size(), 62u);
}

// The collections run upwards although the objects are created downwards, so index 0 is lock 1 or
// state 1. For example, lock3_lCollection[6] must be lock3_l7. Code that turns an index into a
// digit depends on this offset of one.
TEST(Level11Documents, TheDrumsAreCollectedInOrderFromLeftToRight) {
  Room11PuzzleBox box;
  // Fatal, because the loop below indexes the collection and would read past its end if it were
  // shorter.
  ASSERT_EQ(box.lockCollection.size(), 4u);
  const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>* states[] = {
      &box.lock1_lCollection, &box.lock2_lCollection, &box.lock3_lCollection, &box.lock4_lCollection};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(box.lockCollection[std::size_t(n - 1)]->name(), "lock" + std::to_string(n));
    // Lock 1 has no neighbour to its left, so the comparison starts with lock 2. It is strict: two
    // drums at the same x would fail.
    if (n > 1) {
      EXPECT_GT(box.lockCollection[std::size_t(n - 1)]->x(), box.lockCollection[std::size_t(n - 2)]->x());
    }
    ASSERT_EQ(states[n - 1]->size(), 9u);
    for (int k = 1; k <= 9; ++k)
      EXPECT_EQ((*states[n - 1])[std::size_t(k - 1)]->name(), "lock" + std::to_string(n) + "_l" + std::to_string(k));
  }
}

TEST(Level11Documents, TheSoundBankRegistersItsSixteenRecordingsAndAnswersItsPatternsInOrder) {
  const std::vector<std::string> recordings = {
      "Room11_Chains",       "Room11_Scrub",           "Room11_Crane",          "Room11_Lantern",
      "Room11_WoodenBoxOpen", "Common_Place",          "Room11_BoxMove",        "Common_DoorLocked",
      "Common_WoodWalk",     "Room11_WoodenChestOpen", "Common_WoodBoxClick",   "Common_MetalWalk",
      "Common_WoodenDoorOpen2", "Room11_WoodenBoxForceOpen", "Room11_Fishing", "Room11_WedgeAndChains"};
  // Pins the size of the pattern list, so adding or dropping a pattern fails here even if the
  // sampled answers below still hold.
  EXPECT_EQ(SoundsRoom11::kPatternCount, 17u);
  // Sample events with the recordings each must bring; an empty list means this bank stays out of
  // it. Several entries are near misses that guard against a pattern matching too much: the moss
  // sounds for the brush but not for an empty hand, the sea for netWithRope but not for rope.
  // Order shows at the cabin door, where the key must bring the opening sound while the hammer and
  // an empty hand bring the locked one. A tap on a drum clicks through the lock's own event, and
  // the state it shows adds no second sound.
  const std::vector<levels::Answer> answers = {
      {"SceneStack.push.Room11Anchor", {"Room11_Chains"}},
      {"SceneStack.pop.Room11Anchor", {"Room11_Chains"}},
      {"Room11Anchor.moss.used.brush", {"Room11_Scrub"}},
      {"Room11Crane.crateBox.show", {"Room11_Crane"}},
      {"Room11Anchor.darkness.used.lantern", {"Room11_Lantern"}},
      {"SceneStack.push.Room11CargoPuzzle", {"Room11_Crane"}},
      {"Room11Crates.crateOpen.show", {"Room11_WoodenBoxOpen"}},
      {"Room11Crane.placeCrane.used.craneHandle", {"Common_Place"}},
      {"Room11CargoPuzzle.swap.swap0x1.swap3x2", {"Room11_BoxMove"}},
      {"Room11Cabin.doorClosed.used.emptyHanded", {"Common_DoorLocked"}},
      {"Room11Cabin.doorClosed.used.hammer", {"Common_DoorLocked"}},
      {"Room11Cabin.doorClosed.used.key", {"Common_WoodenDoorOpen2"}},
      {"SceneStack.push.Room11Cabin", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room11Crane", {"Common_WoodWalk"}},
      {"SceneStack.push.Room11Crates", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room11PuzzleBox", {"Common_WoodWalk"}},
      {"SceneStack.push.Room11ShipSide", {"Common_WoodWalk"}},
      {"Room11PuzzleBox.puzzleBoxOpen.show", {"Room11_WoodenChestOpen"}},
      {"Room11PuzzleBox.lock3.used.emptyHanded", {"Common_WoodBoxClick"}},
      {"SceneStack.pop.Room11CargoPuzzle", {"Common_MetalWalk"}},
      {"Room11Crane.crateBox.used.crowbar", {"Room11_WoodenBoxForceOpen"}},
      {"Room11Crates.sea.used.netWithRope", {"Room11_Fishing"}},
      {"Room11ShipSide.anchor.used.hammer", {"Room11_WedgeAndChains"}},
      // Left to the common bank, or to silence.
      {"SceneStack.push.Room11Main", {}},
      {"Room11PuzzleBox.lock3_l4.show", {}},
      {"Combination.next", {}},
      {"Room11CargoPuzzle.swap1x2.used.emptyHanded", {}},
      {"Room11CargoPuzzle.marker.show", {}},
      {"Room11Anchor.moss.used.emptyHanded", {}},
      {"Room11Crane.crateBox.used.hammer", {}},
      {"Room11Crates.sea.used.rope", {}},
      {"Room11ShipSide.anchor.used.emptyHanded", {}},
      {"Room11Crane.ruby.hide", {}},
      {"Inventory.add.key", {}},
      {"room.exit.roomFinished", {}},
  };
  levels::expectBank<SoundsRoom11>(recordings, 21, answers);
}

}  // namespace
