/*
 * Lets the player lay inventory items on spots and pick them up again, and completes when the
 * whole arrangement is right. The enabled state of the elements is the only record of what lies
 * where. A tap reads that state to choose between laying and picking up, changes it together with
 * the inventory, then compares it with the answer.
 */
#include "quillfen/escapes/ExchangePuzzle.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "quillfen/util/Utility.h"

namespace quillfen::escapes {

ExchangePuzzle::ExchangePuzzle(Room& room, const std::vector<Room::Object>& spots,
                               std::vector<std::vector<Room::Sprite>> individualElements,
                               std::vector<Room::Sprite> itemCollection, Room::Action onComplete,
                               Room::Predicate predicate)
    : _room(room), _elements(std::move(individualElements)), _items(std::move(itemCollection)),
      _onComplete(std::move(onComplete)), _predicate(std::move(predicate)) {
  if (spots.size() != _elements.size())
    throw std::invalid_argument("actionExchangePuzzle: " + std::to_string(spots.size()) + " spots but " +
                                std::to_string(_elements.size()) + " lists of elements");
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    const auto& list = _elements[i];
    // Elements may not be null, since onTap dereferences them unchecked; an item may be null and
    // is tested there. All lists are checked before the first spot is wired.
    if (list.size() != _items.size() || std::any_of(list.begin(), list.end(), [](const auto& e) { return !e; }))
      throw std::invalid_argument("actionExchangePuzzle: spot " + std::to_string(i) + " needs one element for each of " +
                                  std::to_string(_items.size()) + " items");
  }
  for (std::size_t i = 0; i < spots.size(); ++i)
    room.actionUse(spots[i], [this, i] { onTap(i); },
                   [this] { return !_solved && Room::evaluatePredicate(_predicate); });
}

void ExchangePuzzle::onTap(std::size_t spot) {
  const auto& elements = _elements[spot];
  Inventory& inventory = _room.inventory();
  const bool empty =
      std::none_of(elements.begin(), elements.end(), [](const Room::Sprite& e) { return e->enabled(); });
  if (empty) {
    // The null test matters when nothing is selected: a null item would equal the null selection
    // and its element would be shown.
    for (std::size_t j = 0; j < _items.size(); ++j)
      if (_items[j] && inventory.selectedItem() == _items[j].get()) {
        inventory.removeItem(_items[j].get());
        _room.changeEnabledState(elements[j].get(), true);
      }
  } else {
    for (std::size_t j = 0; j < elements.size(); ++j)
      if (elements[j]->enabled()) {
        _room.changeEnabledState(elements[j].get(), false);
        if (_items[j]) inventory.addItem(_items[j], true);
      }
  }

  // Hidden elements count too, so a spot with no correct element must be empty.
  for (const auto& list : _elements)
    for (const Room::Sprite& e : list)
      if (e->enabled() != e->isCorrect()) return;
  _solved = true;
  util::Utility::execute(_onComplete);
}

}  // namespace quillfen::escapes
