// The documents of level 14 as the level script relies on them: every object in creation order
// (group members right after their group) with its start visibility, whether it takes taps, its
// answer flag, hit area, opacity and blend mode; the builder calls per document; the shared
// pictures and collections; the helm's tile grid and the gauges' marker heights; and the level's
// sound bank with its order of patterns ahead of the common bank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DocumentRows.h"
#include "Room14Engine.h"
#include "Room14Helm.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom14.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::Area;
using levels::ExpectedDocument;
using levels::Row;

using platform::BlendMode;

std::string str(int k) { return std::to_string(k); }

// The rows follow creation order, so loops that count down, and right before left, are part of
// what is checked. The names are built from the numbers and have to match the document letter for
// letter.
std::vector<Row> engineRows() {
  std::vector<Row> rows = {{.name = "background"}, {.name = "markers", .taps = true}};
  // All 22 markers start hidden, so the gauges are blank until the spare valve is fitted. The
  // wrong-moves test then reads mark 10 on both.
  for (int k = 11; k >= 1; --k) {
    rows.push_back({.name = "markers_rightMarker" + str(k), .shown = false});
    rows.push_back({.name = "markers_leftMarker" + str(k), .shown = false});
  }
  rows.push_back({.name = "missingValve", .taps = true, .hasArea = true});
  // Group 6 starts hidden because its valve is the spare one: missingValve stands in its place and
  // takes the tap until the valve is used there. The other five groups are visible from the start.
  for (int k : {6, 5, 4, 3, 2, 1}) {
    const std::string g = "valves" + str(k);
    rows.push_back({.name = g, .shown = k != 6, .taps = true});
    rows.push_back({.name = g + "_bounds"});
    // The answer is the second valve in all groups but the fifth. With the gauge sums from the
    // wrong-moves test that gives left 2 + 3 - 1 = 4 and right 2 + 2 = 4, so both needles stand on
    // mark 10 - 4 = 6. Since valve1 is the one shown at the start, group 5 already stands right
    // and the other five must be turned.
    rows.push_back({.name = g + "_valve2", .shown = false, .correct = k != 5});
    rows.push_back({.name = g + "_valve1", .correct = k == 5});
  }
  rows.push_back({.name = "closed"});
  // The wrench stays hidden behind the shut compartment; the solving tap hides "closed" and shows
  // the wrench.
  rows.push_back({.name = "wrench", .shown = false, .taps = true, .hasArea = true});
  rows.push_back({.name = "screwdriver", .taps = true, .hasArea = true});
  return rows;
}

// The tile groups start hidden and come after the key hole, which the player has to open first.
// Wood, shadow and sky are created last and so come after the tiles in the list.
std::vector<Row> helmRows() {
  std::vector<Row> rows = {{.name = "background"},
                           {.name = "keyHole", .taps = true, .hasArea = true},
                           {.name = "keyInserted", .shown = false}};
  for (int k = 25; k >= 1; --k) {
    const std::string g = "n" + str(k);
    rows.push_back({.name = g, .shown = false, .taps = true});
    rows.push_back({.name = g + "_bounds"});
    // Tiles 13 to 25 must end in their second state and tiles 1 to 12 in their first, so the
    // answer is 13 turned tiles. They are the route that the grid test below follows. Both states
    // take taps themselves, unlike the two valves of an engine group.
    rows.push_back({.name = g + "_state2", .shown = false, .taps = true, .correct = k >= 13});
    rows.push_back({.name = g + "_state1", .taps = true, .correct = k < 13});
  }
  // Opacities are written as a byte over 255, so 102 gives 0.4; a rounded decimal could miss the
  // document's value.
  rows.push_back({.name = "wood", .alpha = 102.0 / 255});
  rows.push_back({.name = "shadow"});
  rows.push_back({.name = "sky", .alpha = 36.0 / 255});
  return rows;
}

