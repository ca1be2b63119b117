// The walkthrough of level 10 shared by the test programs that play it: the sounds by name and the
// level from the workroom to the exit as player steps.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level10 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_WoodWalk";
inline const std::string ladderWalk = "Common_LaddersWalk";
inline const std::string pickUp = "Common_PickUpItem*";
inline const std::string select = "Common_ItemSelect";
inline const std::string pliersSound = "Room10_Pliers";

// The level from the workroom to the exit, in the order the pictures lead a player.
std::vector<Step> walkthrough();

}  // namespace level10

// The whole level, for the test programs that play it.
std::vector<levels::WalkthroughPlayer::Step> level10Walkthrough();
