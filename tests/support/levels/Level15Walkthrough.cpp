/*
 * Builds the player steps of level 15 as eight separate parts, one for each stage of the hall, and
 * joins them into one table. A part starts from Room15Main and, except for the exit, ends there
 * with a back step, so that the next one can begin with a tap in the hall. The parts share no
 * variables but depend on one another through the inventory: the sharpener, keys, tweezers,
 * checker and gems collected in one are selected in a later one.
 */
#include "Level15Walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace level15 {

// Comes first because the desk needs the pencilSharpener taken here. The amethyst is shown only
// once the carpet has been moved, so the carpet tap has to precede it; both pickups are checked in
// the close-up and in the hall.
std::vector<Step> carpetSteps() {
  // The fields follow the order action, sounds, times, back, line, waits, scene, shown, hidden,
  // snapshot. C++ accepts designated initializers only in the order of declaration, so a field
  // added to a step has to go in its place.
  return {
      {.action = tapOn("Room15Main", "carpetZoom"), .sounds = {walk}, .back = true, .scene = "Room15Carpet",
       .snapshot = "level15-carpet"},
      {.action = tapOn("Room15Carpet", "carpet"), .sounds = {"Common_CarpetRemove"},
       .shown = {"Room15Carpet.carpetMoved", "Room15Carpet.amethyst", "Room15Main.carpetMoved", "Room15Main.amethyst"},
       .hidden = {"Room15Carpet.carpet"}, .snapshot = "level15-carpet-moved"},
      {.action = tapOn("Room15Carpet", "amethyst"), .sounds = {pickUp},
       .hidden = {"Room15Carpet.amethyst", "Room15Main.amethyst"}},
      {.action = tapOn("Room15Carpet", "pencilSharpener"), .sounds = {pickUp},
       .hidden = {"Room15Carpet.pencilSharpener", "Room15Main.pencilSharpener"}},
      {.action = back(), .sounds = {walk}, .back = false, .scene = "Room15Main"},
  };
}

// Needs the sharpener from carpetSteps. Tapping unsharpenedPencil and then pencilSharpener joins
// them, which is why the second tap expects a select and a pickup sound, and the result is
// selected as pencil. The mirrorKey is listed as hidden after the scribbling and as shown only
// when the sheet is lifted, so the sheet must be taken before the key.
std::vector<Step> deskSteps() {
  return {
      {.action = tapOn("Room15Main", "desk"), .sounds = {walk}, .scene = "Room15Desk", .snapshot = "level15-desk"},
      {.action = tapOn("Room15Desk", "unsharpenedPencil"), .sounds = {pickUp}, .hidden = {"Room15Desk.unsharpenedPencil"}},
      {.action = tapOnItem("unsharpenedPencil"), .sounds = {select}},
      {.action = tapOnItem("pencilSharpener"), .sounds = {select, pickUp}},
      {.action = tapOnItem("pencil"), .sounds = {select}},
      {.action = tapOn("Room15Desk", "paperEmpty"), .sounds = {"Room15_PenWriting"},
       .shown = {"Room15Desk.paperScribbled"}, .hidden = {"Room15Desk.paperEmpty", "Room15Desk.mirrorKey"},
       .snapshot = "level15-desk-scribbled"},
      {.action = tapOn("Room15Desk", "paperScribbled"), .sounds = {pickUp}, .shown = {"Room15Desk.mirrorKey"},
       .hidden = {"Room15Desk.paperScribbled"}, .snapshot = "level15-desk-key"},
      {.action = tapOn("Room15Desk", "mirrorKey"), .sounds = {pickUp}, .hidden = {"Room15Desk.mirrorKey"}},
      {.action = back(), .sounds = {walk}, .scene = "Room15Main"},
  };
}

