// Level 13, the clock room, played by taps on its generated scenes: from the clock room to
// "roomFinished" with both rubies, with animation off and on and with the loose gears and hands
// dealt already upright; replays after the rubies were found; the wrong moves that change nothing;
// and the binoculars with every set of lenses in front, before and after the clock changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Level13Course.h"
#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"
#include "quillfen/util/Random.h"

namespace {

using levels::WalkthroughPlayer;
using level13::Step;
using quillfen::util::Random;

const auto tapOn = WalkthroughPlayer::tapOn;
const auto tapOnItem = WalkthroughPlayer::tapOnItem;
const auto back = WalkthroughPlayer::tapOnBack;

// Puts a fixed random sequence in place for one test: the turns the gears and hands start at and
// the sound picks follow from it.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) { Random::seed(seed); }
  explicit SeededRandom(Random::Source source) { Random::replace(std::move(source)); }
  ~SeededRandom() { Random::resetForTests(); }
};

const std::string foundCorner = "event:found 13 658,442";
const std::string foundLoft = "event:found 12 585,64";

std::vector<std::string> itemNames(const WalkthroughPlayer& player) {
  std::vector<std::string> names;
  for (const auto& item : player.room().inventory().items()) names.push_back(item->name());
  return names;
}

struct Run {
  const char* name;
  bool animation;
  std::uint64_t seed;  // 0: every random number 0, so the gears and hands are dealt upright
};

class Level13Walkthrough : public testing::TestWithParam<Run> {};

