// The documents of level 13 as the level script relies on them: every object in creation order
// (group members right after their group) with its start visibility, whether it takes taps, its
// answer flag, hit area, opacity, blend mode and pivot; the builder calls per document; the
// pictures each object asks the package for (the shared ones included); the collections the script
// hands to its puzzles; and the level's sound bank with its order of patterns ahead of the common
// bank.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom13.h"
#include "platform/display/Bitmap.h"
#include "quillfen/export/objects/InteractiveSprite.h"

#include "Room13Door.h"
#include "Room13Items.h"
#include "Room13Main.h"
#include "Room13Mechanism.h"
#include "Room13StandLeft.h"
#include "Room13StandMiddle.h"
#include "Room13StandRight.h"

namespace {

using platform::BlendMode;

using levels::ExpectedDocument;
using levels::Pivot;
using levels::Row;

std::string str(int k) { return std::to_string(k); }

// Fifteen rows in creation order: seven tints, the binoculars, seven lens objects. The order is
// itself part of what is checked, so a row may not be moved to tidy the list. A field left out of
// a row keeps the default that Row gives it.
std::vector<Row> binocularRows() {
  std::vector<Row> rows;
  // The seven tints differ only in name: each starts hidden, blends by Multiply and sets no tap
  // flag.
  for (const char* tint : {"redTint", "blueTint", "yellowTint", "purpleTint", "orangeTint", "greenTint", "blackTint"})
    rows.push_back({.name = tint, .shown = false, .blend = BlendMode::Multiply});
  rows.push_back({.name = "binoculars"});
  // Of each colour exactly one lens object starts shown: yellowLensOut, blueLensEmpty and
  // redLensOut. No "In" object does, which agrees with the tints above all starting hidden. The
  // irregular order, with redLensIn between two blue ones, is creation order and must stay.
  for (const auto& [lens, shown] : std::vector<std::pair<const char*, bool>>{{"yellowLensIn", false},
                                                                             {"yellowLensOut", true},
                                                                             {"blueLensIn", false},
                                                                             {"blueLensOut", false},
                                                                             {"redLensIn", false},
                                                                             {"blueLensEmpty", true},
                                                                             {"redLensOut", true}})
    rows.push_back({.name = lens, .shown = shown, .taps = true});
  return rows;
}

// Sixteen rows, several of them start and changed states of one thing, such as clockNormal and
// clockChanged or gear and gearMoved, where the second starts hidden. The numbered gears are
// created from the highest number down. The opacities are written 204.0 / 255, which is 0.8; with
// two integers the division would give 0.
std::vector<Row> mechanismRows() {
  return {{.name = "background"},
          {.name = "clockNormal", .alpha = 204.0 / 255},
          {.name = "clockChanged", .shown = false, .alpha = 204.0 / 255},
          {.name = "key", .shown = false, .taps = true, .hasArea = true},
          {.name = "gear"},
          {.name = "gearMoved", .shown = false},
          {.name = "windUpSlot", .taps = true, .hasArea = true},
          {.name = "windUp", .shown = false, .taps = true, .hasArea = true},
          {.name = "binocular", .taps = true, .hasArea = true},
          {.name = "movingGear3", .shown = false},
          {.name = "movingGear2", .shown = false},
          {.name = "movingGear1"},
          {.name = "rotatingGear2", .taps = true, .hasArea = true, .pivot = Pivot{101, 110}},
          {.name = "rotatingGear1", .taps = true, .hasArea = true, .pivot = Pivot{95, 99}},
          {.name = "windupGearSlot", .taps = true, .hasArea = true},
          {.name = "windupGear", .shown = false, .taps = true}};
}

// Builds 52 rows: four single objects, then for each of six dials a group, its bounds and its six
// star states. The members directly follow their group, as the creation order requires.
std::vector<Row> standMiddleRows() {
  std::vector<Row> rows = {{.name = "background"},
                           {.name = "hammerOn", .shown = false},
                           {.name = "paper", .shown = false},
                           {.name = "key2", .shown = false, .taps = true, .hasArea = true}};
  // Both arrays are indexed by k - 1 and hold star numbers, not positions in the row list. Dial 2
  // starts on star 6 and is right on star 5. Dials 1 and 3 already start on their answer, while 2,
  // 4, 5 and 6 do not, so the panel does not start solved.
  const int start[] = {6, 6, 6, 6, 6, 3}, answer[] = {6, 5, 6, 2, 3, 2};
  for (int k = 1; k <= 6; ++k) {
    const std::string g = "stars" + str(k);
    rows.push_back({.name = g, .taps = true});
    rows.push_back({.name = g + "_bounds"});
    // States are created from 6 down to 1, so the first member after the bounds is star 6. Each
    // dial gets one shown state and one correct state, and for dials 1 and 3 these are the same
    // row. The Add blend is set on the star states of dial 6, not on its group or bounds.
    for (int n = 6; n >= 1; --n)
      rows.push_back({.name = g + "_star" + str(n), .shown = n == start[k - 1], .correct = n == answer[k - 1],
                      .blend = k == 6 ? BlendMode::Add : BlendMode::Normal});
  }
  return rows;
}

// Built like the star panel, but with four dials of ten states: 3 single objects, 4 times 12 rows,
// and key3 last, again 52 rows. Here key3 is created after the dials, whereas key2 comes before
// them on the star panel.
std::vector<Row> standRightRows() {
  std::vector<Row> rows = {{.name = "background"},
                           {.name = "hammerOn", .shown = false},
                           {.name = "hintOrange", .shown = false, .alpha = 212.0 / 255}};
  // The state number that counts as right for each dial. Every dial starts on a1 and no answer is
  // 1, so all four have to be turned. For number3 the correct row is number3_a7.
  const int answer[] = {4, 2, 7, 9};
  for (int k = 1; k <= 4; ++k) {
    const std::string g = "number" + str(k);
    rows.push_back({.name = g, .taps = true});
    rows.push_back({.name = g + "_bounds"});
    for (int a = 10; a >= 1; --a)
      rows.push_back({.name = g + "_a" + str(a), .shown = a == 1, .correct = a == answer[k - 1]});
  }
  rows.push_back({.name = "key3", .shown = false, .taps = true, .hasArea = true});
  return rows;
}

// The single table behind the first two tests. The first compares every row; the second takes only
// the document names from it and reads the objects from the built documents.
std::vector<ExpectedDocument> expectedDocuments() {
  // The eight items have the same look and tap setting, so they are generated from their names;
  // the order of the names is still the order checked.
  std::vector<Row> items;
  for (const char* n : {"key1", "key2", "key3", "windUp", "binocular", "blueLens", "gear", "key"})
    items.push_back({.name = n, .taps = true});
  // The five figures after each name are the builder calls. The first ones add up to the picture
  // total asserted further down: 15 + 4 + 6 + 8 + 9 + 14 + 7 + 40 + 44 + 5 + 2 = 154. A picture
  // added to a document therefore changes its row list, its first figure and that total together.
  return {
      {"Room13Binoculars", {15, 0, 0, 0, 0}, binocularRows()},
      {"Room13Corner",
       {4, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "blue", .shown = false, .alpha = 217.0 / 255, .blend = BlendMode::Add},
        {.name = "windUp", .taps = true, .hasArea = true},
        {.name = "ruby", .taps = true, .hasArea = true, .alpha = 184.0 / 255}}},
      {"Room13Door",
       {6, 0, 5, 3, 0},
       {{.name = "background"},
        {.name = "gear", .taps = true, .hasArea = true},
        {.name = "lock3", .taps = true, .hasArea = true},
        {.name = "lock2", .taps = true, .hasArea = true},
        {.name = "lock1", .taps = true, .hasArea = true},
        {.name = "key1", .shown = false},
        {.name = "key2", .shown = false},
        {.name = "key3", .shown = false},
        {.name = "openedDoor", .shown = false, .taps = true, .hasArea = true}}},
      {"Room13Items", {8, 0, 0, 0, 0}, items},
      {"Room13Main",
       {9, 0, 5, 5, 0},
       {{.name = "background"},
        {.name = "openedDoor", .shown = false},
        {.name = "red", .shown = false},
        {.name = "blue1", .shown = false},
        {.name = "blue2", .shown = false, .blend = BlendMode::Add},
        {.name = "yellow", .shown = false},
        {.name = "closedCeiling"},
        {.name = "clockNormal"},
        {.name = "clockChanged", .shown = false},
        {.name = "mechanism", .taps = true, .hasArea = true},
        {.name = "corner", .taps = true, .hasArea = true},
        {.name = "clock", .taps = true, .hasArea = true},
        {.name = "ladder", .taps = true, .hasArea = true},
        {.name = "door", .taps = true, .hasArea = true}}},
      {"Room13Mechanism", {14, 0, 7, 2, 0}, mechanismRows()},
      {"Room13StandLeft",
       {7, 0, 5, 0, 0},
       {{.name = "background"},
        {.name = "hand1", .taps = true, .hasArea = true, .pivot = Pivot{19, 18}},
        {.name = "hand2", .taps = true, .hasArea = true, .pivot = Pivot{21, 53}},
        {.name = "hand3", .taps = true, .hasArea = true, .pivot = Pivot{37, 21}},
        {.name = "hammerOn", .shown = false},
        {.name = "key1", .shown = false, .taps = true, .hasArea = true},
        {.name = "blueLens", .shown = false, .taps = true, .hasArea = true}}},
      {"Room13StandMiddle", {40, 0, 7, 6, 0}, standMiddleRows()},
      {"Room13StandRight", {44, 0, 5, 4, 0}, standRightRows()},
      {"Room13Upstairs",
       {5, 0, 4, 3, 0},
       {{.name = "background"},
        {.name = "panelLeftSolved", .shown = false},
        {.name = "panelMiddleSolved", .shown = false},
        {.name = "panelRightSolved", .shown = false},
        {.name = "ruby", .taps = true, .hasArea = true},
        {.name = "panelRight", .taps = true, .hasArea = true},
        {.name = "panelMiddle", .taps = true, .hasArea = true},
        {.name = "panelLeft", .taps = true, .hasArea = true}}},
      {"Room13UpstairsDoor",
       {2, 0, 1, 1, 0},
       {{.name = "background"},
        {.name = "openedCeiling", .shown = false, .taps = true},
        {.name = "closedCeiling", .taps = true, .hasArea = true}}},
  };
}

