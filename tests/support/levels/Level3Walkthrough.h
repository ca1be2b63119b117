// The walkthrough of level 3 shared by its tests: the course from the cab to the exit as tables of
// player steps, and the two puzzles solved by reading the pieces as a player reads the pictures.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"

namespace level3 {

using Step = levels::WalkthroughPlayer::Step;

inline const std::string walk = "Common_MetalWalk";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
inline const std::string select = "Common_ItemSelect";
inline const std::string valve = "Common_Valve*";        // one of the four valve sounds, at random

struct Course {
  bool ruby = true;    // take the ruby on the sack
  bool pipes = true;   // unscrew the cover and set the pipes in order before the crash
  std::string snapshots = {};  // a prefix for PNG snapshots of the scenes ("" = none)
};

// The seat, the sack with the ruby, the firebox with the shovel, up to the valve close-up.
std::vector<Step> toTheValves(const Course& course);
// Turns each quarter of the valve wheel upright; the solving tap opens the firebox and goes back to
// the firebox close-up. False (with a test failure) when a step fails.
bool setTheValves(levels::WalkthroughPlayer& player, const std::string& snapshot = {});
// Back to the cab, the coal taken up with the shovel, back to the cab.
std::vector<Step> fetchTheCoal();
// Into the pipe panel and the cover off with the turnscrew (snapshots "<snapshot>-cover" and
// "<snapshot>" with the cover off).
std::vector<Step> openThePipes(const std::string& snapshot = {});
// Swaps the pipe pieces until each sits in its own socket (swapping two and back when they are
// dealt in order already), then back to the cab.
bool setThePipes(levels::WalkthroughPlayer& player, const std::string& snapshot = {});
// The coal into the fire, the crash, the broken pipe on the jammed door and out.
std::vector<Step> crashAndLeave(const std::string& snapshots = {});

// The whole level by the course.
bool playLevel(levels::WalkthroughPlayer& player, const Course& course);

}  // namespace level3
