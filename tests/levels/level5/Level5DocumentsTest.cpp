// The documents of level 5 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps and its hit area; the builder calls per document; the
// anchors and pivots of the cabinet's plates and cups and their collections; and the level's bank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "DocumentRows.h"
#include "Room5Cabinet.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom5.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

// Builds a row for an object that is only looked at: taps and the hit area stay at the defaults of
// Row.
Row picture(std::string name, bool shown = true) { return {.name = std::move(name), .shown = shown}; }
// Builds a row for an object that takes taps, with three cases for its hit area. A given rectangle
// is stated in full and sets hasArea whatever the last argument says. With no rectangle, the
// default still claims that there is a hit area, but leaves its numbers out. Passing {} and false
// claims none, as for the cabinet's pot and the inventory items.
Row tappable(std::string name, bool shown = true, std::optional<Area> area = {}, bool hasArea = true) {
  return {.name = std::move(name), .shown = shown, .taps = true, .area = area, .hasArea = hasArea || area.has_value()};
}

// Rows stand in creation order, which need not follow the numbers in the names: in Room5Cabinet
// "cups2" comes before "cups1", although the cups' collection starts with "cups1". Keep that order
// when editing, even where it looks like a slip.
std::vector<ExpectedDocument> expectedDocuments() {
  // The builder counts can be checked against the rows: the first and fourth add up to the number
  // of rows, and the third equals the number of rows with hasArea set. Room5Cabinet has 14 + 2 =
  // 16 rows, and its 10 comes from four plates, four cups, the keyhole and the missing cup. The
  // pot takes taps but passes false, so it is not among them.
  return {
      {"Room5Main",
       {13, 0, 8, 8, 0},
       {picture("background"),
        picture("cabinetOpen", false),
        picture("breadSliced", false),
        picture("drawerOpen", false),
        picture("flourBagOpen", false),
        picture("potWithLadle", false),
        picture("mouseTrapped", false),
        picture("doorOpen", false),
        picture("scissors"),
        picture("sieve"),
        picture("ladle"),
        picture("fork"),
        picture("cheese"),
        tappable("wall", true, Area{705, 79, 153, 145}),
        tappable("table", true, Area{277, 218, 346, 113}),
        tappable("drawer", true, Area{262, 332, 263, 102}),
        tappable("cabinet", true, Area{201, 50, 151, 151}),
        tappable("flour", true, Area{712, 357, 146, 139}),
        tappable("mice", true, Area{626, 250, 127, 128}),
        tappable("door", true, Area{105, 95, 104, 308}),
        tappable("shelf", true, Area{0, 98, 108, 279})}},
      {"Room5Cabinet",
       {14, 0, 10, 2, 0},
       {picture("background"), picture("doorOpen", false), picture("holeOpen", false),
        tappable("pot", false, {}, false), tappable("plates1", false, Area{565, 154, 103, 120}),
        tappable("plates2", false, Area{450, 155, 103, 120}), tappable("plates3", false, Area{323, 149, 113, 126}),
        tappable("plates4", false, Area{183, 139, 132, 136}), picture("platesMarker", false),
        tappable("cups2", false, Area{424, 357, 103, 120}), tappable("cups1", false, Area{554, 357, 115, 120}),
        tappable("cups3", false, Area{287, 358, 106, 120}), tappable("cups4", false, Area{173, 357, 103, 120}),
        picture("cupsMarker", false), tappable("keyhole"), tappable("missingCup", false, Area{159, 313, 564, 186})}},
      {"Room5Door",
       {2, 0, 2, 1, 0},
       {picture("background"), tappable("doorOpen", false, Area{234, 12, 276, 523}), tappable("doorClosed")}},
      {"Room5Drawer",
       {3, 0, 2, 1, 0},
       {picture("background"), picture("drawerOpen", false), tappable("knife", false), tappable("drawerClosed")}},
      {"Room5Flour", {2, 0, 2, 1, 0}, {picture("background"), tappable("flourBagOpen", false), tappable("flourBag")}},
      {"Room5Mice",
       {5, 0, 3, 2, 0},
       {picture("background"), tappable("potWithLadle", false), picture("mouseTrapped", false), picture("mice"),
        picture("key"), tappable("keyPickup", false), tappable("placePotWithLadle", true, Area{0, 120, 860, 420})}},
      {"Room5Shelf",
       {4, 0, 3, 0, 0},
       {picture("background"), tappable("scissors"), tappable("sieve"), tappable("diamond")}},
      {"Room5Table",
       {4, 0, 3, 1, 0},
       {picture("background"), picture("breadSliced", false), tappable("cup", false), tappable("cheese"),
        tappable("bread")}},
      {"Room5Wall", {4, 0, 3, 0, 0}, {picture("background"), tappable("fork"), tappable("ladle"), tappable("diamond")}},
      {"Room5Items",
       {11, 0, 0, 0, 0},
       {tappable("sieve", true, {}, false), tappable("cabinetKey", true, {}, false),
        tappable("cheese", true, {}, false), tappable("doorKey", true, {}, false), tappable("fork", true, {}, false),
        tappable("knife", true, {}, false), tappable("ladle", true, {}, false), tappable("pot", true, {}, false),
        tappable("potWithLadle", true, {}, false), tappable("scissors", true, {}, false),
        tappable("cup", true, {}, false)}},
  };
}

