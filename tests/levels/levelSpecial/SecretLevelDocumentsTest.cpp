// The documents of the secret level as the level script relies on them: every object in creation
// order (group members right after their group) with its start visibility, whether it takes taps,
// its answer flag, hit area, opacity and pivot; the builder calls per document; the pictures shared
// by the states of the magic square and the sliders; the magic square's cells; the sliders'
// directions; and the level's sound bank with its order of patterns ahead of the common bank.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DocumentRows.h"
#include "RoomSpecial1CaveMagicSquare.h"
#include "RoomSpecial1ClearingTerminal.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoomSpecial.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::ExpectedDocument;
using levels::Row;

std::string str(int k) { return std::to_string(k); }

// Builds the 69 rows of the magic square's document in creation order: the background, then for
// each lock from 6 down to 1 the group, its "_bounds" and nine digits, 11 rows in all, then the
// two hidden objects. The order is part of the expectation, so the loops count down just as the
// document creates its objects.
std::vector<Row> magicSquareRows() {
  std::vector<Row> rows = {{.name = "background"}};
  // Lock number to its right digit. In the cells tested further down, the locks read 1 8 on the
  // top row, 7 3 in the middle and 9 4 at the bottom. With 6, 5 and 2 in the three cells that have
  // no lock, every row, column and diagonal adds up to 15.
  const std::map<int, int> answer = {{1, 1}, {2, 8}, {3, 7}, {4, 3}, {5, 9}, {6, 4}};
  for (int n = 6; n >= 1; --n) {
    const std::string g = "lock" + str(n);
    rows.push_back({.name = g, .taps = true});
    rows.push_back({.name = g + "_bounds", .taps = true});
    // Each lock starts on digit 1, whatever its answer. For lock1 the answer is 1 too, so its
    // "_s1" row is both shown and correct; for lock2 "_s1" is shown while "_s8" carries the answer
    // flag.
    for (int k = 9; k >= 1; --k) rows.push_back({.name = g + "_s" + str(k), .shown = k == 1, .correct = k == answer.at(n)});
  }
  rows.push_back({.name = "puzzleSolved", .shown = false});
  rows.push_back({.name = "doorKey", .shown = false, .taps = true, .hasArea = true});
  return rows;
}

// Gives 40 rows: five objects behind the pins, eight pin groups of four rows each, and three
// objects created after them. The pins, the dirt and the frame must stay last, because rows are
// listed in creation order.
std::vector<Row> clearingDoorRows() {
  std::vector<Row> rows = {{.name = "background"},
                           {.name = "openDoor", .shown = false, .taps = true, .hasArea = true},
                           {.name = "closedDoor"},
                           {.name = "placeValve", .shown = false, .taps = true, .hasArea = true},
                           {.name = "puzzleBackground"}};
  // Index 0 is a filler so that answer[n] belongs to pin n. Pins 1 and 8 have colour 1 as their
  // answer and so start right; the other six need colour 2 or 3.
  const int answer[] = {0, 1, 3, 2, 3, 2, 3, 2, 1};
  for (int n = 8; n >= 1; --n) {
    const std::string g = "pin" + str(n);
    rows.push_back({.name = g, .taps = true, .hasArea = true});
    for (int k = 3; k >= 1; --k) rows.push_back({.name = g + "_color" + str(k), .shown = k == 1, .correct = k == answer[n]});
  }
  rows.push_back({.name = "pins"});
  rows.push_back({.name = "dirt", .taps = true});
  rows.push_back({.name = "frame"});
  return rows;
}

// Gives 26 rows: the background, the place for the device, and four sliders of one group and five
// states each. Unlike the other puzzles here, the sliders don't all start on state 1, so a start
// table stands beside the answer table.
std::vector<Row> terminalRows() {
  std::vector<Row> rows = {{.name = "background"}, {.name = "placeDevice", .taps = true, .hasArea = true}};
  // Both tables are indexed by slider number, with a filler at 0. Slider 1 goes from state 2 to 5,
  // slider 2 from 1 to 3, slider 3 starts on its answer, and slider 4 goes from 2 to 1. Slider 4's
  // group starts hidden, yet its state 2 is still marked as shown, since a member's own visibility
  // is recorded apart from its group's.
  const int start[] = {0, 2, 1, 1, 2}, answer[] = {0, 5, 3, 1, 1};
  for (int n = 4; n >= 1; --n) {
    const std::string g = "device" + str(n);
    rows.push_back({.name = g, .shown = n != 4, .taps = true, .hasArea = true});
    for (int k = 5; k >= 1; --k)
      rows.push_back({.name = g + "_state" + str(k), .shown = k == start[n], .correct = k == answer[n]});
  }
  return rows;
}

