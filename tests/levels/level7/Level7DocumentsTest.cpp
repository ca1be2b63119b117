// The documents of level 7 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its answer flag, opacity, blend mode and hit area;
// the pictures each object asks its package for (the unlit tiles share six pictures); the tile
// grid's collections and layout; and the level's sound bank with its order of patterns.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DocumentObjects.h"
#include "DocumentRows.h"
#include "Room7MirrorPuzzle.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom7.h"
#include "platform/display/Bitmap.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

// Names the tiles whose second state is the answer. The rows below use it for one state and its
// negation for the other, so a tile has exactly one correct state.
bool lit(int k) { return k == 2 || k == 7 || k == 10 || k == 19; }

// The tile grid is put together first because its rows follow a pattern: the background, 24 tiles
// of four rows and four closing rows, 1 + 96 + 4 = 101. Fields left out of a row keep the defaults
// of Row, and those given must stand in the order Row declares them, as designated initializers
// require.
std::vector<ExpectedDocument> expectedDocuments() {
  std::vector<Row> grid = {{.name = "background"}};
  // A tile comes before its bounds and its two states: for k = 2 the rows are b2, b2_bounds, b2_u1
  // and b2_u2, and of the two states only b2_u2 is correct.
  for (int k = 1; k <= 24; ++k) {
    const std::string b = "b" + std::to_string(k);
    grid.push_back({.name = b, .taps = true});
    grid.push_back({.name = b + "_bounds", .taps = true});
    // The unlit state starts shown, so the twenty tiles that must stay dark are right from the
    // start. The divisor has to be 255.0, since 3 / 255 in integers would be 0 and not about
    // 0.012.
    grid.push_back({.name = b + "_u1", .taps = true, .correct = !lit(k), .alpha = 3 / 255.0});
    grid.push_back({.name = b + "_u2", .shown = false, .taps = true, .correct = lit(k)});
  }
  grid.push_back({.name = "colors", .alpha = 89 / 255.0, .blend = platform::BlendMode::Multiply});
  grid.push_back({.name = "letters", .blend = platform::BlendMode::Multiply});
  grid.push_back({.name = "opening", .shown = false});
  // An Area reads x, y, width, height, so this one spans 370 to 490 across and 210 to 330 down.
  // The valve comes after the tiles because it lies over them and must get the taps there once
  // shown.
  grid.push_back({.name = "valve", .shown = false, .taps = true, .area = Area{370, 210, 120, 120}});

  // A row holds for its own document only: water takes taps in Room7Main but is not marked so in
  // Room7Bath. The first numbers of the nine count lists add up to 4 + 3 + 3 + 2 + 5 + 10 + 4 + 53
  // + 5 = 89, the total of pictures asked for in the test further down.
  return {
      {"Room7Bath",
       {4, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "water", .shown = false},
        {.name = "key", .shown = false, .taps = true, .area = Area{350, 200, 150, 80}},
        {.name = "cleaningFluid", .taps = true, .area = Area{700, 140, 92, 120}}}},
      {"Room7Canister",
       {3, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "canisterOpen", .shown = false},
        {.name = "canister", .taps = true, .area = Area{60, 20, 740, 490}},
        {.name = "pipe", .shown = false, .taps = true, .area = Area{340, 10, 180, 84}}}},
      {"Room7Door",
       {3, 0, 1, 0, 0},
       {{.name = "background"},
        {.name = "closedDoor", .taps = true},
        {.name = "openDoor", .shown = false, .taps = true, .area = Area{290, 40, 280, 500}}}},
      {"Room7Fireplace",
       {2, 0, 1, 0, 0},
       {{.name = "background"}, {.name = "poker", .taps = true, .area = Area{700, 180, 70, 306}}}},
      {"Room7Items",
       {5, 0, 0, 0, 0},
       {{.name = "cleaningFluid", .taps = true},
        {.name = "poker", .taps = true},
        {.name = "pipe", .taps = true},
        {.name = "key", .taps = true},
        {.name = "valve", .taps = true}}},
      {"Room7Main",
       {10, 0, 6, 8, 0},
       {{.name = "background"},
        {.name = "cleaningFluid"},
        {.name = "poker"},
        {.name = "brokenMirror", .shown = false},
        {.name = "opening", .shown = false},
        {.name = "valve", .shown = false},
        {.name = "canisterOpen", .shown = false, .taps = true},
        {.name = "water", .shown = false, .taps = true},
        {.name = "closedDoor"},
        {.name = "openDoor", .shown = false},
        {.name = "pipesRandom"},
        {.name = "overlay", .alpha = 46 / 255.0},
        {.name = "bath", .taps = true, .area = Area{290, 290, 292, 160}},
        {.name = "pipes", .taps = true, .area = Area{440, 30, 224, 122}},
        {.name = "doors", .taps = true, .area = Area{700, 88, 144, 358}},
        {.name = "mirror", .taps = true, .area = Area{296, 46, 128, 168}},
        {.name = "fireplace", .taps = true, .area = Area{28, 136, 266, 306}},
        {.name = "canister", .taps = true, .area = Area{590, 320, 96, 130}}}},
      {"Room7Mirror",
       {4, 0, 1, 1, 0},
       {{.name = "background"},
        {.name = "mirror", .taps = true, .area = Area{276, 46, 308, 432}},
        {.name = "brokenMirror", .shown = false, .taps = true},
        {.name = "opening", .shown = false},
        {.name = "valve", .shown = false}}},
      {"Room7MirrorPuzzle", {53, 0, 25, 24, 0}, grid},
      {"Room7Pipes",
       {5, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "hole", .taps = true, .area = Area{60, 180, 120, 120}},
        {.name = "pipesPuzzle", .taps = true},
        {.name = "overlay"},
        {.name = "valve", .shown = false},
        {.name = "brokenPipe", .taps = true, .area = Area{190, 120, 480, 240}}}},
  };
}

