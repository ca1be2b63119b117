// The documents of level 10 as the level script relies on them: every object in creation order
// (group members right after their group) with its start visibility, whether it takes taps, its
// answer flag, hit area and opacity; the builder calls per document; every picture its own asset;
// the collections; the places that must stay clear of each other; and the level's sound bank with
// its order of patterns ahead of the common bank.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom10.h"
#include "platform/display/Bitmap.h"
#include "quillfen/export/objects/InteractiveSprite.h"

#include "Room10Cutting.h"
#include "Room10Items.h"
#include "Room10Main.h"

namespace {

using quillfen::exports::InteractiveSprite;

using levels::ExpectedDocument;
using levels::Row;

std::string str(int k) { return std::to_string(k); }

// Gives 31 rows: the background, then five for each of the six pins. Unlike the wheels of level 1,
// the bounds object and every state take taps here as well as the group.
std::vector<Row> cuttingRows() {
  // Entry 0 is a filler so that a pin's number is its index. The solution from pin 1 to pin 6 is
  // 1, 3, 2, 1, 2, 3. Pins 1 and 4 are right from the start, and the other four have to be turned.
  const int answer[] = {0, 1, 3, 2, 1, 2, 3};
  std::vector<Row> rows = {{.name = "background"}};
  for (int k = 1; k <= 6; ++k) {
    const std::string pin = "pin" + str(k);
    rows.push_back({.name = pin, .taps = true});
    rows.push_back({.name = pin + "_bounds", .taps = true});
    // State 1 is created last and is the only one shown at first. For pin 2 this yields s3 correct
    // but hidden, s2 neither, and s1 shown but wrong.
    for (int s : {3, 2, 1})
      rows.push_back({.name = pin + "_s" + str(s), .shown = s == 1, .taps = true, .correct = s == answer[k]});
  }
  return rows;
}

// Rows of the main scene in creation order, which the comparison depends on. Many objects come as
// a pair for before and after, such as doorClosed shown and doorOpen hidden, so swapping the start
// visibility of one without the other would describe a scene with both or neither.
std::vector<Row> mainRows() {
  // The names windowsClosed and windowClosed belong to two separate objects, and only the first
  // has a hit area of its own. The sun is the one row here with an opacity, 148 of 255 or about
  // 0.58.
  std::vector<Row> rows = {{.name = "background"},
                           {.name = "windowsClosed", .taps = true, .hasArea = true},
                           {.name = "windowClosed", .taps = true},
                           {.name = "windowOpen", .shown = false},
                           {.name = "doorClosed", .taps = true},
                           {.name = "doorOpen", .shown = false},
                           {.name = "pliers1"},
                           {.name = "pliers2", .taps = true},
                           {.name = "knife", .taps = true},
                           {.name = "key", .shown = false},
                           {.name = "belt"},
                           {.name = "plate", .shown = false},
                           {.name = "platePickup", .shown = false},
                           {.name = "pole", .taps = true},
                           {.name = "eggPlaced", .shown = false},
                           {.name = "beltPlaced", .shown = false},
                           {.name = "teddyOpen", .shown = false, .taps = true},
                           {.name = "note", .shown = false, .taps = true},
                           {.name = "pipe1", .taps = true},
                           {.name = "pipe2"},
                           {.name = "egg", .taps = true},
                           {.name = "bird"},
                           {.name = "ladderPart1", .shown = false},
                           {.name = "ladderPart2", .shown = false},
                           {.name = "sun", .alpha = 148.0 / 255},
                           {.name = "lights"}};
  // These seven spots follow all the other objects, so they lie on top in paint order. Each takes
  // taps through its own hit area, which is why windowClosed is checked further down for staying
  // clear of every one of them.
  for (const char* spot : {"door", "teddy", "ladder", "upper", "device", "gearsAndBelt", "desk"})
    rows.push_back({.name = spot, .taps = true, .hasArea = true});
  return rows;
}

// The table is built afresh on each call and serves two tests: one compares the rows with the real
// objects, the other uses the document names and the picture counts.
std::vector<ExpectedDocument> expectedDocuments() {
  // All twelve items start shown and take taps. The list holds the parts pliers1 and pliers2 next
  // to the whole pliers, and pipe2 before pipe1, because it follows creation order and not the
  // order of the collections.
  std::vector<Row> items;
  for (const char* n :
       {"pipe2", "pipe1", "pliers1", "pliers2", "pliers", "knife", "egg", "belt", "pole", "paper", "plate", "key"})
    items.push_back({.name = n, .taps = true});
  return {
      {"Room10Cutting", {19, 0, 6, 6, 0}, cuttingRows()},
      {"Room10Desk",
       {4, 0, 4, 1, 0},
       {{.name = "background"},
        {.name = "belt", .taps = true, .hasArea = true},
        {.name = "plate", .shown = false, .taps = true, .hasArea = true},
        {.name = "key", .shown = false, .taps = true, .hasArea = true},
        {.name = "vice", .taps = true, .hasArea = true}}},
      {"Room10Device",
       {4, 0, 3, 2, 0},
       {{.name = "background"},
        {.name = "platePickup", .shown = false, .taps = true, .hasArea = true},
        {.name = "hole", .taps = true, .hasArea = true},
        {.name = "handleMoved", .shown = false, .taps = true},
        {.name = "handle", .taps = true, .hasArea = true},
        {.name = "eggPlaced", .shown = false}}},
      {"Room10Door",
       {4, 0, 3, 0, 0},
       {{.name = "background"},
        {.name = "doorClosed", .taps = true, .hasArea = true},
        {.name = "doorOpen", .shown = false, .taps = true, .hasArea = true},
        {.name = "pliers1", .taps = true, .hasArea = true}}},
      {"Room10GearsAndBelt",
       {4, 0, 3, 1, 0},
       {{.name = "background"},
        {.name = "ruby", .taps = true, .hasArea = true},
        {.name = "beltPlaced", .shown = false},
        {.name = "placeBelt", .taps = true, .hasArea = true},
        {.name = "pipe1", .taps = true, .hasArea = true}}},
      {"Room10Items", {12, 0, 0, 0, 0}, items},
      {"Room10Ladders",
       {4, 0, 3, 3, 0},
       {{.name = "background"},
        {.name = "ladder", .taps = true, .hasArea = true},
        {.name = "ladderHole1", .taps = true, .hasArea = true},
        {.name = "ladderPart1", .shown = false},
        {.name = "ladderHole2", .taps = true, .hasArea = true},
        {.name = "ladderPart2", .shown = false},
        {.name = "light"}}},
      {"Room10Main", {17, 0, 8, 16, 0}, mainRows()},
      {"Room10PaperZoom", {1, 0, 0, 0, 0}, {{.name = "note", .taps = true}}},
      {"Room10Toy",
       {4, 0, 3, 1, 0},
       {{.name = "background"},
        {.name = "pipe2", .taps = true, .hasArea = true},
        {.name = "stiching", .taps = true, .hasArea = true},
        {.name = "teddyOpen", .shown = false},
        {.name = "note", .shown = false, .taps = true, .hasArea = true}}},
      {"Room10UpperPart",
       {6, 0, 4, 0, 0},
       {{.name = "background"},
        {.name = "pliers2", .taps = true, .hasArea = true},
        {.name = "knife", .taps = true, .hasArea = true},
        {.name = "pole", .taps = true, .hasArea = true},
        {.name = "egg", .taps = true, .hasArea = true},
        {.name = "bird"}}},
  };
}

TEST(Level10Documents, ObjectsInOrderWithTheirStartStateTapsAnswersHitAreasAndLook) {
  levels::expectDocuments("Rooms/Room10", expectedDocuments());
}

// Looks at direct children only, so an object that merely groups others is not credited with the
// pictures its members hold. Those members are listed as objects of their own and are asked
// separately. This keeps each picture counted once.
bool hasPicture(const platform::Container& object) {
  for (const auto& child : object.children())
    if (dynamic_cast<const platform::Bitmap*>(child.get())) return true;
  return false;
}

// No picture is shared: every object with a picture asks for its own, under the default id, in
// paint order.
TEST(Level10Documents, EveryPictureIsItsOwnAsset) {
  for (const ExpectedDocument& e : expectedDocuments()) {
    SCOPED_TRACE(e.document);
    // The object list below holds plain pointers into this document, so the document has to stay
    // alive for as long as they are read. The name must be in the document table, since the result
    // of the lookup is used directly.
    auto document = documents::find(e.document)->create(nullptr);
    std::vector<InteractiveSprite*> objects;
    levels::objectsOf(*document, objects);
    std::vector<std::string> expected;
    // The default id is the document name, an underscore and the object name, for example
    // Room10Desk_belt. Objects without a picture, such as those that are only a tap area, are
    // skipped, while the order of the rest is kept.
    for (const auto* o : objects)
      if (hasPicture(*o)) expected.push_back(e.document + "_" + o->name());
    // Ties the objects found to the count written in the table. Room10Items, for example, has
    // twelve rows with a picture each, and its count is 12.
    EXPECT_EQ(expected.size(), static_cast<std::size_t>(e.counts.spritesFromMovie));
    // The lists are compared element by element, so a picture asked for twice, one under another
    // object's name, or two in swapped order would all fail.
    EXPECT_EQ(levels::picturesAskedBy(e.document), expected);
  }
}

// Turns a collection into its names in order, so that one comparison covers the size, the order
// and the members, and a failure prints names instead of pointers.
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<InteractiveSprite>>& list) {
  std::vector<std::string> names;
  for (const auto& o : list) names.push_back(o->name());
  return names;
}

