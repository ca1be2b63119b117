// The secret level, played by taps on its generated scenes: from the cave to "roomFinished" with
// animation off and on; with the cave door opened before the last pile of rubble is cut (the used
// key place must not come back, and the way through the door stays open); and the wrong moves a
// player can make (items on the wrong places or none, the guarded takes, the pins under the mud,
// the sliders before the fourth is fitted, the vault button before the lamps); and a replay with
// every ruby found before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SecretWalkthrough.h"
#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using levels::WalkthroughPlayer;
using secret::Step;

const auto tapOn = WalkthroughPlayer::tapOn;
const auto tapOnItem = WalkthroughPlayer::tapOnItem;
const auto back = WalkthroughPlayer::tapOnBack;

constexpr int kSecretLevel = 666;

secret::Finder finderOf(WalkthroughPlayer& player) {
  return [&player](const std::string& document, const std::string& name) { return player.object(document, name); };
}

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

class SecretWalkthrough : public testing::TestWithParam<bool> {};

TEST_P(SecretWalkthrough, FromTheCaveToTheSubmarine) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(kSecretLevel));
  EXPECT_TRUE(player.soundsPlayed().empty()) << "the start scene is pushed without a sound";
  EXPECT_EQ(player.room().levelNumber().level(), kSecretLevel);
  ASSERT_TRUE(player.play(secret::walkthrough(finderOf(player))));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "RoomSpecial1ClearingSubmarine.submarineOpen.used.emptyHanded");
  EXPECT_TRUE(player.room().inventory().items().empty()) << "every item was used up";
  // The pins turned without a sound, under the empty series name.
  EXPECT_EQ(countOf(player, ".next"), 9);
}

INSTANTIATE_TEST_SUITE_P(Animation, SecretWalkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// The key place is partly free once two piles are cut: the door may be opened first. The last cut
// then leaves the used key place away, and the open door still leads on to the end.
TEST(SecretLevel, TheDoorOpenedBeforeTheLastPileStaysTheWayOn) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(kSecretLevel));
  std::vector<Step> steps = secret::toTheRubble();
  for (const auto& part : {secret::openTheDoor(true), secret::lastPile(true), secret::toTheVault(),
                           secret::theGates(finderOf(player)), secret::toTheExit()})
    steps.insert(steps.end(), part.begin(), part.end());
  ASSERT_TRUE(player.play(steps));
  EXPECT_EQ(countOf(player, "RoomSpecial1CaveOtherSide.placeKey.show"), 0);
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_TRUE(player.room().inventory().items().empty());
}

