// Level 11, the harbour, played by taps on its generated scenes: from the quay to "roomFinished"
// with animation off and on, ruby 10 reported where it lies; the cargo hold solved before the
// hammer and the ruby are taken (both lie clear of the lifted crate and are still taken); a replay
// with the ruby found before; the hold's solving swap closing the hold from inside its own tap;
// and the wrong moves a player can make on the way, each changing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Level11Walkthrough.h"
#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/PieceHome.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using namespace level11;

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

std::string selected(WalkthroughPlayer& player) {
  const auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

// Where ruby 10 lies: the middle of its picture in the crane close-up.
const std::string kRubyFound = "event:found 10 771,447";


class Level11Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level11Walkthrough, FromTheQuayToTheExitWithTheRubyReportedWhereItLies) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(11));
  EXPECT_TRUE(player.soundsPlayed().empty());  // the first push happens before the room is on the stage
  playLevel11(player);
  EXPECT_EQ(player.events(), (std::vector<std::string>{kRubyFound, "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room11Crane.crateBoxOpen.used.emptyHanded");
  EXPECT_EQ(countOf(player, "Room11Crane.ruby.hide"), 1);
  EXPECT_TRUE(player.room().inventory().items().empty());
}

TEST_P(Level11Walkthrough, TheHoldSolvedBeforeTheHammerAndTheRubyAreTaken) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(11));
  playLevel11HoldFirst(player);
  EXPECT_EQ(player.events(), (std::vector<std::string>{kRubyFound, "event:roomFinished"}));
  EXPECT_TRUE(player.room().inventory().items().empty());
}

INSTANTIATE_TEST_SUITE_P(Animation, Level11Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "On" : "Off");
                         });

// The objects that must be reached at the exact middle of their tap area in the state where they
// are needed: the net beside the cabin door, and the hammer and the ruby beside the lifted crate.
TEST(Level11, TheNetTheHammerAndTheRubyAreReachedAtTheMiddleOfTheirTapAreas) {
  WalkthroughPlayer player({.middleOnly = true});
  ASSERT_TRUE(player.open(11));
  ASSERT_TRUE(player.play({{.action = tapOn("Room11Main", "cabin"), .sounds = {walk}}}));
  auto* net = player.object("Room11Cabin", "net");
  const platform::Rect r = net->hitArea()->getBounds(nullptr);
  EXPECT_EQ(player.stage().hitTestStage({r.x + r.width / 2, r.y + r.height / 2}), net);
  ASSERT_TRUE(player.play({{.action = tapOn("Room11Cabin", "net"), .sounds = {pickUp}}, {.action = back(), .sounds = {walk}}}));

  // The hammer and the ruby lie outside both crate pictures' tap areas.
  for (const char* name : {"crateBox", "crateBoxOpen"}) {
    const platform::Rect c = player.object("Room11Crane", name)->hitArea()->getBounds(nullptr);
    for (const char* loose : {"ruby", "hammer"}) {
      const platform::Rect l = player.object("Room11Crane", loose)->hitArea()->getBounds(nullptr);
      const bool apart = l.x >= c.x + c.width || l.x + l.width <= c.x || l.y >= c.y + c.height || l.y + l.height <= c.y;
      EXPECT_TRUE(apart) << loose << " lies under " << name;
    }
  }
}

// With every tap at the very middle of its tap area: the hold solved first, then the hammer and
// the ruby taken beside the lifted crate, and the level finished.
TEST(Level11, TheHoldFirstWithEveryTapAtTheMiddle) {
  WalkthroughPlayer player({.middleOnly = true});
  ASSERT_TRUE(player.open(11));
  playLevel11HoldFirst(player);
  EXPECT_EQ(player.events(), (std::vector<std::string>{kRubyFound, "event:roomFinished"}));
}

