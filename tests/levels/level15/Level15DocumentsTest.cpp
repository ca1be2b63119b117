// The documents of level 15 as the level script relies on them: every object in creation order
// (group members right after their group) with its start visibility, whether it takes taps, its
// answer flag, hit area, opacity, blend mode and pivot; the builder calls per document; the
// pictures each object asks its package for (the throne dials share one set, the tree's settings
// share some gems, the open cabinet is the mirror's background); the collections in order; the
// places the level relies on (the board's cover over every piece, the door's two states on one
// rectangle, the written sheet where the blank one lay); and the level's sound bank.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom15.h"
#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/export/objects/InteractiveSprite.h"
#include "quillfen/util/packageFormats/IPackage.h"

#include "Room15Checkers.h"
#include "Room15Desk.h"
#include "Room15Door.h"
#include "Room15Items.h"
#include "Room15Throne.h"
#include "Room15Tree.h"

namespace {

using levels::objectsOf;

using levels::ExpectedDocument;
using levels::Row;

// Turns a loop index into the numeric end of an object name, so that "lock" + str(4) gives lock4.
std::string str(int k) { return std::to_string(k); }

// Gives the seventeen rows of Room15Checkers: the background, six pairs of piece and highlight,
// and four more. A row's place in the vector is part of what is expected, so moving a push_back
// changes the creation order the test demands.
std::vector<Row> checkersRows() {
  // Fields left out of a row keep the defaults of Row, so a row states only what differs. The
  // fields that are named must follow the order in which Row declares them, or the initializer
  // does not compile.
  std::vector<Row> rows = {{.name = "background"}};
  // Counts down because the pieces are created from order6 to order1, each followed at once by its
  // own highlight. The collections run the other way, which a later test checks separately.
  for (int k = 6; k >= 1; --k) {
    rows.push_back({.name = "order" + str(k), .taps = true, .hasArea = true});
    rows.push_back({.name = "orderHighlight" + str(k), .shown = false});
  }
  rows.push_back({.name = "piecePlaced", .shown = false});
  rows.push_back({.name = "missingPiece", .taps = true, .hasArea = true});
  rows.push_back({.name = "checkersOpen", .shown = false});
  rows.push_back({.name = "sapphire", .shown = false, .taps = true, .hasArea = true});
  return rows;
}

// Gives the 47 rows of Room15Throne: three single objects, then four dials of eleven rows each,
// made of the group, its bounds quad and nine pictures.
std::vector<Row> throneRows() {
  std::vector<Row> rows = {{.name = "background"},
                           {.name = "topaz", .shown = false, .taps = true, .hasArea = true},
                           {.name = "compartmentClosed"}};
  // Maps a dial to the number of its answer picture, so lock1 to lock4 read 4, 9, 5, 1. The lookup
  // below uses at(), which throws for a dial without an entry instead of quietly yielding 0.
  const std::map<int, int> answer = {{1, 4}, {2, 9}, {3, 5}, {4, 1}};
  for (int n : {4, 3, 2, 1}) {
    const std::string g = "lock" + str(n);
    rows.push_back({.name = g, .taps = true});
    rows.push_back({.name = g + "_bounds", .taps = true});
    // Two separate conditions mark a dial's pictures: the first one is shown at the start, and the
    // one named in the map carries the answer flag. For lock1 that is _s1 shown and _s4 flagged;
    // for lock4 both fall on _s1, so that dial starts on its answer.
    for (int k = 9; k >= 1; --k)
      rows.push_back({.name = g + "_s" + str(k), .shown = k == 1, .correct = k == answer.at(n)});
  }
  return rows;
}

// Gives the 27 rows of Room15Tree: three single objects, then four settings of six rows each, made
// of the group, its bounds quad and four gems.
std::vector<Row> treeRows() {
  std::vector<Row> rows = {{.name = "background"},
                           {.name = "treeSolved", .shown = false},
                           {.name = "finalKey", .shown = false, .taps = true, .hasArea = true}};
  const std::map<int, int> answer = {{1, 3}, {2, 2}, {3, 4}, {4, 1}};
  for (int n : {4, 3, 2, 1}) {
    const std::string g = "gems" + str(n);
    rows.push_back({.name = g, .taps = true});
    // Unlike the bounds of a throne dial, this quad is expected to take no taps; here only the
    // group does.
    rows.push_back({.name = g + "_bounds"});
    // No gem is visible at the start, so a setting begins empty, whereas a dial begins with a
    // picture. The flag follows the map: in gems3 it lies on gem4, in gems4 on gem1.
    for (int j = 4; j >= 1; --j) rows.push_back({.name = g + "_gem" + str(j), .shown = false, .correct = j == answer.at(n)});
  }
  return rows;
}

// Puts together the table for the nine documents. The pivots are not filled in here; withoutPivots
// adds them afterwards.
std::vector<ExpectedDocument> expectedDocuments() {
  std::vector<Row> items;
  for (const char* n : {"tweezers", "mirrorKey", "finalKey", "checker", "unsharpenedPencil", "pencil",
                        "pencilSharpener", "paperScribbled", "gem4", "gem3", "gem2", "gem1"})
    items.push_back({.name = n, .taps = true});
  // The numbers in braces have to change together with the rows. The first equals the rows that
  // have a picture, the third the hit areas with the bounds quads counted in, the fourth the
  // groups. For Room15Throne that is 3 + 4 * 9 = 39 pictures, topaz and four bounds making 5, and
  // 4 groups.
  return {
      {"Room15Items", {12, 0, 0, 0, 0}, items},
      {"Room15Main",
       {13, 0, 6, 6, 0},
       {{.name = "background"},
        {.name = "doorOpen", .shown = false},
        {.name = "treeSolved", .shown = false, .alpha = 232.0 / 255},
        {.name = "finalKey", .shown = false},
        {.name = "pencilSharpener"},
        {.name = "carpetMoved", .shown = false},
        {.name = "amethyst", .shown = false},
        {.name = "topaz", .shown = false, .alpha = 77.0 / 255},
        {.name = "compartmentClosed"},
        {.name = "emerald"},
        {.name = "mirrorOpen", .shown = false},
        {.name = "paperPlaced", .shown = false},
        {.name = "mirror", .taps = true, .hasArea = true},
        {.name = "tree", .taps = true, .hasArea = true},
        {.name = "door", .taps = true, .hasArea = true},
        {.name = "throne", .taps = true, .hasArea = true},
        {.name = "carpetZoom", .taps = true, .hasArea = true},
        {.name = "desk", .taps = true, .hasArea = true},
        {.name = "light"}}},
      {"Room15Carpet",
       {4, 0, 3, 1, 0},
       {{.name = "background"},
        {.name = "carpet", .taps = true, .hasArea = true},
        {.name = "carpetMoved", .shown = false},
        {.name = "amethyst", .shown = false, .taps = true, .hasArea = true},
        {.name = "pencilSharpener", .taps = true, .hasArea = true}}},
      {"Room15Checkers", {16, 0, 8, 1, 0}, checkersRows()},
      {"Room15Desk",
       {7, 0, 3, 1, 0},
       {{.name = "background"},
        {.name = "checkers", .taps = true, .hasArea = true},
        {.name = "checkersOpen", .shown = false},
        {.name = "sapphire", .shown = false},
        {.name = "mirrorKey", .shown = false, .taps = true, .hasArea = true},
        {.name = "paperEmpty", .taps = true},
        {.name = "paperScribbled", .shown = false, .taps = true},
        {.name = "unsharpenedPencil", .taps = true, .hasArea = true}}},
      {"Room15Door",
       {4, 0, 3, 0, 0},
       {{.name = "background"},
        {.name = "doorClosed", .taps = true, .hasArea = true},
        {.name = "doorOpen", .shown = false, .taps = true, .hasArea = true},
        {.name = "emerald", .taps = true, .hasArea = true}}},
      {"Room15Mirror",
       {6, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "mirrorClosed", .taps = true},
        {.name = "mirrorOpen", .shown = false},
        {.name = "tweezers", .shown = false, .taps = true},
        {.name = "checker", .shown = false, .taps = true, .hasArea = true},
        {.name = "mirror", .shown = false, .taps = true, .hasArea = true},
        {.name = "paperPlaced", .shown = false}}},
      {"Room15Throne", {39, 0, 5, 4, 0}, throneRows()},
      {"Room15Tree", {19, 0, 5, 4, 0}, treeRows()},
  };
}

