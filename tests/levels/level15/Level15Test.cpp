// Level 15, the throne room, played by taps on its generated scenes: from the hall to
// "roomFinished" with animation off and on; a replay with every ruby found before (the level
// hides none); the order of messages of the solving taps; the final key reached at the very middle
// of its tap area in the solved tree; and the wrong moves: the locked door, the emerald without
// tweezers, items on the wrong places, the pieces out of order, a throne dial stepped off its
// answer, gems in the wrong settings and taken out again, and things not yet shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Level15Walkthrough.h"
#include "RoomPictures.h"
#include "WalkthroughPlayer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using namespace level15;
using level15::select;  // not the C library's

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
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

// The gameplay messages (not the sounds) of one tap.
std::vector<std::string> messagesOf(WalkthroughPlayer& player, const std::function<bool()>& tap) {
  const std::size_t mark = player.journal().size();
  EXPECT_TRUE(tap());
  std::vector<std::string> out;
  for (std::size_t i = mark; i < player.journal().size(); ++i)
    if (!player.journal()[i].starts_with("sound:")) out.push_back(player.journal()[i]);
  return out;
}

using levels::expectEveryPictureDrawn;

class Level15Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level15Walkthrough, FromTheHallToTheExit) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(15));
  EXPECT_TRUE(player.soundsPlayed().empty());  // the first push comes before the room is on the stage
  expectEveryPictureDrawn(player.room());
  ASSERT_TRUE(player.play(walkthrough()));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room15Door.doorOpen.used.emptyHanded");
  EXPECT_TRUE(player.room().inventory().items().empty());
  EXPECT_EQ(countOf(player, "Room15Throne.compartmentClosed.hide"), 1);
  EXPECT_EQ(countOf(player, "Room15Tree.treeSolved.show"), 1);
}

INSTANTIATE_TEST_SUITE_P(Animation, Level15Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST(Level15, AReplayWithEveryRubyFoundChangesNothingSinceTheLevelHidesNone) {
  WalkthroughPlayer player({.foundRubies = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}});
  ASSERT_TRUE(player.open(15));
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play(walkthrough()));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
}

// The messages of the taps that change most, in the order the room raises them.
TEST(Level15, TheSolvingTapsRaiseTheirMessagesInOrder) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(15));
  std::vector<Step> steps;
  for (const auto& part : {carpetSteps(), deskSteps(), mirrorSteps(), emeraldSteps()})
    steps.insert(steps.end(), part.begin(), part.end());
  auto checkers = checkersSteps();
  checkers.resize(checkers.size() - 4);  // up to the fifth piece lit
  steps.insert(steps.end(), checkers.begin(), checkers.end());
  ASSERT_TRUE(player.play(steps));

  std::vector<std::string> expected = {"Room15Checkers.orderHighlight6.show", "Room15Checkers.checkersOpen.show",
                                       "Room15Checkers.sapphire.show"};
  for (int k = 1; k <= 6; ++k) expected.push_back("Room15Checkers.orderHighlight" + std::to_string(k) + ".hide");
  expected.push_back("Room15Checkers.order6.used.emptyHanded");
  EXPECT_EQ(messagesOf(player, [&] { return player.tap("Room15Checkers", "order6"); }), expected);

  ASSERT_TRUE(player.play({{.action = back(), .sounds = {walk}}, {.action = back(), .sounds = {walk}}}));
  auto throne = throneSteps();
  throne.resize(4);  // the dials one tap short of the code
  ASSERT_TRUE(player.play(throne));
  EXPECT_EQ(messagesOf(player, [&] { return player.tap("Room15Throne", "lock3"); }),
            (std::vector<std::string>{"Room15Throne.lock3_s4.hide", "Room15Throne.lock3_s5.show", "Combination.next",
                                      "Room15Throne.compartmentClosed.hide", "Room15Throne.topaz.show",
                                      "Room15Throne.lock2.hide", "Room15Throne.lock3.hide",
                                      "Room15Throne.lock3.used.emptyHanded"}));
  // The two dials left in view take no more taps.
  EXPECT_FALSE(player.tapPoint(*player.object("Room15Throne", "lock1")).has_value());
  EXPECT_FALSE(player.tapPoint(*player.object("Room15Throne", "lock4")).has_value());
}