std::vector<Row> chestRows() {
  std::vector<Row> rows = {{.name = "background"}, {.name = "buttonInChest", .shown = false, .taps = true, .hasArea = true},
                           {.name = "chestClosed"}};
  // Right position of locks 1 to 3, after a filler at index 0. None of them is 1, the position
  // shown at the start, so no lock of the chest begins solved.
  const int answer[] = {0, 4, 6, 3};
  for (int n = 3; n >= 1; --n) {
    const std::string g = "lock" + str(n);
    rows.push_back({.name = g, .taps = true});
    // Here the "_bounds" row leaves taps at its default, while the magic square sets it to true
    // for its own bounds. The two puzzles differ in this, so the rows can't be built by one shared
    // loop without a switch for it.
    rows.push_back({.name = g + "_bounds"});
    for (int k = 8; k >= 1; --k) rows.push_back({.name = g + "_h" + str(k), .shown = k == 1, .correct = k == answer[n]});
  }
  return rows;
}

// Pairs each of the sixteen documents with its call counts and its rows. Small documents are
// written out in place; the four with repeated groups come from the functions above.
std::vector<ExpectedDocument> expectedDocuments() {
  // The inventory pictures, all visible and tappable with no hit area, so 19 names match the 19 in
  // that document's counts. The names are compared as spelled: "magent" here and "magnet" in the
  // clearing's corner are two different strings, and changing one in this table alone breaks the
  // match.
  std::vector<Row> items;
  for (const char* n : {"doorKey", "lockedBox", "rope", "stone", "ropeStone", "torch", "handle", "pickAxeTop", "pickaxe",
                        "puzzlePiece", "excalibur", "stick", "magent", "magnetOnAStick", "bucket", "bucketWithWater",
                        "valve", "button", "finalKey"})
    items.push_back({.name = n, .taps = true});
  // The counts can be checked against the rows. The first and fourth numbers add up to the number
  // of rows, leaving out "_bounds" rows: 12 + 4 = 16 for the cave, and 57 + 6 = 63 of the magic
  // square's 69. The third is the number of rows with hasArea plus the "_bounds" rows: 6 + 1 = 7
  // for the magic square. An alpha is written as 242.0 / 255 because the integer division 242 /
  // 255 would give 0.
  return {
      {"RoomSpecial1Cave",
       {12, 0, 5, 4, 0},
       {{.name = "background"}, {.name = "rockPart"}, {.name = "lockedBox", .shown = false}, {.name = "doorClosed"},
        {.name = "excalibur", .shown = false}, {.name = "ropePlaced", .shown = false, .taps = true, .hasArea = true},
        {.name = "rocks3", .shown = false}, {.name = "rocks2", .shown = false}, {.name = "rocks1"},
        {.name = "pickAxeTop"}, {.name = "rope"}, {.name = "torch"}, {.name = "holes", .taps = true, .hasArea = true},
        {.name = "rock", .taps = true, .hasArea = true}, {.name = "bridge", .taps = true, .hasArea = true},
        {.name = "magicSquare", .taps = true, .hasArea = true}}},
      {"RoomSpecial1CaveLadders",
       {3, 0, 2, 0, 0},
       {{.name = "background"}, {.name = "pickAxeTop", .taps = true, .hasArea = true}, {.name = "rope", .taps = true, .hasArea = true}}},
      {"RoomSpecial1CaveMagicSquare", {57, 0, 7, 6, 0}, magicSquareRows()},
      {"RoomSpecial1CaveOtherSide",
       {7, 0, 4, 2, 0},
       {{.name = "background"}, {.name = "doorClosed"}, {.name = "doorOpen", .shown = false, .taps = true, .hasArea = true},
        {.name = "handle", .taps = true, .hasArea = true}, {.name = "placeKey", .taps = true, .hasArea = true},
        {.name = "puzzlePiece", .taps = true, .hasArea = true}, {.name = "rocks3", .shown = false, .taps = true},
        {.name = "rocks2", .shown = false, .taps = true}, {.name = "rocks1", .taps = true}}},
      {"RoomSpecial1CaveRock",
       {6, 0, 4, 1, 0},
       {{.name = "background"}, {.name = "rockPart"}, {.name = "stone", .taps = true, .hasArea = true},
        {.name = "hole", .taps = true, .hasArea = true}, {.name = "excalibur", .shown = false},
        {.name = "lockedBox", .shown = false, .taps = true, .hasArea = true}, {.name = "torch", .taps = true, .hasArea = true}}},
      {"RoomSpecial1Clearing",
       {9, 0, 6, 4, 0},
       {{.name = "background"}, {.name = "closedDoor"}, {.name = "puzzle"}, {.name = "dirt", .alpha = 242.0 / 255},
        {.name = "submarine", .shown = false, .taps = true, .hasArea = true}, {.name = "bucket"}, {.name = "rocksInside"},
        {.name = "magent"}, {.name = "stick", .taps = true, .hasArea = true}, {.name = "terminal", .taps = true, .hasArea = true},
        {.name = "door", .taps = true, .hasArea = true}, {.name = "corner", .taps = true, .hasArea = true},
        {.name = "water", .taps = true, .hasArea = true}}},
      {"RoomSpecial1ClearingCorner",
       {5, 0, 1, 0, 0},
       {{.name = "background"}, {.name = "bucket", .taps = true}, {.name = "rocksInside", .taps = true, .hasArea = true},
        {.name = "magnet", .taps = true}, {.name = "rocksOutside", .shown = false}}},
      {"RoomSpecial1ClearingDoor", {30, 0, 10, 10, 0}, clearingDoorRows()},
      {"RoomSpecial1ClearingSubmarine",
       {3, 0, 3, 1, 0},
       {{.name = "background"}, {.name = "lock", .taps = true, .hasArea = true},
        {.name = "submarineOpen", .shown = false, .taps = true, .hasArea = true}, {.name = "valve", .taps = true, .hasArea = true}}},
      {"RoomSpecial1ClearingTerminal", {21, 0, 5, 5, 0}, terminalRows()},
      {"RoomSpecial1ClearingWater", {1, 0, 1, 1, 0}, {{.name = "background"}, {.name = "water", .taps = true, .hasArea = true}}},
      {"RoomSpecial1Items", {19, 0, 0, 0, 0}, items},
      {"RoomSpecial1Vault",
       {12, 0, 8, 5, 0},
       {{.name = "background"}, {.name = "leftSolved", .shown = false}, {.name = "rightSolved", .shown = false},
        {.name = "openGate", .shown = false}, {.name = "excalibur", .shown = false, .taps = true, .hasArea = true},
        {.name = "brokenGate", .shown = false}, {.name = "finalKey", .shown = false, .taps = true, .hasArea = true},
        {.name = "placeBox", .shown = false, .taps = true, .hasArea = true}, {.name = "boxPlaced", .shown = false},
        {.name = "placeButton", .taps = true, .hasArea = true}, {.name = "leftLamp", .shown = false},
        {.name = "rightLamp", .shown = false}, {.name = "button", .shown = false, .taps = true, .hasArea = true},
        {.name = "chestClosed"}, {.name = "leftPuzzle", .taps = true, .hasArea = true},
        {.name = "rightPuzzle", .taps = true, .hasArea = true}, {.name = "chest", .taps = true, .hasArea = true}}},
      {"RoomSpecial1VaultChest", {27, 0, 4, 3, 0}, chestRows()},
      {"RoomSpecial1VaultLeftGate",
       {3, 0, 0, 0, 0},
       {{.name = "background"}, {.name = "rotationPuzzle", .taps = true}, {.name = "frame"}}},
      {"RoomSpecial1VaultRightGate",
       {4, 0, 0, 0, 0},
       {{.name = "background"}, {.name = "replacementPuzzle"}, {.name = "marker", .shown = false, .pivot = levels::Pivot{53, 55}}, {.name = "frame"}}},
  };
}