// Every picture lies with its top-left corner at its object's origin: nothing of the level turns.
std::vector<ExpectedDocument> withoutPivots(std::vector<ExpectedDocument> documents) {
  // Groups whose names follow no pattern. The set is applied to all documents alike, so a name
  // listed here must not belong to a picture in another one; mirror occurs in two documents and is
  // a group in both.
  static const std::set<std::string> groups = {"mirror", "tree",   "door",  "throne", "carpetZoom", "desk",
                                               "carpet", "missingPiece", "checkers"};
  for (auto& d : documents)
    for (Row& row : d.rows) {
      // The length test separates a numbered group from its members: lock4 has five characters and
      // is a group, lock4_s9 has eight and is a picture. The items gem1 to gem4 do not begin with
      // gems, so they count as pictures too.
      const bool group = groups.count(row.name) || (row.name.starts_with("lock") && row.name.size() == 5) ||
                         (row.name.starts_with("gems") && row.name.size() == 5) || row.name.ends_with("_bounds");
      // Only pictures are given the origin as pivot. Groups and bounds quads keep whatever Row has
      // by default.
      if (!group) row.pivot = levels::Pivot{0, 0};
    }
  return documents;
}

TEST(Level15Documents, ObjectsInOrderWithTheirStartStateTapsAnswersHitAreasAndLook) {
  levels::expectDocuments("Rooms/Room15", withoutPivots(expectedDocuments()));
}