// The final key lies in the trunk, clear of the four settings: a tap at the very middle of its tap
// area in the solved tree takes it, and the settings' middles stay theirs.
TEST(Level15, TheFinalKeyIsReachedAtTheMiddleOfItsTapArea) {
  WalkthroughPlayer player({.middleOnly = true});
  ASSERT_TRUE(player.open(15));
  auto steps = walkthrough();
  const auto keyTap = std::find_if(steps.begin(), steps.end(), [](const Step& s) {
    return s.action.document == "Room15Tree" && s.action.name == "finalKey";
  });
  ASSERT_NE(keyTap, steps.end());
  ASSERT_TRUE(player.play({steps.begin(), keyTap}));
  ASSERT_TRUE(player.object("Room15Tree", "finalKey")->visible());

  // The middle of the key's tap area lies in none of the settings, which still take taps.
  const platform::Rect r = player.object("Room15Tree", "finalKey_area")->getBounds(&player.stage());
  const double mx = r.x + r.width / 2, my = r.y + r.height / 2;
  for (int n = 1; n <= 4; ++n) {
    const std::string spot = "gems" + std::to_string(n);
    const platform::Rect b = player.object("Room15Tree", spot + "_bounds")->getBounds(&player.stage());
    EXPECT_FALSE(mx >= b.x && mx <= b.x + b.width && my >= b.y && my <= b.y + b.height) << spot;
    EXPECT_TRUE(player.tapPoint(*player.object("Room15Tree", spot)).has_value()) << spot;
  }
  ASSERT_TRUE(player.tapPoint(*player.object("Room15Tree", "finalKey")).has_value());
  ASSERT_TRUE(player.play({{.action = tapOn("Room15Tree", "finalKey"), .sounds = {pickUp}}}));
  EXPECT_EQ(itemNames(player), std::vector<std::string>{"finalKey"});
}