using levels::objectsOf;

TEST(Level7Documents, ObjectsInOrderWithTheirStartStateTapsAnswersLookAndHitAreas) {
  levels::expectDocuments("Rooms/Room7", expectedDocuments());
}

// Looks at direct children only. A tile such as b5 has its pictures one level down, in its states,
// so it counts as having none, as does an object without children.
bool hasPicture(const platform::Container& object) {
  for (const auto& child : object.children())
    if (dynamic_cast<const platform::Bitmap*>(child.get())) return true;
  return false;
}

// The unlit picture each tile asks for.
std::string offPictureOf(int k) {
  // Sixteen tiles are missing here and use picture 1. Entries that name themselves, such as 13,
  // are needed too, or the tile would fall back to 1. So tile 17 gives Room7MirrorPuzzle_b14_u1
  // and tile 5 gives Room7MirrorPuzzle_b1_u1.
  static const std::map<int, int> shared = {{13, 13}, {14, 14}, {17, 14}, {21, 14},
                                            {19, 19}, {20, 20}, {23, 20}, {22, 22}};
  const auto it = shared.find(k);
  return "Room7MirrorPuzzle_b" + std::to_string(it == shared.end() ? 1 : it->second) + "_u1";
}

TEST(Level7Documents, EveryPictureIsItsOwnAssetButTheUnlitTilesShareSix) {
  std::set<std::string> distinct;
  for (const char* name : {"Room7Bath", "Room7Canister", "Room7Door", "Room7Fireplace", "Room7Items", "Room7Main",
                           "Room7Mirror", "Room7MirrorPuzzle", "Room7Pipes"}) {
    SCOPED_TRACE(name);
    // A new recorder for each document, so that asked starts empty and holds the requests of this
    // one alone.
    auto package = std::make_shared<levels::RecordingPackage>();
    auto document = documents::find(name)->create(package);
    std::vector<quillfen::exports::InteractiveSprite*> objects;
    objectsOf(*document, objects);
    std::vector<std::string> expected;
    for (const auto* o : objects) {
      if (!hasPicture(*o)) continue;  // a group, a tap spot or a bounds quad
      const std::string& n = o->name();
      // Both ends are tested because background also begins with b, and a lit state such as b7_u2
      // has its own picture. The number lies between the b and the three characters of _u1, hence
      // size minus 4: b17_u1 has six characters, substr(1, 2) gives 17, and the picture expected
      // is that of tile 14.
      if (n.starts_with("b") && n.ends_with("_u1"))
        expected.push_back(offPictureOf(std::stoi(n.substr(1, n.size() - 4))));
      else
        expected.push_back(std::string(name) + "_" + n);
    }
    // Order and repeats count as well: Room7MirrorPuzzle_b1_u1 has to be asked for sixteen times,
    // once by each tile that shows it.
    EXPECT_EQ(package->asked, expected);
    distinct.insert(package->asked.begin(), package->asked.end());
  }
  // 89 pictures asked for, 71 of them distinct: the 24 unlit tiles show six pictures.
  EXPECT_EQ(distinct.size(), 71u);
  for (const char* id : {"Room7MirrorPuzzle_b1_u1", "Room7MirrorPuzzle_b13_u1", "Room7MirrorPuzzle_b14_u1",
                         "Room7MirrorPuzzle_b19_u1", "Room7MirrorPuzzle_b20_u1", "Room7MirrorPuzzle_b22_u1"})
    EXPECT_EQ(distinct.count(id), 1u) << id;
}