// Looks at direct children only. A group holds its pictures inside its member objects, not
// directly, so it yields false although pictures appear within it.
bool hasPicture(const platform::Container& object) {
  for (const auto& child : object.children())
    if (dynamic_cast<const platform::Bitmap*>(child.get())) return true;
  return false;
}

// Compares the pictures requested with those worked out from the object names. An object normally
// asks for its document's name, an underscore and its own name; the map lists the exceptions.
TEST(Level15Documents, EveryPictureIsItsOwnAssetButTheSharedDialsGemsAndCabinet) {
  // Objects that show another object's picture, by document.
  std::map<std::string, std::string> shared = {
      {"Room15Mirror.mirrorOpen", "Room15Mirror_background"},
      {"Room15Tree.gems2_gem3", "Room15Tree_gems3_gem3"},
      {"Room15Tree.gems2_gem2", "Room15Tree_gems3_gem2"},
      {"Room15Tree.gems1_gem4", "Room15Tree_gems2_gem4"},
      {"Room15Tree.gems1_gem3", "Room15Tree_gems3_gem3"},
      {"Room15Tree.gems1_gem2", "Room15Tree_gems3_gem2"},
      {"Room15Tree.gems1_gem1", "Room15Tree_gems2_gem1"},
  };
  // The dials are created from lock4 down, and the other three show the pictures of lock4. That
  // adds 27 exceptions, for instance lock2_s7 asking for Room15Throne_lock4_s7.
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 9; ++k)
      shared["Room15Throne.lock" + str(n) + "_s" + str(k)] = "Room15Throne_lock4_s" + str(k);

  std::set<std::string> distinct;
  for (const char* name : {"Room15Items", "Room15Main", "Room15Carpet", "Room15Checkers", "Room15Desk", "Room15Door",
                           "Room15Mirror", "Room15Throne", "Room15Tree"}) {
    SCOPED_TRACE(name);
    // A new package for each document keeps the list of requests to that document alone, which the
    // comparison below depends on.
    auto package = std::make_shared<levels::RecordingPackage>();
    auto document = documents::find(name)->create(package);
    std::vector<quillfen::exports::InteractiveSprite*> objects;
    // Collects plain pointers into the document, so the document has to stay alive until the loop
    // over them is done.
    objectsOf(*document, objects);
    std::vector<std::string> expected;
    for (const auto* o : objects) {
      if (!hasPicture(*o)) continue;  // a group or a bounds quad
      const auto it = shared.find(std::string(name) + "." + o->name());
      expected.push_back(it != shared.end() ? it->second : std::string(name) + "_" + o->name());
    }
    // Order and repeats both count: a shared picture is expected once for each object that shows
    // it, so the four dials together ask for the same nine pictures four times.
    EXPECT_EQ(package->asked, expected);
    // The set drops the repeats across the whole level. Of the 120 requests, 27 repeat a dial
    // picture, 6 a gem and 1 the mirror's background, which leaves 86.
    distinct.insert(package->asked.begin(), package->asked.end());
  }
  // 120 pictures asked for, 86 distinct.
  EXPECT_EQ(distinct.size(), 86u);
}

