// Level 4, the street at night, played by taps on its generated scenes: from the street to
// "roomFinished" with the ruby, with animation off and on, and on a replay after the ruby was found;
// and the wrong moves: the locked door, the board before both screws are out, the unsoaked rag
// board at the lantern, the cover with nothing in hand and the sewer's darkness without the torch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Level4Walkthrough.h"
#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"

namespace {

using namespace level4;
using level4::select;  // not the C library's

// The steps without the ruby's tap, for a replay where the ruby is gone already.
std::vector<Step> withoutRuby(std::vector<Step> steps) {
  std::erase_if(steps, [](const Step& s) { return s.action.name == "ruby"; });
  return steps;
}

class Level4Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level4Walkthrough, FromTheStreetToTheExitWithTheRuby) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(4));
  // The first scene's push at room start is silent: the room was not on the stage yet.
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play(walkthrough()));
  // Ruby 3 reported once, at the middle of its hit area in the door close-up; then the room's end.
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:found 3 713,354", "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room4Door.openDoor.used.emptyHanded");
  // Everything picked up was used up on the way.
  EXPECT_TRUE(player.room().inventory().items().empty());
}

INSTANTIATE_TEST_SUITE_P(Animation, Level4Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST(Level4, ReplayAfterTheRubyWasFoundHidesItQuietly) {
  WalkthroughPlayer player({.foundRubies = {3}});
  ASSERT_TRUE(player.open(4));
  EXPECT_TRUE(player.soundsPlayed().empty());
  const std::vector<Step> look = {
      {.action = tapOn("Room4Main", "door"), .sounds = {walk}, .scene = "Room4Door", .hidden = {"Room4Door.ruby"}}};
  ASSERT_TRUE(player.play(look));
  ASSERT_TRUE(player.act(back()));
  ASSERT_TRUE(player.play(withoutRuby(walkthrough())));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(std::count(player.journal().begin(), player.journal().end(), "sound:Common_DiamondPickup"), 0);
}

// The moves that must change nothing: each tap keeps the scene as it was and the selected item
// selected; only the locked door answers, with its rattle.
TEST(Level4, WrongMovesChangeNothing) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(4));
  const std::vector<Step> moves = {
      {.action = tapOn("Room4Main", "opening"), .sounds = {walk}, .scene = "Room4Opening"},
      // The cover does not move by hand.
      {.action = tapOn("Room4Opening", "cover1"), .sounds = {}, .shown = {"Room4Opening.cover1"},
       .hidden = {"Room4Opening.cover2"}},
      {.action = tapOn("Room4Opening", "screwdriver"), .sounds = {pickUp}},
      // Nor with the screwdriver.
      {.action = tapOnItem("screwdriver"), .sounds = {select}},
      {.action = tapOn("Room4Opening", "cover1"), .sounds = {}, .shown = {"Room4Opening.cover1"},
       .hidden = {"Room4Opening.cover2"}},
      {.action = back(), .sounds = {walk}, .scene = "Room4Main"},
      {.action = tapOn("Room4Main", "door"), .sounds = {walk}, .scene = "Room4Door"},
      // With the screwdriver, the board stays while a screw holds it.
      {.action = tapOn("Room4Door", "board"), .sounds = {}, .shown = {"Room4Door.board"}},
      {.action = tapOn("Room4Door", "screwLeft"), .sounds = {"Common_Screwing"}, .hidden = {"Room4Door.screwLeft"}},
      {.action = tapOn("Room4Door", "board"), .sounds = {}, .shown = {"Room4Door.board", "Room4Main.board"}},
      // The locked door rattles, with the screwdriver in hand or with nothing.
      {.action = tapOn("Room4Door", "closedDoor"), .sounds = {"Common_DoorLocked"}, .shown = {"Room4Door.closedDoor"},
       .hidden = {"Room4Door.openDoor"}},
      {.action = tapOnItem("screwdriver"), .sounds = {select}},
      {.action = tapOn("Room4Door", "closedDoor"), .sounds = {"Common_DoorLocked"}, .hidden = {"Room4Door.openDoor"}},
      // Bare-handed the screws stay, and the lantern gives nothing.
      {.action = tapOn("Room4Door", "screwRight"), .sounds = {}, .shown = {"Room4Door.screwRight"}},
      {.action = tapOn("Room4Door", "light"), .sounds = {}},
  };
  ASSERT_TRUE(player.play(moves));
  auto& inventory = player.room().inventory();
  ASSERT_EQ(inventory.items().size(), 1u);
  EXPECT_EQ(inventory.items().front()->name(), "screwdriver");
  EXPECT_TRUE(player.events().empty());
}

// The dry rag board at the lantern and the sewer's darkness without the torch: nothing happens and
// the selected item stays selected.
TEST(Level4, TheLanternWantsSoakedRagsAndTheDarkWantsTheTorch) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(4));
  std::vector<Step> steps = walkthrough();
  // Up to the rag board made, not yet soaked.
  const auto at = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.action.name == "bottle"; });
  steps.erase(at, steps.end());
  ASSERT_TRUE(player.play(steps));
  const std::vector<Step> wrong = {
      {.action = tapOnItem("ragBoard"), .sounds = {select}},
      {.action = tapOn("Room4Door", "light"), .sounds = {}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room4Main", "opening"), .sounds = {walk}},
      {.action = tapOn("Room4Opening", "opening"), .sounds = {walk}, .scene = "Room4Sewers"},
      {.action = tapOn("Room4Sewers", "darkness"), .sounds = {}, .shown = {"Room4Sewers.darkness"},
       .hidden = {"Room4Sewers.key", "Room4Sewers.light"}},
  };
  ASSERT_TRUE(player.play(wrong));
  auto& inventory = player.room().inventory();
  ASSERT_NE(inventory.selectedItem(), nullptr);
  EXPECT_EQ(inventory.selectedItem()->name(), "ragBoard");
  EXPECT_EQ(inventory.items().size(), 2u);  // the rag board and the bottle
}

}  // namespace

