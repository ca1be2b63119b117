// Picture puzzles with a scripted random source: the tile cutter's geometry and pixels, rotation
// over pieces and over a picture, swap over pieces with hit areas and over a picture, the exchange
// of items on spots, and the debug solves. Every tap goes through the stage's hit test.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "quillfen/escapes/ExchangePuzzle.h"
#include "quillfen/escapes/PictureSlicer.h"
#include "quillfen/escapes/PieceHome.h"
#include "quillfen/escapes/RotationPuzzle.h"
#include "quillfen/escapes/SwapPuzzle.h"
#include "quillfen/room/RoomKit.h"

using namespace roomkit;
using quillfen::escapes::PictureSlicer;
using quillfen::escapes::PieceHome;
using quillfen::util::Random;

namespace {

// Replaces the random source with a script of numbers (0 once the script is used up).
class ScriptedRandom {
 public:
  // The installed source captures this object, so it must stay in place and outlive every draw.
  // One number is taken from the front per call, which makes the order of draws in a test part of
  // its script.
  explicit ScriptedRandom(std::vector<double> numbers) : _numbers(numbers.begin(), numbers.end()) {
    _previous = Random::replace([this] {
      // Zero picks the first choice: no turn for a rotation piece, and no exchange for the current
      // step of a shuffle.
      if (_numbers.empty()) return 0.0;
      double n = _numbers.front();
      _numbers.pop_front();
      return n;
    });
  }
  // Puts back the source that was in force before, so replacements must end in the reverse order
  // of their making.
  ~ScriptedRandom() { Random::replace(_previous); }