// An object added to a document needs its row at the place where it is created and, as a rule, a
// higher count in the same entry; changing only one of the two leaves the entry at odds with
// itself.
TEST(SecretLevelDocuments, ObjectsInOrderWithTheirStartStateTapsAnswersHitAreasAndLook) {
  levels::expectDocuments("Rooms/RoomSpecial1", expectedDocuments());
}

// The nine digits are one set of pictures for every stone of the magic square, the five stops of
// each upright slider one knob picture, and the right gate's frame is the left gate's.
TEST(SecretLevelDocuments, SharedPictures) {
  std::vector<std::string> square = {"RoomSpecial1CaveMagicSquare_background"};
  // The outer loop only repeats: n is not in the name, since all six locks ask for the pictures
  // named after lock6, the first one created. Requests are listed once per object, repeats
  // included, which makes 54 digits and 57 entries in all, the same 57 as in the document's
  // counts.
  for (int n = 6; n >= 1; --n)
    for (int k = 9; k >= 1; --k) square.push_back("RoomSpecial1CaveMagicSquare_lock6_s" + str(k));
  square.push_back("RoomSpecial1CaveMagicSquare_puzzleSolved");
  square.push_back("RoomSpecial1CaveMagicSquare_doorKey");
  EXPECT_EQ(levels::picturesAskedBy("RoomSpecial1CaveMagicSquare"), square);

  std::vector<std::string> terminal = {"RoomSpecial1ClearingTerminal_background"};
  // For sliders 4 and 3 the name is fixed at state 5, the first state created, so each asks five
  // times for one picture. Sliders 2 and 1 ask for a picture of their own for each state. With the
  // background that is 21 requests.
  for (int n = 4; n >= 1; --n)
    for (int k = 5; k >= 1; --k)
      terminal.push_back("RoomSpecial1ClearingTerminal_device" + str(n) + "_state" + str(n >= 3 ? 5 : k));
  EXPECT_EQ(levels::picturesAskedBy("RoomSpecial1ClearingTerminal"), terminal);

  // Only the frame carries another document's prefix, so renaming the left gate's frame picture
  // affects this document as well.
  EXPECT_EQ(levels::picturesAskedBy("RoomSpecial1VaultRightGate"),
            (std::vector<std::string>{"RoomSpecial1VaultRightGate_background", "RoomSpecial1VaultRightGate_replacementPuzzle",
                                      "RoomSpecial1VaultRightGate_marker", "RoomSpecial1VaultLeftGate_frame"}));
}

