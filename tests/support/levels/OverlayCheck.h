// What the player must be able to see and tap is not under the in-room overlay.
//
// The level flow lays controls over every room: the ruby counter at the top left, the help and menu
// buttons at the top right of the scene area (the overlay document, placed as the flow places it,
// at the room's origin), and the room's own item column and level plate. overlayParts gives their
// stage rectangles: each picture's tap rectangle, which is also all it can cover.
//
// expectClearOfOverlay checks, for a walkthrough played on `player`:
// - every scene object the walkthrough tapped: of its tap area inside the scene, the middle is
//   under no part, and no more than a quarter is (a wall-high door may pass under a button's
//   corner; a thing to pick up may not hide beneath one);
// - every clue: a picture or a part of one that the player must read to solve the level (a painted
//   code, a symbol, a pointer). No part of it may lie under the overlay. A clue names its document
//   and object; `part` narrows it to a rectangle in the document's coordinates, which are stage
//   coordinates while the scene is shown.
// Each failure names the object or clue and the part that covers it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "DocumentRows.h"
#include "WalkthroughPlayer.h"
#include "platform/display/Geometry.h"

namespace levels {

struct OverlayPart {
  std::string name;
  platform::Rect rect;  // stage coordinates
};

// The ruby counter, the help and menu buttons, the item column and the level plate of the room
// the player has open.
std::vector<OverlayPart> overlayParts(WalkthroughPlayer& player);

struct Clue {
  std::string document, object;
  std::optional<Area> part = {};  // in document coordinates; by default the object's own bounds
};

void expectClearOfOverlay(WalkthroughPlayer& player, const std::vector<Clue>& clues = {});

}  // namespace levels
