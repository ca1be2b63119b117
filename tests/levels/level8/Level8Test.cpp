// Level 8, the courtyard, played by taps on its generated scenes: from the courtyard to
// "roomFinished" with animation off and on, ruby 7 reported at its place in the fountain; a replay
// with the ruby found before; the car finished by the wheel or by the oil, whichever comes last;
// the message order of the solving dial and of the finishing part; the map opened and closed
// through the item column; the filler still reachable at its very centre once the axle bar is on;
// and the wrong moves a player can make on the way (each spot with the wrong thing or none,
// dials stepped with an item in hand and round past 9, things hidden, taken or done).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Level8Walkthrough.h"
#include "RoomPictures.h"
#include "WalkthroughPlayer.h"
#include "platform/display/Bitmap.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using namespace level8;

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

std::string selected(WalkthroughPlayer& player) {
  const auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

std::vector<std::string> column(WalkthroughPlayer& player) {
  std::vector<std::string> names;
  for (const auto& item : player.room().inventory().items()) names.push_back(item->name());
  return names;
}

using levels::expectEveryPictureDrawn;


class Level8Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level8Walkthrough, FromTheCourtyardToTheExit) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(8));
  EXPECT_TRUE(player.soundsPlayed().empty());  // the first push happens before the room is on the stage
  expectEveryPictureDrawn(player.room());
  playLevel8(player);
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:found 7 300,236", "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room8Main.carReady.used.emptyHanded");
  EXPECT_TRUE(player.room().wasDiamondFound(7));
  // The map is only ever looked at; everything else was used where it belongs.
  EXPECT_EQ(column(player), (std::vector<std::string>{"map"}));
  // The wall map stays; the stand's glow and the car's open filler never show in the courtyard.
  EXPECT_EQ(countOf(player, "Room8Main.standPuzzleSolved.show"), 0);
  EXPECT_FALSE(player.object("Room8Main", "standPuzzleSolved")->visible());
  EXPECT_FALSE(player.object("Room8Main", "fuelOpening")->visible());
  EXPECT_TRUE(player.object("Room8Main", "map")->visible());
  EXPECT_EQ(countOf(player, "sound:Room8_GlassOpen"), 1);
}

INSTANTIATE_TEST_SUITE_P(Animation, Level8Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "On" : "Off");
                         });

TEST(Level8, AReplayAfterTheRubyWasFoundHidesItQuietly) {
  WalkthroughPlayer player({.foundRubies = {7}});
  ASSERT_TRUE(player.open(8));
  EXPECT_TRUE(player.room().wasDiamondFound(7));
  EXPECT_TRUE(player.soundsPlayed().empty());
  EXPECT_FALSE(player.object("Room8Fountain", "diamond")->visible());
  EXPECT_TRUE(player.object("Room8Fountain", "oilStain")->visible());
  ASSERT_TRUE(player.play(toTheStand(false)));
  // Its place takes no taps: under it lies only the fountain's picture.
  EXPECT_FALSE(player.tapPoint(*player.object("Room8Fountain", "diamond")).has_value());
  ASSERT_TRUE(player.play(theDials()));
  ASSERT_TRUE(player.play(theBar()));
  ASSERT_TRUE(player.play({{.action = tapOnItem("wheel"), .sounds = {choose}}, theWheel(false)}));
  // The axle bar on the car takes a tap where the wheel leaves it uncovered, and nothing is wired
  // on it: no message at all.
  const std::size_t quiet = player.journal().size();
  ASSERT_TRUE(player.tap("Room8Car", "bar"));
  EXPECT_EQ(player.journal().size(), quiet);
  ASSERT_TRUE(player.play({{.action = tapOnItem("bucketOil"), .sounds = {choose}}, theOil(true)}));
  ASSERT_TRUE(player.play(theExit()));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(countOf(player, "sound:Common_DiamondPickup"), 0);
}