// The locks of the magic square stand in the cells the answer reads in: lock1 top middle, lock2
// top right, lock3 middle left, lock4 middle right, lock5 bottom middle, lock6 bottom right. The
// sliders run as their clue shows: 1 and 2 left to right, 3 upwards, 4 downwards.
TEST(SecretLevelDocuments, TheMagicSquareCellsAndTheSliderDirections) {
  RoomSpecial1CaveMagicSquare square;
  // Fatal on a mismatch, because the loop below indexes six entries without a further check.
  ASSERT_EQ(square.lockCollection.size(), 6u);
  // The grid is measured from the locks themselves: lock3 is in the left column and lock1 in the
  // top row, since no lock stands in the top left corner. The step from lock1 to lock2 serves for
  // both axes, so the cells must be square. It must be above zero, or six locks piled on one point
  // would pass.
  const double left = square.lock3->x(), top = square.lock1->y();
  const double cell = square.lock2->x() - square.lock1->x();
  EXPECT_GT(cell, 0);
  // Column and row, counted from 0, of lock n + 1. Lock5 is {1, 2}, so it is expected at left +
  // cell and top + 2 * cell.
  const std::pair<int, int> cells[] = {{1, 0}, {2, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}};
  for (int n = 0; n < 6; ++n) {
    EXPECT_DOUBLE_EQ(square.lockCollection[std::size_t(n)]->x(), left + cells[n].first * cell) << n + 1;
    EXPECT_DOUBLE_EQ(square.lockCollection[std::size_t(n)]->y(), top + cells[n].second * cell) << n + 1;
  }

  RoomSpecial1ClearingTerminal terminal;
  // Collects one coordinate of every state in collection order, so that a slider's direction
  // becomes a rising or falling row of numbers. Hidden states count too, as only their position is
  // read.
  const auto along = [](const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>& states, bool across) {
    std::vector<double> v;
    for (const auto& s : states) v.push_back(across ? s->x() : s->y());
    return v;
  };
  // Strictly rising x means each stop lies to the right of the one before, and no two stops share
  // a place.
  for (const auto* states : {&terminal.device1_stateCollection, &terminal.device2_stateCollection}) {
    const auto xs = along(*states, true);
    for (std::size_t k = 1; k < xs.size(); ++k) EXPECT_GT(xs[k], xs[k - 1]);
  }
  const auto up = along(terminal.device3_stateCollection, false), down = along(terminal.device4_stateCollection, false);
  // The y axis points down, so slider 3, which runs upwards, must have falling values and slider 4
  // rising ones. The fixed bound relies on five states in both collections.
  for (std::size_t k = 1; k < 5; ++k) {
    EXPECT_LT(up[k], up[k - 1]);
    EXPECT_GT(down[k], down[k - 1]);
  }
}

