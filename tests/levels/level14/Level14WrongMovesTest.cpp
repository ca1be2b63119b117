// Level 14's wrong moves, played by taps on its generated scenes: the engine without the gloves,
// the valves before the spare one is fitted, the gauges' readings as the valves turn (and the
// fifth valve turned and back as the solving tap), items or an empty hand on the empty valve place,
// the leather cover, the lens place and the key hole, and Back from the scope's zoom half way
// through its screws. Each changes nothing, stays silent and keeps the selection; the level is
// then played on to its exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

std::vector<levels::WalkthroughPlayer::Step> level14Walkthrough();

namespace {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;
using Action = WalkthroughPlayer::Action;

const auto tapOn = WalkthroughPlayer::tapOn;
const auto tapOnItem = WalkthroughPlayer::tapOnItem;
const auto back = WalkthroughPlayer::tapOnBack;

const std::string walk = "Common_WoodWalk";
const std::string pickUp = "Common_PickUpItem*";
const std::string select = "Common_ItemSelect";
const std::string valve = "Common_Valve*";

bool same(const Action& a, const Action& b) {
  return a.kind == b.kind && a.document == b.document && a.name == b.name;
}

// The walkthrough cut before the first step that does `action` (after `skip` earlier such steps).
std::vector<Step> until(const std::vector<Step>& steps, const Action& action, int skip = 0) {
  auto it = steps.begin();
  for (;; ++it) {
    if (it == steps.end()) {
      ADD_FAILURE() << "the walkthrough never does " << action.describe();
      return {};
    }
    if (same(it->action, action) && skip-- == 0) break;
  }
  return {steps.begin(), it};
}

std::vector<Step> from(const std::vector<Step>& steps, const Action& action, int skip = 0) {
  const std::size_t n = until(steps, action, skip).size();
  return {steps.begin() + static_cast<long>(n), steps.end()};
}

std::string selected(WalkthroughPlayer& player) {
  const auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

std::vector<std::string> itemNames(WalkthroughPlayer& player) {
  std::vector<std::string> out;
  for (const auto& item : player.room().inventory().items()) out.push_back(item->name());
  return out;
}

// The marks each gauge shows, 0 for none.
std::pair<int, int> gauges(WalkthroughPlayer& player) {
  int left = 0, right = 0;
  for (int k = 1; k <= 11; ++k) {
    if (player.object("Room14Engine", "markers_leftMarker" + std::to_string(k))->visible()) left = left ? -1 : k;
    if (player.object("Room14Engine", "markers_rightMarker" + std::to_string(k))->visible()) right = right ? -1 : k;
  }
  return {left, right};
}

TEST(Level14WrongMoves, TheEngineWithoutGlovesAndTheValvesBeforeTheSpareIsFitted) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(14));
  const auto steps = level14Walkthrough();
  // Up to the cabin with the gloves, the scope and the spare valve in hand.
  ASSERT_TRUE(player.play(until(steps, tapOnItem("gloves"))));
  ASSERT_EQ(itemNames(player), (std::vector<std::string>{"gloves", "scope", "valve"}));