// Uses two finds from the desk, mirrorKey and paperScribbled. The tweezers and the checker taken
// here feed emeraldSteps and checkersSteps, so this part must run before both. The sheet goes on
// last, and placing it hides the mirror sprite.
std::vector<Step> mirrorSteps() {
  return {
      {.action = tapOn("Room15Main", "mirror"), .sounds = {walk}, .scene = "Room15Mirror", .snapshot = "level15-mirror"},
      {.action = tapOnItem("mirrorKey"), .sounds = {select}},
      {.action = tapOn("Room15Mirror", "mirrorClosed"), .sounds = {"Common_CabinetUnlockOpen"},
       .shown = {"Room15Mirror.mirrorOpen", "Room15Mirror.tweezers", "Room15Mirror.checker", "Room15Mirror.mirror",
                 "Room15Main.mirrorOpen"},
       .hidden = {"Room15Mirror.mirrorClosed"}, .snapshot = "level15-mirror-open"},
      {.action = tapOn("Room15Mirror", "tweezers"), .sounds = {pickUp}, .hidden = {"Room15Mirror.tweezers"}},
      {.action = tapOn("Room15Mirror", "checker"), .sounds = {pickUp}, .hidden = {"Room15Mirror.checker"}},
      {.action = tapOnItem("paperScribbled"), .sounds = {select}},
      {.action = tapOn("Room15Mirror", "mirror"), .sounds = {"Common_Paper"},
       .shown = {"Room15Mirror.paperPlaced", "Room15Main.paperPlaced"}, .hidden = {"Room15Mirror.mirror"},
       .snapshot = "level15-mirror-code"},
      {.action = back(), .sounds = {walk}, .scene = "Room15Main"},
  };
}

// Visits the door only for its stone and leaves it closed; exitSteps comes back to the same scene
// with the key.
std::vector<Step> emeraldSteps() {
  return {
      {.action = tapOn("Room15Main", "door"), .sounds = {walk}, .scene = "Room15Door", .snapshot = "level15-door"},
      {.action = tapOnItem("tweezers"), .sounds = {select}},
      {.action = tapOn("Room15Door", "emerald"), .sounds = {pickUp}, .hidden = {"Room15Door.emerald", "Room15Main.emerald"}},
      {.action = back(), .sounds = {walk}, .scene = "Room15Main"},
  };
}

// The board lies two scenes deep, hall to desk to board, so the part ends with two back steps
// rather than one. The checker from the mirror cabinet has to fill missingPiece before the pieces
// are tapped.
std::vector<Step> checkersSteps() {
  std::vector<Step> steps = {
      {.action = tapOn("Room15Main", "desk"), .sounds = {walk}, .scene = "Room15Desk"},
      {.action = tapOn("Room15Desk", "checkers"), .sounds = {walk}, .scene = "Room15Checkers",
       .snapshot = "level15-checkers"},
      {.action = tapOnItem("checker"), .sounds = {select}},
      {.action = tapOn("Room15Checkers", "missingPiece"), .sounds = {"Room15_PawnPut"},
       .shown = {"Room15Checkers.piecePlaced"}, .hidden = {"Room15Checkers.missingPiece"}},
  };
  // Pieces 1 to 5 each light their own highlight, and the named picture is taken at the fifth,
  // when the row is lit as far as it will be. Piece 6 is left out because its tap opens the board
  // instead.
  for (int k = 1; k <= 5; ++k)
    steps.push_back({.action = tapOn("Room15Checkers", "order" + std::to_string(k)), .sounds = {pawn},
                     .shown = {"Room15Checkers.orderHighlight" + std::to_string(k)},
                     .snapshot = k == 5 ? "level15-checkers-lit" : ""});
  // With order6 the sequence is complete: the opening sound joins the pawn sound, and the
  // highlights are expected to be gone, so orderHighlight6 is listed as hidden and not as shown.
  // The opened board and the sapphire must appear on the desk as well.
  std::vector<Step> tail = {
      {.action = tapOn("Room15Checkers", "order6"), .sounds = {"Room15_ChessOpen", pawn},
       .shown = {"Room15Checkers.checkersOpen", "Room15Checkers.sapphire", "Room15Desk.checkersOpen", "Room15Desk.sapphire"},
       .hidden = {"Room15Checkers.orderHighlight1", "Room15Checkers.orderHighlight6"}, .snapshot = "level15-checkers-open"},
      {.action = tapOn("Room15Checkers", "sapphire"), .sounds = {pickUp},
       .hidden = {"Room15Checkers.sapphire", "Room15Desk.sapphire"}},
      {.action = back(), .sounds = {walk}, .scene = "Room15Desk", .snapshot = "level15-desk-open"},
      {.action = back(), .sounds = {walk}, .scene = "Room15Main"},
  };
  steps.insert(steps.end(), tail.begin(), tail.end());
  return steps;
}

