// The documents of level 6 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its answer flag and its hit area; the pictures each
// object asks its package for (the wheels 2 to 4 show wheel 1's); the drawer's collections; and the
// level's sound bank with its order of patterns.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "Room6Drawer.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom6.h"
#include "platform/display/Bitmap.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

// The wheel's answer: lock1_s2, lock2_s9, lock3_s1, lock4_s4.
int answerOf(int wheel) { return wheel == 1 ? 2 : wheel == 2 ? 9 : wheel == 3 ? 1 : 4; }

// Builds the expected table afresh on each call, in creation order, so moving a row changes what
// is tested. The drawer is generated: background, then 4 wheels of 11 rows each (the wheel, its
// bounds, nine symbols), then two hidden objects, 47 rows in all.
std::vector<ExpectedDocument> expectedDocuments() {
  std::vector<Row> drawer = {{.name = "background"}};
  for (int k = 1; k <= 4; ++k) {
    const std::string wheel = "lock" + std::to_string(k);
    // The wheel comes before its bounds and its symbols, and all of them take taps; a wheel added
    // or reordered here has to follow the same sequence in the document.
    drawer.push_back({.name = wheel, .taps = true});
    drawer.push_back({.name = wheel + "_bounds", .taps = true});
    // Each wheel starts on symbol 1, and only its answer carries the flag. Wheel 2 shows lock2_s1
    // while lock2_s9 is the correct one, eight turns away; wheel 3 has answer 1, so lock3_s1 is
    // both shown and correct from the start.
    for (int s = 1; s <= 9; ++s)
      drawer.push_back(
          {.name = wheel + "_s" + std::to_string(s), .shown = s == 1, .taps = true, .correct = s == answerOf(k)});
  }
  // These two come after all the wheels and start hidden; the opened drawer takes no taps, the key
  // in it does.
  drawer.push_back({.name = "openDrawer", .shown = false});
  drawer.push_back({.name = "smallKey", .shown = false, .taps = true, .area = Area{360, 262, 160, 92}});

  // A row names only what departs from the defaults of Row, so a bare name stands for an object
  // with nothing special about it. The alphas are divided by 255.0 and not 255: 51 / 255.0 is 0.2,
  // where whole-number division would give 0.
  return {
      {"Room6Main",
       {13, 0, 6, 6, 0},
       {{.name = "background"},
        {.name = "message", .shown = false},
        {.name = "tobacco"},
        {.name = "openDrawer", .shown = false},
        {.name = "cane"},
        {.name = "pipe"},
        {.name = "closedWindow"},
        {.name = "openWindow", .shown = false},
        {.name = "closedDoor"},
        {.name = "openDoor", .shown = false},
        {.name = "door", .taps = true, .area = Area{0, 95, 153, 366}},
        {.name = "mantle", .taps = true, .area = Area{124, 220, 217, 201}},
        {.name = "window", .taps = true, .area = Area{294, 40, 195, 208}},
        {.name = "mirror", .taps = true, .area = Area{564, 12, 195, 208}},
        {.name = "table", .taps = true, .area = Area{489, 220, 363, 92}},
        {.name = "drawer", .taps = true, .area = Area{589, 291, 145, 98}},
        {.name = "ruby"},
        {.name = "sky", .alpha = 51 / 255.0},
        {.name = "sun", .alpha = 77 / 255.0}}},
      {"Room6Door",
       {3, 0, 1, 0, 0},
       {{.name = "background"},
        {.name = "closedDoor", .taps = true},
        {.name = "openDoor", .shown = false, .taps = true, .area = Area{360, 0, 318, 540}}}},
      {"Room6Window",
       {3, 0, 1, 0, 0},
       {{.name = "background"},
        {.name = "closedWindow", .taps = true},
        {.name = "openWindow", .shown = false, .taps = true, .area = Area{100, 16, 616, 517}}}},
      {"Room6WindowOutside", {2, 0, 0, 0, 0}, {{.name = "background"}, {.name = "key", .taps = true}}},
      {"Room6Table",
       {2, 0, 1, 0, 0},
       {{.name = "background"}, {.name = "pipe", .taps = true, .area = Area{320, 240, 260, 140}}}},
      {"Room6Mantle",
       {4, 0, 4, 1, 0},
       {{.name = "background"},
        {.name = "fire", .taps = true, .area = Area{280, 310, 300, 170}},
        {.name = "tobacco", .taps = true, .area = Area{140, 46, 150, 96}},
        {.name = "string", .taps = true, .area = Area{350, 64, 130, 78}},
        {.name = "cane", .taps = true, .area = Area{744, 150, 96, 370}}}},
      {"Room6Mirror",
       {3, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "ruby", .taps = true, .area = Area{676, 326, 88, 100}},
        {.name = "mirror", .taps = true, .area = Area{270, 70, 300, 320}},
        {.name = "message", .shown = false}}},
      {"Room6Drawer", {39, 0, 5, 4, 0}, drawer},
      {"Room6Items",
       {9, 0, 0, 0, 0},
       {{.name = "caneLine", .taps = true},
        {.name = "string", .taps = true},
        {.name = "tobacco", .taps = true},
        {.name = "cane", .taps = true},
        {.name = "pipe", .taps = true},
        {.name = "filledPipe", .taps = true},
        {.name = "smokingPipe", .taps = true},
        {.name = "doorKey", .taps = true},
        {.name = "windowKey", .taps = true}}},
  };
}

