// The walkthrough of level 12 shared by the test programs that play it: the sounds by name and the
// parts of the way from the deck to the lifeboat's mast as player steps.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level12 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_WoodWalk";
inline const std::string click = "Common_Click";
inline const std::string gear = "Common_Gear";
inline const std::string lower = "Room12_LowerBoat";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
inline const std::string choose = "Common_ItemSelect";

// The floor, the lifeboat's planks, the cloth soaked, the window and the viewer; ends on the deck
// with the gear and the boat hook in hand.
std::vector<Step> gatherAndLook();

// The first davit from the deck: the padlock at 9, 5 and 10, the gear, the drums; back on deck.
// `lowers` is the sound of the side coming down (the left side, or the whole boat when the right
// side is down already).
std::vector<Step> firstDavit(bool second);

// The second davit from the deck: the boat hook on its padlock, then gears 2 and 4.
std::vector<Step> secondDavit(bool second);

// From the deck with the boat down: the flags, their line on the mast, the way out.
std::vector<Step> toTheExit();

}  // namespace level12

// The whole level, for the test programs that play it.
void playLevel12(levels::WalkthroughPlayer& player);
