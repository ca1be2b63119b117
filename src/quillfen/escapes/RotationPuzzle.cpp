/*
 * Turns each tapped piece by one step and checks after every turn whether all pieces stand at 0.
 * The turning itself is left to the room's actionRotation, which calls finishCheck; _solved then
 * blocks further turns and a second completion.
 */
#include "quillfen/escapes/RotationPuzzle.h"

#include <stdexcept>
#include <string>

#include "quillfen/util/Random.h"
#include "quillfen/util/Utility.h"

namespace quillfen::escapes {

namespace {
int stepOf(int turns) {
  // The test for less than 1 comes first, so the remainder never divides by zero. 4 turns give a
  // step of 90; 7 are refused, since 360 % 7 is 3.
  if (turns < 1 || 360 % turns != 0)
    throw std::invalid_argument("actionRotationInteraction: " + std::to_string(turns) +
                                " turns do not divide a full turn into whole degrees");
  return 360 / turns;
}
}  // namespace

RotationPuzzle::RotationPuzzle(Room& room, std::vector<Room::Sprite> elements, int turns, Room::Predicate predicate,
                               Room::Action onComplete)
    : _pieces(std::move(elements)), _step(stepOf(turns)), _predicate(std::move(predicate)),
      _onComplete(std::move(onComplete)) {
  for (const Room::Sprite& piece : _pieces) {
    if (!piece) throw std::logic_error("Target has to be either of those!");
    // With 4 turns, a draw of 0.6 gives k = 2 and a start at 180 degrees.
    const int k = int(util::Random::next() * turns);
    piece->setRotation(k * _step);
    room.actionRotation(piece, _step, [this] { finishCheck(); },
                        [this] { return !_solved && Room::evaluatePredicate(_predicate); });
    room.debugTrigger(piece.get(), [this] { debugSolve(); });
  }
}

void RotationPuzzle::finishCheck() {
  if (_solved) return;
  for (const Room::Sprite& piece : _pieces)
    if (piece->rotation() != 0) return;
  // Set before onComplete, so a finish check made from inside it returns at once.
  _solved = true;
  for (const Room::Sprite& piece : _pieces) {
    piece->setMouseEnabled(false);
    piece->setMouseChildren(false);
  }
  util::Utility::execute(_onComplete);
}

void RotationPuzzle::debugSolve() {
  if (_solved) return;
  for (const Room::Sprite& piece : _pieces) piece->setRotation(0);
  finishCheck();
}

}  // namespace quillfen::escapes