using levels::objectsOf;

TEST(Level6Documents, ObjectsInOrderWithTheirStartStateTapsAnswersAndHitAreas) {
  levels::expectDocuments("Rooms/Room6", expectedDocuments());
}

// Looks at direct children only. An object whose pictures sit deeper, inside its children, answers
// false, and so does one with no children.
bool hasPicture(const platform::Container& object) {
  for (const auto& child : object.children())
    if (dynamic_cast<const platform::Bitmap*>(child.get())) return true;
  return false;
}

TEST(Level6Documents, EveryPictureIsItsOwnAssetButTheWheelsShareWheelOnesSymbols) {
  // Counts the requests for each picture id over all nine documents, so it lives outside the loop.
  // The ids begin with the document's name, which keeps Room6Main_ruby and Room6Mirror_ruby apart.
  std::map<std::string, std::size_t> distinct;
  for (const char* name : {"Room6Door", "Room6Drawer", "Room6Items", "Room6Main", "Room6Mantle", "Room6Mirror",
                           "Room6Table", "Room6Window", "Room6WindowOutside"}) {
    SCOPED_TRACE(name);
    // A new package for each document: its list of requests then holds this document's pictures
    // alone and can be compared whole.
    auto package = std::make_shared<levels::RecordingPackage>();
    auto document = documents::find(name)->create(package);
    std::vector<quillfen::exports::InteractiveSprite*> objects;
    objectsOf(*document, objects);
    // Filled in the order objectsOf gathers the objects, which has to be the order in which the
    // document asks for their pictures.
    std::vector<std::string> expected;
    for (const auto* o : objects) {
      if (!hasPicture(*o)) continue;  // a group, a tap spot or a bounds quad
      std::string id = std::string(name) + "_" + o->name();
      // Position 5 is the character after a one-digit wheel number, so lock3_s7 keeps "_s7" and
      // becomes Room6Drawer_lock1_s7. Wheel 1's own names come out unchanged. A wheel number of
      // two digits would slip past this test.
      if (o->name().starts_with("lock") && o->name()[5] == '_') id = "Room6Drawer_lock1" + o->name().substr(5);
      expected.push_back(id);
    }
    // Compares order and repeats as well as names: a picture asked for twice, or one too many,
    // fails here.
    EXPECT_EQ(package->asked, expected);
    for (const auto& id : package->asked) ++distinct[id];
  }
  // 78 pictures in all, 51 of them distinct: each of wheel 1's nine symbols serves four wheels.
  EXPECT_EQ(distinct.size(), 51u);
  // The wheels make 4 x 9 = 36 requests for 9 ids, 27 of them repeats, and 78 - 27 = 51. The size
  // is checked before this loop because looking up an absent id in the map would add it with a
  // count of 0.
  for (int s = 1; s <= 9; ++s) EXPECT_EQ(distinct["Room6Drawer_lock1_s" + std::to_string(s)], 4u) << s;
}