// The part that finishes the car: its item goes, its flip, the close-up closes, the courtyard
// changes, and last its own tap; the walking sound and the part's own both play.
TEST(Level8, TheLastPartRaisesItsFlipThenThePopThenTheFinishedCarThenItsTap) {
  struct Case {
    bool oilLast;
    std::vector<std::string> flip;  // the item's removal and the flip of the last part
    std::string used;
  };
  for (const Case& c :
       {Case{false,
             {"Inventory.remove.wheel", "Room8Car.placeWheel.hide", "Room8Car.wheel.show"},
             "Room8Car.placeWheel.used.wheel"},
        Case{true,
             {"Inventory.remove.bucketOil", "Room8Car.fuelOpening.hide", "Room8Car.fuelOpeningClosed.show"},
             "Room8Car.fuelOpening.used.bucketOil"}}) {
    SCOPED_TRACE(c.oilLast ? "oil last" : "wheel last");
    WalkthroughPlayer player({});
    ASSERT_TRUE(player.open(8));
    ASSERT_TRUE(player.play(toTheStand()));
    ASSERT_TRUE(player.play(theDials()));
    ASSERT_TRUE(player.play(theBar()));
    if (c.oilLast)
      ASSERT_TRUE(player.play({{.action = tapOnItem("wheel"), .sounds = {choose}}, theWheel(false),
                               {.action = tapOnItem("bucketOil"), .sounds = {choose}}}));
    else
      ASSERT_TRUE(player.play({{.action = tapOnItem("bucketOil"), .sounds = {choose}}, theOil(false),
                               {.action = tapOnItem("wheel"), .sounds = {choose}}}));
    const std::size_t mark = player.journal().size();
    ASSERT_TRUE(player.tap("Room8Car", c.oilLast ? "fuelOpening" : "placeWheel"));
    std::vector<std::string> expected = c.flip;
    expected.insert(expected.end(),
                    {"SceneStack.pop.Room8Car", "Room8Main.carZoom.hide", "Room8Main.car.hide",
                     "Room8Main.carReady.show", "Room8Main.bar.hide", "Room8Main.wheel.hide",
                     "Room8Main.fuelOpeningClosed.hide", c.used});
    EXPECT_EQ(messagesSince(player, mark), expected);
    // The car close-up cannot be entered again.
    EXPECT_FALSE(player.tapPoint(*player.object("Room8Main", "carZoom")).has_value());
    const std::size_t exit = player.journal().size();
    ASSERT_TRUE(player.play(theExit()));
    EXPECT_EQ(messagesSince(player, exit), (std::vector<std::string>{"room.exit.roomFinished", "event:roomFinished",
                                                                     "Room8Main.carReady.used.emptyHanded"}));
  }
}

TEST(Level8, TheSolvingDialRaisesItsStepThePopAndTheOpenGlassThenItsTap) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(8));
  auto steps = theDials();
  steps.resize(6);  // up to the last dial one short of its 4
  ASSERT_TRUE(player.play(steps));
  const std::size_t mark = player.journal().size();
  ASSERT_TRUE(player.tap("Room8StandPuzzle", "lock4"));
  EXPECT_EQ(messagesSince(player, mark),
            (std::vector<std::string>{"Room8StandPuzzle.lock4_c3.hide", "Room8StandPuzzle.lock4_c4.show",
                                      "Combination.next", "SceneStack.pop.Room8StandPuzzle", "Room8Stand.glassHole.show",
                                      "Room8Stand.puzzleSolved.show", "Room8Stand.puzzle.hide",
                                      "Room8Stand.takeWheel.show", "Room8StandPuzzle.lock4.used.emptyHanded"}));
  // The panel cannot be reached again: its spot is gone from the stand.
  EXPECT_FALSE(player.tapPoint(*player.object("Room8Stand", "puzzle")).has_value());
  EXPECT_TRUE(player.tapPoint(*player.object("Room8Stand", "takeWheel")).has_value());
}

// The map: selected over the knife, it opens over the courtyard and leaves the column; closed, it
// comes back at the column's end.
TEST(Level8, TheMapOpensOverTheSceneAndComesBackAtTheEndOfTheColumn) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(8));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room8Main", "table"), .sounds = {walk}},
      {.action = tapOn("Room8Table", "map"), .sounds = {pickUp}},
      {.action = tapOn("Room8Table", "knife"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOnItem("knife"), .sounds = {choose}},
  }));
  EXPECT_EQ(column(player), (std::vector<std::string>{"map", "knife"}));
  std::size_t mark = player.journal().size();
  ASSERT_TRUE(player.play({{.action = tapOnItem("map"), .sounds = {choose, "Common_Paper"}, .back = true,
                            .scene = "Room8Globe", .shown = {"Room8Main.car"}, .snapshot = "level8-map"}}));
  EXPECT_EQ(messagesSince(player, mark), (std::vector<std::string>{"Inventory.deselect.knife",
                                                                   "SceneStack.push.Room8Globe",
                                                                   "Inventory.remove.map"}));
  EXPECT_EQ(selected(player), "");
  EXPECT_EQ(column(player), (std::vector<std::string>{"knife"}));
  // The courtyard stays in view beneath.
  EXPECT_TRUE(player.object("Room8Main", "background")->parent()->visible());

  mark = player.journal().size();
  ASSERT_TRUE(player.play({{.action = back(), .sounds = {pickUp, "Common_Paper"}, .back = false, .scene = "Room8Main"}}));
  EXPECT_EQ(messagesSince(player, mark),
            (std::vector<std::string>{"Inventory.add.map", "SceneStack.pop.Room8Globe"}));
  EXPECT_EQ(column(player), (std::vector<std::string>{"knife", "map"}));
  EXPECT_EQ(selected(player), "");

  // Open again from nothing selected, and closed again: no deselect first, and the map takes the
  // column's end once more.
  ASSERT_TRUE(player.play({{.action = tapOnItem("map"), .sounds = {"Common_Paper"}, .scene = "Room8Globe"},
                           {.action = back(), .sounds = {pickUp, "Common_Paper"}, .scene = "Room8Main"}}));
  EXPECT_EQ(column(player), (std::vector<std::string>{"knife", "map"}));
  EXPECT_EQ(countOf(player, "Inventory.select.map"), 0);
}