TEST(Level10Documents, TheCollectionsTheScriptReadsAndThePinsInARow) {
  // The collections go by number and not by creation: the pipes come out as pipe1, pipe2 although
  // the items document creates pipe2 first.
  Room10Items items;
  EXPECT_EQ(namesOf(items.pipeCollection), (std::vector<std::string>{"pipe1", "pipe2"}));
  EXPECT_EQ(namesOf(items.pliersCollection), (std::vector<std::string>{"pliers1", "pliers2"}));
  Room10Main main;
  EXPECT_EQ(namesOf(main.ladderPartCollection), (std::vector<std::string>{"ladderPart1", "ladderPart2"}));
  EXPECT_EQ(namesOf(main.pipeCollection), (std::vector<std::string>{"pipe1", "pipe2"}));

  Room10Cutting cutting;
  // Entry k - 1 is the state collection of pin k. The pointers borrow from cutting, which is
  // declared before them and lives as long as the test.
  const std::vector<std::shared_ptr<InteractiveSprite>>* states[] = {
      &cutting.pin1_sCollection, &cutting.pin2_sCollection, &cutting.pin3_sCollection,
      &cutting.pin4_sCollection, &cutting.pin5_sCollection, &cutting.pin6_sCollection};
  // Has to stop the test on a wrong size, since the loop reads six entries by index. The state
  // collections need no such guard, as their names are compared as whole lists.
  ASSERT_EQ(cutting.pinCollection.size(), 6u);
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const std::string pin = "pin" + str(k);
    EXPECT_EQ(cutting.pinCollection[k - 1]->name(), pin);
    // The states must run upwards here, s1 to s3, although the document creates them downwards.
    // Index and state number then differ by exactly one.
    EXPECT_EQ(namesOf(*states[k - 1]), (std::vector<std::string>{pin + "_s1", pin + "_s2", pin + "_s3"}));
    // Left to right, in the order the note reads them.
    if (k > 1) {
      EXPECT_GT(cutting.pinCollection[k - 1]->x(), cutting.pinCollection[k - 2]->x());
    }
  }
}