TEST(Level13Documents, ObjectsInOrderWithTheirStartStateTapsAnswersHitAreasLookAndPivots) {
  levels::expectDocuments("Rooms/Room13", expectedDocuments());
}

// An object that shows a picture: its first child is a Bitmap (groups, tap spots and bounds have none).
bool hasPicture(const platform::Container& object) {
  // The count is tested first so that child 0 is only requested when there is one. The cast gives
  // null for a first child of another type, which makes the answer false.
  return object.numChildren() > 0 && dynamic_cast<const platform::Bitmap*>(object.getChildAt(0)) != nullptr;
}

// The asset id each picture of a document is built from: its own, unless it shows another's.
std::string assetOf(const std::string& document, const std::string& name) {
  // The second moving gear reuses the picture of the third, which is created just before it.
  if (document == "Room13Mechanism" && name == "movingGear2") return "Room13Mechanism_movingGear3";
  // Twelve characters is the length of a name such as stars3_star2, with the dial digit at index 5
  // and the state digit at index 11. Groups (6 characters) and bounds (13) do not pass, so the
  // indexing below stays within the name.
  if (document == "Room13StandMiddle" && name.size() == 12 && name.starts_with("stars")) {
    const char dial = name[5], state = name[11];
    // Dial 3 borrows five states from dial 1, so stars3_star6 gives stars1_star6; only its star 2
    // is its own. The explicit std::string is needed because adding a char to a plain literal
    // would move a pointer instead of appending.
    if (dial == '3' && state != '2') return std::string("Room13StandMiddle_stars1_star") + state;
    // This case must come before the next one, which would otherwise send stars5_star2 to dial 1.
    // Dial 5 thus takes star 2 from dial 3, stars 1, 3, 5 and 6 from dial 1, and keeps only star 4
    // as its own.
    if (dial == '5' && state == '2') return "Room13StandMiddle_stars3_star2";
    if (dial == '5' && state != '4') return std::string("Room13StandMiddle_stars1_star") + state;
  }
  return document + "_" + name;
}

