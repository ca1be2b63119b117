// Level 10, the workroom with its loft, played by taps on its generated scenes: from the workroom to
// "roomFinished" with the ruby, with animation off and on, and on a replay after the ruby was found;
// the tap that sets the last pin closing its own scene; the note shown and put away again; and the
// wrong moves: the locked door, the window without the pole, the half-mended ladder, the crow on
// the egg and the knife, the lever before the egg and the belt, the pins without the pliers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "Level10Walkthrough.h"
#include "WalkthroughPlayer.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace {

using namespace level10;
using level10::select;  // not the C library's

// The steps before the first tap on document.name.
std::vector<Step> upTo(const std::string& document, const std::string& name) {
  std::vector<Step> steps = walkthrough();
  const auto it = std::find_if(steps.begin(), steps.end(), [&](const Step& s) {
    return s.action.kind == WalkthroughPlayer::Action::Tap && s.action.document == document && s.action.name == name;
  });
  EXPECT_NE(it, steps.end()) << document << "." << name;
  steps.erase(it, steps.end());
  return steps;
}

// The steps from the first tap on document.name to the end.
std::vector<Step> from(const std::string& document, const std::string& name) {
  std::vector<Step> steps = walkthrough();
  steps.erase(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(upTo(document, name).size()));
  return steps;
}

std::vector<Step> withoutRuby(std::vector<Step> steps) {
  std::erase_if(steps, [](const Step& s) { return s.action.name == "ruby"; });
  return steps;
}

std::vector<std::string> gameplayMessagesSince(const WalkthroughPlayer& player, std::size_t mark) {
  std::vector<std::string> out;
  for (std::size_t i = mark; i < player.journal().size(); ++i)
    if (!player.journal()[i].starts_with("sound:") && !player.journal()[i].starts_with("event:"))
      out.push_back(player.journal()[i]);
  return out;
}

long countOf(const WalkthroughPlayer& player, const std::string& entry) {
  return std::count(player.journal().begin(), player.journal().end(), entry);
}

std::vector<std::string> itemNames(WalkthroughPlayer& player) {
  std::vector<std::string> names;
  for (const auto& item : player.room().inventory().items()) names.push_back(item->name());
  return names;
}

std::string selected(WalkthroughPlayer& player) {
  auto* item = player.room().inventory().selectedItem();
  return item ? item->name() : "";
}

class Level10Walkthrough : public testing::TestWithParam<bool> {};

TEST_P(Level10Walkthrough, FromTheWorkroomToTheExitWithTheRuby) {
  WalkthroughPlayer player({.animation = GetParam()});
  ASSERT_TRUE(player.open(10));
  EXPECT_TRUE(player.soundsPlayed().empty());  // the first push happens before the room is on the stage
  ASSERT_TRUE(player.play(walkthrough()));
  // Ruby 9 reported once, at the centre of its picture in the gear drive.
  const auto* ruby = player.object("Room10GearsAndBelt", "ruby");
  const platform::Rect r = ruby->getBounds(ruby->parent());
  const std::string at = std::to_string(int(r.x + r.width / 2)) + "," + std::to_string(int(r.y + r.height / 2));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:found 9 " + at, "event:roomFinished"}));
  EXPECT_EQ(player.journal().back(), "Room10Door.doorOpen.used.emptyHanded");
  EXPECT_EQ(countOf(player, "room.exit.roomFinished"), 1);
  EXPECT_EQ(countOf(player, "Room10Device.handleMoved.show"), 1);
  // The note stays to the end; everything else was used up.
  EXPECT_EQ(itemNames(player), std::vector<std::string>{"paper"});
}

