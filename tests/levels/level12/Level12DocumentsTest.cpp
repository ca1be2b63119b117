// The documents of level 12 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its answer flag, blend mode and hit area; the
// builder calls of each document; the pictures each object asks its package for (the three padlock
// dials share the bottom dial's twelve); the collections the script reads; the containments the
// taps rely on; and the level's sound bank with its order of patterns.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom12.h"
#include "platform/display/Bitmap.h"
#include "quillfen/export/objects/InteractiveSprite.h"

#include "Room12Crane1.h"
#include "Room12Crane1Locker.h"
#include "Room12Crane2.h"
#include "Room12Floor.h"
#include "Room12Lifeboat.h"
#include "Room12Main.h"

namespace {

using levels::ExpectedDocument;
using levels::Row;

// A row of states of a lock: <group>, its bounds, then the states in the order given.
void addLock(std::vector<Row>& rows, const std::string& group, bool groupShown, const std::string& stem,
             const std::vector<int>& order, int answer) {
  // Appends the group, its bounds and one row per state, in that sequence, because rows are
  // compared in creation order. State 1 is the one shown at the start, wherever it stands in the
  // order given. For shapes3 with five states and answer 3 this makes seven rows, with shapes3_s1
  // shown and shapes3_s3 marked correct.
  rows.push_back({.name = group, .shown = groupShown, .taps = true});
  rows.push_back({.name = group + "_bounds", .taps = true});
  for (int k : order)
    rows.push_back({.name = group + "_" + stem + std::to_string(k), .shown = k == 1, .taps = true, .correct = k == answer});
}

// Lists the ten documents with their builder call counts and their rows. The first count of each
// adds up to 109 over all of them, the picture total checked further down, so a picture added to a
// document changes both places. Fields left out of a row keep the defaults of Row.
std::vector<ExpectedDocument> expectedDocuments() {
  std::vector<Row> crane1 = {{.name = "background"},
                             {.name = "placeGear", .shown = false, .taps = true, .hasArea = true},
                             {.name = "missingGear", .shown = false}};
  // The third drum is created first and the first one last. From state 1, shapes3 needs two steps
  // to its answer 3 and shapes2 one step to 2, while shapes1 starts on its answer and is hidden at
  // first.
  addLock(crane1, "shapes3", true, "s", {1, 2, 3, 4, 5}, 3);
  addLock(crane1, "shapes2", true, "r", {1, 2, 3, 4, 5}, 2);
  addLock(crane1, "shapes1", false, "p", {1, 2, 3, 4}, 1);
  // The door comes last and so lies on top of the drums and the gear place, which is what lets it
  // take their taps while it is closed.
  crane1.push_back({.name = "doorClosed", .taps = true, .hasArea = true});

  std::vector<Row> locker = {{.name = "background"}};
  // The dial states are created from 12 down to 1, so the state shown at the start is the last one
  // created.
  const std::vector<int> down = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  // From top to bottom the dials answer 9, 5 and 10. Starting at 1 and going up one state a tap,
  // that is eight, four and nine taps.
  addLock(locker, "number3", true, "s", down, 10);
  addLock(locker, "number2", true, "s", down, 5);
  addLock(locker, "number1", true, "s", down, 9);

  return {
      {"Room12Binocular",
       {2, 0, 2, 2, 0},
       {{.name = "background"},
        {.name = "workingBinocular", .shown = false},
        {.name = "view", .taps = true, .hasArea = true},
        {.name = "coin", .taps = true, .hasArea = true}}},
      {"Room12BinocularZoom", {2, 0, 0, 0, 0}, {{.name = "background"}, {.name = "off"}}},
      {"Room12Crane1", {17, 0, 5, 4, 0}, crane1},
      {"Room12Crane1Locker", {37, 0, 3, 3, 0}, locker},
      {"Room12Crane2",
       {7, 0, 5, 4, 0},
       {{.name = "background"},
        {.name = "gear1Off"},
        {.name = "gear2Off", .shown = false},
        {.name = "gear3Off"},
        {.name = "gear4Off", .shown = false},
        {.name = "gear4", .taps = true, .hasArea = true},
        {.name = "gear3", .taps = true, .hasArea = true},
        {.name = "gear2", .taps = true, .hasArea = true},
        {.name = "gear1", .taps = true, .hasArea = true},
        {.name = "doorClosed", .taps = true, .hasArea = true},
        {.name = "padLockBroken", .shown = false}}},
      {"Room12Floor",
       {5, 0, 4, 0, 0},
       {{.name = "background"},
        {.name = "gear", .shown = false, .taps = true, .hasArea = true},
        {.name = "plank", .taps = true, .hasArea = true},
        {.name = "coin", .taps = true, .hasArea = true},
        {.name = "bottle", .taps = true, .hasArea = true}}},
      {"Room12Items",
       {10, 0, 0, 0, 0},
       {{.name = "gear", .taps = true},
        {.name = "pole", .taps = true},
        {.name = "ruby", .taps = true},
        {.name = "bottle", .taps = true},
        {.name = "cloth", .taps = true},
        {.name = "clothAlcohol", .taps = true},
        {.name = "flags", .taps = true},
        {.name = "flagsRope", .taps = true},
        {.name = "paper", .taps = true},
        {.name = "coin", .taps = true}}},
      {"Room12Lifeboat",
       {11, 0, 6, 1, 0},
       {{.name = "background"},
        {.name = "boatLeft", .shown = false},
        {.name = "boatRight", .shown = false},
        {.name = "boatUp"},
        {.name = "rope", .shown = false},
        {.name = "flagsDown", .shown = false, .taps = true, .hasArea = true},
        {.name = "flagsUp"},
        {.name = "flagsRope", .shown = false, .taps = true, .hasArea = true},
        {.name = "flagsRopePlace", .taps = true, .hasArea = true},
        {.name = "ruby", .taps = true, .hasArea = true},
        {.name = "cloth", .taps = true, .hasArea = true},
        {.name = "pole", .taps = true, .hasArea = true}}},
      {"Room12Main",
       {16, 0, 6, 6, 0},
       {{.name = "background"},
        {.name = "dirt", .blend = platform::BlendMode::Multiply},
        {.name = "boatUp"},
        {.name = "boatRight", .shown = false},
        {.name = "boatLeft", .shown = false},
        {.name = "pole"},
        {.name = "plank"},
        {.name = "alcohol"},
        {.name = "flagUp"},
        {.name = "rope", .shown = false},
        {.name = "flagsDown", .shown = false},
        {.name = "flagsRope", .shown = false},
        {.name = "finishedCrane2", .shown = false},
        {.name = "cloth"},
        {.name = "padLock1"},
        {.name = "padLock2"},
        {.name = "crane2", .taps = true, .hasArea = true},
        {.name = "crane1", .taps = true, .hasArea = true},
        {.name = "lifeBoat", .taps = true, .hasArea = true},
        {.name = "binocular", .taps = true, .hasArea = true},
        {.name = "window", .taps = true, .hasArea = true},
        {.name = "floor", .taps = true, .hasArea = true}}},
      {"Room12Window", {2, 0, 0, 0, 0}, {{.name = "background"}, {.name = "dirt", .taps = true}}},
  };
}

using levels::objectsOf;

TEST(Level12Documents, ObjectsInOrderWithTheirStartStateTapsAnswersBlendAndHitAreas) {
  levels::expectDocuments("Rooms/Room12", expectedDocuments());
}

// Looks at direct children only. A lock's group therefore counts as having no picture of its own,
// although the states inside it have theirs.
bool hasPicture(const platform::Container& object) {
  for (const auto& child : object.children())
    if (dynamic_cast<const platform::Bitmap*>(child.get())) return true;
  return false;
}

TEST(Level12Documents, EveryPictureIsItsOwnAssetButThePadlockDialsShareTheBottomDials) {
  std::set<std::string> distinct;
  std::size_t total = 0;
  for (const char* name : {"Room12Binocular", "Room12BinocularZoom", "Room12Crane1", "Room12Crane1Locker", "Room12Crane2",
                           "Room12Floor", "Room12Items", "Room12Lifeboat", "Room12Main", "Room12Window"}) {
    SCOPED_TRACE(name);
    // The pictures are compared as a list, so their order and their repeats matter as well as
    // their names.
    const std::vector<std::string> asked = levels::picturesAskedBy(name);
    auto document = documents::find(name)->create(nullptr);
    std::vector<quillfen::exports::InteractiveSprite*> objects;
    // Flattens the document's tree into one list, whose order has to match the order in which the
    // pictures were asked for.
    objectsOf(*document, objects);
    std::vector<std::string> expected;
    for (const auto* o : objects) {
      if (!hasPicture(*o)) continue;  // a group or a bounds quad
      std::string n = o->name();
      // The prefix is eight characters long, so number1_s7 becomes number3_s7 and the expected
      // picture is Room12Crane1Locker_number3_s7.
      if (n.starts_with("number1_") || n.starts_with("number2_")) n = "number3_" + n.substr(8);
      expected.push_back(std::string(name) + "_" + n);
    }
    EXPECT_EQ(asked, expected);
    total += asked.size();
    // The total counts every request while the set drops repeats, across documents as well as
    // within one.
    distinct.insert(asked.begin(), asked.end());
  }
  // 109 pictures asked for, 85 of them distinct: the top and middle dials show the bottom dial's.
  EXPECT_EQ(total, 109u);
  // Two dials of twelve states borrow their pictures, and 109 less 24 leaves 85.
  EXPECT_EQ(distinct.size(), 85u);
}

// Keeps the order of the list, so a comparison with numbered checks the order as well as the
// members. The list must hold no null entry.
template <class T>
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<T>>& list) {
  std::vector<std::string> out;
  for (const auto& o : list) out.push_back(o->name());
  return out;
}