TEST(SecretLevelDocuments, TheSoundBankRegistersItsRecordingsAndAnswersBeforeTheCommonBank) {
  // Eight of these 25 recordings have the Common_ prefix: the level's bank registers them itself
  // as well as its own seventeen.
  const std::vector<std::string> recordings = {
      "RoomSpecial_PickaxeStone", "RoomSpecial_StoneDoorOpen",   "Common_Click",
      "Common_MetalWalk",         "Common_Rotate",               "RoomSpecial_ChestDrop",
      "RoomSpecial_ChestDoorSquash", "RoomSpecial_OldChestOpen", "RoomSpecial_SlideDoorOpen",
      "RoomSpecial_TerminalReady", "Common_MetalCoverMove",      "RoomSpecial_WaterSplash",
      "RoomSpecial_StoneTriangle", "Common_StoneWalk",           "RoomSpecial_Beep",
      "RoomSpecial_BucketStonesRemove", "RoomSpecial_PaintingRemove", "Common_WaterGrab",
      "RoomSpecial_SubmarineArrival", "RoomSpecial_SlideDoorClose", "RoomSpecial_SwordInsert",
      "RoomSpecial_LassoRock",    "Common_StoneClick",           "RoomSpecial_StoneDrawerOpen",
      "Common_Fire"};
  // Each event name is paired with the recordings the bank must answer with, and an empty list
  // means that it gives no answer. Several pairs pin the order and reach of the patterns: entering
  // the submarine gives the metal steps while leaving it, or entering the chest, gives the stone
  // steps; "ChestCombination.next" clicks but plain "Combination.next" stays unanswered; and
  // "ropeStone" used on the holes has a sound while "rope" has none.
  const std::vector<levels::Answer> answers = {
      {"RoomSpecial1CaveOtherSide.rocks2.used.pickaxe", {"RoomSpecial_PickaxeStone"}},
      {"RoomSpecial1CaveOtherSide.placeKey.used.doorKey", {"RoomSpecial_StoneDoorOpen"}},
      {"ChestCombination.next", {"Common_Click"}},
      {"SceneStack.push.RoomSpecial1ClearingSubmarine", {"Common_MetalWalk"}},
      {"SceneStack.pop.RoomSpecial1ClearingSubmarine", {"Common_StoneWalk"}},
      {"SceneStack.push.RoomSpecial1VaultChest", {"Common_StoneWalk"}},
      {"SceneStack.pop.RoomSpecial1CaveRock", {"Common_StoneWalk"}},
      {"RoomSpecial1VaultLeftGate.rotator3x2.used.emptyHanded", {"Common_Rotate"}},
      {"RoomSpecial1VaultRightGate.swap.swap0x1.swap3x3", {"Common_Rotate"}},
      {"RoomSpecial1Vault.brokenGate.show", {"RoomSpecial_ChestDoorSquash"}},
      {"RoomSpecial1Vault.openGate.show", {"RoomSpecial_SlideDoorOpen"}},
      {"RoomSpecial1Vault.openGate.hide", {"RoomSpecial_SlideDoorClose"}},
      {"RoomSpecial1Vault.rightLamp.show", {"RoomSpecial_Beep"}},
      {"RoomSpecial1ClearingDoor.placeValve.used.valve", {"RoomSpecial_StoneDoorOpen"}},
      {"RoomSpecial1ClearingDoor.placeValve.show", {"RoomSpecial_PaintingRemove"}},
      {"terminalCombination.next", {"RoomSpecial_StoneTriangle"}},
      {"magicSquare.next", {"Common_StoneClick"}},
      {"RoomSpecial1CaveLadders.rope.used.torch", {"Common_Fire"}},
      {"RoomSpecial1Cave.holes.used.ropeStone", {"RoomSpecial_LassoRock"}},
      // Left to the common bank, or to silence.
      {"RoomSpecial1Cave.holes.used.rope", {}},
      {"RoomSpecial1CaveRock.hole.used.emptyHanded", {}},
      {"RoomSpecial1CaveOtherSide.rocks1.used.emptyHanded", {}},
      {"RoomSpecial1VaultRightGate.swap1x1.used.emptyHanded", {}},
      {".next", {}},
      {"Combination.next", {}},
      {"Inventory.add.magent", {}},
      {"room.exit.roomFinished", {}},
  };
  // Guards against a pattern added or dropped unnoticed, since the sample events above would not
  // show a new pattern that matches none of them. A deliberate change to the patterns needs this
  // number changed too, and preferably an event that exercises the new one.
  EXPECT_EQ(SoundsRoomSpecial::kPatternCount, 29u);
  levels::expectBank<SoundsRoomSpecial>(recordings, 46, answers);
}

}  // namespace