std::vector<Row> navigationRows() {
  std::vector<Row> rows = {{.name = "background"}};
  // Lock number to the position that is its answer: lock 1 on s4, lock 2 on s3, lock 3 on s7. All
  // three show s1 at the start, so no lock begins solved.
  const std::map<int, int> answer = {{1, 4}, {2, 3}, {3, 7}};
  for (int n : {3, 2, 1}) {
    const std::string g = "lock" + str(n);
    rows.push_back({.name = g, .taps = true});
    // The bounds of a lock take taps, while those of the valves and the helm tiles do not. The
    // nine positions take none.
    rows.push_back({.name = g + "_bounds", .taps = true});
    for (int k = 9; k >= 1; --k)
      rows.push_back({.name = g + "_s" + str(k), .shown = k == 1, .correct = k == answer.at(n)});
  }
  // The lens place starts hidden, as does the placed lens. The spelling "lensePlaced" is the
  // object's real name and must stay.
  rows.push_back({.name = "placeLens", .shown = false, .taps = true, .hasArea = true});
  rows.push_back({.name = "lensePlaced", .shown = false});
  rows.push_back({.name = "light", .alpha = 153.0 / 255});
  return rows;
}

// Valve, key and all the screws start hidden; of the things to tap, the leather cover and the ruby
// are there from the beginning.
std::vector<Row> leftWorkbenchRows() {
  std::vector<Row> rows = {{.name = "background"},
                           {.name = "valve", .shown = false, .taps = true, .hasArea = true},
                           {.name = "key", .shown = false, .taps = true, .hasArea = true},
                           {.name = "woodCover"}};
  // A screw is two objects, the area first and then the screw, and both take taps. Neither has a
  // hit area, so the document's count of three areas comes from valve, key and ruby.
  for (int k = 4; k >= 1; --k) {
    rows.push_back({.name = "screw" + str(k) + "area", .shown = false, .taps = true});
    rows.push_back({.name = "screw" + str(k), .shown = false, .taps = true});
  }
  rows.push_back({.name = "leatherCover", .taps = true});
  rows.push_back({.name = "ruby", .taps = true, .hasArea = true});
  rows.push_back({.name = "light", .alpha = 204.0 / 255});
  return rows;
}

std::vector<ExpectedDocument> expectedDocuments() {
  // The item pictures take taps on their own shape: no row has a hit area, which agrees with the
  // zero in the third count of Room14Items.
  std::vector<Row> items;
  for (const char* n : {"wrench", "key", "gloves", "knife", "valve", "scope", "screwdriver", "lens"})
    items.push_back({.name = n, .taps = true});
  // The five numbers are the builder calls and must change along with the rows. The third equals
  // the rows with a hit area plus the _bounds rows: 3 + 6 = 9 in the engine, 1 + 25 = 26 in the
  // helm. The first and fourth plus the _bounds rows give the row total: 38 + 8 + 6 = 52 in the
  // engine.
  return {
      {"Room14Door",
       {4, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "closedDoor"},
        {.name = "openDoor", .shown = false, .taps = true, .hasArea = true},
        {.name = "knife", .taps = true, .hasArea = true}}},
      {"Room14Engine", {38, 0, 9, 8, 0}, engineRows()},
      {"Room14Helm", {55, 0, 26, 26, 0}, helmRows()},
      {"Room14Items", {8, 0, 0, 0, 0}, items},
      {"Room14LeftWorkbench", {15, 0, 3, 0, 0}, leftWorkbenchRows()},
      {"Room14Main",
       {9, 0, 7, 7, 0},
       {{.name = "sky"},
        {.name = "palace", .shown = false},
        {.name = "background"},
        {.name = "closedDoor"},
        {.name = "openDoor", .shown = false},
        {.name = "gloves"},
        {.name = "scope"},
        {.name = "knife"},
        {.name = "door", .taps = true, .hasArea = true},
        {.name = "leftWorkbench", .taps = true, .hasArea = true},
        {.name = "navigation", .taps = true, .hasArea = true},
        {.name = "helm", .taps = true, .hasArea = true},
        {.name = "engine", .taps = true, .hasArea = true},
        {.name = "engineHole", .taps = true, .hasArea = true},
        {.name = "rightWorkbench", .taps = true, .hasArea = true},
        {.name = "light"}}},
      {"Room14Navigation", {31, 0, 4, 3, 0}, navigationRows()},
      {"Room14RightWorkbench",
       {4, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "gloves", .taps = true, .hasArea = true},
        {.name = "scope", .taps = true, .hasArea = true},
        {.name = "light"}}},
      {"Room14ScopeZoom",
       {4, 0, 3, 1, 0},
       {{.name = "scopeBody"},
        {.name = "lens", .blend = BlendMode::Multiply},
        {.name = "lensPickup", .shown = false, .taps = true, .hasArea = true},
        {.name = "rightScrew", .taps = true, .hasArea = true},
        {.name = "leftScrew", .taps = true, .hasArea = true}}},
  };
}

