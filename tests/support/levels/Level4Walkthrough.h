// The walkthrough of level 4 shared by the test programs that play it: the sounds by name and the
// level from the street to the exit as player steps.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level4 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_StoneWalk";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pickup sounds, at random
inline const std::string select = "Common_ItemSelect";
inline const std::string cover = "Common_MetalCoverMove";
inline const std::string fire = "Common_Fire";

// The level from the street to the exit, in the order the pictures lead a player.
std::vector<Step> walkthrough();

}  // namespace level4

// The whole level, for the test programs that play it.
std::vector<levels::WalkthroughPlayer::Step> level4Walkthrough();