 private:
  std::deque<double> _numbers;
  Random::Source _previous;
};

// A picture whose every pixel tells where it lies: red = x, green = y, alpha = 100 + x % 100.
std::shared_ptr<platform::BitmapData> telltale(int w, int h) {
  // Sizes up to 256 keep red and green unique to a column and row. Alpha runs from 100 to 199, so
  // no pixel is fully transparent.
  auto p = std::make_shared<platform::BitmapData>(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->setPixel32(x, y, platform::argb(100 + x % 100, x % 256, y % 256, 7));
  return p;
}

TEST(PictureSlicer, CutsColumnByColumnAroundTileCentresWithExactPixels) {
  struct Case {
    int w, h, splitX, splitY;
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> origins;
    int tileW, tileH;
  };
  // Tile sizes are whole quotients and centres are cut to whole numbers. A width of 100 in 3
  // columns gives 33, centres at 16, 49 and 82, and one pixel column left over on the right. A 7
  // by 9 picture in one piece has its centre at 3, 4.
  const std::vector<Case> cases = {
      {200, 100, 2, 2, {"t0x0", "t0x1", "t1x0", "t1x1"}, {{50, 25}, {50, 75}, {150, 25}, {150, 75}}, 100, 50},
      {100, 10, 3, 1, {"t0x0", "t1x0", "t2x0"}, {{16, 5}, {49, 5}, {82, 5}}, 33, 10},
      {7, 9, 1, 1, {"t0x0"}, {{3, 4}}, 7, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto source = telltale(c.w, c.h);
    auto tiles = PictureSlicer::generateSlices(source.get(), "t", c.splitX, c.splitY);
    ASSERT_EQ(tiles.size(), c.names.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      // Names follow column x row and the list runs down each column first: in the 2 by 2 case
      // index 1 is t0x1 at 50, 75 and index 2 is t1x0 at 150, 25.
      const auto& tile = *tiles[i];
      EXPECT_EQ(tile.name(), c.names[i]);
      EXPECT_EQ(tile.x(), c.origins[i].first);
      EXPECT_EQ(tile.y(), c.origins[i].second);
      const PieceHome* home = PieceHome::of(tile);
      ASSERT_NE(home, nullptr);
      EXPECT_EQ(home->correctX, c.origins[i].first);
      EXPECT_EQ(home->correctY, c.origins[i].second);
      // The tile itself takes the mouse and its bitmap child does not, so a tap has the tile as
      // its target.
      EXPECT_TRUE(tile.mouseEnabled());
      EXPECT_FALSE(tile.mouseChildren());
      EXPECT_TRUE(tile.buttonMode());
      auto* bitmap = dynamic_cast<platform::Bitmap*>(tile.getChildAt(0));
      ASSERT_NE(bitmap, nullptr);
      EXPECT_EQ(bitmap->name(), "bitmap");
      // The bitmap keeps the half pixel that the tile's own position loses: a 33 wide tile stands
      // at 16 but its bitmap at -16.5, so turning stays about the true middle.
      EXPECT_EQ(bitmap->x(), -c.tileW / 2.0);
      EXPECT_EQ(bitmap->y(), -c.tileH / 2.0);
      const auto& pixels = *bitmap->bitmapData();
      // The sizes are asserted, not just expected, because the loops below read pixels up to them.
      ASSERT_EQ(pixels.width(), c.tileW);
      ASSERT_EQ(pixels.height(), c.tileH);
      // Undoes the column-first order: with splitY 2, index 3 is column 1, row 1, so its pixel 0,
      // 0 must equal the source's pixel 100, 50. Every third pixel is sampled in both directions.
      const int column = int(i) / c.splitY, row = int(i) % c.splitY;
      for (int y = 0; y < c.tileH; y += 3)
        for (int x = 0; x < c.tileW; x += 3)
          ASSERT_EQ(pixels.getPixel32(x, y), source->getPixel32(column * c.tileW + x, row * c.tileH + y));
    }
  }
}

TEST(PictureSlicer, APictureWithoutPixelsGivesTransparentTilesAndOneTraceLine) {
  Stagehand hand;
  auto disposed = std::make_shared<platform::BitmapData>(10, 10);
  disposed->dispose();
  // This picture has pixels, but 2 wide in 3 columns gives a tile width of 0, so it has to end
  // like the null and the disposed one.
  auto small = std::make_shared<platform::BitmapData>(2, 2);
  for (const platform::BitmapData* picture : {static_cast<const platform::BitmapData*>(nullptr),
                                              static_cast<const platform::BitmapData*>(disposed.get()),
                                              static_cast<const platform::BitmapData*>(small.get())}) {
    auto tiles = PictureSlicer::generateSlices(picture, "swap", 3, 2);
    ASSERT_EQ(tiles.size(), 6u);
    // Six tiles in 3 columns of 2 rows: the last index, 5, is column 5 / 2 = 2, row 5 % 2 = 1.
    EXPECT_EQ(tiles[5]->name(), "swap2x1");
    EXPECT_EQ(dynamic_cast<platform::Bitmap*>(tiles[0]->getChildAt(0))->bitmapData(), nullptr);
    // take() empties the trace, so each picture is counted by itself: one line per call, not one
    // per tile.
    EXPECT_EQ(hand.trace.take().size(), 1u);
  }
}

struct Room9Valves : Doc {
  explicit Room9Valves(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room9Valves", std::move(p)) {
    // Pieces turn about their centre: the picture lies around the origin.
    for (const char* n : {"v1", "v2"}) {
      // The offset of 30, 30 is half the 60 by 60 picture. The second letter of the name chooses
      // the place, x = 100 for v1 and 300 for v2.
      auto v = ExporterSupport::addSprite(
          *this, n, [] { return std::make_shared<platform::BitmapData>(60, 60, false, 0xFF4080A0); }, {},
          platform::BlendMode::Normal, n[1] == '1' ? 100 : 300, 100, 30, 30, 1, true, true, false);
      objects[n] = v;
    }
    // Its origin is the top left corner, unlike the valves above, so the positions of tiles cut
    // from it are the slicer's centres unchanged.
    auto puzzle = ExporterSupport::addSprite(
        *this, "valves", [] { return telltale(200, 100); }, {}, platform::BlendMode::Normal, 400, 300, 0, 0, 1, true,
        false, false);
    objects["valves"] = puzzle;
    picture("marker", 0, 0, 10, 10, false, false);
    for (int i = 1; i <= 3; ++i) {
      // The fractions are deliberate: 100.7 and 300.4 must become the whole homes 100 and 300 when
      // a swap puzzle takes them over. Each area lies 10 inside its pipe, so a pipe and its area
      // have different coordinates to check.
      picture("pipe" + std::to_string(i), 100.0 * i + 0.7, 300.4, 80, 80);
      quad("pipe" + std::to_string(i) + "_area", 100.0 * i + 10, 310, 60, 60, false, false);
    }
    finish();
  }
};

struct Bench : Stagehand {
  // Declared before doc because members are initialised in this order and doc is created through
  // the room.
  std::shared_ptr<Room> room = std::make_shared<Room>(nullptr);
  std::shared_ptr<Room9Valves> doc = room->createScene<Room9Valves>();
  std::unique_ptr<Journal> journal;

  // Starts the room but leaves it off the stage. Tests build their puzzle next and then call
  // open(), after which taps can reach the pieces.
  explicit Bench(bool debugger = false) {
    rt.setDebugger(debugger);
    room->startRoom(doc);
  }
  void open() {
    stage().addChild(room);
    // The journal begins here, so whatever the puzzle setup shows, hides or moves does not appear
    // in the expected messages.
    journal = std::make_unique<Journal>(*room, *sound);
  }
  ~Bench() {
    // A test that fails before open() leaves the room without a parent. Otherwise it must leave
    // while the stage of the Stagehand base is alive.
    if (room->parent()) stage().removeChild(room.get());
  }
  Sprite operator[](const std::string& n) const { return (*doc)[n]; }
};

TEST(RotationPuzzle, TurnsPiecesClockwiseAndOpensWhenAllStandUpright) {
  Bench bench;
  ScriptedRandom random({0.8, 0.3});  // k = 3 and k = 1 of four positions
  int done = 0;
  auto puzzle = bench.room->actionRotationInteraction({bench["v1"], bench["v2"]}, 4, {}, [&] {
    ++done;
    bench.journal->note("done")();
  });
  // The turn is int(random x 4) steps of 90 degrees: 0.8 gives 3.2, so 3 steps and 270; 0.3 gives
  // 1.2, so 1 step and 90.
  EXPECT_EQ(bench["v1"]->rotation(), 270);
  EXPECT_EQ(bench["v2"]->rotation(), 90);
  bench.open();
  // One clockwise step takes 270 to 360, which reads as 0. The other piece needs three, by way of
  // 180 and 270, and its last step finishes the puzzle.
  tap(bench.stage(), *bench["v1"]);
  EXPECT_EQ(bench["v1"]->rotation(), 0);
  for (int i = 0; i < 3; ++i) tap(bench.stage(), *bench["v2"]);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(puzzle->solved());
  const auto journal = bench.journal->take();
  ASSERT_GE(journal.size(), 2u);
  // The finish callback runs inside the handling of the last tap, before that tap's used message
  // is raised.
  EXPECT_EQ(journal[journal.size() - 2], "done");
  EXPECT_EQ(journal.back(), "Room9Valves.v2.used.emptyHanded");
  tapCentre(bench.stage(), *bench["v1"]);  // the pieces take no taps any more
  EXPECT_TRUE(bench.journal->take().empty());
  EXPECT_EQ(bench["v1"]->rotation(), 0);
}

TEST(RotationPuzzle, APictureBecomesTilesThatTakeTheTapsInsteadOfIt) {
  Bench bench;
  // 0.25 x 4 is exactly 1 step. The zeros leave the other three tiles upright, so turning the
  // first tile is enough to solve it.
  ScriptedRandom random({0.25, 0, 0, 0});  // only the first tile starts turned, by 90
  int done = 0;
  auto puzzle = bench.room->actionRotationPuzzle(bench["valves"], 2, 2, [&] { ++done; });
  const auto& valves = *bench["valves"];
  ASSERT_EQ(valves.numChildren(), 4);
  EXPECT_EQ(valves.getChildAt(0)->name(), "rotator0x0");
  EXPECT_EQ(valves.getChildAt(3)->name(), "rotator1x1");
  // Child 2 is column 1, row 0. Tiles are 100 wide, so its centre lies at 100 + 50 = 150.
  EXPECT_EQ(valves.getChildAt(2)->x(), 150);
  // The picture gives up the mouse itself and lets its children have it. Solving reverses the
  // second setting, which shuts off all tiles at once.
  EXPECT_FALSE(valves.mouseEnabled());
  EXPECT_TRUE(valves.mouseChildren());
  EXPECT_EQ(valves.getChildAt(0)->rotation(), 90);
  bench.open();
  auto* first = valves.getChildAt(0);
  for (int i = 0; i < 3; ++i) tap(bench.stage(), *first);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(puzzle->solved());
  EXPECT_FALSE(valves.mouseChildren());
  // The used messages carry the tile's name, not the picture's, and the tap that solves the puzzle
  // raises one as well.
  EXPECT_EQ(bench.journal->take(), std::vector<std::string>(3, "Room9Valves.rotator0x0.used.emptyHanded"));
}

// Two picture puzzles whose pictures the package does not hold (no package at all here): each
// sprite knows only the size its layout gives it.
struct Room9Gates : Doc {
  explicit Room9Gates(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room9Gates", std::move(p)) {
    for (const auto& [n, x] : {std::pair<const char*, double>{"sun", 200}, {"bands", 500}}) {
      auto s = ExporterSupport::addSpriteFromMovie(packageBacking().get(), *this, n, std::string("Room9Gates_") + n,
                                                   platform::BlendMode::Normal, x, 100, 0, 0, 1, true, true, false);
      s->setLaidOutSize(200, 200);
      objects[n] = s;
    }
    picture("marker", 0, 0, 106, 110, false, false);
    finish();
  }
};

TEST(PicturePuzzles, APictureWithoutPixelsIsCutFromATransparentStandInOfItsLaidOutSize) {
  Stagehand hand;
  auto room = std::make_shared<Room>(nullptr);
  auto doc = room->createScene<Room9Gates>();
  room->startRoom(doc);
  int turned = 0, swapped = 0;
  // Drops the lines traced while the scene was built, so that the counts below belong to one
  // puzzle each.
  hand.trace.take();
  auto rotation = room->actionRotationPuzzle((*doc)["sun"], 4, 4, [&] { ++turned; });
  EXPECT_EQ(hand.trace.take().size(), 1u) << "one line for the rotation puzzle";
  auto swap = room->actionSwapPuzzle((*doc)["bands"], (*doc)["marker"], 4, 4, {}, [&] { ++swapped; });
  EXPECT_EQ(hand.trace.take().size(), 1u) << "one line for the swap puzzle";
  // No scripted random source is installed here, so the deal differs from run to run; the solving
  // loops below read the actual rotations and positions.
  hand.stage().addChild(room);

  for (const char* name : {"sun", "bands"}) {
    SCOPED_TRACE(name);
    const auto& sprite = *(*doc)[name];
    ASSERT_EQ(sprite.numChildren(), 16);
    for (int i = 0; i < 16; ++i) {
      auto* tile = dynamic_cast<quillfen::exports::InteractiveSprite*>(sprite.getChildAt(i));
      ASSERT_NE(tile, nullptr);
      const PieceHome* home = PieceHome::of(*tile);
      ASSERT_NE(home, nullptr);
      // Column is i / 4 and row i % 4: tile 6 is column 1, row 2, with its home at 75, 125.
      EXPECT_EQ(home->correctX, 25 + 50 * (i / 4));
      EXPECT_EQ(home->correctY, 25 + 50 * (i % 4));
      // The bitmap has data here, whereas tiles cut straight from a null picture have none.
      const auto& pixels = *dynamic_cast<platform::Bitmap*>(tile->getChildAt(0))->bitmapData();
      ASSERT_EQ(pixels.width(), 50);
      ASSERT_EQ(pixels.height(), 50);
      EXPECT_EQ(platform::alphaOf(pixels.getPixel32(25, 25)), 0) << "transparent";
      // The very middle of each tile reaches it.
      const platform::Rect r = tile->getBounds(nullptr);
      EXPECT_EQ(hand.stage().hitTestStage({r.x + r.width / 2, r.y + r.height / 2}), tile) << tile->name();
    }
  }

  // Both puzzles can be solved by taps: every tile turned upright, every tile swapped home.
  const auto& sun = *(*doc)["sun"];
  for (int i = 0; i < 16; ++i) {
    auto* tile = sun.getChildAt(i);
    // Works out the clockwise quarter turns still missing: 270 needs (360 - 270) / 90 = 1 and 0
    // needs none. The outer remainder also handles a negative reading, as -90 gives 450 % 360 = 90
    // and again one tap.
    for (int t = (360 - int(tile->rotation()) % 360) % 360 / 90; t > 0; --t) tap(hand.stage(), *tile);
  }
  if (!turned) {  // dealt upright by chance: one tile goes round once
    // The finish check runs on a tap, so a puzzle dealt upright has not reported yet. Three taps
    // leave the tile turned and the fourth brings it upright again.
    for (int t = 0; t < 4; ++t) tap(hand.stage(), *sun.getChildAt(0));
  }
  EXPECT_EQ(turned, 1);
  EXPECT_TRUE(rotation->solved());
  auto& bands = *(*doc)["bands"];
  // One pass is enough: a tile brought home stays there, since later steps touch a misplaced tile
  // and the one on its home. The loop ends as soon as the puzzle reports, because the tiles then
  // take no more taps.
  for (int i = 0; i < 16 && !swapped; ++i) {
    auto* tile = bands.getChildAt(i);
    const PieceHome* home = PieceHome::of(*dynamic_cast<quillfen::exports::InteractiveSprite*>(tile));
    if (tile->x() == home->correctX && tile->y() == home->correctY) continue;
    for (int j = 0; j < 16; ++j) {
      auto* other = bands.getChildAt(j);
      // Finds the tile that now occupies this one's home. The two taps select the first and
      // exchange it with the second; the search then stops because the positions have changed.
      if (other->x() == home->correctX && other->y() == home->correctY) {
        tap(hand.stage(), *tile);
        tap(hand.stage(), *other);
        break;
      }
    }
  }
  EXPECT_EQ(swapped, 1);
  EXPECT_TRUE(swap->solved());
  EXPECT_TRUE(hand.trace.take().empty());
  // The room is taken off before the locals are destroyed, while the stage still exists.
  hand.stage().removeChild(room.get());
}

TEST(SwapPuzzle, SelectsDeselectsAndSwapsPiecesWithTheirHitAreas) {
  Bench bench;
  // The shuffle of three: i = 0 swaps with 0 + int(3 x 0.5) = 1, i = 1 stays, i = 2 stays.
  ScriptedRandom random({0.5, 0, 0});
  int done = 0;
  auto puzzle = bench.room->actionSwapInteraction({bench["pipe1"], bench["pipe2"], bench["pipe3"]}, bench["marker"],
                                                  {}, [&] {
                                                    ++done;
                                                    bench.journal->note("done")();
                                                  });
  // Homes were cut to whole numbers; pipe1 and pipe2 were dealt each other's places.
  EXPECT_EQ(PieceHome::of(*bench["pipe1"])->correctX, 100);
  EXPECT_EQ(PieceHome::of(*bench["pipe1"])->correctY, 300);
  // The hit area has a home of its own, 100 + 10 = 110. The value is optional, since a piece may
  // have no hit area.
  EXPECT_EQ(*PieceHome::of(*bench["pipe1"])->correctHitAreaX, 110);
  EXPECT_EQ(bench["pipe1"]->x(), 200);
  EXPECT_EQ(bench["pipe2"]->x(), 100);
  // The area was dealt along with its piece, from 110 to 210, so it keeps its offset of 10 from
  // the pipe.
  EXPECT_EQ(bench["pipe1_area"]->x(), 210);
  EXPECT_EQ(bench["pipe3"]->x(), 300);
  bench.open();

  // The first tap selects and puts the marker at the piece's position; a second tap on the same
  // piece deselects it and hides the marker.
  tap(bench.stage(), *bench["pipe3"]);
  EXPECT_EQ(bench["marker"]->x(), 300);
  EXPECT_EQ(bench["marker"]->y(), 300);
  tap(bench.stage(), *bench["pipe3"]);
  EXPECT_EQ(bench.journal->take(),
            (std::vector<std::string>{"Room9Valves.marker.show", "Room9Valves.pipe3.used.emptyHanded",
                                      "Room9Valves.marker.hide", "Room9Valves.pipe3.used.emptyHanded"}));
  // pipe2 stands at 100 and pipe1 at 200, so this single exchange brings both home. The finish
  // callback comes after the swap message and before the used message of the second tap.
  tap(bench.stage(), *bench["pipe2"]);
  tap(bench.stage(), *bench["pipe1"]);
  EXPECT_EQ(bench.journal->take(),
            (std::vector<std::string>{"Room9Valves.marker.show", "Room9Valves.pipe2.used.emptyHanded",
                                      "Room9Valves.marker.hide", "Room9Valves.swap.pipe2.pipe1", "done",
                                      "Room9Valves.pipe1.used.emptyHanded"}));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(puzzle->solved());
  EXPECT_EQ(bench["pipe1"]->x(), 100);
  // The hit area comes home with its piece, ready for the opposite case in the next test.
  EXPECT_EQ(bench["pipe1_area"]->x(), 110);
  tapCentre(bench.stage(), *bench["pipe3"]);
  EXPECT_TRUE(bench.journal->take().empty());
}

TEST(SwapPuzzle, TheFinishCheckIgnoresHitAreas) {
  Bench bench;
  ScriptedRandom random({0.5, 0, 0});
  int done = 0;
  (*bench.doc)["pipe3"]->setHitArea(nullptr);  // an exchange with a piece without hit area moves no areas
  // The hit area is removed before the puzzle is built. The places of pipe1, pipe2 and pipe3 go
  // from 200, 100, 300 after the deal to 300, 100, 200, then 300, 200, 100, and end at 100, 200,
  // 300.
  bench.room->actionSwapInteraction({bench["pipe1"], bench["pipe2"], bench["pipe3"]}, bench["marker"], {},
                                    [&] { ++done; });
  bench.open();
  tap(bench.stage(), *bench["pipe1"]);
  tap(bench.stage(), *bench["pipe3"]);  // pipe1 (at 200) and pipe3 (at 300) exchange; areas stay
  EXPECT_EQ(bench["pipe1_area"]->x(), 210);
  tap(bench.stage(), *bench["pipe2"]);
  tap(bench.stage(), *bench["pipe3"]);  // pipe2 to 200, pipe3 to 100
  tap(bench.stage(), *bench["pipe1"]);
  tap(bench.stage(), *bench["pipe3"]);  // pipe1 to 100, pipe3 home at 300
  EXPECT_EQ(done, 1);
  EXPECT_EQ(bench["pipe2_area"]->x(), 110);  // the areas never came home
}

TEST(SwapPuzzle, APictureIsDealtOutAsTilesAndSolvedBySwappingThemBack) {
  Bench bench;
  // int(2 x 0.6) is 1, so the first step exchanges tiles 0 and 1; the second step has one choice
  // left. The tile centres are 50 and 150, which puts swap0x0 at 150.
  ScriptedRandom random({0.6, 0});  // two tiles: the first swaps with the second
  int done = 0;
  auto puzzle = bench.room->actionSwapPuzzle(bench["valves"], bench["marker"], 2, 1, {}, [&] { ++done; });
  const auto& valves = *bench["valves"];
  ASSERT_EQ(valves.numChildren(), 2);
  auto* left = valves.getChildAt(0);
  auto* right = valves.getChildAt(1);
  EXPECT_EQ(left->name(), "swap0x0");
  EXPECT_EQ(left->x(), 150);
  bench.open();
  tap(bench.stage(), *left);
  tap(bench.stage(), *right);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(puzzle->solved());
  EXPECT_FALSE(valves.mouseChildren());
  const auto journal = bench.journal->take();
  // The message names the tile selected first and then the one it was exchanged with. It is
  // searched for because the journal also holds marker and used messages.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Room9Valves.swap.swap0x0.swap1x0"), journal.end());
}

TEST(PuzzleDebugSolve, SecondaryClickSolvesRotationAndSwapOnlyUnderADebuggingRuntime) {
  for (bool debugger : {false, true}) {
    SCOPED_TRACE(debugger);
    Bench bench(debugger);
    // The first two numbers turn both valves by int(4 x 0.5) = 2 steps, to 180. The other three
    // deal pipe1 and pipe2 into each other's places, so neither puzzle starts out solved. The
    // rotation puzzle must be built first to get its share.
    ScriptedRandom random({0.5, 0.5, 0.5, 0, 0});
    auto rotation = bench.room->actionRotationInteraction({bench["v1"], bench["v2"]}, 4);
    auto swap = bench.room->actionSwapInteraction({bench["pipe1"], bench["pipe2"], bench["pipe3"]}, bench["marker"]);
    bench.open();
    // One click on one piece settles its whole puzzle: v2 is clicked, yet v1 is checked below.
    secondaryTap(bench.stage(), *bench["v2"]);
    secondaryTap(bench.stage(), *bench["pipe2"]);
    EXPECT_EQ(rotation->solved(), debugger);
    EXPECT_EQ(swap->solved(), debugger);
    // Comparing with the flag tests both directions: without a debugger v1 must still be turned
    // and pipe1 must still be away from 100.
    EXPECT_EQ(bench["v1"]->rotation() == 0, debugger);
    EXPECT_EQ(bench["pipe1"]->x() == 100, debugger);
  }
}

struct Room9Table : Doc {
  explicit Room9Table(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room9Table", std::move(p)) {
    for (int spot = 0; spot < 2; ++spot) {
      const double x = 100 + 300.0 * spot;
      quad("spot" + std::to_string(spot), x, 100, 100, 100);
      // Spot 0 wants the cup (item 1), spot 1 the plate (item 0).
      for (int item = 0; item < 2; ++item)
        picture("spot" + std::to_string(spot) + "item" + std::to_string(item), x + 20, 120, 60, 60, false, false,
                (spot == 0) == (item == 1));
    }
  }
};

// The items come from a scene of their own, which is not started; the test passes its sprites to
// the puzzle and the inventory.
struct Room9TableItems : Doc {
  explicit Room9TableItems(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room9TableItems", std::move(p)) {
    picture("plate", 20, 20, 60, 60);
    picture("cup", 20, 20, 60, 60);
  }
};

TEST(ExchangePuzzle, LaysSelectedItemsOnEmptySpotsAndGivesThemBack) {
  Stagehand hand;
  auto room = std::make_shared<Room>(nullptr);
  auto table = room->createScene<Room9Table>();
  auto items = room->createScene<Room9TableItems>();
  int done = 0;
  auto t = [&](const std::string& n) { return (*table)[n]; };
  // The lists go together by index: the picture at place 1 for a spot stands for the item at place
  // 1, the cup, lying on that spot.
  auto puzzle = room->actionExchangePuzzle({t("spot0"), t("spot1")},
                                           {{t("spot0item0"), t("spot0item1")}, {t("spot1item0"), t("spot1item1")}},
                                           {(*items)["plate"], (*items)["cup"]}, [&] { ++done; });
  room->startRoom(table);
  room->attachSkin(testSkin());
  hand.stage().addChild(room);
  room->inventory().addItem((*items)["plate"], false);
  room->inventory().addItem((*items)["cup"], false);
  // Created after the items were added, so the expected messages start with the first tap.
  Journal journal(*room, *hand.sound);

  tap(hand.stage(), *t("spot0"));  // nothing selected: nothing laid, the check still runs
  tap(hand.stage(), *(*items)["plate"]);
  tap(hand.stage(), *t("spot0"));  // the plate on the cup's spot
  tap(hand.stage(), *(*items)["cup"]);
  tap(hand.stage(), *t("spot0"));  // taken back, whatever is selected; the cup stays selected
  // Laying an item removes it from the inventory before its picture shows, and the used message
  // comes last, still naming the plate that is already laid. Taking back hides the picture before
  // the item is added.
  EXPECT_EQ(journal.take(),
            (std::vector<std::string>{"Room9Table.spot0.used.emptyHanded", "Inventory.select.plate",
                                      "Inventory.remove.plate", "Room9Table.spot0item0.show",
                                      "Room9Table.spot0.used.plate", "Inventory.select.cup",
                                      "Room9Table.spot0item0.hide", "Inventory.add.plate", "Room9Table.spot0.used.cup"}));
  EXPECT_EQ(room->inventory().selectedItem(), (*items)["cup"].get());
  ASSERT_EQ(room->inventory().items().size(), 2u);
  // A returned item goes to the end of the inventory, so the order is now cup, plate.
  EXPECT_EQ(room->inventory().items().back()->name(), "plate");

  tap(hand.stage(), *t("spot0"));  // the cup on its spot
  // The cup is right on spot 0, but spot 1 is still empty, so the puzzle is not finished.
  EXPECT_EQ(done, 0);
  tap(hand.stage(), *(*items)["plate"]);
  tap(hand.stage(), *t("spot1"));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(puzzle->solved());
  journal.take();
  tap(hand.stage(), *t("spot1"));  // solved: the spots only raise their used messages
  EXPECT_EQ(journal.take(), std::vector<std::string>{"Room9Table.spot1.used.emptyHanded"});
  // After solving, a tap no longer takes the item back: the plate's picture still shows on spot 1.
  EXPECT_TRUE(t("spot1item0")->visible());
  hand.stage().removeChild(room.get());
}

}  // namespace
