// The walkthrough of level 1, the tutorial, shared by the test programs that play it: the sounds by
// name, and the course from the hub to the exit as a table of player steps.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level1 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto narrator = WalkthroughPlayer::tapOnNarrator;
inline const auto back = WalkthroughPlayer::tapOnBack;
inline const auto waitFor = WalkthroughPlayer::waitFor;

// The sounds of the level, by their names.
inline const std::string click = "Common_Click";
inline const std::string talk = "Room1_ActorDialogClick";
inline const std::string walk = "Common_StoneWalk";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
inline const std::string select = "Common_ItemSelect";

struct Course {
  bool tipFirst = false;      // take the bit before the drill
  bool joinOntoTip = false;   // select the bit first, then the drill
};

// The tutorial from the room's start to the exit. Every step names the sounds it plays and the back
// button's state; the narrator's line, the top scene and objects where they matter.
std::vector<Step> tutorial(Course course = {});

}  // namespace level1

// The whole level, for the test programs that play it.
std::vector<levels::WalkthroughPlayer::Step> level1Tutorial();
