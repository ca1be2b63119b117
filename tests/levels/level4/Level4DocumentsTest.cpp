// The documents of level 4 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its hit area, opacity and blend mode; the builder
// calls per document; the cover's collection; and the level's sound bank with its order of
// patterns ahead of the common bank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DocumentRows.h"
#include "Room4Opening.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom4.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

using platform::BlendMode;

// These expectations are written by hand, so a change to a generated document has to be repeated
// here at the same position among its rows. A field left out of a row stands at the default of
// Row. Some areas tie in with other tests: the ruby's Area{657, 301, 112, 106} has its middle at
// 657 + 56 = 713 and 301 + 53 = 354, the very point that the walkthrough test expects in
// "event:found 3 713,354".
std::vector<ExpectedDocument> expectedDocuments() {
  // The five numbers after a name are its builder counts, and they can be checked against the
  // rows. The first and fourth add up to the number of rows, and the third equals the number of
  // rows with an Area: Room4Door has 9 + 1 = 10 rows, 6 of them with an Area. Opacities are a 0 to
  // 255 value over 255, so 204.0 / 255 is 0.8.
  return {
      {"Room4Main",
       {10, 0, 3, 7, 0},
       {{.name = "background"},
        {.name = "gin"},
        {.name = "dagger", .taps = true},
        {.name = "screwdriver"},
        {.name = "closedDoor"},
        {.name = "board"},
        {.name = "screwLeft"},
        {.name = "screwRight"},
        {.name = "openDoor", .shown = false},
        {.name = "cover1", .taps = true},
        {.name = "cover2", .shown = false, .taps = true},
        {.name = "cover3", .shown = false, .taps = true},
        {.name = "cover4", .shown = false},
        {.name = "rain", .alpha = 204.0 / 255, .blend = BlendMode::Add},
        {.name = "door", .taps = true, .area = Area{0, 62, 225, 416}},
        {.name = "opening", .taps = true, .area = Area{448, 235, 256, 169}},
        {.name = "corner", .taps = true, .area = Area{704, 178, 219, 362}}}},
      {"Room4Door",
       {9, 0, 6, 1, 0},
       {{.name = "background"},
        {.name = "light", .taps = true, .area = Area{515, 0, 189, 234}},
        {.name = "closedDoor", .taps = true},
        {.name = "ruby", .taps = true, .area = Area{657, 301, 112, 106}},
        {.name = "board", .taps = true, .area = Area{84, 234, 493, 164}},
        {.name = "screwLeft", .taps = true, .area = Area{115, 277, 119, 110}},
        {.name = "screwRight", .taps = true, .area = Area{432, 257, 119, 110}},
        {.name = "openDoor", .shown = false, .taps = true, .area = Area{122, 1, 393, 540}},
        {.name = "fire", .blend = BlendMode::Add},
        {.name = "rain"}}},
      {"Room4Corner",
       {4, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "dagger", .taps = true, .area = Area{252, 227, 230, 198}},
        {.name = "gin", .taps = true, .area = Area{585, 229, 192, 188}},
        {.name = "rain", .alpha = 18.0 / 255}}},
      {"Room4Opening",
       {7, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "cover1", .taps = true},
        {.name = "cover2", .shown = false, .taps = true},
        {.name = "cover3", .shown = false, .taps = true},
        {.name = "cover4", .shown = false, .taps = true},
        {.name = "opening", .shown = false, .taps = true, .area = Area{200, 131, 672, 430}},
        {.name = "screwdriver", .taps = true, .area = Area{47, 40, 255, 165}},
        {.name = "rain"}}},
      {"Room4Sewers",
       {4, 0, 3, 1, 0},
       {{.name = "background"},
        {.name = "light", .shown = false},
        {.name = "rags", .taps = true, .area = Area{23, 280, 178, 132}},
        {.name = "key", .shown = false, .taps = true, .area = Area{571, 144, 93, 93}},
        {.name = "darkness", .taps = true, .area = Area{213, 13, 632, 477}}}},
      {"Room4Items",
       {9, 0, 0, 0, 0},
       {{.name = "rags", .taps = true},
        {.name = "key", .taps = true},
        {.name = "screwdriver", .taps = true},
        {.name = "board", .taps = true},
        {.name = "ragBoard", .taps = true},
        {.name = "ragBoardWet", .taps = true},
        {.name = "torch", .taps = true},
        {.name = "bottle", .taps = true},
        {.name = "dagger", .taps = true}}},
  };
}