TEST_P(Level13Walkthrough, FromTheClockRoomToTheOpenDoorWithBothRubies) {
  SeededRandom random = GetParam().seed ? SeededRandom(GetParam().seed) : SeededRandom([] { return 0.0; });
  WalkthroughPlayer player({.animation = GetParam().animation});
  ASSERT_TRUE(player.open(13));
  EXPECT_TRUE(player.soundsPlayed().empty());
  const level13::Starts starts = level13::startsOf(player);
  if (!GetParam().seed) {
    EXPECT_EQ(starts.gear1 + starts.gear2 + starts.hand1 + starts.hand2 + starts.hand3, 0);
  }
  ASSERT_TRUE(player.play(level13::walkthrough(starts)));
  EXPECT_EQ(player.events(), (std::vector<std::string>{foundCorner, foundLoft, "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room13Door.openedDoor.used.emptyHanded");
  // The binoculars stay to the end; everything else was used up.
  EXPECT_EQ(itemNames(player), std::vector<std::string>{"binocular"});
}

INSTANTIATE_TEST_SUITE_P(Runs, Level13Walkthrough,
                         testing::Values(Run{"AnimationOff", false, 3}, Run{"AnimationOn", true, 11},
                                         Run{"OtherDealAnimationOff", false, 29},
                                         Run{"DealtUprightAnimationOff", false, 0}),
                         [](const testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

TEST(Level13, ReplaysAfterTheRubiesWereFoundHideThemQuietly) {
  struct Case {
    std::vector<int> found;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{{12}, {foundCorner, "event:roomFinished"}}, Case{{13}, {foundLoft, "event:roomFinished"}},
                        Case{{12, 13}, {"event:roomFinished"}}}) {
    SCOPED_TRACE(testing::PrintToString(c.found));
    SeededRandom random(17);
    WalkthroughPlayer player({.foundRubies = c.found});
    ASSERT_TRUE(player.open(13));
    EXPECT_TRUE(player.soundsPlayed().empty());
    const bool corner = std::count(c.found.begin(), c.found.end(), 13) == 0;
    const bool loft = std::count(c.found.begin(), c.found.end(), 12) == 0;
    EXPECT_EQ(player.object("Room13Corner", "ruby")->visible(), corner);
    EXPECT_EQ(player.object("Room13Upstairs", "ruby")->visible(), loft);
    const level13::Starts s = level13::startsOf(player);
    std::vector<Step> steps = level13::corner(corner);
    for (const auto& part : {level13::door(), level13::works(s), level13::mainHints(), level13::leftStand(s, loft),
                             level13::blueHints(), level13::middleAndRightStands(), level13::exit()})
      steps.insert(steps.end(), part.begin(), part.end());
    ASSERT_TRUE(player.play(steps));
    EXPECT_EQ(player.events(), c.events);
    EXPECT_EQ(std::count(player.journal().begin(), player.journal().end(), "sound:Common_DiamondPickup"),
              std::ptrdiff_t(2 - c.found.size()));
  }
}

// A solved set stops taking taps: a tap on the middle of a piece's tap area passes through to the
// scene below it, raises no message of the piece and plays nothing.
void tapSolved(WalkthroughPlayer& player, const std::string& document, const std::string& name) {
  SCOPED_TRACE(document + "." + name);
  platform::DisplayObject* piece = player.object(document, name);
  ASSERT_NE(piece, nullptr);
  platform::DisplayObject& area = piece->hitArea() ? *piece->hitArea() : *piece;
  const platform::Rect r = area.getBounds(nullptr);
  const std::size_t messages = player.journal().size(), sounds = player.soundsPlayed().size();
  player.stage().tap({r.x + r.width / 2, r.y + r.height / 2});
  player.settle();
  for (std::size_t i = messages; i < player.journal().size(); ++i)
    EXPECT_FALSE(player.journal()[i].starts_with(document + "." + name + ".")) << player.journal()[i];
  EXPECT_EQ(player.soundsPlayed().size(), sounds);
}

TEST(Level13, WrongMovesChangeNothingAndOnlyTheRightKeysOpen) {
  SeededRandom random(5);
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(13));
  const level13::Starts s = level13::startsOf(player);
  // The clock face takes the tap and does nothing: no message at all.
  const std::size_t before = player.journal().size();
  ASSERT_TRUE(player.act(tapOn("Room13Main", "clock")));
  EXPECT_EQ(player.journal().size(), before);

  // The hatch stays locked without its key, with nothing or another item selected.
  ASSERT_TRUE(player.play(level13::corner()));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room13Main", "ladder"), .sounds = {level13::ladder}},
      {.action = tapOn("Room13UpstairsDoor", "closedCeiling"), .sounds = {"Common_DoorLocked"},
       .shown = {"Room13UpstairsDoor.closedCeiling", "Room13Main.closedCeiling"},
       .hidden = {"Room13UpstairsDoor.openedCeiling"}},
      {.action = tapOnItem("windUp"), .sounds = {level13::select}},
      {.action = tapOn("Room13UpstairsDoor", "closedCeiling"), .sounds = {"Common_DoorLocked"},
       .hidden = {"Room13UpstairsDoor.openedCeiling"}},
      {.action = tapOnItem("windUp"), .sounds = {level13::select}},
      {.action = back(), .sounds = {level13::ladder}, .scene = "Room13Main"},
  }));
  EXPECT_EQ(itemNames(player), std::vector<std::string>{"windUp"});
  ASSERT_TRUE(player.play(level13::door()));

  // In the works: the slots take only their own items; the binoculars stay behind the gear train
  // until it has moved twice; the crank does nothing more after that; the spare gear turns the big
  // gear once.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room13Main", "mechanism"), .sounds = {level13::walk}},
      {.action = tapOn("Room13Mechanism", "windUpSlot"), .sounds = {}, .shown = {"Room13Mechanism.windUpSlot"}},
      {.action = tapOnItem("gear"), .sounds = {level13::select}},
      {.action = tapOn("Room13Mechanism", "windUpSlot"), .sounds = {}, .hidden = {"Room13Mechanism.windUp"}},
      {.action = tapOnItem("gear"), .sounds = {level13::select}},
      {.action = tapOnItem("windUp"), .sounds = {level13::select}},
      {.action = tapOn("Room13Mechanism", "windupGearSlot"), .sounds = {}, .hidden = {"Room13Mechanism.windupGear"}},
      {.action = tapOnItem("windUp"), .sounds = {level13::select}},
      {.action = tapOn("Room13Mechanism", "binocular"), .sounds = {}, .shown = {"Room13Mechanism.binocular"}},
      {.action = tapOnItem("windUp"), .sounds = {level13::select}},
      {.action = tapOn("Room13Mechanism", "windUpSlot"), .sounds = {"Room13_KeyInsert"}},
      {.action = tapOn("Room13Mechanism", "windUp"), .sounds = {level13::gear}},
      {.action = tapOn("Room13Mechanism", "binocular"), .sounds = {}, .shown = {"Room13Mechanism.binocular"}},
      {.action = tapOn("Room13Mechanism", "windUp"), .sounds = {level13::gear}},
      {.action = tapOn("Room13Mechanism", "windUp"), .sounds = {}, .times = 2,
       .shown = {"Room13Mechanism.movingGear3"}, .hidden = {"Room13Mechanism.movingGear2"}},
      {.action = tapOn("Room13Mechanism", "binocular"), .sounds = {level13::pickUp}},
      {.action = tapOnItem("gear"), .sounds = {level13::select}},
      {.action = tapOn("Room13Mechanism", "windupGearSlot"), .sounds = {level13::gear}},
      {.action = tapOn("Room13Mechanism", "windupGear"), .sounds = {level13::gear}, .shown = {"Room13Mechanism.key"}},
      {.action = tapOn("Room13Mechanism", "windupGear"), .sounds = {}, .times = 2,
       .shown = {"Room13Mechanism.gearMoved", "Room13Mechanism.key"}, .hidden = {"Room13Mechanism.gear"}},
      {.action = tapOn("Room13Mechanism", "key"), .sounds = {level13::pickUp}},
  }));
  EXPECT_EQ(std::count(player.journal().begin(), player.journal().end(), "movingGears.next"), 2);

  // The loose gears upright; the solved set takes no more taps and plays nothing.
  for (const auto& [piece, n] : level13::tapsToUpright({{"rotatingGear1", s.gear1}, {"rotatingGear2", s.gear2}}, 45))
    for (int i = 0; i < n; ++i) ASSERT_TRUE(player.act(tapOn("Room13Mechanism", piece)));
  EXPECT_TRUE(player.object("Room13Main", "clockChanged")->visible());
  tapSolved(player, "Room13Mechanism", "rotatingGear1");
  tapSolved(player, "Room13Mechanism", "rotatingGear2");
  EXPECT_EQ(player.object("Room13Mechanism", "rotatingGear1")->rotation(), 0);
  EXPECT_EQ(player.object("Room13Mechanism", "rotatingGear2")->rotation(), 0);

  // The binoculars: the empty holder takes nothing but the blue lens; a lens swings with an item
  // selected, and the item stays selected.
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("binocular"), .sounds = {}, .scene = "Room13Binoculars"},
      {.action = tapOn("Room13Binoculars", "blueLensEmpty"), .sounds = {}, .shown = {"Room13Binoculars.blueLensEmpty"}},
      {.action = tapOnItem("key"), .sounds = {level13::select}},
      {.action = tapOn("Room13Binoculars", "blueLensEmpty"), .sounds = {}, .shown = {"Room13Binoculars.blueLensEmpty"},
       .hidden = {"Room13Binoculars.blueLensOut"}},
      {.action = tapOn("Room13Binoculars", "redLensOut"), .sounds = {level13::lensOut},
       .shown = {"Room13Binoculars.redLensIn", "Room13Binoculars.redTint"}},
  }));
  ASSERT_NE(player.room().inventory().selectedItem(), nullptr);
  EXPECT_EQ(player.room().inventory().selectedItem()->name(), "key");
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room13Binoculars", "redLensIn"), .sounds = {level13::lensIn},
       .hidden = {"Room13Binoculars.redTint"}},
      {.action = tapOnItem("key"), .sounds = {level13::select}},
      {.action = back(), .sounds = {level13::pickUp}, .scene = "Room13Mechanism"},
      {.action = back(), .sounds = {level13::walk}, .scene = "Room13Main"},
  }));

  // A solved stand takes no more taps.
  ASSERT_TRUE(player.play(level13::leftStand(s)));
  ASSERT_TRUE(player.play(level13::blueHints()));
  ASSERT_TRUE(player.play(level13::middleAndRightStands()));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room13Main", "ladder"), .sounds = {level13::ladder}},
      {.action = tapOn("Room13UpstairsDoor", "openedCeiling"), .sounds = {level13::walk}},
      {.action = tapOn("Room13Upstairs", "panelMiddle"), .sounds = {level13::walk}},
  }));
  tapSolved(player, "Room13StandMiddle", "stars1");
  EXPECT_TRUE(player.object("Room13StandMiddle", "stars1_star6")->visible());
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {level13::walk}},
      {.action = tapOn("Room13Upstairs", "panelRight"), .sounds = {level13::walk}},
  }));
  tapSolved(player, "Room13StandRight", "number2");
  EXPECT_TRUE(player.object("Room13StandRight", "number2_a2")->visible());
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {level13::walk}},
      {.action = tapOn("Room13Upstairs", "panelLeft"), .sounds = {level13::walk}},
  }));
  tapSolved(player, "Room13StandLeft", "hand2");
  EXPECT_EQ(player.object("Room13StandLeft", "hand2")->rotation(), 0);
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {level13::walk}},
      {.action = back(), .sounds = {level13::walk}},
      {.action = back(), .sounds = {level13::ladder}, .scene = "Room13Main"},
  }));

  // The door: a lock takes only the key with its rune; the door opens with the third key, here the
  // triangle after the square and the circle.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room13Main", "door"), .sounds = {level13::walk}},
      {.action = tapOn("Room13Door", "lock1"), .sounds = {}, .shown = {"Room13Door.lock1"}, .hidden = {"Room13Door.key1"}},
      {.action = tapOnItem("key2"), .sounds = {level13::select}},
      {.action = tapOn("Room13Door", "lock1"), .sounds = {}, .shown = {"Room13Door.lock1"}, .hidden = {"Room13Door.key1"}},
      {.action = tapOn("Room13Door", "lock3"), .sounds = {}, .shown = {"Room13Door.lock3"}, .hidden = {"Room13Door.key3"}},
      {.action = tapOnItem("key2"), .sounds = {level13::select}},
      {.action = tapOnItem("key3"), .sounds = {level13::select}},
      {.action = tapOn("Room13Door", "lock3"), .sounds = {"Room13_RuneInsert"}, .shown = {"Room13Door.key3"},
       .hidden = {"Room13Door.lock3", "Room13Door.openedDoor", "Room13Main.openedDoor"}},
      {.action = tapOnItem("key1"), .sounds = {level13::select}},
      {.action = tapOn("Room13Door", "lock1"), .sounds = {"Room13_RuneInsert"},
       .hidden = {"Room13Door.openedDoor", "Room13Main.openedDoor"}},
  }));
  EXPECT_EQ(itemNames(player), (std::vector<std::string>{"key2", "binocular"}));
  ASSERT_TRUE(player.play({
      {.action = tapOnItem("key2"), .sounds = {level13::select}},
      {.action = tapOn("Room13Door", "lock2"), .sounds = {"Common_WoodenDoorOpen", "Room13_RuneInsert"},
       .shown = {"Room13Door.openedDoor", "Room13Main.openedDoor"}},
      {.action = tapOn("Room13Door", "openedDoor"), .sounds = {"Common_LevelComplete"}},
  }));
  EXPECT_EQ(player.events().back(), "event:roomFinished");
  for (const char* message : {"Room13Door.lock1.used.emptyHanded", "Room13Door.lock1.used.key2",
                              "Room13Door.lock3.used.key2", "Room13UpstairsDoor.closedCeiling.used.windUp"})
    EXPECT_NE(std::find(player.journal().begin(), player.journal().end(), message), player.journal().end()) << message;
}

