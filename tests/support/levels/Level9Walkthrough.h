// The walkthrough of level 9 shared by the test programs that play it: the sounds by name, the way
// to the puzzle box and on from it as player steps, and the box's tiles set right as dealt.
#pragma once
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level9 {

using levels::WalkthroughPlayer;
using Step = WalkthroughPlayer::Step;

inline const auto tapOn = WalkthroughPlayer::tapOn;
inline const auto tapOnItem = WalkthroughPlayer::tapOnItem;
inline const auto back = WalkthroughPlayer::tapOnBack;

inline const std::string walk = "Common_WoodWalk";
inline const std::string click = "Common_Click";
inline const std::string rotate = "Common_Rotate";
inline const std::string pickUp = "Common_PickUpItem*";  // one of the two pick-up sounds, at random
inline const std::string choose = "Common_ItemSelect";

// The seats, the chair with the ruby, the rug and the board; ends over the chair with the box open.
std::vector<Step> toTheBox(bool withRuby);

// From the open box with the tiles set right: the owl, the slingshot, the gallery, the dials, the
// door and the way out.
std::vector<Step> fromTheBox();

std::vector<std::string> soundsSince(WalkthroughPlayer& player, std::size_t mark);

// The sixteen tiles of the box lid, column by column.
std::vector<quillfen::exports::InteractiveSprite*> tiles(WalkthroughPlayer& player);

// Turns every tile upright by taps: each turn plays the rotate sound; the last one first the box
// opening on the owl and then its own. The solving tap's messages come in that order too.
void setTheTilesRight(WalkthroughPlayer& player);

}  // namespace level9

// The whole level, for the test programs that play it.
void playLevel9(levels::WalkthroughPlayer& player, bool withRuby);
