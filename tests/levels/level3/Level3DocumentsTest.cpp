// The documents of level 3 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps and its hit area; the builder calls per document; the
// pipe pieces' slots and pivots; and the level's sound bank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DocumentRows.h"
#include "Room3Pipes.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom3.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

// The table is written out by hand, so a change in a scene document shows up as a mismatch here. A
// row spells out .shown only for an object that starts hidden and .taps only for one that takes
// taps; .area is given only where a hit area of its own is expected, so doorStucked takes taps
// without one.
std::vector<ExpectedDocument> expectedDocuments() {
  // The five numbers must move together with the rows: in each entry the first and fourth add up
  // to the number of rows, and the third equals the number of rows with an Area. Room3Main has 15
  // + 4 = 19 rows, 5 of them with an area. Row order matters too: in Room3Pipes the area of screws
  // spans x 166 to 691 and y 257 to 540, which covers all four pieces, and it comes after them, so
  // the cover takes the taps while it is on.
  return {
      {"Room3Main",
       {15, 0, 5, 4, 0},
       {{.name = "background"},
        {.name = "coalBagOpen", .shown = false},
        {.name = "coalFloor", .shown = false},
        {.name = "pipesRandom"},
        {.name = "pipesFinish", .shown = false},
        {.name = "screws"},
        {.name = "shovel"},
        {.name = "turnscrew"},
        {.name = "knife"},
        {.name = "fireboxOpen", .shown = false},
        {.name = "flames", .shown = false},
        {.name = "doorStucked", .shown = false, .taps = true},
        {.name = "doorOpen", .shown = false, .taps = true},
        {.name = "brokenPipe", .shown = false, .taps = true, .area = Area{350, 464, 170, 66}},
        {.name = "sun"},
        {.name = "pipes", .taps = true, .area = Area{299, 100, 169, 136}},
        {.name = "firebox", .taps = true, .area = Area{314, 249, 225, 215}},
        {.name = "coal", .taps = true, .area = Area{551, 406, 154, 116}},
        {.name = "seat", .taps = true, .area = Area{109, 249, 190, 273}}}},
      {"Room3Seat",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "turnscrew", .taps = true, .area = Area{470, 250, 280, 94}},
        {.name = "knife", .taps = true, .area = Area{120, 250, 300, 96}}}},
      {"Room3Coal",
       {4, 0, 3, 1, 0},
       {{.name = "background"},
        {.name = "coalBagOpen", .shown = false},
        {.name = "coalBag", .taps = true, .area = Area{250, 100, 340, 380}},
        {.name = "coal", .shown = false, .taps = true, .area = Area{300, 330, 240, 170}},
        {.name = "diamond", .taps = true, .area = Area{512, 206, 86, 76}}}},
      {"Room3Firebox",
       {3, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "valves", .taps = true, .area = Area{205, 40, 337, 373}},
        {.name = "fireboxOpen", .shown = false, .taps = true},
        {.name = "shovel", .taps = true, .area = Area{610, 100, 150, 400}}}},
      {"Room3FireboxDoor", {2, 0, 0, 0, 0}, {{.name = "background"}, {.name = "valves", .taps = true}}},
      {"Room3Pipes",
       {7, 0, 5, 0, 0},
       {{.name = "background"},
        {.name = "pipes1", .taps = true, .area = Area{183, 272, 136, 126}},
        {.name = "pipes2", .taps = true, .area = Area{417, 272, 136, 126}},
        {.name = "pipes3", .taps = true, .area = Area{283, 413, 136, 126}},
        {.name = "pipes4", .taps = true, .area = Area{516, 413, 136, 126}},
        {.name = "marker", .shown = false},
        {.name = "screws", .taps = true, .area = Area{166, 257, 525, 283}}}},
      {"Room3Items",
       {5, 0, 0, 0, 0},
       {{.name = "shovel", .taps = true},
        {.name = "shovelWithCoal", .taps = true},
        {.name = "brokenPipe", .taps = true},
        {.name = "knife", .taps = true},
        {.name = "turnscrew", .taps = true}}},
  };
}

TEST(Level3Documents, ObjectsInOrderWithTheirStartStateTapsAndHitAreas) {
  levels::expectDocuments("Rooms/Room3", expectedDocuments());
}

