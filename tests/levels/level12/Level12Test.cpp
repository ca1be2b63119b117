// Level 12, the ship's deck, played by taps on its generated scenes: from the deck to
// "roomFinished" with animation off and on, every step's sounds checked; ruby 11 reported where it
// lies; the davits finished the other way round; a replay with the ruby found before; the padlock's
// solving tap closing its own close-up; the places that must stay reachable under what is painted
// above them, tapped at their very centre; and the wrong moves a player can make on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Level12Walkthrough.h"
#include "RoomPictures.h"
#include "WalkthroughPlayer.h"
#include "platform/display/Bitmap.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using namespace level12;

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

std::string selected(WalkthroughPlayer& player) {
  const auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

using levels::expectEveryPictureDrawn;


class Level12Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level12Walkthrough, FromTheDeckToTheFlagsOnTheLifeboatsMast) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(12));
  EXPECT_TRUE(player.soundsPlayed().empty());  // the first push happens before the room is on the stage
  expectEveryPictureDrawn(player.room());
  // The most ever held at once: bottle, coin, gear, cloth and boat hook, before the first is used.
  auto steps = gatherAndLook();
  const auto pole = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.action.name == "pole"; });
  ASSERT_TRUE(player.play({steps.begin(), pole + 1}));
  EXPECT_EQ(player.room().inventory().items().size(), 5u);
  ASSERT_TRUE(player.play({pole + 1, steps.end()}));
  ASSERT_TRUE(player.play(firstDavit(false)));
  ASSERT_TRUE(player.play(secondDavit(true)));
  ASSERT_TRUE(player.play(toTheExit()));
  const auto events = player.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "event:found 11 164,472");  // the middle of the ruby on the lifeboat's planks
  EXPECT_EQ(events[1], "event:roomFinished");
  EXPECT_EQ(player.journal().back(), "Room12Lifeboat.flagsRope.used.emptyHanded");
  EXPECT_EQ(countOf(player, "room.exit.roomFinished"), 1);
  EXPECT_EQ(countOf(player, "sound:Room12_LowerBoat"), 2);
  EXPECT_EQ(countOf(player, "SceneStack.push.Room12Crane1Locker"), 1);
  EXPECT_EQ(countOf(player, "SceneStack.pop.Room12Crane1Locker"), 1);
  EXPECT_TRUE(player.room().inventory().items().empty());
}

INSTANTIATE_TEST_SUITE_P(Animation, Level12Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "On" : "Off");
                         });

// The second davit first: its side goes down first, and the drums of the first bring the boat
// down whole.
TEST(Level12, TheDavitsInTheOtherOrderLowerTheRightSideFirst) {
  for (bool animation : {false, true}) {
    SCOPED_TRACE(animation);
    WalkthroughPlayer player({.animation = animation});
    ASSERT_TRUE(player.open(12));
    ASSERT_TRUE(player.play(gatherAndLook()));
    ASSERT_TRUE(player.play(secondDavit(false)));
    ASSERT_TRUE(player.play(firstDavit(true)));
    ASSERT_TRUE(player.play(toTheExit()));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    EXPECT_EQ(countOf(player, "Room12Lifeboat.boatRight.show"), 1);
    EXPECT_EQ(countOf(player, "Room12Lifeboat.boatLeft.show"), 0);
    EXPECT_EQ(countOf(player, "Room12Lifeboat.flagsDown.show"), 1);
  }
}

TEST(Level12, AReplayWithRuby11FoundBeforeHidesItSilentlyAndReportsNothing) {
  WalkthroughPlayer player({.foundRubies = {11}});
  ASSERT_TRUE(player.open(12));
  EXPECT_TRUE(player.soundsPlayed().empty());
  EXPECT_FALSE(player.object("Room12Lifeboat", "ruby")->visible());
  EXPECT_FALSE(player.tapPoint(*player.object("Room12Lifeboat", "ruby")).has_value());
  auto steps = gatherAndLook();
  steps.erase(std::remove_if(steps.begin(), steps.end(), [](const Step& s) { return s.action.name == "ruby"; }),
              steps.end());
  ASSERT_TRUE(player.play(steps));
  ASSERT_TRUE(player.play(firstDavit(false)));
  ASSERT_TRUE(player.play(secondDavit(true)));
  ASSERT_TRUE(player.play(toTheExit()));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(countOf(player, "sound:Common_DiamondPickup"), 0);
}

