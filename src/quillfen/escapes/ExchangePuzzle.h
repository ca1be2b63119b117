// ExchangePuzzle: spots on which items are laid until each spot shows its right item. Built by
// Room::actionExchangePuzzle; the room keeps it.
//
// Spot i has one element per item (element j of spot i stands for item j laid on it); the element
// carrying the correctness flag is the one that must be shown there. Each spot is wired with the
// room's actionUse and, as predicate: not yet solved and the puzzle's predicate passes. A tap on spot
// i:
//  - every element of the spot hidden: for each item j in order, when item j is the selected item it
//    is consumed (removed from the inventory, as predicateItem does) and element j is shown; at most
//    one item is laid, since nothing is selected after the first;
//  - otherwise: each shown element j is hidden and item j goes back to the inventory as picked up
//    from the scene ("Inventory.add.<item>"); a selected item stays selected.
// After either branch: when every element of every spot is shown exactly when it carries the
// correctness flag, the puzzle is marked solved and onComplete runs. The spots keep taking taps, but
// later taps only raise their "used" messages. There is no debug solve.
// Build-time errors: std::invalid_argument when the number of spots and element lists differ or a
// spot's list does not hold one element per item.
#pragma once
#include <memory>
#include <vector>

#include "quillfen/escapes/Room.h"

namespace quillfen::escapes {

class ExchangePuzzle {
 public:
  ExchangePuzzle(Room& room, const std::vector<Room::Object>& spots,
                 std::vector<std::vector<Room::Sprite>> individualElements, std::vector<Room::Sprite> itemCollection,
                 Room::Action onComplete, Room::Predicate predicate);
  ExchangePuzzle(const ExchangePuzzle&) = delete;
  ExchangePuzzle& operator=(const ExchangePuzzle&) = delete;

  bool solved() const { return _solved; }

 private:
  Room& _room;
  std::vector<std::vector<Room::Sprite>> _elements;
  std::vector<Room::Sprite> _items;
  Room::Action _onComplete;
  Room::Predicate _predicate;
  bool _solved = false;

  void onTap(std::size_t spot);
};

}  // namespace quillfen::escapes