  // Without the gloves the engine stays shut, to an empty hand and to the valve; a tap on the
  // boiler passes on to the opening first.
  std::size_t mark = player.journal().size();
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room14Main", "engineHole"), .sounds = {}, .scene = "Room14Main"},
      {.action = tapOn("Room14Main", "engine"), .sounds = {}, .scene = "Room14Main"},
      {.action = tapOnItem("valve"), .sounds = {select}},
      {.action = tapOn("Room14Main", "engineHole"), .sounds = {}, .scene = "Room14Main"},
      {.action = tapOn("Room14Main", "engine"), .sounds = {}, .scene = "Room14Main"},
  }));
  EXPECT_EQ(messagesSince(player, mark),
            (std::vector<std::string>{"Room14Main.engineHole.used.emptyHanded", "Room14Main.engineHole.used.emptyHanded",
                                      "Room14Main.engine.used.emptyHanded", "Inventory.select.valve",
                                      "Room14Main.engineHole.used.valve", "Room14Main.engineHole.used.valve",
                                      "Room14Main.engine.used.valve"}));
  EXPECT_EQ(selected(player), "valve");

  // With the gloves a tap on the boiler goes in; the gloves stay.
  mark = player.journal().size();
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("gloves"), .sounds = {select, select}},
      {.action = tapOn("Room14Main", "engine"), .sounds = {"Common_JumpDown"}, .scene = "Room14Engine"},
      {.action = tapOnItem("gloves"), .sounds = {select}},
  }));
  const auto entered = messagesSince(player, mark);
  ASSERT_GE(entered.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(entered.begin() + 2, entered.begin() + 5),
            (std::vector<std::string>{"SceneStack.push.Room14Engine", "Room14Main.engineHole.used.gloves",
                                      "Room14Main.engine.used.gloves"}));

  // Before the spare is in, the valves turn nothing and the gauges stay empty; each tap still
  // raises its group's used message twice, silently. The sixth group is not there yet.
  EXPECT_FALSE(player.tapPoint(*player.object("Room14Engine", "valves6")).has_value());
  for (int k = 1; k <= 5; ++k) {
    const std::string group = "valves" + std::to_string(k);
    mark = player.journal().size();
    ASSERT_TRUE(player.play({{.action = tapOn("Room14Engine", group), .sounds = {},
                              .shown = {"Room14Engine." + group + "_valve1"},
                              .hidden = {"Room14Engine." + group + "_valve2"}}}));
    EXPECT_EQ(messagesSince(player, mark), std::vector<std::string>(2, "Room14Engine." + group + ".used.emptyHanded"));
    EXPECT_EQ(gauges(player), std::make_pair(0, 0)) << group;
  }

  // The empty place takes nothing but the valve: not an empty hand, not the screwdriver, which
  // stays selected.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room14Engine", "missingValve"), .sounds = {}, .shown = {"Room14Engine.missingValve"}},
      {.action = tapOn("Room14Engine", "screwdriver"), .sounds = {pickUp}},
      {.action = tapOnItem("screwdriver"), .sounds = {select}},
      {.action = tapOn("Room14Engine", "missingValve"), .sounds = {}, .shown = {"Room14Engine.missingValve"},
       .hidden = {"Room14Engine.valves6"}},
  }));
  EXPECT_EQ(selected(player), "screwdriver");
  EXPECT_EQ(std::count(player.journal().begin(), player.journal().end(), "Room14Engine.missingValve.used.screwdriver"), 1);
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("valve"), .sounds = {select, select}},
      {.action = tapOn("Room14Engine", "missingValve"), .sounds = {"Common_ValveInsert"}, .shown = {"Room14Engine.valves6"}},
  }));
  EXPECT_EQ(gauges(player), std::make_pair(10, 10));

  // The gauges follow every turn: left = 2 [1] + 3 [2] - [3], right = 2 [4] + 3 [5] + 2 [6], on
  // mark 10 - reading.
  struct Turn {
    int group;
    std::pair<int, int> marks;
  };
  const std::vector<Turn> turns = {
      {1, {8, 10}}, {2, {5, 10}},  // groups 1 and 2: left 5
      {1, {7, 10}}, {2, {10, 10}}, {3, {11, 10}},  // group 3 alone: left -1
      {4, {11, 8}}, {5, {11, 5}}, {6, {11, 3}},    // groups 4, 5 and 6: right 7
      {1, {9, 3}},  {2, {6, 3}},                   // left 4, right still 7
  };
  for (const Turn& t : turns) {
    ASSERT_TRUE(player.play({{.action = tapOn("Room14Engine", "valves" + std::to_string(t.group)), .sounds = {valve}}}));
    EXPECT_EQ(gauges(player), t.marks) << "after group " << t.group;
  }
  // Group 5 back to its first valve is the solving tap.
  ASSERT_TRUE(player.play({{.action = tapOn("Room14Engine", "valves5"), .sounds = {valve, "Common_SecretCaseOpen"},
                            .shown = {"Room14Engine.wrench"}, .hidden = {"Room14Engine.closed"}}}));
  EXPECT_EQ(gauges(player), std::make_pair(6, 6));
  for (int k = 1; k <= 6; ++k)
    EXPECT_FALSE(player.tapPoint(*player.object("Room14Engine", "valves" + std::to_string(k))).has_value()) << k;
  EXPECT_EQ(gauges(player), std::make_pair(6, 6));
}