INSTANTIATE_TEST_SUITE_P(Animation, Level10Walkthrough, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST(Level10, ReplayAfterTheRubyWasFoundHidesItQuietly) {
  WalkthroughPlayer player({.foundRubies = {9}});
  ASSERT_TRUE(player.open(10));
  EXPECT_TRUE(player.soundsPlayed().empty());
  ASSERT_TRUE(player.play({{.action = tapOn("Room10Main", "gearsAndBelt"), .sounds = {walk},
                            .hidden = {"Room10GearsAndBelt.ruby"}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room10GearsAndBelt", "ruby")).has_value());
  ASSERT_TRUE(player.act(back()));
  ASSERT_TRUE(player.play(withoutRuby(walkthrough())));
  EXPECT_EQ(player.events(), (std::vector<std::string>{"event:roomFinished"}));
  EXPECT_EQ(countOf(player, "sound:Common_DiamondPickup"), 0);
}

// The tap that sets the last pin closes the cutting scene from inside its own handler: the pin's
// step, the pop, the key for the plate and the pliers gone, and the tap's own message last, named
// after the scene it was made in; the scene cannot be entered again.
TEST(Level10, TheLastPinClosesItsSceneAndItsTapIsReportedAfterwards) {
  for (const bool animation : {false, true}) {
    SCOPED_TRACE(animation ? "animation on" : "animation off");
    WalkthroughPlayer player({.animation = animation});
    ASSERT_TRUE(player.open(10));
    std::vector<Step> steps = upTo("Room10Desk", "key");
    steps.pop_back();  // the solving tap
    ASSERT_TRUE(player.play(steps));
    const std::size_t mark = player.journal().size();
    ASSERT_TRUE(player.tap("Room10Cutting", "pin6"));
    player.settle();
    EXPECT_EQ(gameplayMessagesSince(player, mark),
              (std::vector<std::string>{"Room10Cutting.pin6_s2.hide", "Room10Cutting.pin6_s3.show", "Combination.next",
                                        "SceneStack.pop.Room10Cutting", "Room10Desk.key.show",
                                        "Room10Desk.plate.hide", "Inventory.remove.pliers",
                                        "Room10Cutting.pin6.used.pliers"}));
    EXPECT_EQ(selected(player), "");
    EXPECT_FALSE(player.tapPoint(*player.object("Room10Desk", "plate")).has_value());
    EXPECT_TRUE(player.tapPoint(*player.object("Room10Desk", "key")).has_value());
    ASSERT_TRUE(player.play(from("Room10Desk", "key")));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
  }
}

// The note opens over the scene as often as it is chosen, and goes back to the end of the column.
TEST(Level10, TheNoteIsShownAndPutAwayAgainAndAgain) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(10));
  ASSERT_TRUE(player.play(upTo("Room10Main", "door")));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room10Main", "desk"), .sounds = {walk}},
      {.action = tapOn("Room10Desk", "belt"), .sounds = {pickUp}},
  }));
  EXPECT_EQ(itemNames(player), (std::vector<std::string>{"pliers2", "egg", "paper", "belt"}));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(player.play({
        {.action = tapOnItem("belt"), .sounds = {select}},
        {.action = tapOnItem("paper"), .sounds = {select, "Common_Paper"}, .back = true, .scene = "Room10PaperZoom"},
    }));
    EXPECT_EQ(itemNames(player), (std::vector<std::string>{"pliers2", "egg", "belt"}));
    EXPECT_EQ(selected(player), "");
    // The note itself takes the tap and does nothing.
    const std::size_t mark = player.journal().size();
    ASSERT_TRUE(player.tap("Room10PaperZoom", "note"));
    EXPECT_TRUE(gameplayMessagesSince(player, mark).empty());
    ASSERT_TRUE(player.play({{.action = back(), .sounds = {pickUp, "Common_Paper"}, .scene = "Room10Desk"}}));
    EXPECT_EQ(itemNames(player), (std::vector<std::string>{"pliers2", "egg", "belt", "paper"}));
    ASSERT_TRUE(player.play({{.action = tapOnItem("paper"), .sounds = {"Common_Paper"}, .scene = "Room10PaperZoom"},
                             {.action = back(), .sounds = {pickUp, "Common_Paper"}, .scene = "Room10Desk"}}));
  }
}

