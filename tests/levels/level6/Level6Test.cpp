// Level 6, the study, played by taps on its generated scenes: from the hub to "roomFinished" with
// the ruby, with animation off and on; a replay after the ruby was found; and the wrong moves a
// player can make on the way (locked door and window, the fire and the key outside with the wrong
// things, the drawer wheels set in another order, the most items the column has to hold).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Level6Walkthrough.h"
#include "RoomPictures.h"
#include "WalkthroughPlayer.h"
#include "platform/display/Bitmap.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using namespace level6;
using level6::select;  // not the C library's

using levels::expectEveryPictureDrawn;

class Level6Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level6Walkthrough, FromTheStudyToTheExitWithTheRuby) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(6));
  // The first scene's push at room start is silent: the room was not on the stage yet.
  EXPECT_TRUE(player.soundsPlayed().empty());
  expectEveryPictureDrawn(player.room());
  ASSERT_TRUE(player.play(walkthrough()));
  // Ruby 6 reported once, at the middle of its picture in the mirror close-up; then the room's end.
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:found 6 720,376", "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room6Door.openDoor.used.emptyHanded");
  EXPECT_TRUE(player.room().inventory().items().empty());
}

INSTANTIATE_TEST_SUITE_P(Animation, Level6Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "On" : "Off");
                         });

TEST(Level6, ReplayAfterTheRubyWasFoundHidesItQuietly) {
  WalkthroughPlayer player({.foundRubies = {6}});
  ASSERT_TRUE(player.open(6));
  EXPECT_FALSE(player.object("Room6Mirror", "ruby")->visible());
  EXPECT_FALSE(player.object("Room6Main", "ruby")->visible());
  EXPECT_TRUE(player.soundsPlayed().empty());
  EXPECT_FALSE(player.tapPoint(*player.object("Room6Mirror", "ruby")).has_value());
  ASSERT_TRUE(player.play(walkthrough(false)));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
}

