// The course of level 5 for its tests: the sounds by name, the deal of the cabinet's arrangements
// (scripted through the program's random source), and the level played by taps from the kitchen to
// the exit or to a point on the way, each step checking its sounds and what it shows and hides.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"
#include "platform/display/Geometry.h"
#include "quillfen/util/Random.h"

namespace level5 {

using levels::WalkthroughPlayer;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_StoneWalk";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
inline const std::string itemSelect = "Common_ItemSelect";
inline const std::string rubyPickUp = "Common_DiamondPickup";
inline const std::string doorLocked = "Common_DoorLocked";
inline const std::string doorOpens = "Common_WoodenDoorOpen";
inline const std::string cabinetOpens = "Common_CabinetUnlockOpen";
inline const std::string plateSwap = "Room5_PlateSwap";
inline const std::string cupSwap = "Room5_CupSwap";
inline const std::string holeOpens = "Room5_CabinetHoleOpen";
inline const std::string levelComplete = "Common_LevelComplete";

// How the arrangements are dealt at room start: by the built-in generator (seeded), every piece on
// the place of the next one (three exchanges to solve), or every piece on its own place already.
enum class Deal { Shuffled, Circle, Solved };

// Scripts the program's random source for as long as it lives.
class ScriptedDeal {
 public:
  explicit ScriptedDeal(Deal deal);
  ~ScriptedDeal();
  ScriptedDeal(const ScriptedDeal&) = delete;
  ScriptedDeal& operator=(const ScriptedDeal&) = delete;
};

// The places of the pieces, element 1 to 4 (right to left).
const std::array<platform::Point, 4>& homesOf(const std::string& stem);

// Puts "plates" or "cups" in order by exchanges, tapping each piece at its current place. Every
// exchange but the last plays `swapSound`, the last one `lastSounds`; a deal that is solved already
// is undone and redone (a solved start counts only after an exchange).
bool solveArrangement(WalkthroughPlayer& player, const std::string& stem, const std::string& swapSound,
                      const std::vector<std::string>& lastSounds);

struct CourseOptions {
  bool rubies = true;            // take both rubies on the way
  bool tidyPlates = false;       // put the plates in order too
  bool untilPot = false;         // stop in the kitchen with the pot taken
  std::string snapshots = {};    // prefix of snapshot names ("" = none)
};

// From the kitchen at room start to the exit (or to the pot).
bool playCourse(WalkthroughPlayer& player, const CourseOptions& options = {});
// From the kitchen: scissors and sieve from the shelf, the sack cut and sifted; back in the kitchen
// with the cabinet key (and nothing else).
bool playUntilCabinetKey(WalkthroughPlayer& player);
// From the kitchen: fork and ladle from the wall, the drawer opened, the loaf sliced; back in the
// kitchen with the ladle and the cup.
bool playUntilCupInHand(WalkthroughPlayer& player);
inline bool playUntilPotInHand(WalkthroughPlayer& player) { return playCourse(player, {.untilPot = true}); }

}  // namespace level5