// The padlock's last dial pops the close-up it lies in: the pop and the door's messages come
// within the tap, the tap's own "used" message last, still with the padlock's document name. The
// popped close-up keeps its dials, which take no more taps, and the door that led to it is gone.
TEST(Level12, ThePadlocksSolvingTapClosesItsOwnCloseUpAndIsReportedAfterwards) {
  for (bool animation : {false, true}) {
    SCOPED_TRACE(animation);
    WalkthroughPlayer player({.animation = animation});
    ASSERT_TRUE(player.open(12));
    auto steps = firstDavit(false);
    steps.resize(5);  // up to the bottom dial one hour short
    ASSERT_TRUE(player.play(steps));
    const std::size_t mark = player.journal().size();
    ASSERT_TRUE(player.tap("Room12Crane1Locker", "number3"));
    EXPECT_EQ(messagesSince(player, mark),
              (std::vector<std::string>{"Room12Crane1Locker.number3_s9.hide", "Room12Crane1Locker.number3_s10.show",
                                        "CombinationPadlock.next", "SceneStack.pop.Room12Crane1Locker",
                                        "Room12Crane1.doorClosed.hide", "Room12Crane1.placeGear.show",
                                        "Room12Main.padLock1.hide", "Room12Crane1Locker.number3.used.emptyHanded"}));
    EXPECT_EQ(player.room().sceneStack().topScene()->name(), "Room12Crane1");
    EXPECT_FALSE(player.tapPoint(*player.object("Room12Crane1", "doorClosed")).has_value());
    for (const char* dial : {"number1", "number2", "number3"})
      EXPECT_FALSE(player.object("Room12Crane1Locker", dial)->mouseEnabled()) << dial;
    // The deck and the davit go on as usual.
    ASSERT_TRUE(player.play({{.action = back(), .sounds = {walk}, .scene = "Room12Main"},
                             {.action = tapOn("Room12Main", "crane1"), .sounds = {walk}, .scene = "Room12Crane1"}}));
  }
}

// The two places painted under tappable things, tapped at the exact middle of their tap area in
// the state where the walkthrough needs them: the gear place under the drums, the lowered flags
// under the place of the flag line.
TEST(Level12, TheGearPlaceAndTheLoweredFlagsTakeATapAtTheirVeryMiddle) {
  WalkthroughPlayer player({.middleOnly = true});
  ASSERT_TRUE(player.open(12));
  ASSERT_TRUE(player.play(gatherAndLook()));
  auto first = firstDavit(false);
  first.resize(6);  // the padlock open: the gear place shows beside the drums
  ASSERT_TRUE(player.play(first));
  ASSERT_TRUE(player.tapItem("gear"));
  const auto centreOf = [&](const std::string& document, const std::string& name) {
    const platform::Rect r = player.object(document, name + "_area")->getBounds(&player.stage());
    return platform::Point{r.x + r.width / 2, r.y + r.height / 2};
  };
  auto* gearPlace = player.object("Room12Crane1", "placeGear");
  const platform::Point middle = centreOf("Room12Crane1", "placeGear");
  EXPECT_EQ(player.stage().hitTestStage(middle), gearPlace);
  player.stage().tap(middle);
  player.settle();
  EXPECT_TRUE(player.object("Room12Crane1", "missingGear")->visible());
  EXPECT_EQ(countOf(player, "Room12Crane1.placeGear.used.gear"), 1);

  ASSERT_TRUE(player.play({{.action = tapOn("Room12Crane1", "shapes2"), .sounds = {gear}},
                           {.action = tapOn("Room12Crane1", "shapes3"), .sounds = {gear}},
                           {.action = tapOn("Room12Crane1", "shapes3"), .sounds = {gear, lower}},
                           {.action = back(), .sounds = {walk}}}));
  ASSERT_TRUE(player.play(secondDavit(true)));
  ASSERT_TRUE(player.play({{.action = tapOn("Room12Main", "lifeBoat"), .sounds = {walk}}}));
  auto* flags = player.object("Room12Lifeboat", "flagsDown");
  const platform::Point flagsMiddle = centreOf("Room12Lifeboat", "flagsDown");
  EXPECT_EQ(player.stage().hitTestStage(flagsMiddle), flags);
  player.stage().tap(flagsMiddle);
  player.settle();
  EXPECT_FALSE(flags->visible());
  ASSERT_NE(player.item("flagsRope"), nullptr);
}

