// The course of level 13 as a walkthrough table, shared by the level's tests: the parts of the way
// from the clock room to the open door, in the order the pictures lead a player. The loose gears and
// the clock hands start at random turns, so the tap counts come from the turns the room was built
// with (a set dealt already upright takes a full circle of its first member).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/levels/WalkthroughPlayer.h"

namespace level13 {

using Step = levels::WalkthroughPlayer::Step;

inline const std::string walk = "Common_WoodWalk";
inline const std::string ladder = "Common_LaddersWalk";
inline const std::string pickUp = "Common_PickUpItem*";
inline const std::string select = "Common_ItemSelect";
inline const std::string gear = "Common_Gear";
inline const std::string tick = "Room13_ClockTick";
inline const std::string click = "Common_Click";
inline const std::string bell = "Room13_BellDong";
inline const std::string lensOut = "Room13_LensOut";
inline const std::string lensIn = "Room13_LensIn";

// The start turns (degrees) of the two loose gears and the three hands.
struct Starts {
  int gear1 = 0, gear2 = 0, hand1 = 0, hand2 = 0, hand3 = 0;
};
// Reads them from a built room: find(document, object) gives its object.
Starts startsOf(const std::function<const platform::DisplayObject*(const std::string&, const std::string&)>& find);
// The same from a player whose room is open.
inline Starts startsOf(const levels::WalkthroughPlayer& player) {
  return startsOf([&](const std::string& d, const std::string& n) { return player.object(d, n); });
}

// The parts of the way. Each begins and ends in Room13Main with nothing selected.
std::vector<Step> corner(bool ruby = true);      // the crank (and ruby 13)
std::vector<Step> door();                        // the spare gear
std::vector<Step> works(const Starts& starts);   // crank, gear, binoculars, hatch key, loose gears
std::vector<Step> mainHints();                   // red, then yellow over the clock room
std::vector<Step> leftStand(const Starts& starts, bool ruby = true);  // up the ladder, the hands, the blue lens
std::vector<Step> blueHints();                   // blue over the clock room and the corner
std::vector<Step> middleAndRightStands();        // up again: the star dials, the number wheels
std::vector<Step> exit();                        // the three keys and the door

std::vector<Step> walkthrough(const Starts& starts, bool ruby = true);

// The taps that set a set of turning pieces upright: the pieces in order with their counts, the
// first one taking a full circle when all start upright.
std::vector<std::pair<std::string, int>> tapsToUpright(const std::vector<std::pair<std::string, int>>& starts,
                                                       int step);

}  // namespace level13