TEST(Level11, AReplayWithTheRubyFoundBeforeHidesItSilentlyAndReportsNothing) {
  WalkthroughPlayer player({.foundRubies = {10}});
  ASSERT_TRUE(player.open(11));
  EXPECT_TRUE(player.soundsPlayed().empty());
  EXPECT_FALSE(player.object("Room11Crane", "ruby")->visible());
  ASSERT_TRUE(player.play(toTheKey()));
  ASSERT_TRUE(player.play({{.action = tapOn("Room11Main", "crane"), .sounds = {walk}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room11Crane", "ruby")).has_value());
  ASSERT_TRUE(player.play({{.action = tapOn("Room11Crane", "hammer"), .sounds = {pickUp}}, {.action = back(), .sounds = {walk}}}));
  ASSERT_TRUE(player.play(theAnchor()));
  ASSERT_TRUE(player.play(theCabin()));
  ASSERT_TRUE(player.play(theCrowbar()));
  ASSERT_TRUE(player.play(intoTheHold()));
  solveTheHold(player);
  ASSERT_TRUE(player.play(toTheExit()));
  EXPECT_EQ(player.events(), std::vector<std::string>{"event:roomFinished"});
  EXPECT_EQ(countOf(player, "sound:Common_DiamondPickup"), 0);
}

// Every wrong move changes nothing and uses nothing up; only the locked door has a sound.
TEST(Level11, WrongMovesChangeNothingAndKeepTheSelection) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(11));
  const std::string locked = "Common_DoorLocked";

  // Hidden things and things under others take no taps: the brush in the shut crate, the crate
  // under the rope, the box in the sea, the crank and the lantern behind the door, the lowered
  // anchor, the crowbar in the dark, the crank on the winch.
  for (const auto& [document, name] : std::vector<std::pair<std::string, std::string>>{
           {"Room11Crates", "brush"}, {"Room11Crates", "puzzleBox"}, {"Room11PuzzleBox", "key"},
           {"Room11ShipSide", "anchorDown"}, {"Room11Anchor", "crowbar"}, {"Room11Crane", "craneHandle"},
           {"Room11Crane", "crateBox"}, {"Room11Crane", "crateBoxOpen"}})
    EXPECT_FALSE(player.object(document, name)->visible()) << document << "." << name;
  ASSERT_TRUE(player.play({{.action = tapOn("Room11Main", "crates"), .sounds = {walk}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room11Crates", "crateClosed")).has_value());
  ASSERT_TRUE(player.play({
      // The sea to an empty hand and to the rope.
      {.action = tapOn("Room11Crates", "sea"), .sounds = {}, .hidden = {"Room11Crates.puzzleBox"}},
      {.action = tapOn("Room11Crates", "rope"), .sounds = {pickUp}},
      {.action = tapOnItem("rope"), .sounds = {choose}},
      {.action = tapOn("Room11Crates", "sea"), .sounds = {}, .shown = {"Room11Crates.sea"}, .hidden = {"Room11Crates.puzzleBox"}},
      {.action = back(), .sounds = {walk}},
      // The cabin door, locked to the rope and to an empty hand; the crank behind it cannot be
      // reached.
      {.action = tapOn("Room11Main", "cabin"), .sounds = {walk}},
      {.action = tapOn("Room11Cabin", "doorClosed"), .sounds = {locked}, .hidden = {"Room11Cabin.doorOpen"}},
  }));
  EXPECT_EQ(selected(player), "rope");
  EXPECT_FALSE(player.tapPoint(*player.object("Room11Cabin", "craneHandle")).has_value());
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("rope"), .sounds = {choose}},
      {.action = tapOn("Room11Cabin", "doorClosed"), .sounds = {locked}, .hidden = {"Room11Cabin.doorOpen"}},
      {.action = back(), .sounds = {walk}},
  }));
  EXPECT_EQ(countOf(player, "Room11Cabin.doorClosed.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room11Cabin.doorClosed.used.rope"), 1);
  EXPECT_EQ(countOf(player, "Room11Crates.sea.used.rope"), 1);

  // The raised anchor to an empty hand and to the rope; the winch to the rope.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room11Main", "anchorZoom"), .sounds = {walk}},
      {.action = tapOn("Room11ShipSide", "anchor"), .sounds = {}, .hidden = {"Room11ShipSide.anchorDown"}},
      {.action = tapOnItem("rope"), .sounds = {choose}},
      {.action = tapOn("Room11ShipSide", "anchor"), .sounds = {}, .shown = {"Room11ShipSide.anchor"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room11Main", "crane"), .sounds = {walk}},
      {.action = tapOn("Room11Crane", "placeCrane"), .sounds = {}, .hidden = {"Room11Crane.craneHandle"}},
  }));
  EXPECT_EQ(countOf(player, "Room11ShipSide.anchor.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room11ShipSide.anchor.used.rope"), 1);
  EXPECT_EQ(countOf(player, "Room11Crane.placeCrane.used.rope"), 1);
  EXPECT_EQ(selected(player), "rope");

  // The box's drums: lock 1 turned off its answer keeps the box shut when the other three are set,
  // and eight more turns bring it back and open it.
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("rope"), .sounds = {choose}},
      {.action = tapOn("Room11Crane", "hammer"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room11Main", "cabin"), .sounds = {walk}},
      {.action = tapOn("Room11Cabin", "net"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOnItem("net"), .sounds = {choose}},
      {.action = tapOnItem("rope"), .sounds = {choose, pickUp}},
      {.action = tapOn("Room11Main", "crates"), .sounds = {walk}},
      {.action = tapOnItem("netWithRope"), .sounds = {choose}},
      {.action = tapOn("Room11Crates", "sea"), .sounds = {"Room11_Fishing"}},
      {.action = tapOn("Room11Crates", "puzzleBox"), .sounds = {walk}},
      {.action = tapOn("Room11PuzzleBox", "lock1"), .sounds = {click}, .shown = {"Room11PuzzleBox.lock1_l1"}},
      {.action = tapOn("Room11PuzzleBox", "lock2"), .sounds = {click}},
      {.action = tapOn("Room11PuzzleBox", "lock3"), .sounds = {click}, .times = 4},
      {.action = tapOn("Room11PuzzleBox", "lock4"), .sounds = {click}, .times = 6, .hidden = {"Room11PuzzleBox.puzzleBoxOpen"}},
      {.action = tapOn("Room11PuzzleBox", "lock1"), .sounds = {click}, .times = 7, .hidden = {"Room11PuzzleBox.puzzleBoxOpen"}},
      {.action = tapOn("Room11PuzzleBox", "lock1"), .sounds = {"Room11_WoodenChestOpen", click},
       .shown = {"Room11PuzzleBox.puzzleBoxOpen", "Room11PuzzleBox.lock1_l9"}},
  }));
  EXPECT_EQ(countOf(player, "Room11PuzzleBox.puzzleBoxOpen.show"), 1);
  // The locks are gone with the open box; its key is all that takes a tap.
  for (int n = 1; n <= 4; ++n)
    EXPECT_FALSE(player.tapPoint(*player.object("Room11PuzzleBox", "lock" + std::to_string(n))).has_value()) << n;

  // The hold left by the back button before it is set keeps its crates as they lie and is entered
  // again by the crank; the crate box stays shut to anything but the crowbar.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room11PuzzleBox", "key"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = back(), .sounds = {walk}},
  }));
  ASSERT_TRUE(player.play(theCabin()));
  ASSERT_TRUE(player.play(intoTheHold()));
  auto all = tiles(player);
  std::vector<std::pair<double, double>> before;
  for (auto* t : all) before.emplace_back(t->x(), t->y());
  ASSERT_TRUE(player.tap(*all[0], all[0]->name()));
  ASSERT_TRUE(player.tap(*all[0], all[0]->name()));  // picked up and put back: no swap
  EXPECT_FALSE(player.object("Room11CargoPuzzle", "marker")->visible());
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {"Common_MetalWalk"}, .scene = "Room11Crane", .shown = {"Room11Crane.craneHandle"},
       .hidden = {"Room11Crane.crateBox"}},
      {.action = tapOn("Room11Crane", "craneHandle"), .sounds = {"Room11_Crane"}, .scene = "Room11CargoPuzzle"},
  }));
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->x(), before[i].first) << all[i]->name();
    EXPECT_EQ(all[i]->y(), before[i].second) << all[i]->name();
  }
  EXPECT_EQ(countOf(player, "sound:Room11_BoxMove"), 0);
  solveTheHold(player);
  EXPECT_FALSE(player.tapPoint(*player.object("Room11Crane", "craneHandle")).has_value());
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room11Crane", "crateBox"), .sounds = {}, .hidden = {"Room11Crane.crateBoxOpen"}},
      {.action = tapOnItem("hammer"), .sounds = {choose}},
      {.action = tapOn("Room11Crane", "crateBox"), .sounds = {}, .shown = {"Room11Crane.crateBox"},
       .hidden = {"Room11Crane.crateBoxOpen"}},
  }));
  EXPECT_EQ(selected(player), "hammer");
  EXPECT_EQ(countOf(player, "Room11Crane.crateBox.used.hammer"), 1);

  // The dark place: the darkness to an empty hand, the moss to the lantern.
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room11Main", "anchorZoom"), .sounds = {walk}},
      {.action = tapOn("Room11ShipSide", "anchor"), .sounds = {"Room11_WedgeAndChains"}},
      {.action = tapOn("Room11ShipSide", "anchorDown"), .sounds = {chains}},
      {.action = tapOn("Room11Anchor", "darkness"), .sounds = {}, .shown = {"Room11Anchor.darkness"},
       .hidden = {"Room11Anchor.light", "Room11Anchor.crowbar"}},
      {.action = tapOnItem("lantern"), .sounds = {choose}},
      {.action = tapOn("Room11Anchor", "moss"), .sounds = {}, .shown = {"Room11Anchor.moss"}},
  }));
  EXPECT_EQ(countOf(player, "Room11Anchor.darkness.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room11Anchor.moss.used.lantern"), 1);
  EXPECT_EQ(selected(player), "lantern");
  EXPECT_EQ(player.events(), std::vector<std::string>{});
  EXPECT_LE(player.room().inventory().items().size(), 4u);
}

}  // namespace