// A wrong move raises its "used" message and changes nothing else; none of them plays a sound.
TEST(SecretLevel, WrongMovesChangeNothing) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(kSecretLevel));
  const std::string cave = "RoomSpecial1Cave", rock = "RoomSpecial1CaveRock", ladders = "RoomSpecial1CaveLadders",
                    otherSide = "RoomSpecial1CaveOtherSide";
  ASSERT_TRUE(player.play({
      // The sword slot with nothing in hand; the rope knot without the torch.
      {.action = tapOn(cave, "rock"), .sounds = {"Common_StoneWalk"}},
      {.action = tapOn(rock, "hole"), .sounds = {}, .hidden = {"RoomSpecial1CaveRock.excalibur"}},
      {.action = tapOn(rock, "stone"), .sounds = {"Common_PickUpItem*"}},
      {.action = back(), .sounds = {"Common_StoneWalk"}},
      {.action = tapOn(cave, "bridge"), .sounds = {"Common_StoneWalk"}},
      {.action = tapOn(ladders, "rope"), .sounds = {}, .shown = {"RoomSpecial1CaveLadders.rope"}},
      {.action = back(), .sounds = {"Common_StoneWalk"}},
      // The holes with the stone alone.
      {.action = tapOnItem("stone"), .sounds = {"Common_ItemSelect"}},
      {.action = tapOn(cave, "holes"), .sounds = {}, .shown = {"RoomSpecial1Cave.holes"},
       .hidden = {"RoomSpecial1Cave.ropePlaced"}},
  }));
  EXPECT_EQ(player.journal().back(), "RoomSpecial1Cave.holes.used.stone");
  ASSERT_NE(player.item("stone"), nullptr) << "the stone stays in hand";
  EXPECT_EQ(countOf(player, "RoomSpecial1CaveRock.hole.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "RoomSpecial1CaveLadders.rope.used.emptyHanded"), 1);

  // On the far side: the rubble without the pickaxe, the stone triangle without the magnet.
  WalkthroughPlayer later({});
  ASSERT_TRUE(later.open(kSecretLevel));
  std::vector<Step> road = secret::toTheRubble();
  ASSERT_TRUE(later.play(std::vector<Step>(road.begin(), road.end() - 3)));  // on the far side, the pickaxe made
  ASSERT_TRUE(later.play({
      {.action = tapOn(otherSide, "rocks1"), .sounds = {}, .shown = {"RoomSpecial1CaveOtherSide.rocks1"}},
      {.action = tapOn(otherSide, "puzzlePiece"), .sounds = {}, .shown = {"RoomSpecial1CaveOtherSide.puzzlePiece"}},
  }));
  EXPECT_EQ(countOf(later, "RoomSpecial1CaveOtherSide.rocks1.used.emptyHanded"), 1);
}

// In the clearing, each guard holds until its time: the bucket while the rocks are in it, the water
// without the bucket, the pins under the mud (which takes the taps over the whole panel), the
// sliders before the fourth is fitted.
TEST(SecretLevel, TheClearingsGuardsHoldUntilTheirTime) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(kSecretLevel));
  std::vector<Step> steps = secret::toTheRubble();
  for (const auto& part : {secret::lastPile(false), secret::openTheDoor(false)})
    steps.insert(steps.end(), part.begin(), part.end());
  ASSERT_TRUE(player.play(steps));
  const std::string clearing = "RoomSpecial1Clearing", walk = "Common_StoneWalk";
  ASSERT_TRUE(player.play({
      {.action = tapOn("RoomSpecial1CaveOtherSide", "doorOpen"), .sounds = {walk}, .scene = clearing},
      {.action = tapOn(clearing, "corner"), .sounds = {walk}},
      {.action = tapOn("RoomSpecial1ClearingCorner", "bucket"), .sounds = {},
       .shown = {"RoomSpecial1ClearingCorner.bucket", "RoomSpecial1Clearing.bucket"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn(clearing, "water"), .sounds = {walk}},
      {.action = tapOn("RoomSpecial1ClearingWater", "water"), .sounds = {}, .shown = {"RoomSpecial1ClearingWater.water"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn(clearing, "door"), .sounds = {walk}},
      {.action = tapOn("RoomSpecial1ClearingDoor", "dirt"), .sounds = {}, .shown = {"RoomSpecial1ClearingDoor.dirt"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn(clearing, "terminal"), .sounds = {walk}},
      {.action = tapOn("RoomSpecial1ClearingTerminal", "device1"), .sounds = {},
       .shown = {"RoomSpecial1ClearingTerminal.device1_state2"}},
  }));
  for (const char* message : {"RoomSpecial1ClearingCorner.bucket.used.emptyHanded",
                              "RoomSpecial1ClearingWater.water.used.emptyHanded",
                              "RoomSpecial1ClearingDoor.dirt.used.emptyHanded",
                              "RoomSpecial1ClearingTerminal.device1.used.emptyHanded"})
    EXPECT_EQ(countOf(player, message), 1) << message;
  EXPECT_EQ(countOf(player, "terminalCombination.next"), 0);
  EXPECT_EQ(countOf(player, "RoomSpecial1ClearingDoor.pin1.used.emptyHanded"), 0) << "the mud took the tap";
  EXPECT_EQ(player.item("bucket"), nullptr);
}

// The level hides no ruby: with every ruby found before, it plays the same.
TEST(SecretLevel, ReplayWithEveryRubyFoundBeforeChangesNothing) {
  std::vector<int> all;
  for (int id = 0; id < 15; ++id) all.push_back(id);
  WalkthroughPlayer player({.foundRubies = all});
  ASSERT_TRUE(player.open(kSecretLevel));
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play(secret::walkthrough(finderOf(player))));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
}

TEST(SecretLevel, TheVaultButtonOpensAndClosesTheGateOnlyWithBothLampsLit) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(kSecretLevel));
  std::vector<Step> steps = secret::toTheRubble();
  for (const auto& part : {secret::lastPile(false), secret::openTheDoor(false), secret::toTheVault()})
    steps.insert(steps.end(), part.begin(), part.end());
  ASSERT_TRUE(player.play(steps));
  const std::string vault = "RoomSpecial1Vault";
  // The button in place before the lamps are lit: pressing it does nothing.
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("button"), .sounds = {"Common_ItemSelect"}},
      {.action = tapOn(vault, "placeButton"), .sounds = {"RoomSpecial_TerminalReady"}},
      {.action = tapOn(vault, "button"), .sounds = {}, .hidden = {"RoomSpecial1Vault.openGate"}},
  }));
  std::vector<Step> gates = secret::theGates(finderOf(player));
  ASSERT_TRUE(player.play(gates));
  // Open, shut, open: the sword comes and goes with the gate until it is taken.
  ASSERT_TRUE(player.play({
      {.action = tapOn(vault, "button"), .sounds = {"RoomSpecial_SlideDoorOpen"},
       .shown = {"RoomSpecial1Vault.openGate", "RoomSpecial1Vault.excalibur", "RoomSpecial1Vault.placeBox"}},
      {.action = tapOn(vault, "button"), .sounds = {"RoomSpecial_SlideDoorClose"},
       .hidden = {"RoomSpecial1Vault.openGate", "RoomSpecial1Vault.excalibur", "RoomSpecial1Vault.placeBox"}},
      {.action = tapOn(vault, "button"), .sounds = {"RoomSpecial_SlideDoorOpen"}, .shown = {"RoomSpecial1Vault.excalibur"}},
      {.action = tapOn(vault, "excalibur"), .sounds = {"Common_PickUpItem*"}},
      {.action = tapOn(vault, "button"), .sounds = {"RoomSpecial_SlideDoorClose"}, .hidden = {"RoomSpecial1Vault.excalibur"}},
      {.action = tapOn(vault, "button"), .sounds = {"RoomSpecial_SlideDoorOpen"},
       .shown = {"RoomSpecial1Vault.openGate"}, .hidden = {"RoomSpecial1Vault.excalibur"}},
  }));
}

}  // namespace