// Wrong items, empty hands and things not yet there: nothing changes, nothing is used up, and only
// the locked door and the carpet sound.
TEST(Level15, WrongMovesChangeNothingUseNothingUpAndStaySilent) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(15));
  const std::string locked = "Common_DoorLocked";

  // Nothing hidden takes taps.
  for (const auto& [document, name] : std::vector<std::pair<std::string, std::string>>{
           {"Room15Desk", "mirrorKey"}, {"Room15Desk", "paperScribbled"}, {"Room15Mirror", "tweezers"},
           {"Room15Mirror", "checker"}, {"Room15Mirror", "mirror"}, {"Room15Throne", "topaz"},
           {"Room15Checkers", "sapphire"}, {"Room15Tree", "finalKey"}, {"Room15Door", "doorOpen"},
           {"Room15Carpet", "amethyst"}})
    EXPECT_FALSE(player.tapPoint(*player.object(document, name)).has_value()) << document << "." << name;
  // Before the checker is in its square the board's cover takes every tap on the pieces.
  for (int k = 1; k <= 6; ++k)
    EXPECT_FALSE(player.tapPoint(*player.object("Room15Checkers", "order" + std::to_string(k))).has_value()) << k;

  // The door, to an empty hand and to the sharpener; the emerald to neither; the carpet moved
  // with the sharpener selected, which stays.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room15Main", "door"), .sounds = {walk}},
      {.action = tapOn("Room15Door", "doorClosed"), .sounds = {locked}, .hidden = {"Room15Door.doorOpen"}},
      {.action = tapOn("Room15Door", "emerald"), .sounds = {}, .shown = {"Room15Door.emerald"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room15Main", "carpetZoom"), .sounds = {walk}},
      {.action = tapOn("Room15Carpet", "pencilSharpener"), .sounds = {pickUp}},
      {.action = tapOnItem("pencilSharpener"), .sounds = {select}},
      {.action = tapOn("Room15Carpet", "carpet"), .sounds = {"Common_CarpetRemove"},
       .shown = {"Room15Carpet.carpetMoved", "Room15Carpet.amethyst"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room15Main", "door"), .sounds = {walk}},
      {.action = tapOn("Room15Door", "doorClosed"), .sounds = {locked}, .hidden = {"Room15Door.doorOpen"}},
      {.action = tapOn("Room15Door", "emerald"), .sounds = {}, .shown = {"Room15Door.emerald"}},
      {.action = back(), .sounds = {walk}},
  }));
  EXPECT_EQ(countOf(player, "Room15Door.doorClosed.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room15Door.doorClosed.used.pencilSharpener"), 1);
  EXPECT_EQ(countOf(player, "Room15Door.emerald.used.pencilSharpener"), 1);
  EXPECT_EQ(countOf(player, "Room15Carpet.carpet.used.pencilSharpener"), 1);
  EXPECT_EQ(selected(player), "pencilSharpener");
  EXPECT_EQ(itemNames(player), std::vector<std::string>{"pencilSharpener"});
  // The carpet has gone aside for good.
  EXPECT_FALSE(player.tapPoint(*player.object("Room15Carpet", "carpet")).has_value());

  // The pencil the other way round: the sharpener selected first, then the pencil.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room15Main", "desk"), .sounds = {walk}},
      // The blank sheet to the sharpener, still selected.
      {.action = tapOn("Room15Desk", "paperEmpty"), .sounds = {}, .hidden = {"Room15Desk.paperScribbled"}},
      {.action = tapOn("Room15Desk", "unsharpenedPencil"), .sounds = {pickUp}},
      {.action = tapOnItem("unsharpenedPencil"), .sounds = {select, pickUp}},
  }));
  EXPECT_EQ(itemNames(player), std::vector<std::string>{"pencil"});
  EXPECT_EQ(selected(player), "");
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("pencil"), .sounds = {select}},
      {.action = tapOn("Room15Desk", "paperEmpty"), .sounds = {"Room15_PenWriting"}},
      {.action = tapOn("Room15Desk", "paperScribbled"), .sounds = {pickUp}},
      {.action = tapOn("Room15Desk", "mirrorKey"), .sounds = {pickUp}},
      {.action = tapOn("Room15Desk", "checkers"), .sounds = {walk}},
      // The board's cover to an empty hand and to the key.
      {.action = tapOn("Room15Checkers", "missingPiece"), .sounds = {}, .hidden = {"Room15Checkers.piecePlaced"}},
      {.action = tapOnItem("mirrorKey"), .sounds = {select}},
      {.action = tapOn("Room15Checkers", "missingPiece"), .sounds = {}, .hidden = {"Room15Checkers.piecePlaced"}},
      {.action = back(), .sounds = {walk}},
      {.action = back(), .sounds = {walk}},
      // The cabinet to the sheet and to an empty hand.
      {.action = tapOn("Room15Main", "mirror"), .sounds = {walk}},
      {.action = tapOnItem("paperScribbled"), .sounds = {select, select}},
      {.action = tapOn("Room15Mirror", "mirrorClosed"), .sounds = {}, .hidden = {"Room15Mirror.mirrorOpen"}},
      {.action = tapOnItem("paperScribbled"), .sounds = {select}},
      {.action = tapOn("Room15Mirror", "mirrorClosed"), .sounds = {}, .hidden = {"Room15Mirror.mirrorOpen"}},
      {.action = tapOnItem("mirrorKey"), .sounds = {select}},
      {.action = tapOn("Room15Mirror", "mirrorClosed"), .sounds = {"Common_CabinetUnlockOpen"}},
      // The mirror to an empty hand and to the checker.
      {.action = tapOn("Room15Mirror", "mirror"), .sounds = {}, .hidden = {"Room15Mirror.paperPlaced"}},
      {.action = tapOn("Room15Mirror", "checker"), .sounds = {pickUp}},
      {.action = tapOnItem("checker"), .sounds = {select}},
      {.action = tapOn("Room15Mirror", "mirror"), .sounds = {}, .hidden = {"Room15Mirror.paperPlaced"}},
  }));
  EXPECT_EQ(countOf(player, "Room15Desk.paperEmpty.used.pencilSharpener"), 1);
  EXPECT_EQ(countOf(player, "Room15Checkers.missingPiece.used.mirrorKey"), 1);
  EXPECT_EQ(countOf(player, "Room15Mirror.mirrorClosed.used.paperScribbled"), 1);
  EXPECT_EQ(countOf(player, "Room15Mirror.mirrorClosed.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room15Mirror.mirror.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room15Mirror.mirror.used.checker"), 1);
  EXPECT_EQ(selected(player), "checker");
  EXPECT_EQ(itemNames(player), (std::vector<std::string>{"paperScribbled", "checker"}));
}