// Every wrong move changes nothing, keeps the selection, and plays only what the level gives it.
TEST(Level10, WrongMovesChangeNothing) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(10));
  const std::string locked = "Common_DoorLocked";

  // The door: locked to an empty hand and to the pliers half; what is hidden takes no taps.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room10Main", "door"), .sounds = {walk}},
      {.action = tapOn("Room10Door", "doorClosed"), .sounds = {locked}, .hidden = {"Room10Door.doorOpen"}},
      {.action = tapOn("Room10Door", "pliers1"), .sounds = {pickUp}},
      {.action = tapOnItem("pliers1"), .sounds = {select}},
      {.action = tapOn("Room10Door", "doorClosed"), .sounds = {locked}, .shown = {"Room10Door.doorClosed"},
       .hidden = {"Room10Door.doorOpen", "Room10Main.doorOpen"}},
  }));
  EXPECT_FALSE(player.tapPoint(*player.object("Room10Door", "doorOpen")).has_value());
  EXPECT_EQ(selected(player), "pliers1");
  ASSERT_TRUE(player.play({
      {.action = back(), .sounds = {walk}},
      // The window stays shut to the pliers half and to an empty hand; the loft stays out of reach.
      {.action = tapOn("Room10Main", "windowClosed"), .sounds = {}, .shown = {"Room10Main.bird"},
       .hidden = {"Room10Main.windowOpen"}},
      {.action = tapOnItem("pliers1"), .sounds = {select}},
      {.action = tapOn("Room10Main", "windowClosed"), .sounds = {}, .hidden = {"Room10Main.windowOpen"}},
      {.action = tapOn("Room10Main", "upper"), .sounds = {}, .scene = "Room10Main"},
  }));
  EXPECT_EQ(countOf(player, "Room10Main.windowClosed.used.pliers1"), 1);
  EXPECT_EQ(countOf(player, "Room10Main.windowClosed.used.emptyHanded"), 1);

  // The ladder: the pliers half fits no gap; with one gap mended neither way leads up.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room10Main", "gearsAndBelt"), .sounds = {walk}},
      {.action = tapOn("Room10GearsAndBelt", "pipe1"), .sounds = {pickUp}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room10Main", "ladder"), .sounds = {walk}},
      {.action = tapOnItem("pliers1"), .sounds = {select}},
      {.action = tapOn("Room10Ladders", "ladderHole1"), .sounds = {}, .hidden = {"Room10Ladders.ladderPart1"}},
      {.action = tapOnItem("pipe1"), .sounds = {select, select}},
      {.action = tapOn("Room10Ladders", "ladderHole2"), .sounds = {"Room10_LaddersPutPipe"},
       .shown = {"Room10Ladders.ladderPart2"}},
      {.action = tapOn("Room10Ladders", "ladder"), .sounds = {}, .scene = "Room10Ladders"},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room10Main", "upper"), .sounds = {}, .scene = "Room10Main"},
  }));
  EXPECT_EQ(countOf(player, "Room10Ladders.ladderHole1.used.pliers1"), 1);

  // The press: the lever moves nothing before the egg and the belt; the mould takes no empty hand;
  // the plate, the key and the note are not there yet.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room10Main", "device"), .sounds = {walk}},
      {.action = tapOn("Room10Device", "handle"), .sounds = {"Room10_Handle"}, .hidden = {"Room10Device.handleMoved"}},
      {.action = tapOn("Room10Device", "hole"), .sounds = {}, .hidden = {"Room10Device.eggPlaced"}},
  }));
  EXPECT_FALSE(player.tapPoint(*player.object("Room10Device", "platePickup")).has_value());
  ASSERT_TRUE(player.play({{.action = back(), .sounds = {walk}}, {.action = tapOn("Room10Main", "desk"), .sounds = {walk}}}));
  EXPECT_FALSE(player.tapPoint(*player.object("Room10Desk", "key")).has_value());
  EXPECT_FALSE(player.tapPoint(*player.object("Room10Desk", "plate")).has_value());
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room10Desk", "vice"), .sounds = {}, .hidden = {"Room10Desk.plate"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room10Main", "teddy"), .sounds = {walk}},
      {.action = tapOn("Room10Toy", "stiching"), .sounds = {}, .hidden = {"Room10Toy.teddyOpen"}},
  }));
  EXPECT_FALSE(player.tapPoint(*player.object("Room10Toy", "note")).has_value());
  EXPECT_EQ(countOf(player, "Room10Device.handle.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Room10Toy.stiching.used.emptyHanded"), 1);
}

// Once opened the window stays open and the crow stays away; the press runs once only.
TEST(Level10, TheWindowStaysOpenAndThePressRunsOnce) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(10));
  ASSERT_TRUE(player.play(upTo("Room10Device", "platePickup")));
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room10Device", "handle"), .sounds = {"Room10_Handle"},
       .shown = {"Room10Device.handleMoved", "Room10Device.platePickup"}},
      {.action = tapOn("Room10Device", "handle"), .sounds = {"Room10_Handle"}},
      {.action = back(), .sounds = {walk}},
  }));
  EXPECT_EQ(countOf(player, "Room10Device.handleMoved.show"), 1);
  EXPECT_EQ(countOf(player, "sound:Room10_Engine"), 1);
  // Where the shut window was, the frame takes the tap and nothing happens.
  auto* windowClosed = player.object("Room10Main", "windowClosed");
  const platform::Rect w = windowClosed->getBounds(nullptr);
  EXPECT_EQ(player.stage().hitTestStage({w.x + w.width / 2, w.y + w.height / 2}),
            player.object("Room10Main", "windowsClosed"));
  const std::size_t mark = player.journal().size();
  player.stage().tap({w.x + w.width / 2, w.y + w.height / 2});
  player.settle();
  EXPECT_TRUE(gameplayMessagesSince(player, mark).empty());
  EXPECT_FALSE(player.object("Room10Main", "bird")->visible());
  EXPECT_FALSE(player.object("Room10UpperPart", "bird")->visible());
}

