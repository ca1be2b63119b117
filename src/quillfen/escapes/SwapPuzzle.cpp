/*
 * Deals the pieces out over one another's recorded places and lets the player exchange them pair
 * by pair until positions match the records. The constructor stores a PieceHome on every piece
 * before moving one, because the dealing, finishCheck and debugSolve all read it. onTap remembers
 * one selected piece between taps, and its exchange branch goes on to finishCheck, which sets
 * _solved and so closes the tap predicate. The callbacks capture this, so the puzzle must live as
 * long as they can be called.
 */
#include "quillfen/escapes/SwapPuzzle.h"

#include <cmath>
#include <stdexcept>

#include "platform/system/Trace.h"
#include "quillfen/escapes/PieceHome.h"
#include "quillfen/util/Utility.h"

namespace quillfen::escapes {

using exports::InteractiveSprite;

SwapPuzzle::SwapPuzzle(Room& room, std::vector<Room::Sprite> elements, Room::Sprite marker, Room::Predicate predicate,
                       Room::Action onComplete)
    : _room(room), _pieces(std::move(elements)), _marker(marker.get()), _predicate(std::move(predicate)),
      _onComplete(std::move(onComplete)) {
  // All homes must be recorded before the dealing loop, which reads the home of an arbitrary piece
  // while earlier ones have already moved.
  for (const Room::Sprite& piece : _pieces) {
    if (!piece) throw std::logic_error("Target has to be either of those!");
    // Truncation goes towards zero: 12.7 is kept as 12 and -3.5 as -3.
    PieceHome home{int(std::trunc(piece->x())), int(std::trunc(piece->y())), std::nullopt, std::nullopt};
    if (platform::DisplayObject* area = piece->hitArea()) {
      home.correctHitAreaX = int(std::trunc(area->x()));
      home.correctHitAreaY = int(std::trunc(area->y()));
    }
    piece->setData(home);
  }
  if (marker) room.keep(marker);

  const std::vector<Room::Sprite> shuffled = util::Utility::shuffle(_pieces);
  for (std::size_t i = 0; i < _pieces.size(); ++i) {
    InteractiveSprite* piece = _pieces[i].get();
    // With a shuffled order C, A, B, piece A goes to C's home, B to A's and C to B's.
    const PieceHome& to = *PieceHome::of(*shuffled[i]);
    piece->setPosition(to.correctX, to.correctY);
    if (platform::DisplayObject* area = piece->hitArea(); area && to.correctHitAreaX)
      area->setPosition(*to.correctHitAreaX, *to.correctHitAreaY);
    room.actionUse(_pieces[i], [this, piece] { onTap(piece); },
                   [this] { return !_solved && Room::evaluatePredicate(_predicate); });
    room.debugTrigger(piece, [this] { debugSolve(); });
  }
}

void SwapPuzzle::onTap(InteractiveSprite* piece) {
  if (_selected == piece) {
    _selected = nullptr;
    _room.changeEnabledState(_marker, false);
    return;
  }
  if (InteractiveSprite* first = _selected) {
    const double x = first->x(), y = first->y();
    first->setPosition(piece->x(), piece->y());
    piece->setPosition(x, y);
    platform::DisplayObject* a = first->hitArea();
    platform::DisplayObject* b = piece->hitArea();
    if (a && b) {
      const double ax = a->x(), ay = a->y();
      a->setPosition(b->x(), b->y());
      b->setPosition(ax, ay);
    }
    // The selection is cleared before the message is raised, so a listener already sees the
    // finished exchange.
    _selected = nullptr;
    _room.changeEnabledState(_marker, false);
    _room.raiseMessage(piece->documentName() + ".swap." + first->name() + "." + piece->name());
    finishCheck();
    return;
  }
  _selected = piece;
  if (_marker) {
    if (platform::Container* parent = _marker->parent()) {
      // Piece and marker may have different parents, so the origin is converted through global
      // coordinates.
      const platform::Point p = parent->globalToLocal(piece->localToGlobal({0, 0}));
      _marker->setPosition(p.x, p.y);
    } else {
      platform::trace("SwapPuzzle: the marker is not in the display tree; it is shown where it is");
    }
  }
  _room.changeEnabledState(_marker, true);
}

void SwapPuzzle::finishCheck() {
  if (_solved) return;
  for (const Room::Sprite& piece : _pieces) {
    const PieceHome* home = PieceHome::of(*piece);
    // Exact comparison works because exchanges only copy whole-number positions and never compute
    // new ones.
    if (!home || piece->x() != home->correctX || piece->y() != home->correctY) return;
  }
  // Set before onComplete runs, so a finishCheck called from there returns at once.
  _solved = true;
  for (const Room::Sprite& piece : _pieces) {
    piece->setMouseEnabled(false);
    piece->setMouseChildren(false);
  }
  util::Utility::execute(_onComplete);
}

void SwapPuzzle::debugSolve() {
  if (_solved) return;
  for (const Room::Sprite& piece : _pieces)
    if (const PieceHome* home = PieceHome::of(*piece)) piece->setPosition(home->correctX, home->correctY);
  finishCheck();
}

}  // namespace quillfen::escapes
