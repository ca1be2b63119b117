// RotationPuzzle: pieces that turn in whole-degree steps until every one stands upright (rotation
// 0). Built by Room::actionRotationInteraction (and, over tiles cut from a picture, by
// actionRotationPuzzle); the room keeps it.
//
// step = 360 / turns. Each piece starts at k x step, k = int(Random::next() x turns); each is wired
// with the room's actionRotation by step (clockwise, kept within 0..359) with the finish check as
// onRotate and, as predicate: not yet solved and the puzzle's predicate passes. A tap turns the
// tapped piece one step and ends with "<doc>.<piece>.used.<item>".
// Finish check, after every turn: when not yet solved and every piece's rotation is 0, the puzzle is
// marked solved, every piece stops taking pointer input (itself and its children), then onComplete
// runs (before the tap's "used" message). A random start that happens to be solved is recognised
// only after a later tap. Under a debugging runtime a secondary click on a piece sets every
// rotation to 0 and runs the finish check.
// turns must divide 360 (and be at least 1): anything else is refused with std::invalid_argument.
#pragma once
#include <memory>
#include <vector>

#include "quillfen/escapes/Room.h"

namespace quillfen::escapes {

class RotationPuzzle {
 public:
  RotationPuzzle(Room& room, std::vector<Room::Sprite> elements, int turns, Room::Predicate predicate,
                 Room::Action onComplete);
  RotationPuzzle(const RotationPuzzle&) = delete;
  RotationPuzzle& operator=(const RotationPuzzle&) = delete;

  bool solved() const { return _solved; }
  int step() const { return _step; }
  const std::vector<Room::Sprite>& pieces() const { return _pieces; }

  void finishCheck();
  void debugSolve();

 private:
  std::vector<Room::Sprite> _pieces;
  int _step;
  Room::Predicate _predicate;
  Room::Action _onComplete;
  bool _solved = false;
};

}  // namespace quillfen::escapes