// Collections are indexed by number, so entry 0 must be the object numbered 1 even though the
// builder creates the highest number first. Whole lists are compared, so a gap, a duplicate or a
// stray member fails as well.
TEST(Level15Documents, CollectionsInAscendingOrderWhateverTheBuildOrder) {
  auto names = [](const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>& list) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o->name());
    return out;
  };
  auto numbered = [](const std::string& stem, int n) {
    std::vector<std::string> out;
    for (int k = 1; k <= n; ++k) out.push_back(stem + str(k));
    return out;
  };
  Room15Checkers checkers;
  EXPECT_EQ(names(checkers.orderCollection), numbered("order", 6));
  EXPECT_EQ(names(checkers.orderHighlightCollection), numbered("orderHighlight", 6));
  Room15Throne throne;
  // The expected list holds the four groups alone; the bounds quads share the lock stem but must
  // not appear in it.
  EXPECT_EQ(names(throne.lockCollection), numbered("lock", 4));
  EXPECT_EQ(names(throne.lock1_sCollection), numbered("lock1_s", 9));
  EXPECT_EQ(names(throne.lock4_sCollection), numbered("lock4_s", 9));
  Room15Tree tree;
  EXPECT_EQ(names(tree.gemsCollection), numbered("gems", 4));
  EXPECT_EQ(names(tree.gems1_gemCollection), numbered("gems1_gem", 4));
  EXPECT_EQ(names(tree.gems3_gemCollection), numbered("gems3_gem", 4));
  Room15Items items;
  EXPECT_EQ(names(items.gemCollection), numbered("gem", 4));
}

// The places the level's logic leans on.
TEST(Level15Documents, TheBoardCoverTheDoorRectangleTheSheetAndTheDialsFromLeftToRight) {
  Room15Checkers checkers;
  // Both the cover and the pieces are measured in the coordinates of the document, so their
  // rectangles can be compared whatever parents they have.
  const platform::Rect cover = checkers.missingPiece->hitArea()->getBounds(&checkers);
  for (const auto& piece : checkers.orderCollection) {
    const platform::Rect r = piece->hitArea()->getBounds(&checkers);
    // Edges may coincide. With a cover from 100 to 150, a piece from 120 to 150 still passes,
    // while one reaching 151 fails.
    EXPECT_TRUE(r.x >= cover.x && r.y >= cover.y && r.x + r.width <= cover.x + cover.width &&
                r.y + r.height <= cover.y + cover.height)
        << piece->name();
  }
  Room15Door door;
  const platform::Rect closed = door.doorClosed->hitArea()->getBounds(&door);
  const platform::Rect open = door.doorOpen->hitArea()->getBounds(&door);
  // The comparison is exact, with no tolerance: both states must be given the very same numbers.
  EXPECT_EQ(closed.x, open.x);
  EXPECT_EQ(closed.y, open.y);
  EXPECT_EQ(closed.width, open.width);
  EXPECT_EQ(closed.height, open.height);
  Room15Desk desk;
  // Only the position is compared, so the two sheets may differ in size.
  EXPECT_EQ(desk.paperEmpty->x(), desk.paperScribbled->x());
  EXPECT_EQ(desk.paperEmpty->y(), desk.paperScribbled->y());
  // The code in the mirror reads left to right over lock1 to lock4.
  Room15Throne throne;
  // Starts at 1 because each dial is compared with the one before it. Strictly growing neighbours
  // put the whole row in order, and two dials at the same x would fail.
  for (std::size_t k = 1; k < throne.lockCollection.size(); ++k)
    EXPECT_GT(throne.lockCollection[k]->x(), throne.lockCollection[k - 1]->x()) << k;
}

