/*
 * Assembles the steps that play level 13, from the first item in the corner to the open door. Most
 * of the table is fixed, but the loose gears and the clock hands start at varying turns, so
 * startsOf reads those turns from the room and tapsToUpright converts them to tap counts, which
 * turnUpright writes out as steps. The parts share state through the inventory and the lenses left
 * in or out of the binoculars, so walkthrough's order matters: each part relies on items or
 * settings left by earlier ones.
 */
#include "Level13Course.h"

#include <utility>

namespace level13 {

namespace {
using levels::WalkthroughPlayer;
const auto tapOn = WalkthroughPlayer::tapOn;
const auto tapOnItem = WalkthroughPlayer::tapOnItem;
const auto back = WalkthroughPlayer::tapOnBack;

// Copies the parts in the order given; the elements of an initializer_list are const, so they
// cannot be moved from.
std::vector<Step> joined(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The taps of a set of turning pieces, the last one with the sounds of the solving tap.
void turnUpright(std::vector<Step>& steps, const std::string& document,
                 const std::vector<std::pair<std::string, int>>& starts, int step, const std::string& tapSound,
                 const std::vector<std::string>& solvedSounds, const Step& solved) {
  // With gears at 90 and 315 degrees and a step of 45 the counts are 6 and 1. The first gear gives
  // one step with times = 6; the second has no plain taps left and gives only the solving step.
  // The counts are never empty, so a solving step is always written.
  const auto taps = tapsToUpright(starts, step);
  for (std::size_t i = 0; i < taps.size(); ++i) {
    const auto& [piece, count] = taps[i];
    // The very last tap is held back because it has different sounds and reveals the result, which
    // a repeated step could not tell apart from the taps before it.
    const int plain = i + 1 == taps.size() ? count - 1 : count;
    if (plain > 0) steps.push_back({.action = tapOn(document, piece), .sounds = {tapSound}, .times = plain});
    if (i + 1 == taps.size()) {
      // The caller's step supplies only the shown and hidden objects and the snapshot; its action
      // and sounds are overwritten, as the piece to tap last depends on the deal.
      Step last = solved;
      last.action = tapOn(document, piece);
      last.sounds = solvedSounds;
      steps.push_back(last);
    }
  }
}
}  // namespace

// Counts on each tap adding step degrees, and on starts that are multiples of step, since the
// division drops any remainder. The list must hold at least one piece, because the all-upright
// case uses the first.
std::vector<std::pair<std::string, int>> tapsToUpright(const std::vector<std::pair<std::string, int>>& starts,
                                                       int step) {
  std::vector<std::pair<std::string, int>> taps;
  // A start of 90 with step 45 gives 270 / 45 = 6 taps, and a start of -90 gives 450 % 360 = 90,
  // so 2 taps. The outer remainder turns a start of 0 from 360 into 0, which leaves that piece
  // out.
  for (const auto& [piece, turn] : starts)
    if (const int n = ((360 - turn) % 360) / step; n > 0) taps.emplace_back(piece, n);
  // A set that is already upright still needs a tap to set off its solution, so its first piece
  // goes right round: 8 taps at 45 degrees, 12 at 30.
  if (taps.empty()) taps.emplace_back(starts.front().first, 360 / step);
  return taps;
}

// Call this before any of these pieces is tapped, since it reads their current rotation and the
// tap counts are worked out from that.
Starts startsOf(const std::function<const platform::DisplayObject*(const std::string&, const std::string&)>& find) {
  const auto turn = [&](const char* document, const char* name) {
    // An object that is not found counts as 0, the same as one standing upright. The cast drops
    // any fraction of a degree.
    const platform::DisplayObject* o = find(document, name);
    return o ? int(o->rotation()) : 0;
  };
  return {turn("Room13Mechanism", "rotatingGear1"), turn("Room13Mechanism", "rotatingGear2"),
          turn("Room13StandLeft", "hand1"), turn("Room13StandLeft", "hand2"), turn("Room13StandLeft", "hand3")};
}

std::vector<Step> corner(bool ruby) {
  std::vector<Step> steps = {
      {.action = tapOn("Room13Main", "corner"), .sounds = {walk}, .back = true, .scene = "Room13Corner",
       .snapshot = "level13-corner"},
  };
  // No later step uses the ruby, so leaving it out does not affect the rest of the way.
  if (ruby)
    steps.push_back({.action = tapOn("Room13Corner", "ruby"), .sounds = {"Common_DiamondPickup"},
                     .hidden = {"Room13Corner.ruby"}});
  steps.push_back({.action = tapOn("Room13Corner", "windUp"), .sounds = {pickUp}, .hidden = {"Room13Corner.windUp"}});
  steps.push_back({.action = back(), .sounds = {walk}, .back = false, .scene = "Room13Main"});
  return steps;
}

std::vector<Step> door() {
  return {
      {.action = tapOn("Room13Main", "door"), .sounds = {walk}, .scene = "Room13Door", .snapshot = "level13-door"},
      {.action = tapOn("Room13Door", "gear"), .sounds = {pickUp}, .hidden = {"Room13Door.gear"}},
      {.action = back(), .sounds = {walk}, .scene = "Room13Main"},
  };
}

// Needs the windUp from corner and the gear from door. Both must be in their slots before they can
// be turned: two turns of the windUp come before the binocular is taken, and one of the windupGear
// brings out the key that leftStand uses on the hatch.
std::vector<Step> works(const Starts& starts) {
  std::vector<Step> steps = {
      {.action = tapOn("Room13Main", "mechanism"), .sounds = {walk}, .scene = "Room13Mechanism",
       .snapshot = "level13-works"},
      {.action = tapOnItem("windUp"), .sounds = {select}},
      {.action = tapOn("Room13Mechanism", "windUpSlot"), .sounds = {"Room13_KeyInsert"},
       .shown = {"Room13Mechanism.windUp"}, .hidden = {"Room13Mechanism.windUpSlot"}},
      {.action = tapOnItem("gear"), .sounds = {select}},
      {.action = tapOn("Room13Mechanism", "windupGearSlot"), .sounds = {gear},
       .shown = {"Room13Mechanism.windupGear"}, .hidden = {"Room13Mechanism.windupGearSlot"}},
      // The crank moves the gear train off the binoculars in two turns.
      {.action = tapOn("Room13Mechanism", "windUp"), .sounds = {gear}, .shown = {"Room13Mechanism.movingGear2"},
       .hidden = {"Room13Mechanism.movingGear1"}},
      {.action = tapOn("Room13Mechanism", "windUp"), .sounds = {gear}, .shown = {"Room13Mechanism.movingGear3"},
       .hidden = {"Room13Mechanism.movingGear2"}},
      {.action = tapOn("Room13Mechanism", "binocular"), .sounds = {pickUp}, .hidden = {"Room13Mechanism.binocular"}},
      // The spare gear turns the big gear off the key.
      {.action = tapOn("Room13Mechanism", "windupGear"), .sounds = {gear},
       .shown = {"Room13Mechanism.gearMoved", "Room13Mechanism.key"}, .hidden = {"Room13Mechanism.gear"},
       .snapshot = "level13-works-key"},
      {.action = tapOn("Room13Mechanism", "key"), .sounds = {pickUp}, .hidden = {"Room13Mechanism.key"}},
  };
  // The loose gears, red tooth up under the red notches: the clock changes.
  turnUpright(steps, "Room13Mechanism", {{"rotatingGear1", starts.gear1}, {"rotatingGear2", starts.gear2}}, 45, gear,
              {tick, gear},
              {.shown = {"Room13Main.clockChanged", "Room13Mechanism.clockChanged"},
               .hidden = {"Room13Main.clockNormal", "Room13Mechanism.clockNormal"},
               .snapshot = "level13-works-upright"});
  steps.push_back({.action = back(), .sounds = {walk}, .scene = "Room13Main", .snapshot = "level13-main-changed"});
  return steps;
}

std::vector<Step> mainHints() {
  // Each lens is a pair of objects named for where it is now: tapping redLensOut swings the lens
  // in and shows its tint, and tapping redLensIn takes it away again. Red is removed before yellow
  // goes in because the two together give orange, and both are out at the end for the parts that
  // follow.
  return {
      {.action = tapOnItem("binocular"), .sounds = {}, .scene = "Room13Binoculars", .snapshot = "level13-lens-none"},
      {.action = tapOn("Room13Binoculars", "redLensOut"), .sounds = {lensOut},
       .shown = {"Room13Binoculars.redLensIn", "Room13Binoculars.redTint", "Room13Main.red"},
       .hidden = {"Room13Binoculars.redLensOut"}, .snapshot = "level13-lens-red-main"},
      {.action = tapOn("Room13Binoculars", "redLensIn"), .sounds = {lensIn},
       .hidden = {"Room13Binoculars.redTint", "Room13Main.red"}},
      {.action = tapOn("Room13Binoculars", "yellowLensOut"), .sounds = {lensOut},
       .shown = {"Room13Binoculars.yellowTint", "Room13Main.yellow"}, .snapshot = "level13-lens-yellow-main"},
      {.action = tapOn("Room13Binoculars", "yellowLensIn"), .sounds = {lensIn},
       .hidden = {"Room13Binoculars.yellowTint", "Room13Main.yellow"}},
      {.action = back(), .sounds = {pickUp}, .scene = "Room13Main"},
  };
}

// Uses the key and the binocular from works, and brings back key1 and a binocular with the blue
// lens fitted.
std::vector<Step> leftStand(const Starts& starts, bool ruby) {
  std::vector<Step> steps = {
      {.action = tapOn("Room13Main", "ladder"), .sounds = {ladder}, .scene = "Room13UpstairsDoor",
       .snapshot = "level13-hatch"},
      {.action = tapOnItem("key"), .sounds = {select}},
      {.action = tapOn("Room13UpstairsDoor", "closedCeiling"), .sounds = {"Room13_FloorDoorOpen"},
       .shown = {"Room13UpstairsDoor.openedCeiling"},
       .hidden = {"Room13UpstairsDoor.closedCeiling", "Room13Main.closedCeiling"}, .snapshot = "level13-hatch-open"},
      {.action = tapOn("Room13UpstairsDoor", "openedCeiling"), .sounds = {walk}, .scene = "Room13Upstairs",
       .snapshot = "level13-loft"},
  };
  if (ruby)
    steps.push_back({.action = tapOn("Room13Upstairs", "ruby"), .sounds = {"Common_DiamondPickup"},
                     .hidden = {"Room13Upstairs.ruby"}});
  steps.push_back({.action = tapOn("Room13Upstairs", "panelLeft"), .sounds = {walk}, .scene = "Room13StandLeft",
                   .snapshot = "level13-left-stand"});
  // Hands at 330, 0 and 90 need 1, 0 and 9 taps: hand1 gets one, hand2 is skipped, and hand3 gets
  // eight plain taps and a ninth that rings the bell.
  turnUpright(steps, "Room13StandLeft",
              {{"hand1", starts.hand1}, {"hand2", starts.hand2}, {"hand3", starts.hand3}}, 30, tick, {bell, tick},
              {.shown = {"Room13StandLeft.hammerOn", "Room13StandLeft.key1", "Room13StandLeft.blueLens",
                         "Room13Upstairs.panelLeftSolved"},
               .snapshot = "level13-left-stand-solved"});
  // The blue lens stays swung in when the binoculars are closed; only its tint goes. blueHints
  // relies on this, expecting the tint as soon as it opens them.
  std::vector<Step> tail = {
      {.action = tapOn("Room13StandLeft", "blueLens"), .sounds = {pickUp}, .hidden = {"Room13StandLeft.blueLens"}},
      {.action = tapOn("Room13StandLeft", "key1"), .sounds = {pickUp}, .hidden = {"Room13StandLeft.key1"}},
      // The blue lens into its empty holder, and swung in.
      {.action = tapOnItem("binocular"), .sounds = {}, .scene = "Room13Binoculars"},
      {.action = tapOnItem("blueLens"), .sounds = {select}},
      {.action = tapOn("Room13Binoculars", "blueLensEmpty"), .sounds = {"Room13_LensPut"},
       .shown = {"Room13Binoculars.blueLensOut"}, .hidden = {"Room13Binoculars.blueLensEmpty"}},
      {.action = tapOn("Room13Binoculars", "blueLensOut"), .sounds = {lensOut},
       .shown = {"Room13Binoculars.blueLensIn", "Room13Binoculars.blueTint"}},
      {.action = back(), .sounds = {pickUp}, .scene = "Room13StandLeft", .hidden = {"Room13Binoculars.blueTint"}},
      {.action = back(), .sounds = {walk}, .scene = "Room13Upstairs", .snapshot = "level13-loft-left-solved"},
      {.action = back(), .sounds = {walk}, .scene = "Room13UpstairsDoor"},
      {.action = back(), .sounds = {ladder}, .scene = "Room13Main"},
  };
  steps.insert(steps.end(), tail.begin(), tail.end());
  return steps;
}

std::vector<Step> blueHints() {
  // The blue lens is taken out in the corner, so that middleAndRightStands opens the binoculars
  // with no lens in.
  return {
      {.action = tapOnItem("binocular"), .sounds = {}, .scene = "Room13Binoculars",
       .shown = {"Room13Binoculars.blueTint", "Room13Main.blue2", "Room13Corner.blue"},
       .hidden = {"Room13Main.blue1"}, .snapshot = "level13-lens-blue-main"},
      {.action = back(), .sounds = {pickUp}, .scene = "Room13Main", .hidden = {"Room13Main.blue2"}},
      {.action = tapOn("Room13Main", "corner"), .sounds = {walk}, .scene = "Room13Corner"},
      {.action = tapOnItem("binocular"), .sounds = {}, .shown = {"Room13Corner.blue"},
       .snapshot = "level13-lens-blue-corner"},
      {.action = tapOn("Room13Binoculars", "blueLensIn"), .sounds = {lensIn},
       .hidden = {"Room13Binoculars.blueTint", "Room13Corner.blue"}, .snapshot = "level13-lens-none-corner"},
      {.action = back(), .sounds = {pickUp}, .scene = "Room13Corner"},
      {.action = back(), .sounds = {walk}, .scene = "Room13Main"},
  };
}

std::vector<Step> middleAndRightStands() {
  // leftStand has opened the hatch, so no key is needed this time. The star dials and number
  // wheels have fixed tap counts, unlike the hands, so no starts are passed in. The last piece of
  // each stand has its final tap split off for the bell: stars6 takes 4 + 1 taps and number4 takes
  // 7 + 1. Red and yellow stay in afterwards, as no later step opens the binoculars.
  std::vector<Step> steps = {
      {.action = tapOn("Room13Main", "ladder"), .sounds = {ladder}, .scene = "Room13UpstairsDoor"},
      {.action = tapOn("Room13UpstairsDoor", "openedCeiling"), .sounds = {walk}, .scene = "Room13Upstairs"},
      // Stars VI V VI above, II III II below: 0, 5, 0, 2, 3 and 5 taps.
      {.action = tapOn("Room13Upstairs", "panelMiddle"), .sounds = {walk}, .scene = "Room13StandMiddle",
       .snapshot = "level13-middle-stand"},
      {.action = tapOn("Room13StandMiddle", "stars2"), .sounds = {click}, .times = 5},
      {.action = tapOn("Room13StandMiddle", "stars4"), .sounds = {click}, .times = 2},
      {.action = tapOn("Room13StandMiddle", "stars5"), .sounds = {click}, .times = 3},
      {.action = tapOn("Room13StandMiddle", "stars6"), .sounds = {click}, .times = 4},
      {.action = tapOn("Room13StandMiddle", "stars6"), .sounds = {bell, click},
       .shown = {"Room13StandMiddle.hammerOn", "Room13StandMiddle.key2", "Room13StandMiddle.paper",
                 "Room13Upstairs.panelMiddleSolved"},
       .snapshot = "level13-middle-stand-solved"},
      {.action = tapOn("Room13StandMiddle", "key2"), .sounds = {pickUp}, .hidden = {"Room13StandMiddle.key2"}},
      {.action = back(), .sounds = {walk}, .scene = "Room13Upstairs"},
      // The red and yellow lenses over the right stand show its number.
      {.action = tapOn("Room13Upstairs", "panelRight"), .sounds = {walk}, .scene = "Room13StandRight",
       .snapshot = "level13-right-stand"},
      {.action = tapOnItem("binocular"), .sounds = {}, .scene = "Room13Binoculars",
       .snapshot = "level13-lens-none-right"},
      {.action = tapOn("Room13Binoculars", "redLensOut"), .sounds = {lensOut}, .shown = {"Room13Binoculars.redTint"}},
      {.action = tapOn("Room13Binoculars", "yellowLensOut"), .sounds = {lensOut},
       .shown = {"Room13Binoculars.orangeTint", "Room13StandRight.hintOrange"},
       .hidden = {"Room13Binoculars.redTint", "Room13Binoculars.yellowTint"}, .snapshot = "level13-lens-orange-right"},
      {.action = back(), .sounds = {pickUp}, .scene = "Room13StandRight", .hidden = {"Room13StandRight.hintOrange"}},
      {.action = tapOn("Room13StandRight", "number1"), .sounds = {click}, .times = 3},
      {.action = tapOn("Room13StandRight", "number2"), .sounds = {click}, .times = 1},
      {.action = tapOn("Room13StandRight", "number3"), .sounds = {click}, .times = 6},
      {.action = tapOn("Room13StandRight", "number4"), .sounds = {click}, .times = 7},
      {.action = tapOn("Room13StandRight", "number4"), .sounds = {bell, click},
       .shown = {"Room13StandRight.hammerOn", "Room13StandRight.key3", "Room13Upstairs.panelRightSolved"},
       .snapshot = "level13-right-stand-solved"},
      {.action = tapOn("Room13StandRight", "key3"), .sounds = {pickUp}, .hidden = {"Room13StandRight.key3"}},
      {.action = back(), .sounds = {walk}, .scene = "Room13Upstairs", .snapshot = "level13-loft-solved"},
      {.action = back(), .sounds = {walk}, .scene = "Room13UpstairsDoor"},
      {.action = back(), .sounds = {ladder}, .scene = "Room13Main"},
  };
  return steps;
}

std::vector<Step> exit() {
  // After each of the first two keys openedDoor is still listed as hidden, which checks that the
  // door waits for all three. The third adds the door's sound and shows it open.
  return {
      {.action = tapOn("Room13Main", "door"), .sounds = {walk}, .scene = "Room13Door"},
      {.action = tapOnItem("key1"), .sounds = {select}},
      {.action = tapOn("Room13Door", "lock1"), .sounds = {"Room13_RuneInsert"}, .shown = {"Room13Door.key1"},
       .hidden = {"Room13Door.lock1", "Room13Door.openedDoor"}},
      {.action = tapOnItem("key2"), .sounds = {select}},
      {.action = tapOn("Room13Door", "lock2"), .sounds = {"Room13_RuneInsert"}, .shown = {"Room13Door.key2"},
       .hidden = {"Room13Door.openedDoor"}},
      {.action = tapOnItem("key3"), .sounds = {select}},
      {.action = tapOn("Room13Door", "lock3"), .sounds = {"Common_WoodenDoorOpen", "Room13_RuneInsert"},
       .shown = {"Room13Door.key3", "Room13Door.openedDoor", "Room13Main.openedDoor"}, .snapshot = "level13-door-open"},
      {.action = tapOn("Room13Door", "openedDoor"), .sounds = {"Common_LevelComplete"}},
  };
}

std::vector<Step> walkthrough(const Starts& starts, bool ruby) {
  // Both rubies follow the one flag, and the same starts serve the gears in works and the hands in
  // leftStand, so they must come from the room about to be played.
  return joined({corner(ruby), door(), works(starts), mainHints(), leftStand(starts, ruby), blueHints(),
                 middleAndRightStands(), exit()});
}

}  // namespace level13
