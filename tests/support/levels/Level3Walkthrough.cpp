/*
 * Plays level 3 in parts: some are fixed tables of steps, while the valves and the pipes are
 * worked out from how the pieces lie at the moment of the call. playLevel runs the parts in order,
 * each starting in the scene where the one before it ended, and later parts use items taken in
 * earlier ones. The two puzzle functions read live scene objects, so the steps leading up to them
 * must already have been played, not merely built.
 */
#include "Level3Walkthrough.h"

#include <gtest/gtest.h>

#include <cmath>

namespace level3 {

namespace {
const auto tapOn = levels::WalkthroughPlayer::tapOn;
const auto tapOnItem = levels::WalkthroughPlayer::tapOnItem;
const auto back = levels::WalkthroughPlayer::tapOnBack;

// An empty prefix gives an empty name rather than the bare scene name, so a course without
// snapshots asks for none.
std::string shot(const std::string& prefix, const std::string& name) { return prefix.empty() ? "" : prefix + name; }

// Quarter turns a tile needs to stand upright again.
int turnsToUpright(double rotation) {
  // Rounds to the nearest quarter; a cast alone would cut 269.99 / 90 down to 2 instead of 3.
  const int quarters = static_cast<int>(std::lround(rotation / 90));
  // Each tap adds a quarter turn, so the answer is what is missing to a full turn. The remainder
  // of a negative number is negative in C++, hence the added 4: at 90 degrees -1 % 4 is -1 and the
  // result 3, at -90 it is 1, at 0 or 360 it is 0.
  return ((-quarters) % 4 + 4) % 4;
}
}  // namespace

std::vector<Step> toTheValves(const Course& course) {
  const std::string& p = course.snapshots;
  std::vector<Step> s = {
      {.action = tapOn("Room3Main", "seat"), .sounds = {walk}, .back = true, .scene = "Room3Seat",
       .snapshot = shot(p, "seat")},
      {.action = tapOn("Room3Seat", "knife"), .sounds = {pickUp}, .hidden = {"Room3Seat.knife", "Room3Main.knife"}},
      {.action = tapOn("Room3Seat", "turnscrew"), .sounds = {pickUp},
       .hidden = {"Room3Seat.turnscrew", "Room3Main.turnscrew"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room3Main"},
      {.action = tapOn("Room3Main", "coal"), .sounds = {walk}, .scene = "Room3Coal", .snapshot = shot(p, "coal")},
  };
  // The ruby is tapped in the sack's close-up, so its optional step must stand before the step
  // back to the cab in the table below.
  if (course.ruby)
    s.push_back({.action = tapOn("Room3Coal", "diamond"), .sounds = {"Common_DiamondPickup"},
                 .hidden = {"Room3Coal.diamond"}});
  const std::vector<Step> rest = {
      {.action = tapOnItem("knife"), .sounds = {select}},
      {.action = tapOn("Room3Coal", "coalBag"), .sounds = {"Common_BagRip"},
       .shown = {"Room3Coal.coalBagOpen", "Room3Coal.coal", "Room3Main.coalBagOpen", "Room3Main.coalFloor"},
       .hidden = {"Room3Coal.coalBag"}, .snapshot = shot(p, "coal-open")},
      {.action = back(), .sounds = {walk}, .scene = "Room3Main", .snapshot = shot(p, "cab-coal")},
      {.action = tapOn("Room3Main", "firebox"), .sounds = {walk}, .scene = "Room3Firebox",
       .snapshot = shot(p, "firebox")},
      {.action = tapOn("Room3Firebox", "shovel"), .sounds = {pickUp},
       .hidden = {"Room3Firebox.shovel", "Room3Main.shovel"}},
      {.action = tapOn("Room3Firebox", "valves"), .sounds = {walk}, .scene = "Room3FireboxDoor",
       .snapshot = shot(p, "valves")},
  };
  s.insert(s.end(), rest.begin(), rest.end());
  return s;
}

// Plans from a single reading of the four tiles, then plays all the taps in one go. The solving
// tap gets a step of its own, because it alone expects the firebox to open and the scene to
// change.
bool setTheValves(levels::WalkthroughPlayer& player, const std::string& snapshot) {
  std::vector<std::pair<std::string, int>> taps;
  for (const char* name : {"rotator0x0", "rotator0x1", "rotator1x0", "rotator1x1"}) {
    platform::DisplayObject* tile = player.object("Room3FireboxDoor", name);
    if (!tile) {
      ADD_FAILURE() << "no valve quarter " << name;
      return false;
    }
    // Upright tiles get no entry, which makes the final tap of the last entry the one that solves
    // the puzzle.
    if (const int n = turnsToUpright(tile->rotation())) taps.emplace_back(name, n);
  }
  // Dealt upright already: not solved until a tap, and the tapped quarter then needs three more.
  if (taps.empty()) taps.emplace_back("rotator0x0", 4);
  std::vector<Step> steps;
  for (std::size_t i = 0; i < taps.size(); ++i) {
    const auto& [name, n] = taps[i];
    const bool last = i + 1 == taps.size();
    // With 3 turns for the first tile and 1 for the last, this adds one step of 3 taps and then
    // nothing, as the last tile's only tap is the solving one below. The test on n keeps out a
    // step of 0 taps.
    if (n > 1 || !last)
      steps.push_back({.action = tapOn("Room3FireboxDoor", name), .sounds = {valve}, .times = last ? n - 1 : n,
                       .scene = "Room3FireboxDoor", .hidden = {"Room3Firebox.fireboxOpen"}});
    if (last)
      steps.push_back({.action = tapOn("Room3FireboxDoor", name), .sounds = {"Room3_FireboxOpen", walk, valve},
                       .scene = "Room3Firebox", .shown = {"Room3Firebox.fireboxOpen", "Room3Main.fireboxOpen"},
                       .hidden = {"Room3Firebox.valves"}, .snapshot = snapshot});
  }
  return player.play(steps);
}

// Starts in the firebox close-up, where setTheValves ends, and needs the shovel and the opened
// sack from toTheValves.
std::vector<Step> fetchTheCoal() {
  return {
      {.action = back(), .sounds = {walk}, .scene = "Room3Main"},
      {.action = tapOn("Room3Main", "coal"), .sounds = {walk}, .scene = "Room3Coal"},
      {.action = tapOnItem("shovel"), .sounds = {select}},
      // The shovel goes, the shovel with coal comes; the coal is gone from the sack and the floor.
      {.action = tapOn("Room3Coal", "coal"), .sounds = {"Room3_TakeCoal"},
       .hidden = {"Room3Coal.coal", "Room3Main.coalFloor"}},
      {.action = back(), .sounds = {walk}, .scene = "Room3Main"},
  };
}

// The name is tested before the suffix is added, or a run without snapshots would ask for one
// named "-cover".
std::vector<Step> openThePipes(const std::string& snapshot) {
  return {
      {.action = tapOn("Room3Main", "pipes"), .sounds = {walk}, .scene = "Room3Pipes",
       .snapshot = snapshot.empty() ? "" : snapshot + "-cover"},
      {.action = tapOnItem("turnscrew"), .sounds = {select}},
      {.action = tapOn("Room3Pipes", "screws"), .sounds = {"Common_Screwing"}, .hidden = {"Room3Pipes.screws", "Room3Main.screws"},
       .snapshot = snapshot},
  };
}

// Expects the pipe panel open with its cover off, as openThePipes leaves it. Nothing is tapped
// until the whole plan stands, so a piece that is on no slot fails the test before the panel is
// changed.
bool setThePipes(levels::WalkthroughPlayer& player, const std::string& snapshot) {
  struct Slot {
    double x, y;
  };
  // The order is the answer: entry 0 is the socket of pipes1, entry 3 that of pipes4. Positions
  // are compared exactly, so these must equal the scene's coordinates.
  const Slot slots[] = {{244, 274}, {487, 273}, {342, 415}, {583, 415}};
  const auto at = [&](int slot) -> std::string {
    for (int k = 1; k <= 4; ++k) {
      platform::DisplayObject* piece = player.object("Room3Pipes", "pipes" + std::to_string(k));
      if (piece && piece->x() == slots[slot].x && piece->y() == slots[slot].y) return "pipes" + std::to_string(k);
    }
    return {};
  };
  std::vector<std::pair<std::string, std::string>> swaps;
  {
    // Work out the swaps on a copy of the deal: piece k is brought to slot k, one slot at a time.
    std::string deal[4];
    // A slot without a piece gets an empty name. One of the four names is then absent from the
    // deal, and the search below reports it.
    for (int s = 0; s < 4; ++s) deal[s] = at(s);
    for (int s = 0; s < 4; ++s) {
      const std::string want = "pipes" + std::to_string(s + 1);
      if (deal[s] == want) continue;
      // Slots before s already hold their own pieces, so the search can start behind s.
      int from = s + 1;
      while (from < 4 && deal[from] != want) ++from;
      if (from == 4) {
        ADD_FAILURE() << "pipe piece " << want << " stands on no slot";
        return false;
      }
      // A deal of 2, 3, 1, 4 gives the swap of pipes1 with pipes2, leaving 1, 3, 2, 4, then pipes2
      // with pipes3, which puts all in order. Three swaps are the most it can take.
      swaps.emplace_back(want, deal[s]);
      std::swap(deal[s], deal[from]);
    }
  }
  // Dealt in order: not solved until pieces are swapped back into it.
  if (swaps.empty()) swaps = {{"pipes1", "pipes2"}, {"pipes1", "pipes2"}};
  std::vector<Step> steps;
  for (std::size_t i = 0; i < swaps.size(); ++i) {
    const bool last = i + 1 == swaps.size();
    // The first tap only marks a piece, without a sound; the second tap makes the exchange and
    // clears the marker.
    steps.push_back({.action = tapOn("Room3Pipes", swaps[i].first), .sounds = {}, .shown = {"Room3Pipes.marker"}});
    Step swap{.action = tapOn("Room3Pipes", swaps[i].second), .hidden = {"Room3Pipes.marker"}};
    // Only the last swap puts the pieces in order, so it alone expects the pressure sound and the
    // finished pipes in the cab.
    if (last) {
      swap.sounds = {"Room3_SwapPipes", "Room3_Pressure"};
      swap.shown = {"Room3Main.pipesFinish"};
      swap.hidden.push_back("Room3Main.pipesRandom");
      swap.snapshot = snapshot;
    } else {
      swap.sounds = {"Room3_SwapPipes"};
      swap.shown = {"Room3Main.pipesRandom"};
    }
    steps.push_back(swap);
  }
  steps.push_back({.action = back(), .sounds = {walk}, .scene = "Room3Main"});
  return player.play(steps);
}

// Starts in the cab and needs the firebox opened by setTheValves and the loaded shovel from
// fetchTheCoal.
std::vector<Step> crashAndLeave(const std::string& p) {
  return {
      {.action = tapOn("Room3Main", "firebox"), .sounds = {walk}, .scene = "Room3Firebox",
       .snapshot = shot(p, "firebox-open")},
      {.action = tapOnItem("shovelWithCoal"), .sounds = {select}},
      // The crash: back to the cab, which is changed for good.
      {.action = tapOn("Room3Firebox", "fireboxOpen"), .sounds = {walk, "Room3_TrainCrash"}, .back = false,
       .scene = "Room3Main",
       .shown = {"Room3Main.brokenPipe", "Room3Main.doorStucked", "Room3Main.flames"},
       .hidden = {"Room3Main.firebox", "Room3Main.sun", "Room3Main.coal", "Room3Main.pipes", "Room3Main.seat"},
       .snapshot = shot(p, "cab-crash")},
      {.action = tapOn("Room3Main", "brokenPipe"), .sounds = {pickUp}, .hidden = {"Room3Main.brokenPipe"}},
      {.action = tapOnItem("brokenPipe"), .sounds = {select}},
      {.action = tapOn("Room3Main", "doorStucked"), .sounds = {"Room3_TrainDoorOpen"}, .shown = {"Room3Main.doorOpen"},
       .hidden = {"Room3Main.doorStucked"}, .snapshot = shot(p, "cab-door-open")},
      {.action = tapOn("Room3Main", "doorOpen"), .sounds = {"Common_LevelComplete"}},
  };
}

bool playLevel(levels::WalkthroughPlayer& player, const Course& course) {
  const std::string& p = course.snapshots;
  if (!player.play(toTheValves(course))) return false;
  if (!setTheValves(player, shot(p, "firebox-opened"))) return false;
  if (!player.play(fetchTheCoal())) return false;
  // The pipes have to come before crashAndLeave, since the crash hides the way into the panel.
  // This branch starts and ends in the cab, so the last part begins in the same scene with or
  // without it.
  if (course.pipes) {
    if (!player.play(openThePipes(shot(p, "pipes")))) return false;
    if (!setThePipes(player, shot(p, "pipes-done"))) return false;
  }
  return player.play(crashAndLeave(p));
}

}  // namespace level3
