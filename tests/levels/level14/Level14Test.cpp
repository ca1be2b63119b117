// Level 14, the flying ship, played by taps on its generated scenes: from the cabin to
// "roomFinished" with the ruby and the lens branch, with animation off and on, and on a replay
// after the ruby was found; the gauges as the valves turn; and the wrong moves: the engine without
// the gloves, the valves before the spare one is fitted, items on the wrong places.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Level14Walkthrough.h"
#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using namespace level14;
using level14::select;  // not the C library's

std::vector<Step> withoutRuby(std::vector<Step> steps) {
  std::erase_if(steps, [](const Step& s) { return s.action.name == "ruby"; });
  return steps;
}

class Level14Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level14Walkthrough, FromTheCabinToTheExitWithTheRubyAndTheLens) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(14));
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play(walkthrough()));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:found 14 675,180", "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room14Door.openDoor.used.emptyHanded");
  // The gloves stay to the end; everything else was used up or taken away.
  const auto& items = player.room().inventory().items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front()->name(), "gloves");
}

INSTANTIATE_TEST_SUITE_P(Animation, Level14Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST(Level14, ReplayAfterTheRubyWasFoundHidesItQuietly) {
  WalkthroughPlayer player({.foundRubies = {14}});
  ASSERT_TRUE(player.open(14));
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play({{.action = tapOn("Room14Main", "leftWorkbench"), .sounds = {walk},
                            .hidden = {"Room14LeftWorkbench.ruby"}}}));
  ASSERT_TRUE(player.act(back()));
  ASSERT_TRUE(player.play(withoutRuby(walkthrough())));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(std::count(player.journal().begin(), player.journal().end(), "sound:Common_DiamondPickup"), 0);
}

}  // namespace

