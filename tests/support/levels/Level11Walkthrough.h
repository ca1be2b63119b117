// The walkthrough of level 11 shared by the test programs that play it: the sounds by name, the parts
// of the way from the quay to the exit as player steps, and the hold's tiles swapped home as dealt.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"
#include "quillfen/escapes/PieceHome.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level11 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;
using quillfen::escapes::PieceHome;
using quillfen::exports::InteractiveSprite;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_WoodWalk";
inline const std::string chains = "Room11_Chains";
inline const std::string click = "Common_WoodBoxClick";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
inline const std::string choose = "Common_ItemSelect";

// Net, rope, brush, the box fished out and opened, the key; ends in the main scene.
std::vector<Step> toTheKey();

// The hammer and the ruby from the crane; ends in the main scene.
std::vector<Step> hammerAndRuby(bool crateLifted);

// The anchor let down, the moss scrubbed off the code; ends in the main scene.
std::vector<Step> theAnchor();

// The key on the cabin door, the lantern and the crank; ends in the main scene.
std::vector<Step> theCabin();

// The lantern into the dark, the crowbar; ends in the main scene.
std::vector<Step> theCrowbar();

// From the main scene, the crank on the winch and down into the hold.
std::vector<Step> intoTheHold();

// The crowbar on the lifted crate and out; from the crane close-up.
std::vector<Step> toTheExit();

std::vector<InteractiveSprite*> tiles(WalkthroughPlayer& player);

bool atHome(const InteractiveSprite& tile);

std::vector<std::string> soundsSince(WalkthroughPlayer& player, std::size_t mark);

// The swaps that put every crate at its place, each as the pair of tiles tapped: for each place in
// turn, the tile lying there and the tile that belongs there. A deal that is already in order gets
// one pair swapped and swapped back.
std::vector<std::pair<InteractiveSprite*, InteractiveSprite*>> swapsToSolve(WalkthroughPlayer& player);

// Sets the hold in order by taps: every swap plays the crates' sound; the last one closes the hold,
// lifts the crate and leaves its tap's message last.
void solveTheHold(WalkthroughPlayer& player);

}  // namespace level11

// The whole level, for the test programs that play it.
void playLevel11(levels::WalkthroughPlayer& player);
void playLevel11HoldFirst(levels::WalkthroughPlayer& player);
