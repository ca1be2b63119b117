// The walkthrough of level 15 shared by the test programs that play it: the sounds by name and the
// parts of the way from the hall to the exit as player steps.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level15 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_IndoorSoftWalk";
inline const std::string pickUp = "Common_PickUpItem*";
inline const std::string select = "Common_ItemSelect";
inline const std::string click = "Common_Click";
inline const std::string pawn = "Room15_PawnSelect";
inline const std::string gemPut = "Room15_DiamondPut";

// The carpet: the amethyst and the sharpener.
std::vector<Step> carpetSteps();

// The desk: the pencil sharpened, the sheet rubbed, the sheet and the key under it taken.
std::vector<Step> deskSteps();

// The mirror cabinet: opened, emptied, and the sheet held to the mirror.
std::vector<Step> mirrorSteps();

// The emerald by the door, with the tweezers.
std::vector<Step> emeraldSteps();

// The checkers board: the checker in its square, the pieces in the order under the carpet.
std::vector<Step> checkersSteps();

// The throne: 4 9 5 1 on the dials; lock4 stands on 1 from the start.
std::vector<Step> throneSteps();

// The tree: each gem into the setting of its colour; then the final key.
std::vector<Step> treeSteps();

// The door, opened with the final key, and the way out.
std::vector<Step> exitSteps();

std::vector<Step> walkthrough();

}  // namespace level15

// The whole level, for the test programs that play it.
std::vector<levels::WalkthroughPlayer::Step> level15Walkthrough();
