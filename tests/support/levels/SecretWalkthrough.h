// The secret level's walkthrough, shared by the level's tests: the road from the cave to the
// submarine's hatch as steps of the walkthrough player, in parts, so that the order of the door and
// the last pile of rubble can be changed, and the moves that solve the two picture gates, worked
// out from where their tiles were dealt.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "WalkthroughPlayer.h"
#include "platform/display/DisplayObject.h"

namespace secret {

using Step = levels::WalkthroughPlayer::Step;

// The object `name` of document `document` (tiles of the picture puzzles included), or nullptr.
using Finder = std::function<platform::DisplayObject*(const std::string& document, const std::string& name)>;

// From the start to the cut of the second pile, with the door key in hand and the pickaxe selected.
std::vector<Step> toTheRubble();
// The last pile cut, with the pickaxe; `doorOpen` when the door was opened before it.
std::vector<Step> lastPile(bool doorOpen);
// The door key put in its place; `pickaxeHeld` when the pickaxe is still held (and selected).
std::vector<Step> openTheDoor(bool pickaxeHeld);
// From the open cave door to the vault, with the chest opened and its button taken.
std::vector<Step> toTheVault();
// The two picture gates, from the vault and back to it, as dealt (find looks up their tiles).
std::vector<Step> theGates(const Finder& find);
// From the vault with both lamps lit to the exit.
std::vector<Step> toTheExit();

// The whole road in the usual order (the rubble cleared before the door is opened).
std::vector<Step> walkthrough(const Finder& find);

}  // namespace secret