TEST(Level4Documents, ObjectsInOrderWithTheirStartStateTapsHitAreasAndLook) {
  const auto expected = expectedDocuments();
  levels::expectDocuments("Rooms/Room4", expected);
  // The braces zero the counters, which the additions below rely on.
  docgen::BuilderCounts total{};
  // The sums are taken over the table above and not over the built documents. They catch a slip in
  // a single row of counts, and whoever changes a document's counts must change the totals below
  // as well.
  for (const ExpectedDocument& e : expected) {
    total.spritesFromMovie += e.counts.spritesFromMovie;
    total.quads += e.counts.quads;
    total.dummies += e.counts.dummies;
  }
  // In table order: 10 + 9 + 4 + 7 + 4 + 9.
  EXPECT_EQ(total.spritesFromMovie, 43);
  // In table order: 3 + 6 + 2 + 2 + 3 + 0.
  EXPECT_EQ(total.quads, 16);
  // In table order: 7 + 1 + 0 + 1 + 1 + 0.
  EXPECT_EQ(total.dummies, 10);
}

TEST(Level4Documents, TheCoverHasFourStagesAndOnlyTheManholeCloseUpCollectsThem) {
  Room4Opening opening;
  // This has to be an ASSERT, because both loops below index the collection up to element 3 and
  // must not run on a shorter one.
  ASSERT_EQ(opening.coverCollection.size(), 4u);
  // Names count from 1 and the collection from 0, so element 0 has to be "cover1" and element 3
  // "cover4".
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(opening.coverCollection[k - 1]->name(), "cover" + std::to_string(k));
  // Each lever slides the cover further off the shaft.
  for (int k = 1; k < 4; ++k) EXPECT_GT(opening.coverCollection[k]->x(), opening.coverCollection[k - 1]->x());
}

TEST(Level4Documents, TheSoundBankRegistersItsSevenRecordingsAndAnswersBeforeTheCommonBank) {
  // Seven recordings serve more events than that: Common_StoneWalk answers both a push and a pop
  // of a scene, and Common_Fire both the torch joining the inventory and its use on the darkness.
  // Each recording in this list turns up in at least one answer below.
  const std::vector<std::string> recordings = {"Common_StoneWalk",     "Common_WoodenDoorOpen", "Common_Screwing",
                                               "Common_Fire",          "Common_MetalCoverMove", "Common_DoorLocked",
                                               "Room4_WoodBrickRemove"};
  // This 8 and the 9 handed to expectBank below differ by the one pattern that counts double, so a
  // new pattern means changing both numbers.
  EXPECT_EQ(SoundsRoom4::kPatternCount, 8u);
  // Each line pairs an event with the recordings expected for it, and an empty list means that
  // this bank gives none. The shut door shows why the order of patterns matters: the key must get
  // only the opening sound, while an empty hand or the wet rag board gets the rattle. The empty
  // lines include near misses that keep patterns from growing too wide, such as "screwMiddle"
  // beside the two real screws, or a screw tapped with an empty hand.
  const std::vector<levels::Answer> answers = {
      {"SceneStack.push.Room4Door", {"Common_StoneWalk"}},
      {"SceneStack.pop.Room4Sewers", {"Common_StoneWalk"}},
      {"Room4Door.closedDoor.used.key", {"Common_WoodenDoorOpen"}},
      {"Room4Door.screwLeft.used.screwdriver", {"Common_Screwing"}},
      {"Room4Door.screwRight.used.screwdriver", {"Common_Screwing"}},
      {"Inventory.add.torch", {"Common_Fire"}},
      {"Room4Opening.cover1.used.dagger", {"Common_MetalCoverMove"}},
      {"Room4Opening.cover3.used.dagger", {"Common_MetalCoverMove"}},
      {"Room4Door.closedDoor.used.emptyHanded", {"Common_DoorLocked"}},
      {"Room4Door.closedDoor.used.ragBoardWet", {"Common_DoorLocked"}},
      {"Room4Sewers.darkness.used.torch", {"Common_Fire"}},
      {"Inventory.add.board", {"Room4_WoodBrickRemove"}},
      // Left to the common bank, or to silence.
      {"Inventory.add.key", {}},
      {"Inventory.add.ragBoard", {}},
      {"Inventory.select.dagger", {}},
      {"Room4Door.ruby.hide", {}},
      {"room.exit.roomFinished", {}},
      {"Room4Door.screwLeft.used.emptyHanded", {}},
      {"Room4Door.screwMiddle.used.screwdriver", {}},
      {"Room4Door.board.used.screwdriver", {}},
      {"Room4Door.light.used.ragBoard", {}},
      {"Room4Opening.cover2.used.emptyHanded", {}},
      {"Room4Sewers.darkness.used.emptyHanded", {}},
      {"Room4Main.cover4.show", {}},
      {"Inventory.remove.dagger", {}},
  };
  // The screw pattern stands for two: the left screw's, then the right screw's.
  levels::expectBank<SoundsRoom4>(recordings, 9, answers);
}

}  // namespace