// Both ends are included: from 2 to 2 gives a single name, and a start above the end gives an
// empty list.
std::vector<std::string> numbered(const std::string& stem, int from, int to) {
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) out.push_back(stem + std::to_string(k));
  return out;
}

// Ascending order is worth checking because creation runs the other way in places: the padlock's
// states are built from 12 down to 1, and its third dial before its first.
TEST(Level12Documents, CollectionsListTheirMembersInAscendingNumber) {
  Room12Main main;
  EXPECT_EQ(namesOf(main.padLockCollection), numbered("padLock", 1, 2));
  EXPECT_EQ(namesOf(main.craneCollection), numbered("crane", 1, 2));
  // The collection has one member, numbered 2, so its first entry is not number 1.
  EXPECT_EQ(namesOf(main.finishedCraneCollection), numbered("finishedCrane", 2, 2));
  Room12Crane1 crane1;
  EXPECT_EQ(namesOf(crane1.shapesCollection), numbered("shapes", 1, 3));
  EXPECT_EQ(namesOf(crane1.shapes1_pCollection), numbered("shapes1_p", 1, 4));
  EXPECT_EQ(namesOf(crane1.shapes2_rCollection), numbered("shapes2_r", 1, 5));
  EXPECT_EQ(namesOf(crane1.shapes3_sCollection), numbered("shapes3_s", 1, 5));
  Room12Crane1Locker locker;
  EXPECT_EQ(namesOf(locker.numberCollection), numbered("number", 1, 3));
  EXPECT_EQ(namesOf(locker.number1_sCollection), numbered("number1_s", 1, 12));
  EXPECT_EQ(namesOf(locker.number2_sCollection), numbered("number2_s", 1, 12));
  EXPECT_EQ(namesOf(locker.number3_sCollection), numbered("number3_s", 1, 12));
  Room12Crane2 crane2;
  EXPECT_EQ(namesOf(crane2.gearCollection), numbered("gear", 1, 4));
}

