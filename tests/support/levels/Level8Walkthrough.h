// The walkthrough of level 8 shared by the test programs that play it: the sounds by name and the
// parts of the way from the courtyard to the exit as player steps.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level8 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_WoodWalk";
inline const std::string click = "Common_Click";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
inline const std::string choose = "Common_ItemSelect";

// Table, shelf, peanuts, elephant, terrace, fountain with the ruby; ends in the courtyard with the
// map, the axle bar and the bucket of oil in hand.
std::vector<Step> toTheStand(bool takeRuby = true);

// The dials, stepped from 1 to 7, 9, 8 and 4; the last tap closes the panel and opens the glass.
std::vector<Step> theDials();

// Into the car close-up with the axle bar on; the car stays open for wheel and oil.
std::vector<Step> theBar();

Step theOil(bool finishes);

Step theWheel(bool finishes);

// The finished car in the courtyard, and the way out.
std::vector<Step> theExit();

}  // namespace level8

// The whole level, for the test programs that play it.
void playLevel8(levels::WalkthroughPlayer& player);
