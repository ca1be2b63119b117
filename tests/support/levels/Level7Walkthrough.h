// The walkthrough of level 7 shared by the test programs that play it: the sounds by name, the way
// to the pipes and from the valve to the exit as player steps, and the tiles set right as dealt.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level7 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_StoneWalk";
inline const std::string click = "Common_StoneClick";
inline const std::string rotate = "Common_Rotate";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
inline const std::string choose = "Common_ItemSelect";

// Poker, fluid, canister and pipe, mirror, tiles, valve; ends in the pipes close-up with the
// cracked pipe replaced and the valve in hand.
std::vector<Step> toThePipes();

// Valve on its seat: the bath fills only when the pipes are already right.
Step valveIn(bool fills);

// From the pipes close-up, water in the bath: the key, the door, the way out.
std::vector<Step> toTheExit();

// The pieces of the pipe puzzle, column by column.
std::vector<quillfen::exports::InteractiveSprite*> pieces(WalkthroughPlayer& player);

std::vector<std::string> soundsSince(WalkthroughPlayer& player, std::size_t mark);

// Turns every piece upright by taps; each turn plays the rotate sound, the last one first the
// pipes' sound (their run on the room's wall comes right) and then its own.
void setThePipesRight(WalkthroughPlayer& player);

}  // namespace level7

// The whole level, for the test programs that play it.
void playLevel7(levels::WalkthroughPlayer& player);