TEST(Level13Documents, EveryPictureIsItsOwnAssetButTheSharedGearAndStarPictures) {
  std::set<std::string> distinct;
  std::size_t pictures = 0;
  for (const ExpectedDocument& expected : expectedDocuments()) {
    SCOPED_TRACE(expected.document);
    // A new recording package for each document keeps its requests apart, so they can be compared
    // with that document's objects alone.
    auto package = std::make_shared<levels::RecordingPackage>();
    auto document = documents::find(expected.document)->create(package);
    std::vector<quillfen::exports::InteractiveSprite*> objects;
    levels::objectsOf(*document, objects);
    std::vector<std::string> wanted;
    for (const auto* o : objects)
      if (hasPicture(*o)) wanted.push_back(assetOf(expected.document, o->name()));
    const std::vector<std::string>& asked = package->asked;
    // Compares order and repeats as well as names: a shared picture must be requested again for
    // each object that shows it, and a request that belongs to no picture object fails here too.
    EXPECT_EQ(asked, wanted);
    pictures += asked.size();
    distinct.insert(asked.begin(), asked.end());
  }
  // 154 pictures, 143 distinct: the second moving gear and ten star states show earlier pictures.
  EXPECT_EQ(pictures, 154u);
  // The difference of 11 is movingGear2, five states of dial 3 and five of dial 5, matching the
  // cases in assetOf.
  EXPECT_EQ(distinct.size(), 143u);
}