std::string selected(WalkthroughPlayer& player) {
  const auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

// Another road: the drawer first, its wheels set in another order, then everything else with the
// wrong things tried on the way. Every wrong move changes nothing and keeps the selection.
TEST(Level6, WrongMovesChangeNothingAndTheDrawerOpensOnWhicheverWheelComesRightLast) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(6));
  const std::vector<Step> drawer = {
      {.action = tapOn("Room6Main", "drawer"), .sounds = {walk}, .scene = "Room6Drawer"},
      // The first wheel comes right: the lock is tested and stays shut.
      {.action = tapOn("Room6Drawer", "lock1"), .sounds = {click}, .shown = {"Room6Drawer.lock1_s2"},
       .hidden = {"Room6Drawer.openDrawer"}},
      {.action = tapOn("Room6Drawer", "lock2"), .sounds = {click}, .times = 8, .hidden = {"Room6Drawer.openDrawer"}},
      // The fourth wheel right while the third was moved off its start: still shut.
      {.action = tapOn("Room6Drawer", "lock3"), .sounds = {click}, .shown = {"Room6Drawer.lock3_s2"}},
      {.action = tapOn("Room6Drawer", "lock4"), .sounds = {click}, .times = 3, .shown = {"Room6Drawer.lock4_s4"},
       .hidden = {"Room6Drawer.openDrawer", "Room6Main.openDrawer"}},
      // Round again to the sun: the third wheel is the last one to come right, and opens it.
      {.action = tapOn("Room6Drawer", "lock3"), .sounds = {click}, .times = 7, .shown = {"Room6Drawer.lock3_s9"},
       .hidden = {"Room6Drawer.openDrawer"}},
      {.action = tapOn("Room6Drawer", "lock3"), .sounds = {click, "Common_ChestOpen"},
       .shown = {"Room6Drawer.lock3_s1", "Room6Drawer.openDrawer", "Room6Drawer.smallKey", "Room6Main.openDrawer"}},
  };
  ASSERT_TRUE(player.play(drawer));
  const long turns = countOf(player, "Combination.next");
  EXPECT_EQ(turns, 1 + 8 + 1 + 3 + 8);
  // The wheels take no more taps: none of them can be hit, and nothing turns.
  for (const char* wheel : {"lock1", "lock2", "lock3", "lock4"})
    EXPECT_FALSE(player.tapPoint(*player.object("Room6Drawer", wheel)).has_value()) << wheel;

  const std::vector<Step> gather = {
      {.action = tapOn("Room6Drawer", "smallKey"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room6Main", "mantle"), .sounds = {walk}},
      {.action = tapOn("Room6Mantle", "tobacco"), .sounds = {pickUp}},
      {.action = tapOn("Room6Mantle", "string"), .sounds = {pickUp}},
      {.action = tapOn("Room6Mantle", "cane"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room6Main", "table"), .sounds = {walk}},
      {.action = tapOn("Room6Table", "pipe"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
  };
  ASSERT_TRUE(player.play(gather));
  // Five things at once, the most the level ever asks the column to hold.
  EXPECT_EQ(player.room().inventory().items().size(), 5u);

  // The locked door, with the wrong key and with none.
  ASSERT_TRUE(player.play({{.action = tapOn("Room6Main", "door"), .sounds = {walk}, .scene = "Room6Door"},
                           {.action = tapOn("Room6Door", "closedDoor"), .sounds = {doorLocked},
                            .shown = {"Room6Door.closedDoor"}, .hidden = {"Room6Door.openDoor"}},
                           {.action = tapOnItem("windowKey"), .sounds = {select}},
                           {.action = tapOn("Room6Door", "closedDoor"), .sounds = {doorLocked},
                            .shown = {"Room6Door.closedDoor", "Room6Main.closedDoor"}, .hidden = {"Room6Door.openDoor"}},
                           {.action = back(), .sounds = {walk}}}));
  EXPECT_EQ(selected(player), "windowKey");

  // The window: shut to the cane and to an empty hand, open to the small key.
  // (Choosing the cane while the window key is chosen lets the key go first.)
  ASSERT_TRUE(player.play({{.action = tapOn("Room6Main", "window"), .sounds = {walk}},
                           {.action = tapOnItem("cane"), .sounds = {select, select}},
                           {.action = tapOn("Room6Window", "closedWindow"), .sounds = {windowLocked},
                            .hidden = {"Room6Window.openWindow"}}}));
  EXPECT_EQ(selected(player), "cane");
  ASSERT_TRUE(player.play({{.action = tapOnItem("cane"), .sounds = {select}},
                           {.action = tapOn("Room6Window", "closedWindow"), .sounds = {windowLocked},
                            .hidden = {"Room6Window.openWindow"}},
                           {.action = tapOnItem("windowKey"), .sounds = {select}},
                           {.action = tapOn("Room6Window", "closedWindow"), .sounds = {"Room6_WindowOpen"},
                            .shown = {"Room6Window.openWindow", "Room6Main.openWindow"}},
                           {.action = tapOn("Room6Window", "openWindow"), .sounds = {walk},
                            .scene = "Room6WindowOutside"}}));
  EXPECT_EQ(player.room().inventory().items().size(), 4u);

  // The key outside: out of reach of the bare cane and of the bare string.
  for (const char* thing : {"cane", "string"}) {
    ASSERT_TRUE(player.play({{.action = tapOnItem(thing), .sounds = {select}},
                             {.action = tapOn("Room6WindowOutside", "key"), .sounds = {},
                              .shown = {"Room6WindowOutside.key"}}}))
        << thing;
    EXPECT_EQ(selected(player), thing);
    ASSERT_TRUE(player.act(tapOnItem(thing)));
  }
  // Two things that do not belong together only move the selection; the string chosen first and
  // the cane second still make the line.
  ASSERT_TRUE(player.act(tapOnItem("tobacco")));
  ASSERT_TRUE(player.act(tapOnItem("string")));
  EXPECT_EQ(selected(player), "string");
  EXPECT_EQ(player.room().inventory().items().size(), 4u);
  ASSERT_TRUE(player.play({{.action = tapOnItem("cane"), .sounds = {select, pickUp}}}));
  EXPECT_EQ(selected(player), "");
  ASSERT_TRUE(player.play({{.action = tapOnItem("caneLine"), .sounds = {select}},
                           {.action = tapOn("Room6WindowOutside", "key"), .sounds = {pickUp},
                            .hidden = {"Room6WindowOutside.key"}},
                           {.action = back(), .sounds = {walk}},
                           {.action = back(), .sounds = {walk}}}));

  // The fire lights nothing but the filled pipe: not the empty pipe, not the tobacco, not a bare hand.
  ASSERT_TRUE(player.play({{.action = tapOn("Room6Main", "mantle"), .sounds = {walk}},
                           {.action = tapOn("Room6Mantle", "fire"), .sounds = {}, .shown = {"Room6Mantle.fire"}}}));
  for (const char* thing : {"pipe", "tobacco"}) {
    ASSERT_TRUE(player.play({{.action = tapOnItem(thing), .sounds = {select}},
                             {.action = tapOn("Room6Mantle", "fire"), .sounds = {}, .shown = {"Room6Mantle.fire"}}}))
        << thing;
    EXPECT_EQ(selected(player), thing);
    ASSERT_TRUE(player.act(tapOnItem(thing)));
  }
  // Tobacco chosen first, the pipe second: the filled pipe; lit once, after which the fire takes no taps.
  ASSERT_TRUE(player.play({{.action = tapOnItem("tobacco"), .sounds = {select}},
                           {.action = tapOnItem("pipe"), .sounds = {select, pickUp}},
                           {.action = tapOnItem("filledPipe"), .sounds = {select}},
                           {.action = tapOn("Room6Mantle", "fire"), .sounds = {"Room6_PipeLit"},
                            .hidden = {"Room6Mantle.fire"}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room6Mantle", "fire")).has_value());
  EXPECT_EQ(countOf(player, "Inventory.add.smokingPipe"), 1);

  // The mirror: nothing without the smoke; once breathed on, the glass takes no more taps.
  ASSERT_TRUE(player.play({{.action = back(), .sounds = {walk}},
                           {.action = tapOn("Room6Main", "mirror"), .sounds = {walk}},
                           {.action = tapOn("Room6Mirror", "mirror"), .sounds = {}, .hidden = {"Room6Mirror.message"}},
                           {.action = tapOnItem("smokingPipe"), .sounds = {select}},
                           {.action = tapOn("Room6Mirror", "mirror"), .sounds = {"Room6_Breath"},
                            .shown = {"Room6Mirror.message", "Room6Main.message"}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room6Mirror", "mirror")).has_value());

  // Out through the door; the ruby was left by the mirror.
  ASSERT_TRUE(player.play({{.action = back(), .sounds = {walk}},
                           {.action = tapOn("Room6Main", "door"), .sounds = {walk}},
                           {.action = tapOnItem("doorKey"), .sounds = {select}},
                           {.action = tapOn("Room6Door", "closedDoor"), .sounds = {"Common_WoodenDoorOpen"}},
                           {.action = tapOn("Room6Door", "openDoor"), .sounds = {"Common_LevelComplete"}}}));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(countOf(player, "Combination.next"), turns);
}

}  // namespace

