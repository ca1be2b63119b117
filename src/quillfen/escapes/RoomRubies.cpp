// The room's ruby bookkeeping and its state flags.
#include <algorithm>

#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/events/DiamondFoundEvent.h"
#include "quillfen/escapes/events/NotEnoughDiamondsEvent.h"

namespace quillfen::escapes {

using exports::InteractiveSprite;
using util::Utility;

Room::Action Room::actionDiamondFound(int id, const Sprite& target) {
  std::weak_ptr<InteractiveSprite> weak = target;
  const bool hasTarget = target != nullptr;
  return [this, id, weak, hasTarget] {
    // Running the action again for a found id does nothing: no event, no callbacks.
    if (wasDiamondFound(id)) return;
    std::optional<platform::Point> location;
    // The location is the target's centre: x 100 and width 40 give 120. It stays empty when the
    // target is gone, and the event is raised all the same.
    if (hasTarget)
      if (auto t = weak.lock()) location = platform::Point{t->x() + t->width() / 2, t->y() + t->height() / 2};
    DiamondFoundEvent found(id, location);
    dispatchEvent(found);
    // A callback may register further callbacks: they do not run for this finding.
    const std::vector<IdWithCallback> listeners = _foundListeners;
    for (const IdWithCallback& l : listeners)
      if (l.id == id) Utility::execute(l.callback);
    // Recorded last, so event handlers and callbacks still see wasDiamondFound(id) as false.
    _found.push_back(id);
  };
}

// Callbacks of one id run in the order they were added; one added after the find is not run for
// it.
void Room::actionDiamondWasFoundBefore(int id, Action onFound) { _foundListeners.push_back({id, std::move(onFound)}); }

void Room::markDiamondAsFound(int id) {
  if (wasDiamondFound(id)) return;
  // The callbacks run with sounds off, and no DiamondFoundEvent is raised on this path.
  setSoundsDisabled(true);
  const std::vector<IdWithCallback> listeners = _foundListeners;
  for (const IdWithCallback& l : listeners)
    if (l.id == id) Utility::execute(l.callback);
  _found.push_back(id);
  setSoundsDisabled(false);
}

bool Room::wasDiamondFound(int id) const { return std::find(_found.begin(), _found.end(), id) != _found.end(); }

void Room::actionNotifyMenuNotEnoughDiamonds() {
  NotEnoughDiamondsEvent e;
  dispatchEvent(e);
}

std::shared_ptr<StateBoolean> Room::createStateBoolean(bool value) {
  auto flag = std::make_shared<StateBoolean>(value);
  // The room holds the flag, so closures may point at it even when the level drops its own
  // pointer.
  keep(flag);
  return flag;
}

}  // namespace quillfen::escapes
