// The firebox close-up shows the valve wheel's quarters turned as they stand in the wheel's own
// close-up: at the start (random) and after the player has turned some of them.
#include <gtest/gtest.h>

#include <cmath>

#include "WalkthroughPlayer.h"
#include "platform/display/Container.h"

namespace {

void expectWheelAsTurned(levels::WalkthroughPlayer& player, const char* when) {
  auto* shown = dynamic_cast<platform::Container*>(player.object("Room3Firebox", "valvesOnDoor"));
  ASSERT_NE(shown, nullptr) << when;
  ASSERT_EQ(shown->numChildren(), 4) << when;
  int k = 0;
  for (const char* name : {"rotator0x0", "rotator0x1", "rotator1x0", "rotator1x1"}) {
    platform::DisplayObject* quarter = player.object("Room3FireboxDoor", name);
    ASSERT_NE(quarter, nullptr) << name;
    platform::DisplayObject* copy = shown->getChildAt(k++);
    EXPECT_EQ(copy->x(), quarter->x()) << when << ": " << name;
    EXPECT_EQ(copy->y(), quarter->y()) << when << ": " << name;
    // The same turn, whichever way the angle is written (270 or -90).
    EXPECT_EQ(std::fmod(copy->rotation() - quarter->rotation() + 720, 360), 0) << when << ": " << name;
  }
}

TEST(Level3Wheel, TheFireboxShowsTheQuartersAsTurned) {
  for (bool animation : {false, true}) {
    levels::WalkthroughPlayer player({.animation = animation});
    ASSERT_TRUE(player.open(3));
    ASSERT_TRUE(player.tap("Room3Main", "firebox"));
    expectWheelAsTurned(player, "at the start");
    ASSERT_TRUE(player.tap("Room3Firebox", "valves"));
    ASSERT_TRUE(player.tap("Room3FireboxDoor", "rotator0x0"));
    ASSERT_TRUE(player.tap("Room3FireboxDoor", "rotator1x1"));
    ASSERT_TRUE(player.tap("Room3FireboxDoor", "rotator1x1"));
    ASSERT_TRUE(player.tapBack());
    expectWheelAsTurned(player, "after three turns");
  }
}

}  // namespace