// Where a tappable object lies over another that the level needs, their tap areas do not meet.
TEST(Level10Documents, WhatMustBeTappedLiesClearOfWhatIsPaintedAboveIt) {
  // One case names a lower object and the objects that could take its taps if their areas met.
  struct Clear {
    std::string document, lower;
    std::vector<std::string> above;
  };
  // Start visibility plays no part in these cases. Both platePickup and handleMoved are hidden at
  // first, yet they are checked, because the layout has to work once the level shows them.
  const std::vector<Clear> cases = {
      {"Room10Toy", "pipe2", {"stiching"}},
      {"Room10Desk", "belt", {"vice"}},
      {"Room10Device", "platePickup", {"handle", "handleMoved"}},
      {"Room10Main", "windowClosed", {"door", "teddy", "ladder", "upper", "device", "gearsAndBelt", "desk"}},
      {"Room10GearsAndBelt", "ruby", {"placeBelt", "pipe1"}},
  };
  for (const Clear& c : cases) {
    SCOPED_TRACE(c.document + "." + c.lower);
    auto document = documents::find(c.document)->create(nullptr);
    // Finds the rectangle that stands for an object's tap area, measured in the document's
    // coordinates. Without a common coordinate space the rectangles of two objects could not be
    // intersected.
    const auto area = [&](const std::string& name) {
      platform::DisplayObject* o = document->getChildByName(name);
      EXPECT_NE(o, nullptr) << name;
      // A separate hit area takes the place of the object's own shape. The windowClosed object in
      // the main scene and handleMoved in the device scene have none, so their own bounds are
      // used.
      platform::DisplayObject& a = o && o->hitArea() ? *o->hitArea() : *o;
      return a.getBounds(document.get());
    };
    const platform::Rect lower = area(c.lower);
    for (const std::string& name : c.above) {
      const platform::Rect upper = area(name);
      // The test works on bounding rectangles, so it is stricter than comparing shapes: two areas
      // whose outlines stay apart still fail if their rectangles overlap.
      EXPECT_TRUE(lower.intersected(upper).empty()) << name;
    }
  }
}

