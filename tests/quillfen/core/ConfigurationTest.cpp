/*
 * Pins the starting values of the static Configuration settings and shows when the sizes derived
 * from them are worked out. Plain settings can be assigned at any time, while the derived sizes
 * stay as they were at their first use until resetForTests. The settings are shared by the whole
 * process, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "quillfen/core/Configuration.h"

using quillfen::core::Configuration;

namespace {
struct Settings : ::testing::Test {
  void SetUp() override { Configuration::resetForTests(); }
  void TearDown() override { Configuration::resetForTests(); }
};
}  // namespace

TEST_F(Settings, StartingValuesAndTheDerivedSizes) {
  EXPECT_EQ(Configuration::sceneWidth, 860);
  EXPECT_EQ(Configuration::sceneHeight, 540);
  EXPECT_EQ(Configuration::screenWidth, 960);
  EXPECT_EQ(Configuration::screenHeight, 640);
  EXPECT_EQ(Configuration::itemWidth, 100);
  EXPECT_EQ(Configuration::itemHeight, 100);
  EXPECT_EQ(Configuration::levelDisplayHeight, 40);
  EXPECT_EQ(Configuration::actorWidth, 529);
  EXPECT_TRUE(Configuration::debugShowLoadMessages);
  EXPECT_FALSE(Configuration::debugSkinWatcher);
  EXPECT_FALSE(Configuration::debugPuzzles);
  EXPECT_TRUE(Configuration::debugMenuControls);
  EXPECT_TRUE(Configuration::debugSoundMessages);
  EXPECT_FALSE(Configuration::debugShowSoundList);
  EXPECT_FALSE(Configuration::debugSoundListEnabled);
  EXPECT_EQ(Configuration::musicGroup, "Music");
  EXPECT_EQ(Configuration::soundGroup, "Sound");
  EXPECT_FALSE(Configuration::animationEnabled);

  EXPECT_EQ(Configuration::gameWidth(), 960);
  EXPECT_EQ(Configuration::gameHeight(), 540);
  EXPECT_EQ(Configuration::levelDisplayWidth(), 100);
  EXPECT_EQ(Configuration::actorHeight(), 200);
}

TEST_F(Settings, DerivedSizesAreFixedByTheValuesAtFirstUse) {
  Configuration::screenWidth = 1024;
  Configuration::itemHeight = 80;
  EXPECT_EQ(Configuration::gameWidth(), 1024);  // the first use takes the values as they stand
  EXPECT_EQ(Configuration::actorHeight(), 160);

  // Changed after the first use, so none of these may reach a derived size. Recomputed, gameWidth
  // would become 2000.
  Configuration::screenWidth = 2000;
  Configuration::sceneHeight = 10;
  Configuration::itemWidth = 1;
  Configuration::itemHeight = 1;
  EXPECT_EQ(Configuration::gameWidth(), 1024);
  // Neither gameHeight nor levelDisplayWidth was called before the changes, yet both keep the old
  // values: the first use of one derived size fixes all four together.
  EXPECT_EQ(Configuration::gameHeight(), 540);
  EXPECT_EQ(Configuration::levelDisplayWidth(), 100);
  EXPECT_EQ(Configuration::actorHeight(), 160);

  Configuration::resetForTests();
  EXPECT_EQ(Configuration::gameWidth(), 960);
  EXPECT_EQ(Configuration::actorHeight(), 200);
}