TEST(Level5Documents, ObjectsInOrderWithTheirStartStateTapsAndHitAreas) {
  const auto expected = expectedDocuments();
  levels::expectDocuments("Rooms/Room5", expected);
  // Must start from zero, since the loop only adds to it.
  docgen::BuilderCounts total{};
  // Adds up the hand-written counts, so the totals below check the table against itself. A change
  // to one document's counts needs the matching total changed too.
  for (const ExpectedDocument& e : expected) {
    total.spritesFromMovie += e.counts.spritesFromMovie;
    total.quads += e.counts.quads;
    total.dummies += e.counts.dummies;
  }
  // In table order: 13 + 14 + 2 + 3 + 2 + 5 + 4 + 4 + 4 + 11.
  EXPECT_EQ(total.spritesFromMovie, 62);
  // In table order: 8 + 10 + 2 + 2 + 2 + 3 + 3 + 3 + 3 + 0.
  EXPECT_EQ(total.quads, 36);
  // In table order: 8 + 2 + 1 + 1 + 1 + 2 + 0 + 1 + 0 + 0.
  EXPECT_EQ(total.dummies, 16);
}

TEST(Level5Documents, RubiesStandWhereTheirReportsPlaceThem) {
  // The coordinates are written as doubles, and the checks below compare them exactly, with no
  // tolerance.
  for (const auto& [document, x, y] : {std::tuple{"Room5Shelf", 230.0, 85.0}, std::tuple{"Room5Wall", 468.0, 0.0}}) {
    // The scene is held in a local for the whole pass, because the diamond below is a plain
    // pointer to one of its children.
    auto scene = documents::find(document)->create(nullptr);
    const platform::DisplayObject* diamond = scene->getChildByName("diamond");
    // A missing diamond ends the whole test here, before the pointer is used, so the second
    // document is then not looked at.
    ASSERT_NE(diamond, nullptr) << document;
    EXPECT_EQ(diamond->x(), x) << document;
    EXPECT_EQ(diamond->y(), y) << document;
  }
}

TEST(Level5Documents, PlatesAndCupsStandOnTheirAnchorsAndAreCollectedRightToLeft) {
  Room5Cabinet cabinet;
  struct Piece {
    const char* name;
    double x, y;
  };
  // The pivots are held by the pictures themselves (the look test checks them with the package).
  const Piece plates[] = {{"plates1", 623, 263}, {"plates2", 492, 266}, {"plates3", 363, 266}, {"plates4", 240, 266}};
  // Listed by number and so from right to left, as the collection must be. The y values differ
  // slightly from cup to cup, from 457 to 462, so they cannot be replaced by one shared shelf
  // height.
  const Piece cups[] = {{"cups1", 609, 457}, {"cups2", 475, 458}, {"cups3", 338, 459}, {"cups4", 226, 462}};
  // Shared by plates and cups. The pieces come in as a reference to an array of exactly four, so a
  // list of another length does not compile.
  const auto check = [](const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>& collection,
                        const Piece(&pieces)[4]) {
    // Guards the indexing below. An ASSERT leaves only the function it stands in, here the lambda,
    // so a plates collection of the wrong size still lets the cups and the markers be checked.
    ASSERT_EQ(collection.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      // Adds the piece's name to any failure in this pass of the loop, since the checks below
      // carry no message of their own.
      SCOPED_TRACE(pieces[k].name);
      const auto& o = *collection[k];
      EXPECT_EQ(o.name(), pieces[k].name);
      EXPECT_EQ(o.x(), pieces[k].x);
      EXPECT_EQ(o.y(), pieces[k].y);
      // Element 1 on the right, 4 on the left.
      if (k > 0) {
        // Compares neighbours, so it starts at the second element: for the plates 492 < 623, then
        // 363 < 492, then 240 < 363. It holds the right-to-left rule even if the expected
        // positions above are edited.
        EXPECT_LT(o.x(), collection[k - 1]->x());
      }
    }
  };
  check(cabinet.platesCollection, plates);
  check(cabinet.cupsCollection, cups);
  // The plates' marker has a position of its own, 248, 267, close to the anchor of "plates4" at
  // 240, 266 but not on it. The cups' marker below stands exactly on the anchor of "cups4", 226,
  // 462.
  EXPECT_EQ(cabinet.platesMarker->x(), 248);
  EXPECT_EQ(cabinet.platesMarker->y(), 267);
  EXPECT_EQ(cabinet.cupsMarker->x(), 226);
  EXPECT_EQ(cabinet.cupsMarker->y(), 462);
}