TEST(Level14Documents, ObjectsInOrderWithTheirStartStateTapsAnswersHitAreasAndLook) {
  levels::expectDocuments("Rooms/Room14", expectedDocuments());
}

// The valves stand in two columns (1 to 3 left, 4 to 6 right, top to bottom) with the empty place
// where the sixth goes; each gauge's markers climb from mark 11 at the foot to mark 1 at the top.
TEST(Level14Documents, TheValveColumnsAndTheGaugeMarkers) {
  Room14Engine engine;
  // A wrong size ends the test here, before the loop indexes past the end.
  ASSERT_EQ(engine.valvesCollection.size(), 6u);
  for (int k = 1; k <= 6; ++k) {
    const auto& group = engine.valvesCollection[k - 1];
    EXPECT_EQ(group->name(), "valves" + str(k));
    // Comparing the two conditions checks both directions: groups 1 to 3 must be left of x = 430
    // and groups 4 to 6 must not be.
    EXPECT_EQ(group->x() < 430, k <= 3) << k;
    // Groups 1 and 4 head their columns and have nothing above to compare with. For the others
    // index k - 2 is the group before: k = 5 compares valves5 with valves4.
    if (k % 3 != 1) {
      EXPECT_GT(group->y(), engine.valvesCollection[k - 2]->y()) << k;
    }
    // The three children are the bounds and the two valves listed in engineRows.
    ASSERT_EQ(engine.valvesCollection[k - 1]->numChildren(), 3u);
  }
  // The hit area is measured in the engine's own coordinates so that its corner can be compared
  // with the position of the sixth group. If they differed, the fitted valve would appear away
  // from the place that was tapped.
  const platform::Rect place = engine.missingValve->hitArea()->getBounds(&engine);
  EXPECT_EQ(place.x, engine.valves6->x());
  EXPECT_EQ(place.y, engine.valves6->y());
  for (const auto* markers : {&engine.markers_leftMarkerCollection, &engine.markers_rightMarkerCollection}) {
    ASSERT_EQ(markers->size(), 11u);
    // The collection runs from mark 1 upwards although the objects are created from 11 down. Since
    // y grows downwards, a higher mark must have a strictly larger y.
    for (std::size_t i = 1; i < markers->size(); ++i) EXPECT_GT((*markers)[i]->y(), (*markers)[i - 1]->y());
  }
  EXPECT_LT(engine.markers_leftMarker1->x(), 430);
  EXPECT_GT(engine.markers_rightMarker1->x(), 430);
}

// The tiles lie in the 5 x 5 grid the route is drawn on, and n13 to n25 are one path of
// neighbouring tiles from the top left corner to the bottom right one.
TEST(Level14Documents, TheHelmTilesFormTheGridAndTheRouteIsOnePath) {
  Room14Helm helm;
  ASSERT_EQ(helm.nCollection.size(), 25u);
  // Tile numbers as they lie on the helm, row by row. Read from 13 on, the route goes right to 15,
  // down to 17, left to 19, down to 21 and right to 25.
  const int grid[5][5] = {
      {13, 14, 15, 3, 4}, {7, 8, 16, 6, 5}, {19, 18, 17, 2, 1}, {20, 9, 10, 11, 12}, {21, 22, 23, 24, 25}};
  // The grid turned round, from tile number to row and column, so that the route can be followed
  // by number.
  std::map<int, std::pair<int, int>> cell;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const int k = grid[r][c];
      cell[k] = {r, c};
      const auto& tile = helm.nCollection[k - 1];
      EXPECT_EQ(tile->name(), "n" + str(k));
      // The column step is taken from n13 to n14 and the row step from n13 to n7, so the test
      // holds no pixel numbers and still fails if a single tile is out of line. The comparison
      // allows for rounding in the product.
      EXPECT_DOUBLE_EQ(tile->x(), helm.n13->x() + c * (helm.n14->x() - helm.n13->x())) << k;
      EXPECT_DOUBLE_EQ(tile->y(), helm.n13->y() + r * (helm.n7->y() - helm.n13->y())) << k;
    }
  EXPECT_EQ(cell[13], std::make_pair(0, 0));
  EXPECT_EQ(cell[25], std::make_pair(4, 4));
  // The loop stops at 24 because it looks at k + 1. Row and column distance must add up to 1: from
  // 15 at (0, 2) to 16 at (1, 2) is 1 + 0, while a diagonal step would give 2 and fail.
  for (int k = 13; k < 25; ++k) {
    const auto [r1, c1] = cell[k];
    const auto [r2, c2] = cell[k + 1];
    EXPECT_EQ(std::abs(r1 - r2) + std::abs(c1 - c2), 1) << k;
  }
}

