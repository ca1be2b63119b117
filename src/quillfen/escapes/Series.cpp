/*
 * Keeps one index into a fixed list of states and moves it on request. A step hides the state at
 * the old index, changes the index, then shows the state at the new one; that order matters
 * because both mark helpers look only at the current index. A step's message goes out last, after
 * the new state has been shown.
 */
#include "quillfen/escapes/Series.h"

#include <algorithm>
#include <stdexcept>

#include "platform/system/Trace.h"
#include "quillfen/escapes/Room.h"

namespace quillfen::escapes {

Series::Series(std::string name, std::vector<Sprite> series, const Sprite& selected, bool repeat)
    : _series(std::move(series)), _repeat(repeat), _name(std::move(name)) {
  // The arguments have already been moved into the members, so the check and its text read _series
  // and _name.
  if (_series.empty()) throw std::invalid_argument("Series \"" + _name + "\": a series needs at least one state");
  if (selected) {
    _index = positionOf(selected.get());
  } else {
    auto first = std::find_if(_series.begin(), _series.end(), [](const Sprite& s) { return s && s->visible(); });
    _index = first == _series.end() ? -1 : int(first - _series.begin());
  }
}

bool Series::seriesCorrect(const std::vector<std::shared_ptr<Series>>& seriesCollection) {
  return std::all_of(seriesCollection.begin(), seriesCollection.end(),
                     [](const std::shared_ptr<Series>& s) { return s && s->correct(); });
}

int Series::positionOf(const exports::InteractiveSprite* state) const {
  if (!state) return -1;
  auto at = std::find_if(_series.begin(), _series.end(), [&](const Sprite& s) { return s.get() == state; });
  return at == _series.end() ? -1 : int(at - _series.begin());
}

exports::InteractiveSprite* Series::selected() const { return _index < 0 ? nullptr : _series[std::size_t(_index)].get(); }

bool Series::correct() const {
  const exports::InteractiveSprite* s = selected();
  return s && s->isCorrect();
}

void Series::unmarkCurrent(Room& room) {
  if (_index >= 0) room.changeEnabledState(_series[std::size_t(_index)].get(), false);
}

void Series::markCurrent(Room& room) {
  if (_index >= 0) room.changeEnabledState(_series[std::size_t(_index)].get(), true);
}

void Series::next(Room& room) {
  const int before = _index;
  const int length = int(_series.size());
  unmarkCurrent(room);
  // With three states, repeat takes 2 to (2 + 1) % 3 = 0; without it min(3, 2) stays at 2, so the
  // state is hidden and shown again but no message follows.
  if (_index == -1)
    _index = 0;
  else
    _index = _repeat ? (_index + 1) % length : std::min(_index + 1, length - 1);
  markCurrent(room);
  if (selected() && _index != before) room.raiseMessage(_name + ".next");
}

void Series::previous(Room& room) {
  const int before = _index;
  const int length = int(_series.size());
  unmarkCurrent(room);
  // Adding length keeps the left side of % from going negative: from 0 of three states, (0 - 1 +
  // 3) % 3 = 2.
  if (_index == -1)
    _index = 0;
  else
    _index = _repeat ? (_index - 1 + length) % length : std::max(0, _index - 1);
  markCurrent(room);
  if (selected() && _index != before) room.raiseMessage(_name + ".previous");
}

void Series::setSelected(Room& room, const exports::InteractiveSprite* value) {
  unmarkCurrent(room);
  _index = positionOf(value);
  markCurrent(room);
  if (selected()) room.raiseMessage(_name + ".set");
}

void Series::setIndex(Room& room, int value) {
  // The size is cast to int because -1 compared with an unsigned size would become a huge number.
  if (value < -1 || value >= int(_series.size())) {
    platform::trace("Series \"" + _name + "\": setIndex(" + std::to_string(value) + ") is outside its " +
                    std::to_string(_series.size()) + " states; nothing changes");
    return;
  }
  unmarkCurrent(room);
  _index = value;
  markCurrent(room);
}

void Series::swap(Room& room, Series& other) {
  const int otherIndex = other._index;
  // This call overwrites other._index, hence the copy. Each index must fit the other list, or
  // setIndex refuses it.
  other.setIndex(room, _index);
  setIndex(room, otherIndex);
}

}  // namespace quillfen::escapes
