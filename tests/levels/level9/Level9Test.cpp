// Level 9, the wooden hall, played by taps on its generated scenes: from the hall to
// "roomFinished" with animation off and on; the ruby found at its place, and a replay after it was
// found before; the layout of the chair close-up (the ruby clear of the rug, the board, the hole and
// the stick, tapped at the very centre in the state each is needed); and the wrong moves a player
// can make on the way (the gallery without the binoculars, the locked door, the stick with the
// wrong thing or none, the dials with an item in hand, combinations that do not fit).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Level9Walkthrough.h"
#include "WalkthroughPlayer.h"
#include "platform/display/Stage.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using namespace level9;

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

std::string selected(WalkthroughPlayer& player) {
  const auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

std::vector<std::string> held(WalkthroughPlayer& player) {
  std::vector<std::string> names;
  for (const auto& item : player.room().inventory().items()) names.push_back(item->name());
  return names;
}


class Level9Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level9Walkthrough, FromTheHallToTheExitWithTheRubyAndTheBanner) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(9));
  EXPECT_TRUE(player.soundsPlayed().empty());  // the first push happens before the room is on the stage
  playLevel9(player, true);
  // The ruby's centre in the chair scene.
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:found 8 233,278", "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room9Door.openDoor.used.emptyHanded");
  // The binoculars are never used up; everything else was.
  EXPECT_EQ(held(player), std::vector<std::string>{"binoculars"});
  EXPECT_EQ(countOf(player, "Room9Table.opening.show"), 1);
}

INSTANTIATE_TEST_SUITE_P(Animation, Level9Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "On" : "Off");
                         });

