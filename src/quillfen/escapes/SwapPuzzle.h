// SwapPuzzle: pieces that change places two at a time until each stands at its own place. Built by
// Room::actionSwapInteraction (and, over tiles cut from a picture, by actionSwapPuzzle); the room
// keeps it.
//
// At build time each piece's place, cut to whole numbers (and its hit area's place, when it has one)
// is recorded as its PieceHome; the pieces are then dealt out: piece i goes to the home of piece i
// of a shuffled copy of the list (Utility::shuffle, so Random decides), its hit area likewise.
// Each piece is wired with the room's actionUse and, as predicate: not yet solved and the puzzle's
// predicate passes. A tap on piece P:
//  - P selected already: nothing is selected any more; the marker is hidden;
//  - another piece S selected: S and P exchange places (and hit-area places when both have hit
//    areas), nothing is selected, the marker is hidden, "<doc>.swap.<S>.<P>" is raised (doc: P's
//    document), then the finish check;
//  - nothing selected: P is selected; the marker moves to P's origin (in its parent's coordinates)
//    and is shown.
// Every tap then ends with its "used" message. The marker is shown and hidden through the room, so
// a real change raises <doc>.<marker>.show / .hide.
// Finish check (after an exchange only): when not yet solved and every piece stands at its home
// (hit areas do not count), the puzzle is marked solved, the pieces stop taking pointer input and
// onComplete runs. Under a debugging runtime a secondary click on a piece puts every piece at its
// home and runs the finish check. A marker without a parent when a piece is selected is one trace
// line: it is shown where it is.
#pragma once
#include <memory>
#include <vector>

#include "quillfen/escapes/Room.h"

namespace quillfen::escapes {

class SwapPuzzle {
 public:
  SwapPuzzle(Room& room, std::vector<Room::Sprite> elements, Room::Sprite marker, Room::Predicate predicate,
             Room::Action onComplete);
  SwapPuzzle(const SwapPuzzle&) = delete;
  SwapPuzzle& operator=(const SwapPuzzle&) = delete;

  bool solved() const { return _solved; }
  exports::InteractiveSprite* selected() const { return _selected; }
  const std::vector<Room::Sprite>& pieces() const { return _pieces; }

  void finishCheck();
  void debugSolve();

 private:
  Room& _room;
  std::vector<Room::Sprite> _pieces;
  exports::InteractiveSprite* _marker;
  Room::Predicate _predicate;
  Room::Action _onComplete;
  exports::InteractiveSprite* _selected = nullptr;
  bool _solved = false;

  void onTap(exports::InteractiveSprite* piece);
};

}  // namespace quillfen::escapes