TEST(Level14WrongMoves, WrongItemsChangeNothingAndBackFromTheScopeKeepsItsScrews) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(14));
  const auto steps = level14Walkthrough();
  // The closed door takes no taps.
  ASSERT_TRUE(player.play({{.action = tapOn("Room14Main", "door"), .sounds = {walk}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room14Door", "closedDoor")).has_value());
  ASSERT_TRUE(player.play({{.action = back(), .sounds = {walk}}}));

  // The leather cover to an empty hand and to the gloves.
  ASSERT_TRUE(player.play(until(steps, tapOnItem("knife"))));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room14LeftWorkbench", "leatherCover"), .sounds = {}, .shown = {"Room14LeftWorkbench.leatherCover"}},
      {.action = tapOnItem("gloves"), .sounds = {select}},
      {.action = tapOn("Room14LeftWorkbench", "leatherCover"), .sounds = {}, .shown = {"Room14LeftWorkbench.leatherCover"},
       .hidden = {"Room14LeftWorkbench.valve"}},
  }));
  EXPECT_EQ(selected(player), "gloves");
  EXPECT_EQ(std::count(player.journal().begin(), player.journal().end(), "Room14LeftWorkbench.leatherCover.used.gloves"), 1);
  ASSERT_TRUE(player.play({{.action = tapOnItem("gloves"), .sounds = {select}}}));

  // On to the scope's zoom with one screw out; Back hands the scope back at the end of the
  // column, and the zoom comes again with the screws as they were.
  const auto afterKnife = from(steps, tapOnItem("knife"));
  ASSERT_TRUE(player.play(until(afterKnife, tapOn("Room14ScopeZoom", "rightScrew"))));
  ASSERT_EQ(selected(player), "screwdriver");
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {pickUp}, .scene = "Room14Main"},
  }));
  EXPECT_EQ(itemNames(player).back(), "scope");
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("scope"), .sounds = {select}, .scene = "Room14ScopeZoom",
       .shown = {"Room14ScopeZoom.rightScrew"}, .hidden = {"Room14ScopeZoom.leftScrew", "Room14ScopeZoom.lensPickup"}},
      {.action = tapOnItem("screwdriver"), .sounds = {select}},
  }));

  // The lens place to an empty hand and to the gloves.
  const auto afterScope = from(afterKnife, tapOn("Room14ScopeZoom", "rightScrew"));
  ASSERT_TRUE(player.play(until(afterScope, tapOnItem("lens"))));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room14Navigation", "placeLens"), .sounds = {}, .hidden = {"Room14Navigation.lensePlaced"}},
      {.action = tapOnItem("gloves"), .sounds = {select}},
      {.action = tapOn("Room14Navigation", "placeLens"), .sounds = {}, .hidden = {"Room14Navigation.lensePlaced"}},
      {.action = tapOnItem("gloves"), .sounds = {select}},
  }));

  // The key hole to an empty hand and to the gloves.
  const auto afterLens = from(afterScope, tapOnItem("lens"));
  ASSERT_TRUE(player.play(until(afterLens, tapOnItem("key"))));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room14Helm", "keyHole"), .sounds = {}, .hidden = {"Room14Helm.keyInserted", "Room14Helm.n1"}},
      {.action = tapOnItem("gloves"), .sounds = {select}},
      {.action = tapOn("Room14Helm", "keyHole"), .sounds = {}, .hidden = {"Room14Helm.keyInserted", "Room14Helm.n1"}},
      {.action = tapOnItem("gloves"), .sounds = {select}},
  }));
  for (const char* used : {"Room14Navigation.placeLens.used.emptyHanded", "Room14Navigation.placeLens.used.gloves",
                           "Room14Helm.keyHole.used.emptyHanded", "Room14Helm.keyHole.used.gloves"})
    EXPECT_EQ(std::count(player.journal().begin(), player.journal().end(), used), 1) << used;

  // Nothing was lost on the way: the level plays on to its exit.
  ASSERT_TRUE(player.play(from(afterLens, tapOnItem("key"))));
  EXPECT_EQ(player.events().back(), "event:roomFinished");
}

}  // namespace