// The binoculars over the room with each set of lenses in front: exactly the tint of the set, and
// the hint of that colour in the scene beneath; the blue hint of the clock room follows the clock.
TEST(Level13, TheBinocularsShowOneTintAndItsHintsForEverySetOfLenses) {
  SeededRandom random(9);
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(13));
  const level13::Starts s = level13::startsOf(player);
  ASSERT_TRUE(player.play(level13::corner()));
  ASSERT_TRUE(player.play(level13::door()));
  // The works without the loose gears: the clock keeps its time for now.
  std::vector<Step> works = level13::works(s);
  std::erase_if(works, [](const Step& step) { return step.action.name.starts_with("rotatingGear"); });
  ASSERT_TRUE(player.play(works));
  ASSERT_FALSE(player.object("Room13Main", "clockChanged")->visible());
  std::vector<Step> left = level13::leftStand(s);
  // Up to the blue lens in its holder and swung in; then out again.
  left.erase(left.end() - 4, left.end());
  ASSERT_TRUE(player.play(left));
  ASSERT_TRUE(player.play({{.action = tapOn("Room13Binoculars", "blueLensIn"), .sounds = {level13::lensIn}}}));

  const std::vector<std::string> view = {"Room13Binoculars.redTint",    "Room13Binoculars.yellowTint",
                                         "Room13Binoculars.blueTint",   "Room13Binoculars.orangeTint",
                                         "Room13Binoculars.greenTint",  "Room13Binoculars.purpleTint",
                                         "Room13Binoculars.blackTint",  "Room13Main.red",
                                         "Room13Main.yellow",           "Room13Main.blue1",
                                         "Room13Main.blue2",            "Room13Corner.blue",
                                         "Room13StandRight.hintOrange"};
  struct Set {
    const char* tap;  // the lens swung to reach the set ("" for the start)
    std::string lenses;
    std::set<std::string> shown;
  };
  const auto sets = [](bool changed) {
    const std::string blueMain = changed ? "Room13Main.blue2" : "Room13Main.blue1";
    return std::vector<Set>{
        {"", "", {}},
        {"redLensOut", "R", {"Room13Binoculars.redTint", "Room13Main.red"}},
        {"yellowLensOut", "RY", {"Room13Binoculars.orangeTint", "Room13StandRight.hintOrange"}},
        {"redLensIn", "Y", {"Room13Binoculars.yellowTint", "Room13Main.yellow"}},
        {"blueLensOut", "YB", {"Room13Binoculars.greenTint"}},
        {"redLensOut", "RYB", {"Room13Binoculars.blackTint"}},
        {"yellowLensIn", "RB", {"Room13Binoculars.purpleTint"}},
        {"redLensIn", "B", {"Room13Binoculars.blueTint", "Room13Corner.blue", blueMain}},
        {"blueLensIn", "", {}},
    };
  };
  const auto checkView = [&](const std::set<std::string>& shown, const std::string& what) {
    for (const std::string& o : view) {
      const auto dot = o.find('.');
      EXPECT_EQ(player.object(o.substr(0, dot), o.substr(dot + 1))->visible(), shown.count(o) == 1) << what << ": " << o;
    }
  };
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "after the clock changed" : "before the clock changed");
    for (const Set& set : sets(changed)) {
      if (*set.tap) {
        const std::string sound = std::string(set.tap).ends_with("Out") ? level13::lensOut : level13::lensIn;
        ASSERT_TRUE(player.play({{.action = tapOn("Room13Binoculars", set.tap), .sounds = {sound}}}));
      }
      for (const char* lens : {"red", "yellow", "blue"})
        EXPECT_EQ(player.object("Room13Binoculars", std::string(lens) + "LensIn")->visible(),
                  set.lenses.find(char(std::toupper(lens[0]))) != std::string::npos)
            << set.lenses << " " << lens;
      checkView(set.shown, "lenses " + set.lenses);
    }
    // Closed, every tint and hint goes; opened again, the lenses left in show their view again.
    ASSERT_TRUE(player.play({{.action = tapOn("Room13Binoculars", "redLensOut"), .sounds = {level13::lensOut}},
                             {.action = back(), .sounds = {level13::pickUp}}}));
    checkView({}, "closed");
    ASSERT_TRUE(player.play({{.action = tapOnItem("binocular"), .sounds = {}}}));
    checkView({"Room13Binoculars.redTint", "Room13Main.red"}, "opened again");
    EXPECT_EQ(std::count(player.journal().begin(), player.journal().end(), "Inventory.select.binocular"), 0);
    ASSERT_TRUE(player.play({{.action = tapOn("Room13Binoculars", "redLensIn"), .sounds = {level13::lensIn}},
                             {.action = back(), .sounds = {level13::pickUp}}}));
    if (!changed) {
      // Down to the works to set the loose gears upright, and the binoculars over the works.
      ASSERT_TRUE(player.play({{.action = back(), .sounds = {level13::walk}},
                               {.action = back(), .sounds = {level13::walk}},
                               {.action = back(), .sounds = {level13::ladder}},
                               {.action = tapOn("Room13Main", "mechanism"), .sounds = {level13::walk}}}));
      for (const auto& [piece, n] :
           level13::tapsToUpright({{"rotatingGear1", s.gear1}, {"rotatingGear2", s.gear2}}, 45))
        for (int i = 0; i < n; ++i) ASSERT_TRUE(player.act(tapOn("Room13Mechanism", piece)));
      ASSERT_TRUE(player.object("Room13Main", "clockChanged")->visible());
      ASSERT_TRUE(player.play({{.action = tapOnItem("binocular"), .sounds = {}}}));
    }
  }
}

}  // namespace
