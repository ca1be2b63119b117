// Series: an ordered list of state objects (the pictures of a dial, a wheel, a number ring) of which
// one is current, stepped by the room's series actions and by combination locks.
//
// The start index is the position of `selected` when one is given (-1 when it is not in the list),
// else the position of the first state whose own visibility flag is set (whatever its opacity and
// whether or not its group is shown), else -1. Constructing a series changes no visibility.
// Only the current state is shown and hidden by the series' own steps; a state made visible by
// someone else stays visible. All showing and hiding goes through the room's enabled-state change,
// so each real change raises its show or hide message on the room.
//
// next: hide the current state; from -1 go to 0, otherwise one on (with repeat wrapping round to the
// first, without it stopping at the last); show the new current state; then "<name>.next" when a
// state is selected and the index changed. previous is the mirror ("<name>.previous"; with repeat
// the first is followed by the last). setSelected: hide the current state, take the position of the
// value (-1 when it is not in the list), show it, then "<name>.set" whenever a state is selected,
// changed or not. setIndex and swap raise no series message. The name may be empty.
//
// The state list must not be empty: the constructor refuses an empty list with
// std::invalid_argument. setIndex with a position outside -1 .. size - 1 writes one trace line and
// changes nothing.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "quillfen/export/objects/InteractiveSprite.h"

namespace quillfen::escapes {

class Room;

class Series {
 public:
  using Sprite = std::shared_ptr<exports::InteractiveSprite>;

  Series(std::string name, std::vector<Sprite> series, const Sprite& selected = nullptr, bool repeat = true);

  // True when every series of the list is correct (true for an empty list).
  static bool seriesCorrect(const std::vector<std::shared_ptr<Series>>& seriesCollection);

  void next(Room& room);
  void previous(Room& room);
  void setSelected(Room& room, const exports::InteractiveSprite* value);
  void setIndex(Room& room, int value);
  // This series and other exchange their indices (other first, through setIndex).
  void swap(Room& room, Series& other);

  // The current state, nullptr when none is.
  exports::InteractiveSprite* selected() const;
  // A state is current and carries the correctness flag.
  bool correct() const;
  int index() const { return _index; }
  const std::string& name() const { return _name; }
  bool repeat() const { return _repeat; }
  const std::vector<Sprite>& states() const { return _series; }

 private:
  int _index = -1;
  std::vector<Sprite> _series;
  bool _repeat;
  std::string _name;

  void unmarkCurrent(Room& room);
  void markCurrent(Room& room);
  int positionOf(const exports::InteractiveSprite* state) const;
};

}  // namespace quillfen::escapes