// The pieces out of order: a wrong tap is ignored and resets nothing; every tap sounds, also after
// the board has opened, when the pieces count no more.
TEST(Level15, PiecesOutOfOrderAreIgnoredAndResetNothing) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(15));
  std::vector<Step> steps;
  for (const auto& part : {carpetSteps(), deskSteps(), mirrorSteps()}) steps.insert(steps.end(), part.begin(), part.end());
  auto checkers = checkersSteps();
  checkers.resize(4);  // the checker in its square
  steps.insert(steps.end(), checkers.begin(), checkers.end());
  ASSERT_TRUE(player.play(steps));
  const auto piece = [](int k) { return tapOn("Room15Checkers", "order" + std::to_string(k)); };
  const auto lit = [](int k) { return "Room15Checkers.orderHighlight" + std::to_string(k); };
  ASSERT_TRUE(player.play({
      {.action = piece(2), .sounds = {pawn}, .hidden = {lit(1), lit(2)}},
      {.action = piece(1), .sounds = {pawn}, .shown = {lit(1)}},
      {.action = piece(3), .sounds = {pawn}, .shown = {lit(1)}, .hidden = {lit(3)}},
      {.action = piece(1), .sounds = {pawn}, .shown = {lit(1)}},
      {.action = piece(2), .sounds = {pawn}, .shown = {lit(1), lit(2)}},
      {.action = piece(6), .sounds = {pawn}, .hidden = {lit(6), "Room15Checkers.checkersOpen"}},
      {.action = piece(3), .sounds = {pawn}, .shown = {lit(3)}},
      {.action = piece(4), .sounds = {pawn}, .shown = {lit(4)}},
      {.action = piece(5), .sounds = {pawn}, .shown = {lit(5)}},
      {.action = piece(6), .sounds = {"Room15_ChessOpen", pawn}, .shown = {"Room15Checkers.checkersOpen"},
       .hidden = {lit(1), lit(2), lit(3), lit(4), lit(5), lit(6)}},
      {.action = piece(1), .sounds = {pawn}, .hidden = {lit(1)}},
      {.action = piece(6), .sounds = {pawn}, .shown = {"Room15Checkers.checkersOpen"}, .hidden = {lit(6)}},
  }));
  EXPECT_EQ(countOf(player, "Room15Checkers.sapphire.show"), 1);
  EXPECT_EQ(countOf(player, lit(1) + ".show"), 1);
}

// A dial stepped off its answer has to go all the way round: lock4 starts on its answer, and the
// lock opens only on the tap that brings it back.
TEST(Level15, TheThroneOpensOnlyOnTheTapThatBringsTheLastDialToItsAnswer) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(15));
  const auto dial = [](int n) { return tapOn("Room15Throne", "lock" + std::to_string(n)); };
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room15Main", "throne"), .sounds = {walk}},
      {.action = dial(4), .sounds = {click}, .shown = {"Room15Throne.lock4_s2"}, .hidden = {"Room15Throne.lock4_s1"}},
      {.action = dial(1), .sounds = {click}, .times = 3},
      {.action = dial(2), .sounds = {click}, .times = 8},
      {.action = dial(3), .sounds = {click}, .times = 4, .shown = {"Room15Throne.lock3_s5", "Room15Throne.compartmentClosed"},
       .hidden = {"Room15Throne.topaz"}},
      {.action = dial(4), .sounds = {click}, .times = 7, .shown = {"Room15Throne.compartmentClosed"}},
      {.action = dial(4), .sounds = {click, "Common_SecretCaseOpen"}, .shown = {"Room15Throne.lock4_s1", "Room15Throne.topaz"},
       .hidden = {"Room15Throne.compartmentClosed", "Room15Throne.lock2", "Room15Throne.lock3"}},
  }));
  EXPECT_EQ(countOf(player, "Combination.next"), 24);
}