// Works for any vector whose elements reach name() through an arrow, so one helper serves
// collections of different pointer types.
template <class T>
std::vector<std::string> namesOf(const std::vector<T>& list) {
  std::vector<std::string> names;
  for (const auto& o : list) names.push_back(o->name());
  return names;
}

// Collections run in number order even where creation runs the other way: the door creates lock3
// first, yet lockCollection begins with lock1. Code that goes by index depends on this, since it
// puts lock1 and key1 at the same position.
TEST(Level13Documents, TheCollectionsThePuzzlesAndLocksAreBuiltFrom) {
  using Names = std::vector<std::string>;
  Room13Door door;
  EXPECT_EQ(namesOf(door.lockCollection), (Names{"lock1", "lock2", "lock3"}));
  EXPECT_EQ(namesOf(door.keyCollection), (Names{"key1", "key2", "key3"}));
  Room13Items items;
  // Only the three numbered keys are in this collection; the item named plain "key" is left out.
  EXPECT_EQ(namesOf(items.keyCollection), (Names{"key1", "key2", "key3"}));
  Room13Main main;
  EXPECT_EQ(namesOf(main.blueCollection), (Names{"blue1", "blue2"}));
  Room13Mechanism mechanism;
  EXPECT_EQ(namesOf(mechanism.movingGearCollection), (Names{"movingGear1", "movingGear2", "movingGear3"}));
  EXPECT_EQ(namesOf(mechanism.rotatingGearCollection), (Names{"rotatingGear1", "rotatingGear2"}));
  Room13StandLeft left;
  EXPECT_EQ(namesOf(left.handCollection), (Names{"hand1", "hand2", "hand3"}));
  EXPECT_EQ(namesOf(left.keyCollection), (Names{"key1"}));
  Room13StandMiddle middle;
  EXPECT_EQ(namesOf(middle.starsCollection), (Names{"stars1", "stars2", "stars3", "stars4", "stars5", "stars6"}));
  EXPECT_EQ(namesOf(middle.keyCollection), (Names{"key2"}));
  EXPECT_EQ(namesOf(middle.stars4_starCollection), (Names{"stars4_star1", "stars4_star2", "stars4_star3",
                                                          "stars4_star4", "stars4_star5", "stars4_star6"}));
  Room13StandRight right;
  EXPECT_EQ(namesOf(right.numberCollection), (Names{"number1", "number2", "number3", "number4"}));
  EXPECT_EQ(namesOf(right.keyCollection), (Names{"key3"}));
  // An assertion that ends the test, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(right.number3_aCollection.size(), 10u);
  EXPECT_EQ(right.number3_aCollection.front()->name(), "number3_a1");
  EXPECT_EQ(right.number3_aCollection.back()->name(), "number3_a10");
}

