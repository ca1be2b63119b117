// The walkthrough of level 6 shared by the test programs that play it: the sounds by name and the
// level from the study to the exit as player steps.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level6 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

// The sounds of the level, by their names.
inline const std::string click = "Common_Click";
inline const std::string walk = "Common_IndoorSoftWalk";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
inline const std::string select = "Common_ItemSelect";
inline const std::string doorLocked = "Common_DoorLocked";
inline const std::string windowLocked = "Room6_WindowLocked";

// The level from the study to the exit, the way its pictures lead: everything at the fireplace and
// the pipe, both things joined, the pipe lit, the message brought out on the mirror (and the ruby
// taken there), the drawer set to the message, the window opened, the key fetched, the door opened.
std::vector<Step> walkthrough(bool rubyThere = true);

}  // namespace level6

// The whole level, for the test programs that play it.
std::vector<levels::WalkthroughPlayer::Step> level6Walkthrough();