TEST(Level10Documents, TheSoundBankRegistersItsRecordingsAndAnswersBeforeTheCommonBank) {
  EXPECT_EQ(SoundsRoom10::kPatternCount, 15u);
  const std::vector<std::string> recordings = {
      "Room10_Engine",       "Common_DoorLocked", "Common_LaddersWalk",    "Room10_Pliers",
      "Room10_WindowOpen",   "Room10_PutBelt",    "Common_WoodenDoorOpen", "Room10_TeddyRip",
      "Room10_GoldEggPlace", "Room10_KeyDone",    "Room10_Handle",         "Room10_LaddersPutPipe",
      "Common_WoodWalk",     "Common_Paper",      "Room10_GoldTabletPlace"};
  // Each message is paired with its expected recording, or with a null pointer for no answer from
  // this bank. The pairs probe how far a pattern reaches. On the door, the key must give the
  // opening sound while pipe1 and an empty hand give the locked one. Walking to and from the upper
  // part sounds like ladders, the paper has its own sound, and the cutting scene gets none. Near
  // misses such as ladderHole3, or the pole on ladderHole1, must stay unanswered.
  const std::vector<std::pair<const char*, const char*>> messages = {
      {"Room10Device.handleMoved.show", "Room10_Engine"},
      {"Room10Door.doorClosed.used.emptyHanded", "Common_DoorLocked"},
      {"Room10Door.doorClosed.used.pipe1", "Common_DoorLocked"},
      {"Room10Door.doorClosed.used.key", "Common_WoodenDoorOpen"},
      {"SceneStack.push.Room10UpperPart", "Common_LaddersWalk"},
      {"SceneStack.pop.Room10UpperPart", "Common_LaddersWalk"},
      {"Combination.next", "Room10_Pliers"},
      {"Room10Main.windowClosed.used.pole", "Room10_WindowOpen"},
      {"Room10GearsAndBelt.placeBelt.used.belt", "Room10_PutBelt"},
      {"Room10Toy.stiching.used.knife", "Room10_TeddyRip"},
      {"Room10Device.hole.used.egg", "Room10_GoldEggPlace"},
      {"Room10Desk.key.show", "Room10_KeyDone"},
      {"Room10Device.handle.used.emptyHanded", "Room10_Handle"},
      {"Room10Device.handle.used.egg", "Room10_Handle"},
      {"Room10Ladders.ladderHole1.used.pipe1", "Room10_LaddersPutPipe"},
      {"Room10Ladders.ladderHole1.used.pipe2", "Room10_LaddersPutPipe"},
      {"Room10Ladders.ladderHole2.used.pipe1", "Room10_LaddersPutPipe"},
      {"Room10Ladders.ladderHole2.used.pipe2", "Room10_LaddersPutPipe"},
      {"SceneStack.push.Room10Desk", "Common_WoodWalk"},
      {"SceneStack.pop.Room10Device", "Common_WoodWalk"},
      {"SceneStack.push.Room10Door", "Common_WoodWalk"},
      {"SceneStack.pop.Room10GearsAndBelt", "Common_WoodWalk"},
      {"SceneStack.push.Room10Ladders", "Common_WoodWalk"},
      {"SceneStack.pop.Room10Main", "Common_WoodWalk"},
      {"SceneStack.push.Room10Toy", "Common_WoodWalk"},
      {"SceneStack.push.Room10PaperZoom", "Common_Paper"},
      {"SceneStack.pop.Room10PaperZoom", "Common_Paper"},
      {"Room10Desk.vice.used.plate", "Room10_GoldTabletPlace"},
      // Left to the common bank, or to silence.
      {"SceneStack.push.Room10Cutting", nullptr},
      {"SceneStack.pop.Room10Cutting", nullptr},
      {"Room10Ladders.ladderHole1.used.pole", nullptr},
      {"Room10Ladders.ladderHole3.used.pipe1", nullptr},
      {"Room10Main.windowClosed.used.emptyHanded", nullptr},
      {"Room10Main.windowsClosed.used.pole", nullptr},
      {"Room10Toy.stiching.used.emptyHanded", nullptr},
      {"Room10Cutting.pin2.used.pliers", nullptr},
      {"Room10Main.key.show", nullptr},
      {"Room10UpperPart.bird.hide", nullptr},
      {"Room10GearsAndBelt.ruby.hide", nullptr},
      {"Inventory.add.pliers", nullptr},
      {"room.exit.roomFinished", nullptr},
  };
  // The null pointers become empty lists here, the form the bank check takes. The choice has to
  // come before a string is made, because a std::string must not be built from a null pointer.
  std::vector<levels::Answer> answers;
  for (const auto& [message, sound] : messages)
    answers.push_back({message, sound ? std::vector<std::string>{sound} : std::vector<std::string>{}});
  levels::expectBank<SoundsRoom10>(recordings, 24, answers);
}

}  // namespace
