/*
 * Fixes the random numbers behind the level's deal, puts the plates and cups of the cabinet in
 * order, and plays level 5 either in full or in two short stretches. The courses are tables of
 * steps, but the arrangements are solved from where the pieces actually stand, so playCourse must
 * play its way into the open cabinet before it calls solveArrangement. The random source is shared
 * by the whole program; ScriptedDeal takes it over for its own lifetime and resets it at the end.
 */
#include "Level5Course.h"

#include <gtest/gtest.h>

#include <cmath>

namespace level5 {

using Step = WalkthroughPlayer::Step;

// Affects only numbers drawn after it, so the object has to exist before the level deals its
// pieces.
ScriptedDeal::ScriptedDeal(Deal deal) {
  switch (deal) {
    case Deal::Shuffled:
      // The empty function takes the place of one set earlier, so that the fixed seed on the next
      // line decides the deal and each run gets the same one.
      quillfen::util::Random::replace({});
      quillfen::util::Random::seed(5);
      break;
    case Deal::Circle:
      // A constant for every draw makes the deal independent of any seed; the Solved case below
      // works the same way with 0.0.
      quillfen::util::Random::replace([] { return 0.99; });
      break;
    case Deal::Solved:
      quillfen::util::Random::replace([] { return 0.0; });
      break;
  }
}

// Without this reset the scripted numbers would carry over into tests that run later in the same
// program.
ScriptedDeal::~ScriptedDeal() { quillfen::util::Random::resetForTests(); }

// Entry k is the place of element k + 1, and x falls along the list, so element 1 belongs at the
// right end. Every stem other than "plates" gets the cups' places. The tables are static, so the
// returned reference stays valid.
const std::array<platform::Point, 4>& homesOf(const std::string& stem) {
  static const std::array<platform::Point, 4> plates = {{{623, 263}, {492, 266}, {363, 266}, {240, 266}}};
  static const std::array<platform::Point, 4> cups = {{{609, 457}, {475, 458}, {338, 459}, {226, 462}}};
  return stem == "plates" ? plates : cups;
}

namespace {

// Allows less than half a unit on each axis, so small rounding differences in a position don't
// count as being out of place.
bool at(const platform::DisplayObject& piece, const platform::Point& home) {
  return std::abs(piece.x() - home.x) < 0.5 && std::abs(piece.y() - home.y) < 0.5;
}

}  // namespace

// Needs the cabinet's close-up on screen with all four pieces present. It plans the exchanges on a
// copy of the positions, plays them one by one, and then checks the real pieces. The sounds of the
// last exchange are passed in because finishing the cups sets off more than finishing the plates.
bool solveArrangement(WalkthroughPlayer& player, const std::string& stem, const std::string& swapSound,
                      const std::vector<std::string>& lastSounds) {
  const auto& homes = homesOf(stem);
  std::array<platform::DisplayObject*, 4> pieces{};
  for (int k = 0; k < 4; ++k) {
    // Indices run from 0 but element names from 1. The pointers are kept through all the
    // exchanges, so that the final check reads the same objects again.
    pieces[k] = player.object("Room5Cabinet", stem + std::to_string(k + 1));
    if (!pieces[k]) {
      ADD_FAILURE() << "no " << stem << k + 1;
      return false;
    }
  }
  // Reads the live positions at each call: once to choose the plan and once more after the taps.
  const auto solved = [&] {
    for (int k = 0; k < 4; ++k)
      if (!at(*pieces[k], homes[k])) return false;
    return true;
  };
  // The exchanges to make, as pairs of element numbers.
  std::vector<std::pair<int, int>> swaps;
  if (solved()) {
    // Pieces dealt in order still need an exchange that ends in order. Swapping elements 1 and 2
    // twice breaks the order and restores it, so the second exchange is the one that plays
    // lastSounds.
    swaps = {{0, 1}, {0, 1}};
  } else {
    std::array<platform::Point, 4> places{};
    // From here on places[k] is where piece k would stand after the exchanges planned so far; the
    // real pieces don't move until the plan is played.
    for (int k = 0; k < 4; ++k) places[k] = {pieces[k]->x(), pieces[k]->y()};
    for (int k = 0; k < 4; ++k) {
      if (std::abs(places[k].x - homes[k].x) < 0.5 && std::abs(places[k].y - homes[k].y) < 0.5) continue;
      // Looks for the piece q that stands on the home of piece k. Earlier pieces are already on
      // their own homes and k itself was ruled out above, so a hit is always behind k.
      int q = 0;
      while (q < 4 && !(std::abs(places[q].x - homes[k].x) < 0.5 && std::abs(places[q].y - homes[k].y) < 0.5)) ++q;
      if (q == 4) {
        ADD_FAILURE() << stem << ": no piece stands on the place of element " << k + 1;
        return false;
      }
      // Say cups 1, 2 and 3 stand at x 475, 338 and 609, with cup 4 at home. For k = 0 the home
      // 609 is held by q = 2, and after that exchange cup 3 stands at 475. For k = 1 that is the
      // home wanted, so q is 2 again, and cup 3 lands on its own 338. Two exchanges do it, and
      // three are the most four pieces can need.
      swaps.emplace_back(k, q);
      std::swap(places[k], places[q]);
    }
  }
  for (std::size_t s = 0; s < swaps.size(); ++s) {
    const auto [a, b] = swaps[s];
    // No exchange before the last can complete the order, so the earlier ones expect just the
    // plain swap sound.
    const bool last = s + 1 == swaps.size();
    const std::string first = stem + std::to_string(a + 1), second = stem + std::to_string(b + 1);
    // The first tap marks a piece silently; the second exchanges it with the marked one and takes
    // the marker away.
    const std::vector<Step> steps = {
        {.action = tapOn("Room5Cabinet", first), .sounds = {}, .shown = {"Room5Cabinet." + stem + "Marker"}},
        {.action = tapOn("Room5Cabinet", second), .sounds = last ? lastSounds : std::vector<std::string>{swapSound},
         .hidden = {"Room5Cabinet." + stem + "Marker"}},
    };
    // Playing each exchange by itself stops at the first one that fails, before further taps are
    // made on a wrong arrangement.
    if (!player.play(steps)) return false;
  }
  // The plan was followed only in memory, so this looks at the real pieces: the expected sounds
  // alone don't prove that each stands on its home.
  if (!solved()) {
    ADD_FAILURE() << stem << " not in order after " << swaps.size() << " exchanges";
    return false;
  }
  return true;
}

namespace {

// Without a prefix the name stays empty, so that no step asks for a snapshot under a bare scene
// name.
std::string snap(const CourseOptions& options, const std::string& name) {
  return options.snapshots.empty() ? std::string() : options.snapshots + name;
}

}  // namespace

// Starts and ends in the kitchen. The scissors must come before the sieve, because the open sack
// that the sieve is used on appears only after the cut. The pick-up sound in the sieve's step is
// the key coming out of the flour.
bool playUntilCabinetKey(WalkthroughPlayer& player) {
  return player.play({
      {.action = tapOn("Room5Main", "shelf"), .sounds = {walk}, .scene = "Room5Shelf"},
      {.action = tapOn("Room5Shelf", "scissors"), .sounds = {pickUp}, .hidden = {"Room5Shelf.scissors", "Room5Main.scissors"}},
      {.action = tapOn("Room5Shelf", "sieve"), .sounds = {pickUp}, .hidden = {"Room5Shelf.sieve", "Room5Main.sieve"}},
      {.action = back(), .sounds = {walk}, .scene = "Room5Main"},
      {.action = tapOn("Room5Main", "flour"), .sounds = {walk}, .scene = "Room5Flour"},
      {.action = tapOnItem("scissors"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Flour", "flourBag"), .sounds = {"Room5_Scissors"},
       .shown = {"Room5Flour.flourBagOpen", "Room5Main.flourBagOpen"}, .hidden = {"Room5Flour.flourBag"}},
      {.action = tapOnItem("sieve"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Flour", "flourBagOpen"), .sounds = {pickUp, "Room5_SieveUse"},
       .shown = {"Room5Flour.flourBagOpen"}},
      {.action = back(), .sounds = {walk}, .scene = "Room5Main"},
  });
}

// Starts and ends in the kitchen, as a chain in which each step frees the next: the fork opens the
// drawer, the knife from it slices the bread, and the cup appears behind the slices. It relies on
// nothing taken in playUntilCabinetKey. The ladle is taken along although no step here uses it.
bool playUntilCupInHand(WalkthroughPlayer& player) {
  return player.play({
      {.action = tapOn("Room5Main", "wall"), .sounds = {walk}, .scene = "Room5Wall"},
      {.action = tapOn("Room5Wall", "fork"), .sounds = {pickUp}, .hidden = {"Room5Wall.fork", "Room5Main.fork"}},
      {.action = tapOn("Room5Wall", "ladle"), .sounds = {pickUp}, .hidden = {"Room5Wall.ladle", "Room5Main.ladle"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room5Main", "drawer"), .sounds = {walk}, .scene = "Room5Drawer"},
      {.action = tapOnItem("fork"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Drawer", "drawerClosed"), .sounds = {"Room5_WoodenDrawer"},
       .shown = {"Room5Drawer.drawerOpen", "Room5Drawer.knife", "Room5Main.drawerOpen"}},
      {.action = tapOn("Room5Drawer", "knife"), .sounds = {pickUp}, .hidden = {"Room5Drawer.knife"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room5Main", "table"), .sounds = {walk}, .scene = "Room5Table"},
      {.action = tapOnItem("knife"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Table", "bread"), .sounds = {"Room5_BreadSlice"},
       .shown = {"Room5Table.breadSliced", "Room5Table.cup", "Room5Main.breadSliced"}, .hidden = {"Room5Table.bread"}},
      {.action = tapOn("Room5Table", "cup"), .sounds = {pickUp}, .hidden = {"Room5Table.cup"}},
      {.action = back(), .sounds = {walk}, .scene = "Room5Main"},
  });
}

// Everything up to the cup's return is gathered into one list and played at once. The arrangements
// can't be part of that list, as their taps depend on positions that are known only when the
// cabinet is open.
bool playCourse(WalkthroughPlayer& player, const CourseOptions& o) {
  std::vector<Step> firstRound = {
      {.action = tapOn("Room5Main", "shelf"), .sounds = {walk}, .scene = "Room5Shelf", .snapshot = snap(o, "shelf")},
      {.action = tapOn("Room5Shelf", "scissors"), .sounds = {pickUp}, .hidden = {"Room5Shelf.scissors", "Room5Main.scissors"}},
      {.action = tapOn("Room5Shelf", "sieve"), .sounds = {pickUp}, .hidden = {"Room5Shelf.sieve", "Room5Main.sieve"}},
  };
  // The shelf's ruby must be taken before the next table, whose first step leaves the shelf. The
  // wall's ruby is placed in the same way, ahead of the step back that opens the last table.
  if (o.rubies)
    firstRound.push_back({.action = tapOn("Room5Shelf", "diamond"), .sounds = {rubyPickUp}, .hidden = {"Room5Shelf.diamond"}});
  const std::vector<Step> wall = {
      {.action = back(), .sounds = {walk}, .scene = "Room5Main"},
      {.action = tapOn("Room5Main", "wall"), .sounds = {walk}, .scene = "Room5Wall", .snapshot = snap(o, "wall")},
      {.action = tapOn("Room5Wall", "fork"), .sounds = {pickUp}, .hidden = {"Room5Wall.fork", "Room5Main.fork"}},
      {.action = tapOn("Room5Wall", "ladle"), .sounds = {pickUp}, .hidden = {"Room5Wall.ladle", "Room5Main.ladle"}},
  };
  firstRound.insert(firstRound.end(), wall.begin(), wall.end());
  if (o.rubies)
    firstRound.push_back({.action = tapOn("Room5Wall", "diamond"), .sounds = {rubyPickUp}, .hidden = {"Room5Wall.diamond"}});
  const std::vector<Step> rest = {
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room5Main", "table"), .sounds = {walk}, .scene = "Room5Table", .snapshot = snap(o, "table")},
      {.action = tapOn("Room5Table", "cheese"), .sounds = {pickUp}, .hidden = {"Room5Table.cheese", "Room5Main.cheese"}},
      {.action = back(), .sounds = {walk}, .snapshot = snap(o, "kitchen-emptied")},
      // The fork levers the drawer open; the knife slices the loaf; behind it stands the cup.
      {.action = tapOn("Room5Main", "drawer"), .sounds = {walk}, .scene = "Room5Drawer", .snapshot = snap(o, "drawer")},
      {.action = tapOnItem("fork"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Drawer", "drawerClosed"), .sounds = {"Room5_WoodenDrawer"},
       .shown = {"Room5Drawer.drawerOpen", "Room5Drawer.knife", "Room5Main.drawerOpen"},
       .hidden = {"Room5Drawer.drawerClosed"}, .snapshot = snap(o, "drawer-open")},
      {.action = tapOn("Room5Drawer", "knife"), .sounds = {pickUp}, .hidden = {"Room5Drawer.knife"}},
      {.action = back(), .sounds = {walk}},
      {.action = tapOn("Room5Main", "table"), .sounds = {walk}, .scene = "Room5Table"},
      {.action = tapOnItem("knife"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Table", "bread"), .sounds = {"Room5_BreadSlice"},
       .shown = {"Room5Table.breadSliced", "Room5Table.cup", "Room5Main.breadSliced"}, .hidden = {"Room5Table.bread"},
       .snapshot = snap(o, "table-sliced")},
      {.action = tapOn("Room5Table", "cup"), .sounds = {pickUp}, .hidden = {"Room5Table.cup"}},
      {.action = back(), .sounds = {walk}},
      // The scissors cut the sack; the sieve finds the cabinet key in the flour.
      {.action = tapOn("Room5Main", "flour"), .sounds = {walk}, .scene = "Room5Flour", .snapshot = snap(o, "flour")},
      {.action = tapOnItem("scissors"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Flour", "flourBag"), .sounds = {"Room5_Scissors"},
       .shown = {"Room5Flour.flourBagOpen", "Room5Main.flourBagOpen"}, .hidden = {"Room5Flour.flourBag"},
       .snapshot = snap(o, "flour-open")},
      {.action = tapOnItem("sieve"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Flour", "flourBagOpen"), .sounds = {pickUp, "Room5_SieveUse"},
       .shown = {"Room5Flour.flourBagOpen"}},
      {.action = back(), .sounds = {walk}},
      // The cabinet: the key opens it, the cup goes back in.
      {.action = tapOn("Room5Main", "cabinet"), .sounds = {walk}, .scene = "Room5Cabinet", .snapshot = snap(o, "cabinet")},
      {.action = tapOnItem("cabinetKey"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Cabinet", "keyhole"), .sounds = {cabinetOpens},
       .shown = {"Room5Cabinet.doorOpen", "Room5Main.cabinetOpen", "Room5Cabinet.missingCup"},
       .hidden = {"Room5Cabinet.keyhole"}, .snapshot = snap(o, "cabinet-open")},
      {.action = tapOnItem("cup"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Cabinet", "missingCup"), .sounds = {cupSwap}, .shown = {"Room5Cabinet.cups1"},
       .hidden = {"Room5Cabinet.missingCup"}, .snapshot = snap(o, "cabinet-cups")},
  };
  firstRound.insert(firstRound.end(), rest.begin(), rest.end());
  // This has to be played before solving: the first cup shows up in the cabinet only once the
  // missing one is put back, and solveArrangement fails if it can't find a piece.
  if (!player.play(firstRound)) return false;
  // The plates are optional and open nothing, so their last exchange expects the same sound as the
  // others.
  if (o.tidyPlates && !solveArrangement(player, "plates", plateSwap, {plateSwap})) return false;
  // Cups in order open the hole that the pot is taken from, so the last exchange expects a second
  // sound and the steps below depend on it.
  if (!solveArrangement(player, "cups", cupSwap, {cupSwap, holeOpens})) return false;
  if (!player.play({
          {.action = tapOn("Room5Cabinet", "pot"), .sounds = {pickUp}, .shown = {"Room5Cabinet.holeOpen"},
           .hidden = {"Room5Cabinet.pot"}, .snapshot = snap(o, "cabinet-solved")},
          {.action = back(), .sounds = {walk}, .scene = "Room5Main"},
      }))
    return false;
  // A course that ends here counts as a success, with the pot in hand and the kitchen on screen.
  if (o.untilPot) return true;
  // The ladle, the cheese and the pot all come from the steps above. The trap has to be set before
  // it is baited, and the key can be picked up only after the mouse is caught, as keyPickup stays
  // hidden until then.
  return player.play({
      // Ladle and pot make the trap; set among the mice and baited, it catches a mouse.
      {.action = tapOnItem("ladle"), .sounds = {itemSelect}},
      {.action = tapOnItem("pot"), .sounds = {itemSelect, pickUp}},
      {.action = tapOn("Room5Main", "mice"), .sounds = {walk}, .scene = "Room5Mice", .snapshot = snap(o, "mice")},
      {.action = tapOnItem("potWithLadle"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Mice", "placePotWithLadle"), .sounds = {"Room5_PutPot"},
       .shown = {"Room5Mice.potWithLadle", "Room5Main.potWithLadle", "Room5Mice.mice", "Room5Mice.key"},
       .hidden = {"Room5Mice.placePotWithLadle", "Room5Mice.keyPickup"}, .snapshot = snap(o, "mice-trap")},
      {.action = tapOnItem("cheese"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Mice", "potWithLadle"), .sounds = {"Room5_MouseTrapped"},
       .shown = {"Room5Mice.mouseTrapped", "Room5Mice.keyPickup", "Room5Mice.key", "Room5Main.mouseTrapped"},
       .hidden = {"Room5Mice.potWithLadle", "Room5Mice.mice", "Room5Main.potWithLadle"},
       .snapshot = snap(o, "mice-caught")},
      {.action = tapOn("Room5Mice", "keyPickup"), .sounds = {pickUp}, .hidden = {"Room5Mice.keyPickup", "Room5Mice.key"}},
      {.action = back(), .sounds = {walk}, .snapshot = snap(o, "kitchen-late")},
      // The door key opens the back door, the open door is the way out.
      {.action = tapOn("Room5Main", "door"), .sounds = {walk}, .scene = "Room5Door", .snapshot = snap(o, "door")},
      {.action = tapOnItem("doorKey"), .sounds = {itemSelect}},
      {.action = tapOn("Room5Door", "doorClosed"), .sounds = {doorOpens},
       .shown = {"Room5Door.doorOpen", "Room5Main.doorOpen"}, .hidden = {"Room5Door.doorClosed"},
       .snapshot = snap(o, "door-open")},
      {.action = tapOn("Room5Door", "doorOpen"), .sounds = {levelComplete}},
  });
}

}  // namespace level5