// Shared edges count as inside, so a rectangle contains itself. An inner rectangle of no size
// turns this into a test of a single point.
bool contains(const platform::Rect& outer, const platform::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so rectangles that only touch do not overlap: with one spanning x 0
// to 10 and the other starting at x 10, the test 10 < 10 fails.
bool overlaps(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The containments the taps rely on: a closed door takes every tap over what lies behind it, the
// board covers the gear; and the places a player must reach lie clear of what is painted above.
TEST(Level12Documents, DoorsAndTheBoardCoverWhatIsBehindThemAndThePlacesLieClear) {
  Room12Crane1 crane1;
  // All areas are measured in the coordinates of the same document; rectangles taken relative to
  // different parents could not be compared.
  const platform::Rect door1 = crane1.doorClosed->hitArea()->getBounds(&crane1);
  const platform::Rect gearPlace = crane1.placeGear->hitArea()->getBounds(&crane1);
  EXPECT_TRUE(contains(door1, gearPlace));
  for (const auto& row : crane1.shapesCollection) {
    // The drum groups carry no hit area, so the bounds child, found by the group's name plus
    // _bounds, stands for the area they cover.
    const platform::Rect bounds = row->getChildByName(row->name() + "_bounds")->getBounds(&crane1);
    EXPECT_TRUE(contains(door1, bounds)) << row->name();
    // The drums are created after the gear place and lie above it, so an overlap would let a drum
    // take a tap meant for the gear.
    EXPECT_FALSE(overlaps(gearPlace, bounds)) << row->name();
  }
  Room12Crane2 crane2;
  // The door is the last tappable object of this document, above all four gears. A gear reaching
  // beyond it could be turned before the door is open.
  const platform::Rect door2 = crane2.doorClosed->hitArea()->getBounds(&crane2);
  for (const auto& gear : crane2.gearCollection) {
    const platform::Rect area = gear->hitArea()->getBounds(&crane2);
    EXPECT_TRUE(contains(door2, area)) << gear->name();
    // Its lamp lies inside it.
    const platform::DisplayObject* lamp = crane2.getChildByName(gear->name() + "Off");
    // Only the lamp's position is tested, passed as a rectangle of no size; its picture may reach
    // beyond the gear's area.
    EXPECT_TRUE(contains(area, {lamp->x(), lamp->y(), 0, 0})) << gear->name();
  }
  Room12Floor floor;
  // The board is created after the gear, so while it is there it takes the taps over the whole of
  // the gear's area.
  EXPECT_TRUE(contains(floor.plank->hitArea()->getBounds(&floor), floor.gear->hitArea()->getBounds(&floor)));
  Room12Lifeboat lifeboat;
  const platform::Rect place = lifeboat.flagsRopePlace->hitArea()->getBounds(&lifeboat);
  // The place of the flag line lies above the lowered flags but below the ruby, the cloth and the
  // pole. Keeping them apart means it neither takes taps meant for the flags nor loses its own to
  // the other three.
  for (const auto* o : {lifeboat.flagsDown.get(), lifeboat.ruby.get(), lifeboat.cloth.get(), lifeboat.pole.get()})
    EXPECT_FALSE(overlaps(place, o->hitArea()->getBounds(&lifeboat))) << o->name();
}

TEST(Level12Documents, TheSoundBankRegistersItsTenRecordingsAndAnswersItsPatternsInOrder) {
  const std::vector<std::string> recordings = {"Room12_WindowClean",    "Room12_Rope",       "Common_Gear",
                                               "Room12_CoinDrop",       "Room12_MetalBash",  "Common_MetalCoverMove",
                                               "Room12_LowerBoat",      "Room12_WoodBrickBreak", "Common_WoodWalk",
                                               "Common_Click"};
  EXPECT_EQ(SoundsRoom12::kPatternCount, 12u);
  // Each entry pairs a message with the recordings the bank should answer, and an empty list means
  // it answers nothing. The pairs mark how far a pattern reaches: the board and the gears sound
  // whatever is in hand, but the second davit's door only for the pole, and boatLeft when shown in
  // Room12Lifeboat but not in Room12Main.
  const std::vector<levels::Answer> answers = {
      {"Room12Window.dirt.used.clothAlcohol", {"Room12_WindowClean"}},
      {"Room12Lifeboat.flagsRopePlace.used.flagsRope", {"Room12_Rope"}},
      {"CombinationGears.next", {"Common_Gear"}},
      {"Room12Binocular.coin.used.coin", {"Room12_CoinDrop"}},
      {"Room12Crane2.doorClosed.used.pole", {"Room12_MetalBash"}},
      {"Room12Main.padLock1.hide", {"Common_MetalCoverMove"}},
      {"Room12Crane2.gear1.used.emptyHanded", {"Common_Gear"}},
      {"Room12Crane2.gear4.used.coin", {"Common_Gear"}},
      {"Room12Lifeboat.boatLeft.show", {"Room12_LowerBoat"}},
      {"Room12Lifeboat.boatRight.show", {"Room12_LowerBoat"}},
      {"Room12Lifeboat.flagsDown.show", {"Room12_LowerBoat"}},
      {"Room12Floor.plank.used.emptyHanded", {"Room12_WoodBrickBreak"}},
      {"Room12Floor.plank.used.gear", {"Room12_WoodBrickBreak"}},
      {"SceneStack.push.Room12Binocular", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room12BinocularZoom", {"Common_WoodWalk"}},
      {"SceneStack.push.Room12Main", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room12Window", {"Common_WoodWalk"}},
      {"Room12Crane1Locker.number2.used.emptyHanded", {"Common_Click"}},
      {"Room12Crane1.placeGear.used.gear", {"Common_Gear"}},
      // Left to the common bank, or to silence.
      {"SceneStack.push.Room12Crane1Locker", {}},
      {"SceneStack.pop.Room12Crane1Locker", {}},
      {"CombinationPadlock.next", {}},
      {"Room12Main.padLock2.hide", {}},
      {"Room12Crane2.gear2Off.show", {}},
      {"Room12Crane2.gear1.hide", {}},
      {"Room12BinocularZoom.off.hide", {}},
      {"Room12Lifeboat.boatUp.hide", {}},
      {"Room12Lifeboat.flagsUp.hide", {}},
      {"Room12Main.boatLeft.show", {}},
      {"Room12Crane2.doorClosed.used.emptyHanded", {}},
      {"Room12Crane1.placeGear.used.emptyHanded", {}},
      {"Room12Binocular.coin.used.emptyHanded", {}},
      {"Room12Window.dirt.used.cloth", {}},
      {"Room12Lifeboat.flagsRopePlace.used.emptyHanded", {}},
      {"Room12Crane1.shapes2.used.emptyHanded", {}},
      {"Room12Lifeboat.ruby.hide", {}},
      {"Inventory.add.gear", {}},
      {"room.exit.roomFinished", {}},
  };
  levels::expectBank<SoundsRoom12>(recordings, 21, answers);
}

}  // namespace
