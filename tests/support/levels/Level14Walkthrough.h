// The walkthrough of level 14 shared by the test programs that play it: the sounds by name and the
// level from the cabin to the exit as player steps.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level14 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_WoodWalk";
inline const std::string pickUp = "Common_PickUpItem*";
inline const std::string select = "Common_ItemSelect";
inline const std::string valve = "Common_Valve*";

// The level from the cabin to the exit, in the order the pictures lead a player.
std::vector<Step> walkthrough();

}  // namespace level14

// The whole level, for the test programs that play it.
std::vector<levels::WalkthroughPlayer::Step> level14Walkthrough();