// Gems in the wrong settings do not open the tree; a filled setting gives its gem back whatever
// is selected, and the selection stays; the tap that leaves every gem in its own setting opens it,
// and after that the settings change nothing.
TEST(Level15, GemsInTheWrongSettingsAndTakenBackOut) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(15));
  auto steps = walkthrough();
  const auto toTree = std::find_if(steps.begin(), steps.end(), [](const Step& s) {
    return s.action.document == "Room15Main" && s.action.name == "tree";
  });
  ASSERT_TRUE(player.play({steps.begin(), toTree + 1}));
  ASSERT_EQ(itemNames(player), (std::vector<std::string>{"gem3", "gem2", "gem4", "gem1"}));
  const auto spot = [](int n) { return tapOn("Room15Tree", "gems" + std::to_string(n)); };
  const auto in = [](int n, int j) { return "Room15Tree.gems" + std::to_string(n) + "_gem" + std::to_string(j); };
  ASSERT_TRUE(player.play({
      // An empty setting to an empty hand.
      {.action = spot(1), .sounds = {}, .hidden = {in(1, 1), in(1, 2), in(1, 3), in(1, 4)}},
      // Every gem one setting off: gem j into setting j.
      {.action = tapOnItem("gem1"), .sounds = {select}},
      {.action = spot(1), .sounds = {gemPut}, .shown = {in(1, 1)}},
      {.action = tapOnItem("gem2"), .sounds = {select}},
      {.action = spot(2), .sounds = {gemPut}, .shown = {in(2, 2)}},
      {.action = tapOnItem("gem3"), .sounds = {select}},
      {.action = spot(3), .sounds = {gemPut}, .shown = {in(3, 3)}},
      {.action = tapOnItem("gem4"), .sounds = {select}},
      {.action = spot(4), .sounds = {gemPut}, .shown = {in(4, 4)}, .hidden = {"Room15Tree.finalKey", "Room15Tree.treeSolved"}},
      // Taken back out; the second time with a gem selected, which stays selected.
      {.action = spot(1), .sounds = {pickUp}, .hidden = {in(1, 1)}},
      {.action = tapOnItem("gem1"), .sounds = {select}},
      {.action = spot(3), .sounds = {pickUp}, .hidden = {in(3, 3)}},
  }));
  EXPECT_EQ(selected(player), "gem1");
  EXPECT_EQ(countOf(player, "Room15Tree.gems1.used.emptyHanded"), 2);  // the empty setting, then gem1 taken back
  ASSERT_TRUE(player.play({
      // gem1 into setting 4 is refused while gem4 sits there: a filled setting gives back its gem.
      {.action = spot(4), .sounds = {pickUp}, .hidden = {in(4, 4)}},
      {.action = spot(4), .sounds = {gemPut}, .shown = {in(4, 1)}},
      {.action = tapOnItem("gem3"), .sounds = {select}},
      {.action = spot(1), .sounds = {gemPut}, .shown = {in(1, 3)}},
      {.action = tapOnItem("gem4"), .sounds = {select}},
      {.action = spot(3), .sounds = {gemPut, "Common_WoodenChestOpen"},
       .shown = {in(3, 4), "Room15Tree.finalKey", "Room15Tree.treeSolved"}},
      // Solved: the settings change nothing more.
      {.action = spot(2), .sounds = {}, .shown = {in(2, 2), "Room15Tree.treeSolved"}},
  }));
  EXPECT_TRUE(player.room().inventory().items().empty());
  EXPECT_EQ(countOf(player, "Room15Tree.treeSolved.show"), 1);
}

}  // namespace