TEST(Level15Documents, TheSoundBankRegistersItsRecordingsAndAnswersBeforeTheCommonBank) {
  const std::vector<std::string> recordings = {
      "Common_SecretCaseOpen", "Room15_ChessOpen",         "Room15_PenWriting",        "Common_Click",
      "Common_IndoorSoftWalk", "Common_Paper",             "Common_WoodenChestOpen",   "Room15_DiamondPut",
      "Common_WoodenDoorOpen", "Common_CabinetUnlockOpen", "Common_CarpetRemove",      "Room15_PawnPut",
      "Room15_PawnSelect",     "Common_DoorLocked"};
  EXPECT_EQ(SoundsRoom15::kPatternCount, 14u);

  // Pairs an event with the recordings the bank must answer. The item used can decide: finalKey on
  // the closed door gives the opening sound, while mirrorKey or an empty hand gives the locked
  // one. An empty list means that this bank gives no answer. Some sounds hang on a follow-up event
  // instead of the tap: using gem2 on a setting yields nothing here, but a gem leaving the
  // inventory does, and a dial clicks through Combination.next.
  const std::vector<levels::Answer> answers = {
      {"Room15Throne.compartmentClosed.hide", {"Common_SecretCaseOpen"}},
      {"Room15Checkers.sapphire.show", {"Room15_ChessOpen"}},
      {"Room15Desk.paperEmpty.used.pencil", {"Room15_PenWriting"}},
      {"Combination.next", {"Common_Click"}},
      {"SceneStack.push.Room15Tree", {"Common_IndoorSoftWalk"}},
      {"SceneStack.pop.Room15Checkers", {"Common_IndoorSoftWalk"}},
      {"Room15Mirror.mirror.used.paperScribbled", {"Common_Paper"}},
      {"Room15Tree.treeSolved.show", {"Common_WoodenChestOpen"}},
      {"Inventory.remove.gem3", {"Room15_DiamondPut"}},
      {"Room15Door.doorClosed.used.finalKey", {"Common_WoodenDoorOpen"}},
      {"Room15Mirror.mirrorClosed.used.mirrorKey", {"Common_CabinetUnlockOpen"}},
      {"Room15Carpet.carpet.used.emptyHanded", {"Common_CarpetRemove"}},
      {"Room15Carpet.carpet.used.tweezers", {"Common_CarpetRemove"}},
      {"Room15Checkers.missingPiece.used.checker", {"Room15_PawnPut"}},
      {"Room15Checkers.order4.used.emptyHanded", {"Room15_PawnSelect"}},
      {"Room15Checkers.order1.used.gem2", {"Room15_PawnSelect"}},
      {"Room15Door.doorClosed.used.emptyHanded", {"Common_DoorLocked"}},
      {"Room15Door.doorClosed.used.mirrorKey", {"Common_DoorLocked"}},
      // Left to the common bank, or to silence.
      {"Room15Checkers.missingPiece.used.emptyHanded", {}},
      {"Room15Mirror.mirrorClosed.used.emptyHanded", {}},
      {"Room15Mirror.mirror.used.emptyHanded", {}},
      {"Room15Desk.paperEmpty.used.unsharpenedPencil", {}},
      {"Room15Door.emerald.used.emptyHanded", {}},
      {"Room15Door.emerald.used.tweezers", {}},
      {"Room15Tree.gems2.used.gem2", {}},
      {"Room15Checkers.sapphire.hide", {}},
      {"Room15Throne.lock2.used.emptyHanded", {}},
      {"Inventory.remove.pencil", {}},
      {"Inventory.add.gem1", {}},
      {"Inventory.select.gem1", {}},
      {"room.exit.roomFinished", {}},
  };
  levels::expectBank<SoundsRoom15>(recordings, 14, answers);
}

}  // namespace