TEST(Level13Documents, TheSoundBankRegistersItsRecordingsAndAnswersBeforeTheCommonBank) {
  const std::vector<std::string> recordings = {
      "Room13_ClockTick", "Room13_LensPut",     "Room13_RuneInsert",     "Common_DoorLocked", "Common_Click",
      "Common_WoodWalk",  "Room13_BellDong",    "Common_Gear",           "Room13_LensIn",     "Common_LaddersWalk",
      "Common_WoodenDoorOpen", "Room13_KeyInsert", "Room13_FloorDoorOpen", "Room13_LensOut"};
  // Of the events below, 27 expect a recording, more than there are patterns, so some patterns
  // have to cover several events.
  EXPECT_EQ(SoundsRoom13::kPatternCount, 21u);
  // Each entry pairs an event name with the recordings expected for it, and an empty list means
  // this bank gives none. Near misses are included on purpose: closedCeiling answers "key" with
  // the door opening but "key1" with the locked sound, and lock1 answers key1 but not key2. A
  // pattern made broader, or moved ahead of a narrower one, should show up here.
  const std::vector<levels::Answer> answers = {
      {"Room13Main.clockChanged.show", {"Room13_ClockTick"}},
      {"Room13Binoculars.blueLensEmpty.used.blueLens", {"Room13_LensPut"}},
      {"Room13Door.lock1.used.key1", {"Room13_RuneInsert"}},
      {"Room13Door.lock2.used.key2", {"Room13_RuneInsert"}},
      {"Room13Door.lock3.used.key3", {"Room13_RuneInsert"}},
      {"Room13UpstairsDoor.closedCeiling.used.emptyHanded", {"Common_DoorLocked"}},
      {"Room13UpstairsDoor.closedCeiling.used.key1", {"Common_DoorLocked"}},
      {"Room13UpstairsDoor.closedCeiling.used.key", {"Room13_FloorDoorOpen"}},
      {"Room13StandMiddle.stars1.used.emptyHanded", {"Common_Click"}},
      {"Room13StandMiddle.stars6.used.gear", {"Common_Click"}},
      {"Room13StandRight.number4.used.emptyHanded", {"Common_Click"}},
      {"SceneStack.push.Room13Corner", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room13StandMiddle", {"Common_WoodWalk"}},
      {"SceneStack.push.Room13Upstairs", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room13UpstairsDoor", {"Common_LaddersWalk"}},
      {"SceneStack.push.Room13UpstairsDoor", {"Common_LaddersWalk"}},
      {"Room13StandLeft.hammerOn.show", {"Room13_BellDong"}},
      {"Room13StandRight.hammerOn.show", {"Room13_BellDong"}},
      {"Room13Mechanism.windupGearSlot.used.gear", {"Common_Gear"}},
      {"Room13Mechanism.key.show", {"Common_Gear"}},
      {"movingGears.next", {"Common_Gear"}},
      {"Room13Mechanism.rotatingGear2.used.emptyHanded", {"Common_Gear"}},
      {"Room13Mechanism.windUpSlot.used.windUp", {"Room13_KeyInsert"}},
      {"Room13Binoculars.redLensIn.used.emptyHanded", {"Room13_LensIn"}},
      {"Room13Binoculars.blueLensOut.used.key2", {"Room13_LensOut"}},
      {"Room13StandLeft.hand3.used.emptyHanded", {"Room13_ClockTick"}},
      {"Room13Door.openedDoor.show", {"Common_WoodenDoorOpen"}},
      // Left to the common bank, or to silence.
      {"Room13Door.lock1.used.key2", {}},
      {"Room13Door.lock3.used.emptyHanded", {}},
      {"Room13Binoculars.blueLensEmpty.used.emptyHanded", {}},
      {"Room13Mechanism.windUpSlot.used.emptyHanded", {}},
      {"Room13Mechanism.windupGearSlot.used.emptyHanded", {}},
      {"Room13Mechanism.windUp.used.emptyHanded", {}},
      {"Room13Mechanism.windupGear.used.emptyHanded", {}},
      {"Room13Mechanism.binocular.used.emptyHanded", {}},
      {"SceneStack.push.Room13Binoculars", {}},
      {"SceneStack.pop.Room13Binoculars", {}},
      {"Combination.next", {}},
      {"Room13Main.red.show", {}},
      {"Room13Binoculars.orangeTint.show", {}},
      {"Room13Main.clock.used.emptyHanded", {}},
      {"Room13Main.openedDoor.show", {}},
      {"Room13Corner.ruby.hide", {}},
      {"Inventory.add.key1", {}},
      {"room.exit.roomFinished", {}},
  };
  levels::expectBank<SoundsRoom13>(recordings, 43, answers);
}

}  // namespace