TEST(Level5Documents, TheSoundBankRegistersItsThirteenRecordingsAndAnswersItsFourteenPatterns) {
  // Thirteen recordings go with fourteen patterns, so the two numbers are not meant to match.
  // Room5_CupSwap, for one, answers two quite different events below: the cup being put in the
  // missing place and two cups changing places.
  const std::vector<std::string> recordings = {
      "Room5_SieveUse",        "Common_CabinetUnlockOpen", "Common_StoneWalk",
      "Room5_CabinetHoleOpen", "Room5_MouseTrapped",       "Common_WoodenDoorOpen",
      "Room5_BreadSlice",      "Room5_Scissors",           "Room5_PlateSwap",
      "Room5_CupSwap",         "Room5_WoodenDrawer",       "Room5_PutPot",
      "Common_DoorLocked"};
  // An empty list means that this bank gives no recording for the event. Several empty lines are
  // the counterpart of an answered one, such as the bread tapped with an empty hand instead of the
  // knife, and they fail if a pattern is widened to cover every use of an object. The swap lines
  // name pieces that are not neighbours, plates 3 and 1 and cups 1 and 4, so a pattern for
  // adjacent pairs would not be enough.
  const std::vector<levels::Answer> answers = {
      {"Room5Flour.flourBagOpen.used.sieve", {"Room5_SieveUse"}},
      {"Room5Cabinet.keyhole.used.cabinetKey", {"Common_CabinetUnlockOpen"}},
      {"SceneStack.push.Room5Mice", {"Common_StoneWalk"}},
      {"SceneStack.pop.Room5Cabinet", {"Common_StoneWalk"}},
      {"Room5Cabinet.holeOpen.show", {"Room5_CabinetHoleOpen"}},
      {"Room5Mice.mouseTrapped.show", {"Room5_MouseTrapped"}},
      {"Room5Door.doorClosed.used.doorKey", {"Common_WoodenDoorOpen"}},
      {"Room5Table.bread.used.knife", {"Room5_BreadSlice"}},
      {"Room5Flour.flourBag.used.scissors", {"Room5_Scissors"}},
      {"Room5Cabinet.swap.plates3.plates1", {"Room5_PlateSwap"}},
      {"Room5Cabinet.missingCup.used.cup", {"Room5_CupSwap"}},
      {"Room5Cabinet.swap.cups1.cups4", {"Room5_CupSwap"}},
      {"Room5Drawer.drawerClosed.used.fork", {"Room5_WoodenDrawer"}},
      {"Room5Mice.placePotWithLadle.used.potWithLadle", {"Room5_PutPot"}},
      // Every other tap on the shut door rattles it, the cabinet key's and an empty hand's alike.
      {"Room5Door.doorClosed.used.emptyHanded", {"Common_DoorLocked"}},
      {"Room5Door.doorClosed.used.cabinetKey", {"Common_DoorLocked"}},
      // Left to the common bank, or to silence.
      {"Room5Door.doorClosed.used.key", {}},
      {"Room5Cabinet.plates2.used.emptyHanded", {}},
      {"Room5Cabinet.cups2.used.emptyHanded", {}},
      {"Room5Cabinet.platesMarker.show", {}},
      {"Room5Cabinet.missingCup.used.emptyHanded", {}},
      {"Room5Table.bread.used.emptyHanded", {}},
      {"Room5Cabinet.pot.show", {}},
      {"Room5Shelf.diamond.hide", {}},
      {"Inventory.add.pot", {}},
  };
  // The 14 is the number of patterns and has to be raised or lowered along with the bank, as does
  // the list of recordings when a new one is brought in.
  levels::expectBank<SoundsRoom5>(recordings, 14, answers);
}

}  // namespace
