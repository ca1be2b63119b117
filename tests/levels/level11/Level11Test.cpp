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

#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/PieceHome.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;
using quillfen::escapes::PieceHome;
using quillfen::exports::InteractiveSprite;

const auto tapOn = WalkthroughPlayer::tapOn;
const auto tapOnItem = WalkthroughPlayer::tapOnItem;
const auto back = WalkthroughPlayer::tapOnBack;

const std::string walk = "Common_WoodWalk";
const std::string chains = "Room11_Chains";
const std::string click = "Common_WoodBoxClick";
const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
const std::string choose = "Common_ItemSelect";

// Net, rope, brush, the box fished out and opened, the key; ends in the main scene.
std::vector<Step> toTheKey() {
  return {
      {.action = tapOn("Room11Main", "cabin"), .sounds = {walk}, .back = true, .scene = "Room11Cabin",
       .snapshot = "level11-cabin"},
      {.action = tapOn("Room11Cabin", "net"), .sounds = {pickUp}, .hidden = {"Room11Cabin.net"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room11Main"},
      {.action = tapOn("Room11Main", "crates"), .sounds = {walk}, .scene = "Room11Crates", .snapshot = "level11-crates"},
      {.action = tapOn("Room11Crates", "rope"), .sounds = {pickUp}, .hidden = {"Room11Crates.rope"}},
      {.action = tapOn("Room11Crates", "crateClosed"), .sounds = {"Room11_WoodenBoxOpen"},
       .shown = {"Room11Crates.crateOpen", "Room11Crates.brush"}, .hidden = {"Room11Crates.crateClosed"},
       .snapshot = "level11-crates-open"},
      {.action = tapOn("Room11Crates", "brush"), .sounds = {pickUp}, .shown = {"Room11Crates.crateOpen"},
       .hidden = {"Room11Crates.brush"}},
      {.action = tapOnItem("net"), .sounds = {choose}},
      {.action = tapOnItem("rope"), .sounds = {choose, pickUp}},
      {.action = tapOnItem("netWithRope"), .sounds = {choose}},
      {.action = tapOn("Room11Crates", "sea"), .sounds = {"Room11_Fishing"},
       .shown = {"Room11Crates.puzzleBox", "Room11Crates.water"}, .hidden = {"Room11Crates.sea"},
       .snapshot = "level11-crates-box"},
      {.action = tapOn("Room11Crates", "puzzleBox"), .sounds = {walk}, .scene = "Room11PuzzleBox",
       .snapshot = "level11-box"},
      {.action = tapOn("Room11PuzzleBox", "lock2"), .sounds = {click}, .shown = {"Room11PuzzleBox.lock2_l1"}},
      {.action = tapOn("Room11PuzzleBox", "lock3"), .sounds = {click}, .times = 4, .shown = {"Room11PuzzleBox.lock3_l4"}},
      {.action = tapOn("Room11PuzzleBox", "lock4"), .sounds = {click}, .times = 5, .shown = {"Room11PuzzleBox.lock4_l5"},
       .hidden = {"Room11PuzzleBox.puzzleBoxOpen"}, .snapshot = "level11-box-set"},
      {.action = tapOn("Room11PuzzleBox", "lock4"), .sounds = {"Room11_WoodenChestOpen", click},
       .shown = {"Room11PuzzleBox.puzzleBoxOpen", "Room11PuzzleBox.key", "Room11Crates.puzzleBoxOpen", "Room11Crates.key"},
       .hidden = {"Room11PuzzleBox.lock1", "Room11PuzzleBox.lock2", "Room11PuzzleBox.lock3", "Room11PuzzleBox.lock4"},
       .snapshot = "level11-box-open"},
      {.action = tapOn("Room11PuzzleBox", "key"), .sounds = {pickUp}, .hidden = {"Room11PuzzleBox.key", "Room11Crates.key"}},
      {.action = back(), .sounds = {walk}, .scene = "Room11Crates", .snapshot = "level11-crates-done"},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main"},
  };
}

// The hammer and the ruby from the crane; ends in the main scene.
std::vector<Step> hammerAndRuby(bool crateLifted) {
  const std::string scene = crateLifted ? "level11-crane-lifted-taken" : "level11-crane-taken";
  return {
      {.action = tapOn("Room11Main", "crane"), .sounds = {walk}, .scene = "Room11Crane",
       .snapshot = crateLifted ? "level11-crane-lifted" : "level11-crane"},
      {.action = tapOn("Room11Crane", "hammer"), .sounds = {pickUp}, .hidden = {"Room11Crane.hammer"}},
      {.action = tapOn("Room11Crane", "ruby"), .sounds = {"Common_DiamondPickup"}, .hidden = {"Room11Crane.ruby"},
       .snapshot = scene},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main"},
  };
}

// The anchor let down, the moss scrubbed off the code; ends in the main scene.
std::vector<Step> theAnchor() {
  return {
      {.action = tapOn("Room11Main", "anchorZoom"), .sounds = {walk}, .scene = "Room11ShipSide",
       .snapshot = "level11-ship"},
      {.action = tapOnItem("hammer"), .sounds = {choose}},
      {.action = tapOn("Room11ShipSide", "anchor"), .sounds = {"Room11_WedgeAndChains"},
       .shown = {"Room11ShipSide.anchorDown", "Room11Main.anchorDown"},
       .hidden = {"Room11ShipSide.anchor", "Room11Main.anchor"}, .snapshot = "level11-ship-down"},
      {.action = tapOn("Room11ShipSide", "anchorDown"), .sounds = {chains}, .scene = "Room11Anchor",
       .snapshot = "level11-dark"},
      {.action = tapOnItem("brush"), .sounds = {choose}},
      {.action = tapOn("Room11Anchor", "moss"), .sounds = {"Room11_Scrub"}, .hidden = {"Room11Anchor.moss"},
       .snapshot = "level11-dark-code"},
      {.action = back(), .sounds = {chains}, .scene = "Room11ShipSide"},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main", .snapshot = "level11-main-anchor"},
  };
}

// The key on the cabin door, the lantern and the crank; ends in the main scene.
std::vector<Step> theCabin() {
  return {
      {.action = tapOn("Room11Main", "cabin"), .sounds = {walk}, .scene = "Room11Cabin"},
      {.action = tapOnItem("key"), .sounds = {choose}},
      {.action = tapOn("Room11Cabin", "doorClosed"), .sounds = {"Common_WoodenDoorOpen2"},
       .shown = {"Room11Cabin.doorOpen", "Room11Cabin.lanternPickup", "Room11Cabin.craneHandle", "Room11Cabin.lantern"},
       .hidden = {"Room11Cabin.doorClosed"}, .snapshot = "level11-cabin-open"},
      {.action = tapOn("Room11Cabin", "lanternPickup"), .sounds = {pickUp},
       .hidden = {"Room11Cabin.lanternPickup", "Room11Cabin.lantern"}},
      {.action = tapOn("Room11Cabin", "craneHandle"), .sounds = {pickUp}, .hidden = {"Room11Cabin.craneHandle"},
       .snapshot = "level11-cabin-empty"},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main"},
  };
}

// The lantern into the dark, the crowbar; ends in the main scene.
std::vector<Step> theCrowbar() {
  return {
      {.action = tapOn("Room11Main", "anchorZoom"), .sounds = {walk}, .scene = "Room11ShipSide"},
      {.action = tapOn("Room11ShipSide", "anchorDown"), .sounds = {chains}, .scene = "Room11Anchor"},
      {.action = tapOnItem("lantern"), .sounds = {choose}},
      {.action = tapOn("Room11Anchor", "darkness"), .sounds = {"Room11_Lantern"},
       .shown = {"Room11Anchor.light", "Room11Anchor.crowbar"}, .hidden = {"Room11Anchor.darkness"},
       .snapshot = "level11-dark-lit"},
      {.action = tapOn("Room11Anchor", "crowbar"), .sounds = {pickUp}, .shown = {"Room11Anchor.light"},
       .hidden = {"Room11Anchor.crowbar"}},
      {.action = back(), .sounds = {chains}},
      {.action = back(), .sounds = {walk}, .scene = "Room11Main"},
  };
}

// From the main scene, the crank on the winch and down into the hold.
std::vector<Step> intoTheHold() {
  return {
      {.action = tapOn("Room11Main", "crane"), .sounds = {walk}, .scene = "Room11Crane"},
      {.action = tapOnItem("craneHandle"), .sounds = {choose}},
      {.action = tapOn("Room11Crane", "placeCrane"), .sounds = {"Common_Place"}, .shown = {"Room11Crane.craneHandle"},
       .hidden = {"Room11Crane.placeCrane"}, .snapshot = "level11-crane-handle"},
      {.action = tapOn("Room11Crane", "craneHandle"), .sounds = {"Room11_Crane"}, .scene = "Room11CargoPuzzle",
       .snapshot = "level11-hold"},
  };
}

// The crowbar on the lifted crate and out; from the crane close-up.
std::vector<Step> toTheExit() {
  return {
      {.action = tapOnItem("crowbar"), .sounds = {choose}},
      {.action = tapOn("Room11Crane", "crateBox"), .sounds = {"Room11_WoodenBoxForceOpen"},
       .shown = {"Room11Crane.crateBoxOpen"}, .hidden = {"Room11Crane.crateBox", "Room11Main.crateBox"},
       .snapshot = "level11-crane-open"},
      {.action = tapOn("Room11Crane", "crateBoxOpen"), .sounds = {"Common_LevelComplete"}},
  };
}

std::vector<InteractiveSprite*> tiles(WalkthroughPlayer& player) {
  std::vector<InteractiveSprite*> out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      out.push_back(dynamic_cast<InteractiveSprite*>(
          player.object("Room11CargoPuzzle", "swap" + std::to_string(c) + "x" + std::to_string(r))));
  return out;
}

bool atHome(const InteractiveSprite& tile) {
  const PieceHome* home = PieceHome::of(tile);
  return home && tile.x() == home->correctX && tile.y() == home->correctY;
}

std::vector<std::string> soundsSince(WalkthroughPlayer& player, std::size_t mark) {
  auto all = player.soundsPlayed();
  return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
}

// The swaps that put every crate at its place, each as the pair of tiles tapped: for each place in
// turn, the tile lying there and the tile that belongs there. A deal that is already in order gets
// one pair swapped and swapped back.
std::vector<std::pair<InteractiveSprite*, InteractiveSprite*>> swapsToSolve(WalkthroughPlayer& player) {
  auto all = tiles(player);
  std::vector<std::pair<double, double>> at;
  for (auto* t : all) at.emplace_back(t->x(), t->y());
  std::vector<std::pair<InteractiveSprite*, InteractiveSprite*>> swaps;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const PieceHome& home = *PieceHome::of(*all[i]);
    std::size_t lying = 0;
    while (at[lying] != std::pair<double, double>(home.correctX, home.correctY)) ++lying;
    if (lying == i) continue;
    swaps.emplace_back(all[lying], all[i]);
    std::swap(at[lying], at[i]);
  }
  if (swaps.empty()) swaps = {{all[0], all[1]}, {all[0], all[1]}};
  return swaps;
}

// Sets the hold in order by taps: every swap plays the crates' sound; the last one closes the hold,
// lifts the crate and leaves its tap's message last.
void solveTheHold(WalkthroughPlayer& player) {
  const auto swaps = swapsToSolve(player);
  for (std::size_t k = 0; k < swaps.size(); ++k) {
    auto [first, second] = swaps[k];
    ASSERT_EQ(player.room().sceneStack().topScene()->name(), "Room11CargoPuzzle");
    ASSERT_TRUE(player.tap(*first, first->name()));
    EXPECT_TRUE(player.object("Room11CargoPuzzle", "marker")->visible());
    const std::size_t mark = player.soundsPlayed().size(), journalMark = player.journal().size();
    ASSERT_TRUE(player.tap(*second, second->name()));
    EXPECT_FALSE(player.object("Room11CargoPuzzle", "marker")->visible());
    if (k + 1 < swaps.size()) {
      EXPECT_EQ(soundsSince(player, mark), std::vector<std::string>{"Room11_BoxMove"});
      continue;
    }
    EXPECT_EQ(soundsSince(player, mark), (std::vector<std::string>{"Room11_BoxMove", "Common_MetalWalk", "Room11_Crane"}));
    std::vector<std::string> messages;
    for (std::size_t i = journalMark; i < player.journal().size(); ++i)
      if (!player.journal()[i].starts_with("sound:")) messages.push_back(player.journal()[i]);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Room11CargoPuzzle.marker.hide",
                            "Room11CargoPuzzle.swap." + first->name() + "." + second->name(),
                            "SceneStack.pop.Room11CargoPuzzle", "Room11Crane.craneHandle.hide",
                            "Room11Crane.crateBox.show", "Room11CargoPuzzle." + second->name() + ".used.emptyHanded"}));
  }
  for (auto* t : tiles(player)) {
    EXPECT_TRUE(atHome(*t)) << t->name();
    EXPECT_FALSE(player.tapPoint(*t).has_value()) << t->name() << " still takes taps";
  }
  EXPECT_EQ(player.room().sceneStack().topScene()->name(), "Room11Crane");
  EXPECT_FALSE(player.object("Room11Crane", "craneHandle")->visible());
  EXPECT_TRUE(player.object("Room11Crane", "crateBox")->visible());
  EXPECT_TRUE(player.object("Room11Main", "crateBox")->visible());
}

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