TEST(Level7Documents, TheTilesAreCollectedInOrderAndLaidOutSixByFourRowByRow) {
  Room7MirrorPuzzle grid;
  ASSERT_EQ(grid.bCollection.size(), 24u);
  // The states of each tile sit in a field of their own, so the addresses are lined up to let the
  // loop reach them by number: entry k - 1 belongs to tile k.
  const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>* states[] = {
      &grid.b1_uCollection,  &grid.b2_uCollection,  &grid.b3_uCollection,  &grid.b4_uCollection,  &grid.b5_uCollection,
      &grid.b6_uCollection,  &grid.b7_uCollection,  &grid.b8_uCollection,  &grid.b9_uCollection,  &grid.b10_uCollection,
      &grid.b11_uCollection, &grid.b12_uCollection, &grid.b13_uCollection, &grid.b14_uCollection, &grid.b15_uCollection,
      &grid.b16_uCollection, &grid.b17_uCollection, &grid.b18_uCollection, &grid.b19_uCollection, &grid.b20_uCollection,
      &grid.b21_uCollection, &grid.b22_uCollection, &grid.b23_uCollection, &grid.b24_uCollection};
  // Places are measured from the first tile, so the grid may move as a whole without failing the
  // test, but a single tile may not.
  const auto& first = grid.bCollection[0];
  for (int k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    const auto& tile = grid.bCollection[k - 1];
    EXPECT_EQ(tile->name(), "b" + std::to_string(k));
    // Column (k - 1) % 6 and row (k - 1) / 6, one tile width apart.
    EXPECT_EQ(tile->x() - first->x(), 100 * ((k - 1) % 6));
    // Integer division keeps tiles 1 to 6 in row 0 and starts row 1 with tile 7. Tile 19 must lie
    // 0 across and 300 down from tile 1, and tile 24 500 across and 300 down.
    EXPECT_EQ(tile->y() - first->y(), 100 * ((k - 1) / 6));
    ASSERT_EQ(states[k - 1]->size(), 2u);
    EXPECT_EQ((*states[k - 1])[0]->name(), "b" + std::to_string(k) + "_u1");
    EXPECT_EQ((*states[k - 1])[1]->name(), "b" + std::to_string(k) + "_u2");
    // The bounds are taken in the tile's own coordinates, so its place in the grid plays no part.
    // Their size must equal the step of 100 between tiles.
    const platform::Rect bounds = tile->getChildByName("b" + std::to_string(k) + "_bounds")->getBounds(tile.get());
    EXPECT_EQ(bounds.width, 100);
    EXPECT_EQ(bounds.height, 100);
  }
}

TEST(Level7Documents, TheSoundBankRegistersItsTwelveRecordingsAndAnswersItsPatternsInOrder) {
  const std::vector<std::string> recordings = {"Room7_StoneDrawer",  "Common_DoorLocked",     "Common_StoneClick",
                                               "Common_StoneWalk",   "Room7_MirrorBreak",     "Room7_PipeInsert",
                                               "Common_Rotate",      "Room7_BathWater",       "Room7_ToxinOnWood",
                                               "Common_ValveInsert", "Common_WoodenDoorOpen", "Room7_PipesFixed"};
  // An empty list means the bank must stay silent, which catches a pattern made too wide. The
  // closed door opens to the key but sounds locked to the valve. Water sounds in Room7Bath and not
  // in Room7Main, so filling the bath is heard once. A tile state is silent because
  // Combination.next already gives the click.
  const std::vector<levels::Answer> answers = {
      {"Room7MirrorPuzzle.opening.show", {"Room7_StoneDrawer"}},
      {"Room7Door.closedDoor.used.emptyHanded", {"Common_DoorLocked"}},
      {"Room7Door.closedDoor.used.valve", {"Common_DoorLocked"}},
      {"Room7Door.closedDoor.used.key", {"Common_WoodenDoorOpen"}},
      {"Combination.next", {"Common_StoneClick"}},
      {"SceneStack.push.Room7Bath", {"Common_StoneWalk"}},
      {"SceneStack.pop.Room7MirrorPuzzle", {"Common_StoneWalk"}},
      {"Room7Mirror.mirror.used.poker", {"Room7_MirrorBreak"}},
      {"Room7Pipes.brokenPipe.used.pipe", {"Room7_PipeInsert"}},
      {"Room7Pipes.rotator0x0.used.emptyHanded", {"Common_Rotate"}},
      {"Room7Pipes.rotator5x2.used.key", {"Common_Rotate"}},
      {"Room7Bath.water.show", {"Room7_BathWater"}},
      {"Room7Canister.canister.used.cleaningFluid", {"Room7_ToxinOnWood"}},
      {"Room7Pipes.hole.used.valve", {"Common_ValveInsert"}},
      {"Room7Main.pipesRandom.hide", {"Room7_PipesFixed"}},
      // Left to the common bank, or to silence.
      {"Room7Mirror.mirror.used.emptyHanded", {}},
      {"Room7Mirror.mirror.used.pipe", {}},
      {"Room7Pipes.brokenPipe.used.emptyHanded", {}},
      {"Room7Pipes.hole.used.pipe", {}},
      {"Room7Canister.canister.used.emptyHanded", {}},
      {"Room7Main.water.show", {}},
      {"Room7Bath.key.show", {}},
      {"Room7MirrorPuzzle.b2_u2.show", {}},
      {"Room7MirrorPuzzle.b2.used.emptyHanded", {}},
      {"Room7Main.bath.used.emptyHanded", {}},
      {"Inventory.add.key", {}},
      {"Inventory.remove.poker", {}},
      {"room.exit.roomFinished", {}},
  };
  levels::expectBank<SoundsRoom7>(recordings, 12, answers);
}

}  // namespace