TEST(Level6Documents, TheWheelsAreCollectedLeftToRightAndSymbolBySymbol) {
  Room6Drawer drawer;
  // An ASSERT, since the loop below indexes the collection and must not run on a shorter one.
  ASSERT_EQ(drawer.lockCollection.size(), 4u);
  // Pointers to the drawer's four separate members, so that one loop can go through them by wheel
  // number without copying.
  const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>* symbols[] = {
      &drawer.lock1_sCollection, &drawer.lock2_sCollection, &drawer.lock3_sCollection, &drawer.lock4_sCollection};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(drawer.lockCollection[k - 1]->name(), "lock" + std::to_string(k));
    // Each wheel is compared with its left neighbour, strictly: two wheels at the same x would
    // fail. The first has no neighbour and is skipped.
    if (k > 1) {
      EXPECT_GT(drawer.lockCollection[k - 1]->x(), drawer.lockCollection[k - 2]->x());
    }
    ASSERT_EQ(symbols[k - 1]->size(), 9u);
    // Names count from 1 and the collection from 0, so wheel 2's answer lock2_s9 is found at index
    // 8.
    for (int s = 1; s <= 9; ++s)
      EXPECT_EQ((*symbols[k - 1])[s - 1]->name(), "lock" + std::to_string(k) + "_s" + std::to_string(s));
  }
  // Each wheel's tap region is its bounds quad, 192 x 254 at the wheel's origin.
  for (const auto* bounds :
       {drawer.lock1_bounds.get(), drawer.lock2_bounds.get(), drawer.lock3_bounds.get(), drawer.lock4_bounds.get()}) {
    EXPECT_EQ(bounds->x(), 0);
    EXPECT_EQ(bounds->y(), 0);
    EXPECT_EQ(bounds->width(), 192);
    EXPECT_EQ(bounds->height(), 254);
  }
}

TEST(Level6Documents, TheSoundBankRegistersItsNineRecordingsAndAnswersItsPatternsInOrder) {
  // Every recording listed here is heard in at least one of the answers below; one added to the
  // bank needs an entry in both lists.
  const std::vector<std::string> recordings = {"Common_WoodenDoorOpen", "Room6_PipeLit",         "Common_ChestOpen",
                                               "Common_Click",          "Common_IndoorSoftWalk", "Room6_Breath",
                                               "Room6_WindowOpen",      "Common_DoorLocked",     "Room6_WindowLocked"};
  // An empty list means this bank stays silent, which keeps a single action from sounding twice.
  // Turning a wheel clicks through Combination.next, so lock1.used gives nothing; the opening
  // drawer is heard through Room6Drawer.openDrawer.show, so the same change in Room6Main adds no
  // second sound.
  const std::vector<levels::Answer> answers = {
      {"Room6Door.closedDoor.used.doorKey", {"Common_WoodenDoorOpen"}},
      {"Inventory.add.smokingPipe", {"Room6_PipeLit"}},
      {"Room6Drawer.openDrawer.show", {"Common_ChestOpen"}},
      {"Combination.next", {"Common_Click"}},
      {"SceneStack.push.Room6Mirror", {"Common_IndoorSoftWalk"}},
      {"SceneStack.pop.Room6Drawer", {"Common_IndoorSoftWalk"}},
      {"Room6Mirror.mirror.used.smokingPipe", {"Room6_Breath"}},
      {"Room6Window.closedWindow.used.windowKey", {"Room6_WindowOpen"}},
      // The negated twins answer every other item and an empty hand, never the key itself.
      {"Room6Door.closedDoor.used.emptyHanded", {"Common_DoorLocked"}},
      {"Room6Door.closedDoor.used.windowKey", {"Common_DoorLocked"}},
      {"Room6Window.closedWindow.used.emptyHanded", {"Room6_WindowLocked"}},
      {"Room6Window.closedWindow.used.doorKey", {"Room6_WindowLocked"}},
      // Left to the common bank, or to silence.
      {"Room6Mirror.mirror.used.emptyHanded", {}},
      {"Room6Mirror.mirror.used.filledPipe", {}},
      {"Inventory.add.filledPipe", {}},
      {"Inventory.add.windowKey", {}},
      {"Room6Drawer.lock1.used.emptyHanded", {}},
      {"Room6Drawer.smallKey.show", {}},
      {"Room6Main.openDrawer.show", {}},
      {"Room6Mirror.ruby.hide", {}},
      {"Room6Mantle.fire.used.filledPipe", {}},
  };
  levels::expectBank<SoundsRoom6>(recordings, 9, answers);
}

}  // namespace
