// The walkthrough of level 2 shared by the test programs that play it: the sounds by name, the
// suitcase's wheels set to the answer, and the level from the room to the exit as player steps.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level2 {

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
inline const std::string rubySound = "Common_DiamondPickup";
inline const std::string chestOpen = "Common_ChestOpen";
inline const std::string woodHit = "Room2_WoodHit";
inline const std::string doorLocked = "Common_DoorLocked";

struct Course {
  bool joinOntoKnife = false;  // select the hammer first, then the knife (or the other way round)
  bool takeRuby = true;
};

// The wheels from their start (s1 each) to the answer s7, s2, s3, s5: 6, 1, 2 and 4 taps; the last
// tap opens the suitcase.
std::vector<Step> wheelsToTheAnswer();

// The level from its start to the exit. Every step names the sounds it plays; the top scene and
// objects where they matter.
std::vector<Step> walkthrough(Course course = {});

}  // namespace level2

// The whole level, for the test programs that play it.
std::vector<levels::WalkthroughPlayer::Step> level2Walkthrough();