// A dial that starts on 1 needs one tap fewer than its digit: 3 taps give lock1_s4 and 8 give
// lock2_s9. The 5 on lock3 takes 3 + 1 taps, split so that the opening is expected on the very
// last one. Once open, lock2 and lock3 disappear while lock1 and lock4 stay. If the dials were
// reordered, the opening checks would have to move to whichever tap completes the code.
std::vector<Step> throneSteps() {
  return {
      {.action = tapOn("Room15Main", "throne"), .sounds = {walk}, .scene = "Room15Throne", .snapshot = "level15-throne"},
      {.action = tapOn("Room15Throne", "lock1"), .sounds = {click}, .times = 3, .shown = {"Room15Throne.lock1_s4"}},
      {.action = tapOn("Room15Throne", "lock2"), .sounds = {click}, .times = 8, .shown = {"Room15Throne.lock2_s9"}},
      {.action = tapOn("Room15Throne", "lock3"), .sounds = {click}, .times = 3},
      {.action = tapOn("Room15Throne", "lock3"), .sounds = {click, "Common_SecretCaseOpen"},
       .shown = {"Room15Throne.topaz", "Room15Main.topaz", "Room15Throne.lock1", "Room15Throne.lock4"},
       .hidden = {"Room15Throne.compartmentClosed", "Room15Main.compartmentClosed", "Room15Throne.lock2",
                  "Room15Throne.lock3"},
       .snapshot = "level15-throne-open"},
      {.action = tapOn("Room15Throne", "topaz"), .sounds = {pickUp}, .hidden = {"Room15Throne.topaz", "Room15Main.topaz"}},
      {.action = back(), .sounds = {walk}, .scene = "Room15Main"},
  };
}

// Runs after the parts that collect the amethyst, emerald, sapphire and topaz, since all four
// stones are placed here. The items are selected as gem1 to gem4, and a placed one shows as
// setting_gem, so gem3 in gems1 becomes gems1_gem3. The pairing is 3, 2, 4, 1 for settings 1 to 4.
// The finalKey is still expected hidden after three stones and appears with the fourth.
std::vector<Step> treeSteps() {
  return {
      {.action = tapOn("Room15Main", "tree"), .sounds = {walk}, .scene = "Room15Tree", .snapshot = "level15-tree"},
      {.action = tapOnItem("gem3"), .sounds = {select}},
      {.action = tapOn("Room15Tree", "gems1"), .sounds = {gemPut}, .shown = {"Room15Tree.gems1_gem3"}},
      {.action = tapOnItem("gem2"), .sounds = {select}},
      {.action = tapOn("Room15Tree", "gems2"), .sounds = {gemPut}, .shown = {"Room15Tree.gems2_gem2"}},
      {.action = tapOnItem("gem4"), .sounds = {select}},
      {.action = tapOn("Room15Tree", "gems3"), .sounds = {gemPut}, .shown = {"Room15Tree.gems3_gem4"},
       .hidden = {"Room15Tree.finalKey"}},
      {.action = tapOnItem("gem1"), .sounds = {select}},
      {.action = tapOn("Room15Tree", "gems4"), .sounds = {gemPut, "Common_WoodenChestOpen"},
       .shown = {"Room15Tree.gems4_gem1", "Room15Tree.finalKey", "Room15Tree.treeSolved", "Room15Main.finalKey",
                 "Room15Main.treeSolved"},
       .snapshot = "level15-tree-solved"},
      {.action = tapOn("Room15Tree", "finalKey"), .sounds = {pickUp}, .hidden = {"Room15Tree.finalKey", "Room15Main.finalKey"}},
      {.action = back(), .sounds = {walk}, .scene = "Room15Main", .snapshot = "level15-hall-solved"},
  };
}

// Has no back step, because the tap on doorOpen completes the level. It needs the finalKey from
// treeSteps.
std::vector<Step> exitSteps() {
  return {
      {.action = tapOn("Room15Main", "door"), .sounds = {walk}, .scene = "Room15Door"},
      {.action = tapOnItem("finalKey"), .sounds = {select}},
      {.action = tapOn("Room15Door", "doorClosed"), .sounds = {"Common_WoodenDoorOpen"},
       .shown = {"Room15Door.doorOpen", "Room15Main.doorOpen"}, .hidden = {"Room15Door.doorClosed"},
       .snapshot = "level15-door-open"},
      {.action = tapOn("Room15Door", "doorOpen"), .sounds = {"Common_LevelComplete"}},
  };
}

std::vector<Step> walkthrough() {
  // The order of the calls in the braces below is the order of play and has to respect what each
  // part collects. The braced list keeps the eight vectors alive for the whole loop, and its
  // elements are const, so the steps are copied into the result.
  std::vector<Step> all;
  for (const auto& part : {carpetSteps(), deskSteps(), mirrorSteps(), emeraldSteps(), checkersSteps(), throneSteps(),
                           treeSteps(), exitSteps()})
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace level15

using namespace level15;

std::vector<Step> level15Walkthrough() { return walkthrough(); }