// Once the axle bar is on the car (a tappable picture painted over the filler's level), the
// filler still takes a tap at the very centre of its tap area, and the oil goes in there.
TEST(Level8, TheFillerTakesATapAtItsCentreWithTheBarOnTheCar) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(8));
  ASSERT_TRUE(player.play(toTheStand()));
  ASSERT_TRUE(player.play(theBar()));
  ASSERT_TRUE(player.object("Room8Car", "bar")->visible());
  auto* filler = player.object("Room8Car", "fuelOpening");
  const platform::Rect area = filler->hitArea()->getBounds(nullptr);
  const platform::Point centre{area.x + area.width / 2, area.y + area.height / 2};
  EXPECT_EQ(player.stage().hitTestStage(centre), filler);
  ASSERT_TRUE(player.play({{.action = tapOnItem("bucketOil"), .sounds = {choose}}}));
  const std::size_t mark = player.journal().size();
  player.stage().tap(centre);
  player.settle();
  EXPECT_EQ(messagesSince(player, mark).back(), "Room8Car.fuelOpening.used.bucketOil");
  EXPECT_TRUE(player.object("Room8Car", "fuelOpeningClosed")->visible());
  EXPECT_EQ(countOf(player, "sound:Room8_CarFuel"), 1);
}

// Every wrong move changes nothing, plays nothing and keeps the selection.
TEST(Level8, WrongMovesChangeNothingAndKeepTheSelection) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(8));

  // Hidden things take no taps: the wheel spot before the axle, the ladder before the elephant
  // moved, the wheel behind the shut glass, the finished car.
  for (const auto& [document, name] : std::vector<std::pair<std::string, std::string>>{
           {"Room8Car", "placeWheel"}, {"Room8Elephant", "climb"}, {"Room8Stand", "takeWheel"},
           {"Room8Main", "carReady"}})
    EXPECT_FALSE(player.tapPoint(*player.object(document, name)).has_value()) << document << "." << name;
  EXPECT_TRUE(player.object("Room8Main", "fuelOpeningClosed")->visible());

  // The car with an empty hand: the axle spot and the filler stay as they are, and quiet.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room8Main", "carZoom"), .sounds = {walk}},
      {.action = tapOn("Room8Car", "placeBar"), .sounds = {}, .shown = {"Room8Car.placeBar"},
       .hidden = {"Room8Car.bar", "Room8Car.placeWheel"}},
      {.action = tapOn("Room8Car", "fuelOpening"), .sounds = {}, .shown = {"Room8Car.fuelOpening"},
       .hidden = {"Room8Car.fuelOpeningClosed"}},
      {.action = back(), .sounds = {walk}},
      // The table and the shelf; then the jar is not the peanuts, and the elephant stays.
      {.action = tapOn("Room8Main", "table"), .sounds = {walk}},
      {.action = tapOn("Room8Table", "knife"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room8Main", "shelf"), .sounds = {walk}},
      {.action = tapOn("Room8Shelf", "jar"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room8Main", "elephant"), .sounds = {walk}},
      {.action = tapOn("Room8Elephant", "placeJar"), .sounds = {}, .hidden = {"Room8Elephant.elephantMoved"}},
      {.action = tapOnItem("jar"), .sounds = {choose}},
      {.action = tapOn("Room8Elephant", "placeJar"), .sounds = {}, .shown = {"Room8Elephant.placeJar"},
       .hidden = {"Room8Elephant.elephantMoved", "Room8Elephant.climb", "Room8Main.elephantMoved"}},
  }));
  EXPECT_EQ(countOf(player, "Room8Car.placeBar.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room8Car.fuelOpening.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room8Elephant.placeJar.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room8Elephant.placeJar.used.jar"), 1);
  EXPECT_EQ(selected(player), "jar");

  // The bucket taken, its place is the bare group, on which nothing is wired: no message at all.
  ASSERT_TRUE(player.play({{.action = tapOn("Room8Elephant", "bucket"), .sounds = {pickUp}}}));
  std::size_t mark = player.journal().size();
  ASSERT_TRUE(player.tap("Room8Elephant", "bukcket"));
  EXPECT_EQ(player.journal().size(), mark);
  EXPECT_EQ(selected(player), "jar");

  // The fountain's stain to an empty hand and to the jar; the filler to the empty bucket.
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room8Main", "fountainZoom"), .sounds = {walk}},
      {.action = tapOn("Room8Fountain", "oilStain"), .sounds = {}, .shown = {"Room8Fountain.oilStain"}},
      {.action = tapOnItem("jar"), .sounds = {choose}},
      {.action = tapOn("Room8Fountain", "oilStain"), .sounds = {}, .shown = {"Room8Fountain.oilStain"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room8Main", "carZoom"), .sounds = {walk}},
      {.action = tapOnItem("bucket"), .sounds = {choose}},
      {.action = tapOn("Room8Car", "fuelOpening"), .sounds = {}, .shown = {"Room8Car.fuelOpening"},
       .hidden = {"Room8Car.fuelOpeningClosed"}},
      {.action = tapOn("Room8Car", "placeBar"), .sounds = {}, .shown = {"Room8Car.placeBar"}},
      {.action = back(), .sounds = {walk}},
  }));
  EXPECT_EQ(countOf(player, "Room8Fountain.oilStain.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room8Fountain.oilStain.used.jar"), 1);
  EXPECT_EQ(countOf(player, "Room8Car.fuelOpening.used.bucket"), 1);
  EXPECT_EQ(countOf(player, "Room8Car.placeBar.used.bucket"), 1);
  EXPECT_EQ(selected(player), "bucket");
  EXPECT_EQ(column(player), (std::vector<std::string>{"knife", "jar", "bucket"}));

  // A dial stepped with an item in hand steps all the same and keeps the item; past 9 it shows 1.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room8Main", "stand"), .sounds = {walk}},
      {.action = tapOn("Room8Stand", "puzzle"), .sounds = {}},
      {.action = tapOn("Room8StandPuzzle", "lock1"), .sounds = {click}, .shown = {"Room8StandPuzzle.lock1_c2"}},
      {.action = tapOn("Room8StandPuzzle", "lock1"), .sounds = {click}, .times = 8,
       .shown = {"Room8StandPuzzle.lock1_c1"}, .hidden = {"Room8StandPuzzle.lock1_c9"}},
  }));
  EXPECT_EQ(countOf(player, "Room8StandPuzzle.lock1.used.bucket"), 9);
  EXPECT_EQ(selected(player), "bucket");
  // Three dials right and one wrong keep the glass shut.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room8StandPuzzle", "lock2"), .sounds = {click}, .times = 8},
      {.action = tapOn("Room8StandPuzzle", "lock3"), .sounds = {click}, .times = 7},
      {.action = tapOn("Room8StandPuzzle", "lock4"), .sounds = {click}, .times = 3, .scene = "Room8StandPuzzle"},
  }));
  EXPECT_FALSE(player.object("Room8Stand", "glassHole")->visible());
  EXPECT_EQ(countOf(player, "sound:Room8_GlassOpen"), 0);
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room8StandPuzzle", "lock1"), .sounds = {click}, .times = 5},
      {.action = tapOn("Room8StandPuzzle", "lock1"), .sounds = {click, "Room8_GlassOpen"}, .scene = "Room8Stand"},
  }));
  EXPECT_EQ(selected(player), "bucket");

  // The jar joined with the knife, the other way round: the knife first, then the jar.
  ASSERT_TRUE(player.play({{.action = tapOnItem("knife"), .sounds = {choose, choose}}}));
  mark = player.journal().size();
  ASSERT_TRUE(player.play({{.action = tapOnItem("jar"), .sounds = {choose, pickUp}}}));
  EXPECT_EQ(messagesSince(player, mark), (std::vector<std::string>{"Inventory.deselect.knife", "Inventory.remove.jar",
                                                                   "Inventory.remove.knife", "Inventory.add.peanuts"}));
  EXPECT_EQ(selected(player), "");
  EXPECT_EQ(column(player), (std::vector<std::string>{"bucket", "peanuts"}));

  // The moved elephant's picture takes a tap and does nothing.
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room8Main", "elephant"), .sounds = {walk}},
      {.action = tapOnItem("peanuts"), .sounds = {choose}},
      {.action = tapOn("Room8Elephant", "placeJar"), .sounds = {"Room8_Elephant"}},
  }));
  mark = player.journal().size();
  ASSERT_TRUE(player.tap("Room8Elephant", "elephantMoved"));
  EXPECT_EQ(player.journal().size(), mark);
  EXPECT_EQ(countOf(player, "Room8Elephant.elephantMoved.show"), 1);
}

}  // namespace