TEST(Level14Documents, TheSoundBankRegistersItsRecordingsAndAnswersBeforeTheCommonBank) {
  const std::vector<std::string> recordings = {"Common_JumpDown",
                                               "Common_WoodBoxClick",
                                               "Common_Click",
                                               "Common_Screwing",
                                               "Common_BagRip",
                                               "Common_Valve1",
                                               "Common_Valve2",
                                               "Common_Valve3",
                                               "Common_Valve4",
                                               "Room14_Magnifier",
                                               "Room14_ShipTravelDoorsOpen",
                                               "Common_ChestOpen",
                                               "Common_WoodWalk",
                                               "Common_ValveInsert",
                                               "Common_CabinetUnlockOpen",
                                               "Common_SecretCaseOpen"};
  // One message may be answered by any of these four, which is why the play tests expect
  // "Common_Valve*" and not a single name.
  const std::vector<std::string> valves = {"Common_Valve1", "Common_Valve2", "Common_Valve3", "Common_Valve4"};
  EXPECT_EQ(SoundsRoom14::kPatternCount, 16u);
  // Pairs of a message and the recordings this bank offers for it; an empty list means that it has
  // no answer. The empty ones guard against patterns that match too much: the key hole sounds for
  // the key but not for an empty hand, and "Combination.next" must not be caught by the patterns
  // for the helm or the valves. A valve tap has no sound of its own, the turn has, so taps before
  // the spare is fitted stay silent.
  const std::vector<levels::Answer> answers = {
      {"SceneStack.push.Room14Engine", {"Common_JumpDown"}},
      {"SceneStack.pop.Room14Engine", {"Common_WoodWalk"}},
      {"SceneStack.push.Room14Helm", {"Common_WoodWalk"}},
      {"SceneStack.pop.Room14RightWorkbench", {"Common_WoodWalk"}},
      {"helmCombination.next", {"Common_WoodBoxClick"}},
      {"Room14Navigation.lock2.used.emptyHanded", {"Common_Click"}},
      {"Room14Navigation.lock3.used.lens", {"Common_Click"}},
      {"Room14LeftWorkbench.screw4.used.wrench", {"Common_Screwing"}},
      {"Room14ScopeZoom.leftScrew.used.screwdriver", {"Common_Screwing"}},
      {"Room14LeftWorkbench.leatherCover.used.knife", {"Common_BagRip"}},
      {"valveCombinations.next", valves},
      {"Room14Navigation.placeLens.used.lens", {"Room14_Magnifier"}},
      {"Room14Navigation.placeLens.show", {"Room14_Magnifier"}},
      {"Room14Door.openDoor.show", {"Room14_ShipTravelDoorsOpen"}},
      {"Room14LeftWorkbench.woodCover.hide", {"Common_ChestOpen"}},
      {"Room14Engine.missingValve.used.valve", {"Common_ValveInsert"}},
      {"Room14Helm.keyHole.used.key", {"Common_CabinetUnlockOpen"}},
      {"Room14Engine.wrench.show", {"Common_SecretCaseOpen"}},
      // Left to the common bank, or to silence.
      {"SceneStack.push.Room14ScopeZoom", {}},
      {"SceneStack.pop.Room14ScopeZoom", {}},
      {"Combination.next", {}},
      {"Room14LeftWorkbench.screw1.used.emptyHanded", {}},
      {"Room14ScopeZoom.rightScrew.used.emptyHanded", {}},
      {"Room14LeftWorkbench.leatherCover.used.emptyHanded", {}},
      {"Room14Engine.missingValve.used.key", {}},
      {"Room14Helm.keyHole.used.emptyHanded", {}},
      {"Room14Engine.valves1.used.emptyHanded", {}},
      {"Room14Helm.n3.used.emptyHanded", {}},
      {"Room14Main.openDoor.show", {}},
      {"room.exit.roomFinished", {}},
  };
  levels::expectBank<SoundsRoom14>(recordings, 27, answers);
}

}  // namespace