// What must be tapped under something tappable keeps the exact middle of its tap area, in the
// state where it is needed: the pipe beside the bear's seam, the belt beside the vice, the plate
// under the lever in both its places, the shut window under the hot spots of the workroom.
TEST(Level10, TheMiddleOfWhatMustBeTappedTakesTheTap) {
  struct Case {
    std::string document, name, item, taken;
  };
  const std::vector<Case> cases = {
      {"Room10Toy", "pipe2", "", "pipe2"},
      {"Room10Desk", "belt", "", "belt"},
      {"Room10Device", "platePickup", "", "plate"},
      {"Room10Main", "windowClosed", "pole", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document + "." + c.name);
    WalkthroughPlayer player({});
    ASSERT_TRUE(player.open(10));
    std::vector<Step> steps = upTo(c.document, c.name);
    if (!c.item.empty()) steps.pop_back();  // the choice of the item, made again below
    ASSERT_TRUE(player.play(steps));
    if (!c.item.empty()) {
      ASSERT_TRUE(player.tapItem(c.item));
    }
    platform::DisplayObject* target = player.object(c.document, c.name);
    ASSERT_NE(target, nullptr);
    const platform::Rect r = (target->hitArea() ? *target->hitArea() : *target).getBounds(nullptr);
    const platform::Point middle{r.x + r.width / 2, r.y + r.height / 2};
    EXPECT_EQ(player.stage().hitTestStage(middle), target);
    const std::size_t mark = player.journal().size();
    player.stage().tap(middle);
    player.settle();
    const auto messages = gameplayMessagesSince(player, mark);
    const std::string used = c.document + "." + c.name + ".used." + (c.item.empty() ? "emptyHanded" : c.item);
    EXPECT_NE(std::find(messages.begin(), messages.end(), used), messages.end());
    EXPECT_FALSE(target->visible());
    if (!c.taken.empty()) {
      EXPECT_NE(player.item(c.taken), nullptr);
    }
  }
}

// The pins: an empty hand moves none; with the pliers each tap moves a pin one mark on, from the
// deepest back to the first, and the pliers stay in the hand; pins already right do not solve it.
TEST(Level10, ThePinsTurnOnlyWithThePliersAndGoRound) {
  WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(10));
  ASSERT_TRUE(player.play(upTo("Room10Cutting", "pin2")));
  ASSERT_TRUE(player.act(tapOnItem("pliers")));  // the walkthrough's choice of the pliers, undone
  ASSERT_EQ(selected(player), "");
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room10Cutting", "pin1"), .sounds = {}, .shown = {"Room10Cutting.pin1_s1"},
       .hidden = {"Room10Cutting.pin1_s2"}},
      {.action = tapOn("Room10Cutting", "pin4"), .sounds = {}, .shown = {"Room10Cutting.pin4_s1"}},
      {.action = tapOnItem("pliers"), .sounds = {select}},
      {.action = tapOn("Room10Cutting", "pin1"), .sounds = {pliersSound}, .shown = {"Room10Cutting.pin1_s2"},
       .hidden = {"Room10Cutting.pin1_s1"}},
      {.action = tapOn("Room10Cutting", "pin1"), .sounds = {pliersSound}, .shown = {"Room10Cutting.pin1_s3"}},
      {.action = tapOn("Room10Cutting", "pin1"), .sounds = {pliersSound}, .shown = {"Room10Cutting.pin1_s1"},
       .hidden = {"Room10Cutting.pin1_s3"}},
  }));
  EXPECT_EQ(selected(player), "pliers");
  EXPECT_EQ(countOf(player, "Room10Cutting.pin1.used.emptyHanded"), 1);
  EXPECT_EQ(countOf(player, "Combination.next"), 3);
  // Then the shortest solution, in another order than the walkthrough's.
  ASSERT_TRUE(player.play({
      {.action = tapOn("Room10Cutting", "pin6"), .sounds = {pliersSound}, .times = 2},
      {.action = tapOn("Room10Cutting", "pin5"), .sounds = {pliersSound}},
      {.action = tapOn("Room10Cutting", "pin2"), .sounds = {pliersSound}, .times = 2},
      {.action = tapOn("Room10Cutting", "pin3"), .sounds = {pliersSound, "Room10_KeyDone"}, .scene = "Room10Desk",
       .shown = {"Room10Desk.key"}},
  }));
  EXPECT_EQ(itemNames(player), (std::vector<std::string>{"paper"}));
}

}  // namespace