TEST(Level9, AReplayAfterTheRubyWasFoundHidesItQuietly) {
  WalkthroughPlayer player({.foundRubies = {8}});
  ASSERT_TRUE(player.open(9));
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play({{.action = tapOn("Room9Main", "chair"), .sounds = {walk}, .hidden = {"Room9Chair.ruby"}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room9Chair", "ruby")).has_value());
  ASSERT_TRUE(player.act(back()));
  playLevel9(player, false);
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(countOf(player, "sound:Common_DiamondPickup"), 0);
}

// The centre of an object's tap area (its hit area), in stage points: the scene lies at the stage's
// top left in its plain view.
platform::Point centreOf(WalkthroughPlayer& player, const std::string& document, const std::string& name) {
  auto* object = player.object(document, name);
  auto* area = player.object(document, name + "_area");
  const platform::Rect r = (area ? area : object)->getBounds(&player.stage());
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// A tap at the very centre of each spot reaches it in the state where it is needed; the ruby lies
// clear of the rug, the stick, the board and the hole, and is found last, tapped at its centre.
TEST(Level9, TheRubyLiesClearOfTheRugTheBoardTheHoleAndTheStick) {
  WalkthroughPlayer player({.middleOnly = true});
  ASSERT_TRUE(player.open(9));
  ASSERT_TRUE(player.tap("Room9Main", "chair"));
  struct Check {
    const char* tap;                   // tapped before the check ("" = none)
    std::vector<const char*> reached;  // each reached at its centre afterwards
  };
  const Check checks[] = {
      {"", {"ruby", "carpet", "wood"}},
      {"carpet", {"ruby", "looseBoard", "wood"}},
      {"looseBoard", {"ruby", "opening", "wood"}},
      {"wood", {"ruby", "opening"}},
  };
  for (const Check& check : checks) {
    SCOPED_TRACE(check.tap);
    if (*check.tap) {
      ASSERT_TRUE(player.tap("Room9Chair", check.tap));
    }
    for (const char* name : check.reached) {
      const platform::Point centre = centreOf(player, "Room9Chair", name);
      EXPECT_EQ(player.stage().hitTestStage(centre), player.object("Room9Chair", name))
          << name << " at " << centre.x << "," << centre.y;
    }
  }
  const std::size_t mark = player.journal().size();
  ASSERT_TRUE(player.tap("Room9Chair", "ruby"));
  EXPECT_EQ(messagesSince(player, mark),
            (std::vector<std::string>{"Room9Chair.ruby.hide", "event:found 8 233,278", "Room9Chair.ruby.used.emptyHanded"}));
  // The box still opens from the hole after the ruby is gone.
  ASSERT_TRUE(player.play({{.action = tapOn("Room9Chair", "opening"), .sounds = {walk}, .scene = "Room9PuzzleBox"}}));
}

// Every wrong move changes nothing and keeps the selection; only the locked door says so.
TEST(Level9, WrongMovesChangeNothingAndKeepTheSelection) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(9));
  const std::string locked = "Common_DoorLocked";

  // Hidden things take no taps.
  for (const auto& [document, name] : std::vector<std::pair<std::string, std::string>>{
           {"Room9Table", "key"}, {"Room9Chair", "looseBoard"}, {"Room9Chair", "opening"},
           {"Room9PuzzleBox", "figurine"}, {"Room9Door", "openDoor"}})
    EXPECT_FALSE(player.tapPoint(*player.object(document, name)).has_value()) << document << "." << name;

  // The gallery is too far without the binoculars; the door is locked to an empty hand.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room9Main", "balcony"), .sounds = {}, .scene = "Room9Main"},
      {.action = tapOn("Room9Main", "door"), .sounds = {walk}, .scene = "Room9Door"},
      {.action = tapOn("Room9Door", "closedDoor"), .sounds = {locked}, .shown = {"Room9Door.closedDoor"},
       .hidden = {"Room9Door.openDoor"}},
      {.action = back(), .sounds = {walk}},
      // The seats, by the parts of them that lie in the chair's spot.
      {.action = tapOn("Room9Main", "seatsAlternative1"), .sounds = {walk}, .scene = "Room9Seats"},
      {.action = tapOn("Room9Seats", "binoculars"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room9Main", "seatsAlternative2"), .sounds = {walk}, .scene = "Room9Seats"},
      {.action = tapOn("Room9Seats", "glove"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
  }));
  EXPECT_EQ(countOf(player, "Room9Main.balcony.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room9Door.closedDoor.used.emptyHanded"), 1);
  // The redirected tap on the seats comes first, then the alternative's own.
  const auto j = messagesSince(player, 0);
  const auto seatsUsed = std::find(j.begin(), j.end(), "Room9Main.seats.used.emptyHanded");
  ASSERT_NE(seatsUsed, j.end());
  EXPECT_EQ(*(seatsUsed - 1), "SceneStack.push.Room9Seats");
  EXPECT_EQ(*(seatsUsed + 1), "Room9Main.seatsAlternative1.used.emptyHanded");

  // The door stays locked to the glove and to the binoculars; the stick stays to the binoculars
  // and to an empty hand, silent.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room9Main", "door"), .sounds = {walk}},
      {.action = tapOnItem("glove"), .sounds = {choose}},
      {.action = tapOn("Room9Door", "closedDoor"), .sounds = {locked}, .hidden = {"Room9Door.openDoor", "Room9Main.openDoor"}},
      {.action = tapOnItem("binoculars"), .sounds = {choose, choose}},
      {.action = tapOn("Room9Door", "closedDoor"), .sounds = {locked}, .hidden = {"Room9Door.openDoor"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room9Main", "balcony"), .sounds = {}, .scene = "Room9Balcony"},
      {.action = tapOn("Room9Balcony", "stick"), .sounds = {}, .shown = {"Room9Balcony.stick"},
       .hidden = {"Room9Balcony.stickDown", "Room9Main.stickDown"}},
      {.action = tapOnItem("binoculars"), .sounds = {choose}},
      {.action = tapOn("Room9Balcony", "stick"), .sounds = {}, .shown = {"Room9Balcony.stick"}},
      {.action = back(), .sounds = {}},
  }));
  EXPECT_EQ(countOf(player, "Room9Door.closedDoor.used.glove"), 1);
  EXPECT_EQ(countOf(player, "Room9Door.closedDoor.used.binoculars"), 1);
  EXPECT_EQ(countOf(player, "Room9Balcony.stick.used.binoculars"), 1);
  EXPECT_EQ(countOf(player, "Room9Balcony.stick.used.emptyHanded"), 1);
  EXPECT_EQ(held(player), (std::vector<std::string>{"binoculars", "glove"}));

  // The owl does not go with the glove: selecting it simply selects it.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room9Main", "chair"), .sounds = {walk}},
      {.action = tapOn("Room9Chair", "wood"), .sounds = {pickUp}},
      {.action = tapOn("Room9Chair", "carpet"), .sounds = {"Common_CarpetRemove"}},
      {.action = tapOn("Room9Chair", "looseBoard"), .sounds = {"Room9_TrapdoorOpen"}},
      {.action = tapOn("Room9Chair", "opening"), .sounds = {walk}},
  }));
  setTheTilesRight(player);
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room9PuzzleBox", "figurine"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}, .shown = {"Room9Chair.opening"}},
      // The box opens again, empty: no tiles, no owl.
      {.action = tapOn("Room9Chair", "opening"), .sounds = {walk}, .scene = "Room9PuzzleBox",
       .hidden = {"Room9PuzzleBox.figurine", "Room9PuzzleBox.rotationPuzzle"}},
      {.action = back(), .sounds = {walk}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOnItem("glove"), .sounds = {choose}},
      {.action = tapOnItem("figurine"), .sounds = {choose, choose}},
  }));
  EXPECT_EQ(selected(player), "figurine");
  EXPECT_EQ(held(player), (std::vector<std::string>{"binoculars", "glove", "wood", "figurine"}));

  // The dials step with the owl in hand, which stays; the first dial moved off its 1 needs eight
  // more taps to come back, and the drawer opens only when the last dial comes right.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room9Main", "table"), .sounds = {walk}},
      {.action = tapOn("Room9Table", "lock1"), .sounds = {click}, .shown = {"Room9Table.lock1_s2"},
       .hidden = {"Room9Table.lock1_s1"}},
      {.action = tapOn("Room9Table", "lock2"), .sounds = {click}, .times = 7},
      {.action = tapOn("Room9Table", "lock3"), .sounds = {click}, .times = 2},
      {.action = tapOn("Room9Table", "lock4"), .sounds = {click}, .times = 6, .hidden = {"Room9Table.opening"}},
      {.action = tapOn("Room9Table", "lock1"), .sounds = {click}, .times = 7, .hidden = {"Room9Table.key"}},
      {.action = tapOn("Room9Table", "lock1"), .sounds = {click, "Room9_DrawerOpen"},
       .shown = {"Room9Table.lock1_s1", "Room9Table.key", "Room9Table.opening"}},
  }));
  EXPECT_EQ(selected(player), "figurine");
  EXPECT_EQ(countOf(player, "Room9Table.lock1.used.figurine"), 9);
  // Solved dials take no taps; the key in the drawer does.
  for (const char* lock : {"lock1", "lock2", "lock3", "lock4"})
    EXPECT_FALSE(player.tapPoint(*player.object("Room9Table", lock)).has_value()) << lock;
  EXPECT_TRUE(player.tapPoint(*player.object("Room9Table", "key")).has_value());
  EXPECT_EQ(countOf(player, "Room9Table.opening.show"), 1);
}

}  // namespace