// Each piece's origin is its own slot; its picture lies at minus its pivot from there. The marker's
// picture lies 58 left of and 9 below the origin it is put on.
TEST(Level3Documents, PipePiecesStandOnTheirSlotsWithTheirPivots) {
  // The document is built on its own, with no room or player around it, so the positions read
  // below are those it is constructed with, before any deal or swap moves a piece.
  Room3Pipes pipes;
  struct Piece {
    const char* name;
    double x, y, pivotX, pivotY;
  };
  // Slot and pivot together give the place of the picture: pipes3 stands at 342,415 with pivot
  // 166,278, so its picture starts at 176,137 in the scene. The rows follow the order of
  // pipesCollection, because the loop pairs them by index.
  const Piece table[] = {{"pipes1", 244, 274, 8, 93},
                         {"pipes2", 487, 273, 9, 95},
                         {"pipes3", 342, 415, 166, 278},
                         {"pipes4", 583, 415, 237, 281}};
  // This has to stop the test on a mismatch, since the loop indexes four entries without checking
  // again.
  ASSERT_EQ(pipes.pipesCollection.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const Piece& p = table[i];
    const auto& piece = pipes.pipesCollection[i];
    // Adds the piece's name to a failure inside the loop, which would otherwise look the same for
    // all four.
    SCOPED_TRACE(p.name);
    EXPECT_EQ(piece->name(), p.name);
    EXPECT_EQ(piece->x(), p.x);
    EXPECT_EQ(piece->y(), p.y);
    // The picture is the piece's first child, so its coordinates are relative to the piece's
    // origin and stay the same whichever slot the piece is moved to.
    const platform::DisplayObject* picture = piece->getChildAt(0);
    ASSERT_NE(picture, nullptr);
    // Exact comparison of doubles holds here because every slot and pivot is a whole number.
    EXPECT_EQ(picture->x(), -p.pivotX);
    EXPECT_EQ(picture->y(), -p.pivotY);
  }
  const platform::DisplayObject* markerPicture = pipes.marker->getChildAt(0);
  ASSERT_NE(markerPicture, nullptr);
  // Put on the origin of pipes1 at 244,274, the marker would show its picture from 186,283.
  EXPECT_EQ(markerPicture->x(), -58);
  EXPECT_EQ(markerPicture->y(), 9);
}

TEST(Level3Documents, TheSoundBankRegistersItsThirteenRecordingsAndAnswersItsTenPatterns) {
  // Each recording is expected in at least one answer below: nine answers name a single recording
  // and the valves share four, which makes thirteen.
  const std::vector<std::string> recordings = {
      "Room3_SwapPipes",   "Common_MetalWalk", "Room3_TrainCrash", "Common_Screwing", "Common_Valve1",
      "Common_Valve2",     "Common_Valve3",    "Common_Valve4",    "Room3_Pressure",  "Room3_TrainDoorOpen",
      "Room3_FireboxOpen", "Room3_TakeCoal",   "Common_BagRip"};
  // Any of the four may sound for a turn of the wheel, so the expected answer is the whole set and
  // not one pick.
  const std::vector<std::string> valves = {"Common_Valve1", "Common_Valve2", "Common_Valve3", "Common_Valve4"};
  // Twelve messages get a recording from only ten patterns, so some pattern has to match more than
  // one message. The rows with an empty list guard against patterns that are too wide:
  // fireboxOpen.show sounds in Room3Firebox but not in Room3Main, and coalBag answers to the knife
  // but not to the shovel.
  const std::vector<levels::Answer> answers = {
      {"Room3Pipes.swap.pipes2.pipes4", {"Room3_SwapPipes"}},
      {"SceneStack.push.Room3Coal", {"Common_MetalWalk"}},
      {"SceneStack.pop.Room3FireboxDoor", {"Common_MetalWalk"}},
      {"Room3Firebox.fireboxOpen.used.shovelWithCoal", {"Room3_TrainCrash"}},
      {"Room3Pipes.screws.used.turnscrew", {"Common_Screwing"}},
      {"Room3FireboxDoor.rotator1x0.used.emptyHanded", valves},
      {"Room3FireboxDoor.rotator0x1.used.knife", valves},
      {"Room3Main.pipesFinish.show", {"Room3_Pressure"}},
      {"Room3Main.doorStucked.used.brokenPipe", {"Room3_TrainDoorOpen"}},
      {"Room3Firebox.fireboxOpen.show", {"Room3_FireboxOpen"}},
      {"Inventory.add.shovelWithCoal", {"Room3_TakeCoal"}},
      {"Room3Coal.coalBag.used.knife", {"Common_BagRip"}},
      // Left to the common bank, or to silence.
      {"Room3Main.fireboxOpen.show", {}},
      {"Room3Firebox.fireboxOpen.used.shovel", {}},
      {"Room3Main.doorStucked.used.emptyHanded", {}},
      {"Room3Coal.coalBag.used.shovel", {}},
      {"Room3Pipes.screws.used.emptyHanded", {}},
      {"Room3Pipes.marker.show", {}},
      {"Inventory.add.shovel", {}},
      {"Room3Coal.diamond.hide", {}},
  };
  // The 10 is the number of patterns, not of rows in answers; a new pattern changes it, while
  // another sample message does not.
  levels::expectBank<SoundsRoom3>(recordings, 10, answers);
}

}  // namespace