std::string selected(WalkthroughPlayer& player) {
  const auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

// Where ruby 10 lies: the middle of its picture in the crane close-up.
const std::string kRubyFound = "event:found 10 771,447";

}  // namespace

// The whole level in the order of the quay, the box, the crane, the anchor, the cabin, the dark
// place and the hold; shared with the render test.
void playLevel11(WalkthroughPlayer& player) {
  ASSERT_TRUE(player.play(toTheKey()));
  ASSERT_TRUE(player.play(hammerAndRuby(false)));
  ASSERT_TRUE(player.play(theAnchor()));
  ASSERT_TRUE(player.play(theCabin()));
  ASSERT_TRUE(player.play(theCrowbar()));
  ASSERT_TRUE(player.play(intoTheHold()));
  solveTheHold(player);
  ASSERT_TRUE(player.play(toTheExit()));
}

// The hold solved first: the lifted crate leaves the hammer and the ruby where they can be taken.
void playLevel11HoldFirst(WalkthroughPlayer& player) {
  ASSERT_TRUE(player.play(toTheKey()));
  ASSERT_TRUE(player.play(theCabin()));
  ASSERT_TRUE(player.play(intoTheHold()));
  solveTheHold(player);
  ASSERT_TRUE(player.play({{.action = back(), .sounds = {walk}, .scene = "Room11Main"}}));
  ASSERT_TRUE(player.play(hammerAndRuby(true)));
  ASSERT_TRUE(player.play(theAnchor()));
  ASSERT_TRUE(player.play(theCrowbar()));
  ASSERT_TRUE(player.play({{.action = tapOn("Room11Main", "crane"), .sounds = {walk}, .scene = "Room11Crane"}}));
  ASSERT_TRUE(player.play(toTheExit()));
}

namespace {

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