// Every wrong move changes nothing, plays nothing and keeps the selection.
TEST(Level12, WrongMovesChangeNothingAndKeepTheSelection) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(12));

  // Hidden things take no taps.
  for (const auto& [document, name] : std::vector<std::pair<std::string, std::string>>{
           {"Room12Floor", "gear"}, {"Room12Crane1", "placeGear"}, {"Room12Crane1", "shapes1"},
           {"Room12Lifeboat", "flagsDown"}, {"Room12Lifeboat", "flagsRope"}})
    EXPECT_FALSE(player.tapPoint(*player.object(document, name)).has_value()) << document << "." << name;

  // The board breaks whatever is in hand, and the coin stays selected.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room12Main", "floor"), .sounds = {walk}},
      {.action = tapOn("Room12Floor", "coin"), .sounds = {pickUp}},
      {.action = tapOnItem("coin"), .sounds = {choose}},
      {.action = tapOn("Room12Floor", "plank"), .sounds = {"Room12_WoodBrickBreak"}, .shown = {"Room12Floor.gear"}},
      {.action = back(), .sounds = {walk}},
  }));
  EXPECT_EQ(countOf(player, "Room12Floor.plank.used.coin"), 1);
  EXPECT_EQ(selected(player), "coin");

  // The second davit's door stays shut to the coin and to an empty hand, and the gears behind it
  // cannot be reached.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room12Main", "crane2"), .sounds = {walk}},
      {.action = tapOn("Room12Crane2", "doorClosed"), .sounds = {}, .shown = {"Room12Crane2.doorClosed"},
       .hidden = {"Room12Crane2.padLockBroken"}},
  }));
  EXPECT_EQ(selected(player), "coin");
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("coin"), .sounds = {choose}},
      {.action = tapOn("Room12Crane2", "doorClosed"), .sounds = {}, .shown = {"Room12Crane2.doorClosed", "Room12Main.padLock2"}},
  }));
  for (const char* g : {"gear1", "gear2", "gear3", "gear4"})
    EXPECT_FALSE(player.tapPoint(*player.object("Room12Crane2", g)).has_value()) << g;
  EXPECT_EQ(countOf(player, "Room12Crane2.doorClosed.used.coin"), 1);
  EXPECT_EQ(countOf(player, "Room12Crane2.doorClosed.used.emptyHanded"), 1);

  // The viewer's coin slot takes nothing but the coin; the view stays shuttered.
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room12Main", "binocular"), .sounds = {walk}},
      {.action = tapOn("Room12Binocular", "coin"), .sounds = {}, .shown = {"Room12BinocularZoom.off"},
       .hidden = {"Room12Binocular.workingBinocular"}},
      {.action = back(), .sounds = {walk}},
      // The window stays grimy to an empty hand and to the coin.
      {.action = tapOn("Room12Main", "window"), .sounds = {walk}},
      {.action = tapOn("Room12Window", "dirt"), .sounds = {}, .shown = {"Room12Window.dirt", "Room12Main.dirt"}},
      {.action = tapOnItem("coin"), .sounds = {choose}},
      {.action = tapOn("Room12Window", "dirt"), .sounds = {}, .shown = {"Room12Window.dirt"}},
      {.action = back(), .sounds = {walk}},
  }));
  EXPECT_EQ(countOf(player, "Room12Binocular.coin.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room12Window.dirt.used.coin"), 1);
  EXPECT_EQ(selected(player), "coin");

  // The first davit: its door opens the padlock every time until it is open; the drums take taps
  // but do not turn before the gear is in; the gear place takes nothing but the gear.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room12Main", "crane1"), .sounds = {walk}},
      {.action = tapOn("Room12Crane1", "doorClosed"), .sounds = {}, .scene = "Room12Crane1Locker"},
      {.action = back(), .sounds = {}, .scene = "Room12Crane1"},
      {.action = tapOn("Room12Crane1", "doorClosed"), .sounds = {}, .scene = "Room12Crane1Locker"},
      {.action = tapOn("Room12Crane1Locker", "number1"), .sounds = {click}, .times = 8},
      {.action = tapOn("Room12Crane1Locker", "number2"), .sounds = {click}, .times = 4},
      {.action = tapOn("Room12Crane1Locker", "number3"), .sounds = {click}, .times = 8},
      {.action = tapOn("Room12Crane1Locker", "number3"), .sounds = {"Common_MetalCoverMove", click}},
  }));
  EXPECT_EQ(countOf(player, "SceneStack.push.Room12Crane1Locker"), 2);
  EXPECT_EQ(player.room().sceneStack().topScene()->name(), "Room12Crane1");
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room12Crane1", "shapes2"), .sounds = {}, .shown = {"Room12Crane1.shapes2_r1"}},
      {.action = tapOn("Room12Crane1", "shapes3"), .sounds = {}, .times = 3, .shown = {"Room12Crane1.shapes3_s1"}},
      {.action = tapOn("Room12Crane1", "placeGear"), .sounds = {}, .shown = {"Room12Crane1.placeGear"},
       .hidden = {"Room12Crane1.missingGear", "Room12Crane1.shapes1"}},
  }));
  EXPECT_EQ(countOf(player, "CombinationGears.next"), 0);
  EXPECT_EQ(countOf(player, "Room12Crane1.shapes3.used.coin"), 3);
  EXPECT_EQ(selected(player), "coin");
  EXPECT_EQ(countOf(player, "Room12Crane1.placeGear.used.coin"), 1);

  // The drums go round: the top one five times is back where it began; the bottom one starts on
  // its answer, and the rows open on the tap that sets the last of them.
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room12Main", "floor"), .sounds = {walk}},
      {.action = tapOn("Room12Floor", "gear"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room12Main", "crane1"), .sounds = {walk}},
      {.action = tapOnItem("gear"), .sounds = {choose, choose}},  // the coin let go, the gear taken up
      {.action = tapOn("Room12Crane1", "placeGear"), .sounds = {gear}},
      {.action = tapOn("Room12Crane1", "shapes3"), .sounds = {gear}, .times = 5, .shown = {"Room12Crane1.shapes3_s1"}},
      {.action = tapOn("Room12Crane1", "shapes1"), .sounds = {gear}, .shown = {"Room12Crane1.shapes1_p2"}},
      {.action = tapOn("Room12Crane1", "shapes2"), .sounds = {gear}},
      {.action = tapOn("Room12Crane1", "shapes3"), .sounds = {gear}, .times = 2, .shown = {"Room12Lifeboat.boatUp"}},
      {.action = tapOn("Room12Crane1", "shapes1"), .sounds = {gear}, .times = 2, .shown = {"Room12Lifeboat.boatUp"}},
      {.action = tapOn("Room12Crane1", "shapes1"), .sounds = {gear, lower}, .shown = {"Room12Lifeboat.boatLeft"}},
      {.action = back(), .sounds = {walk}},
  }));

  // The gears: a second tap on a gear undoes the first; gear 1 or 3 once needs another tap.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room12Main", "lifeBoat"), .sounds = {walk}},
      {.action = tapOn("Room12Lifeboat", "pole"), .sounds = {pickUp}},
      // The flag line's place takes nothing but the flag line.
      {.action = tapOnItem("pole"), .sounds = {choose}},
      {.action = tapOn("Room12Lifeboat", "flagsRopePlace"), .sounds = {}, .shown = {"Room12Lifeboat.flagsRopePlace"},
       .hidden = {"Room12Lifeboat.flagsRope"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room12Main", "crane2"), .sounds = {walk}},
      {.action = tapOn("Room12Crane2", "doorClosed"), .sounds = {"Room12_MetalBash"}},
      {.action = tapOn("Room12Crane2", "gear2"), .sounds = {gear}, .times = 2,
       .shown = {"Room12Crane2.gear1Off", "Room12Crane2.gear3Off"}, .hidden = {"Room12Crane2.gear2Off", "Room12Crane2.gear4Off"}},
      {.action = tapOn("Room12Crane2", "gear1"), .sounds = {gear}},
      {.action = tapOn("Room12Crane2", "gear2"), .sounds = {gear}},
      {.action = tapOn("Room12Crane2", "gear4"), .sounds = {gear}, .hidden = {"Room12Main.finishedCrane2"}},
      {.action = tapOn("Room12Crane2", "gear1"), .sounds = {lower, gear}, .shown = {"Room12Main.finishedCrane2",
                                                                                  "Room12Lifeboat.flagsDown"}},
  }));
  EXPECT_EQ(countOf(player, "Room12Lifeboat.flagsRopePlace.used.pole"), 1);
  EXPECT_EQ(countOf(player, "Room12Main.finishedCrane2.show"), 1);
  for (const char* g : {"gear1", "gear2", "gear3", "gear4"})
    EXPECT_FALSE(player.tapPoint(*player.object("Room12Crane2", g)).has_value()) << g;
  // Never more than five things in hand.
  EXPECT_LE(player.room().inventory().items().size(), 5u);
}

}  // namespace
