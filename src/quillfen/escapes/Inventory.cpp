/*
 * Keeps the picked-up items, their cells on screen and the current selection in step. The order of
 * the item list decides everything visible: each change to it is followed by placing the holders
 * and updating the highlights, and only then by the message, so listeners find the column settled.
 * Taps lead to the selection rule, whose callbacks may add, remove or select items and so re-enter
 * these methods. Delayed animation callbacks hold weak pointers, because items, holders and the
 * column itself may be gone when they run.
 */
#include "quillfen/escapes/Inventory.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Transition.h"
#include "quillfen/escapes/events/GameplayEvent.h"

namespace quillfen::escapes {

using exports::InteractiveSprite;

Inventory::Inventory() : _view(std::make_shared<InventoryView>()) {
  setName("#inventory");
  _view->container->setMouseEnabled(false);
  _view->container->setMouseChildren(true);
  addChild(_view);
}

// Items are shared and can outlive the column, so their tap listeners, which capture this object,
// must be taken off here. The runtime may already be gone, in which case there is no scheduler
// left to cancel timers on.
Inventory::~Inventory() {
  for (const auto& weak : _subscribed)
    if (auto item = weak.lock()) item->removeEventListener(platform::events::MOUSE_UP, this);
  if (platform::Runtime* rt = platform::Runtime::currentOrNull())
    for (const auto& [item, timer] : *_pendingShow) rt->scheduler().cancel(timer);
}

bool Inventory::hasItem(const InteractiveSprite* item) const {
  return item && std::any_of(_items.begin(), _items.end(), [&](const Item& i) { return i.get() == item; });
}

void Inventory::addItem(const Item& item, bool fromScene) {
  if (!item) {
    platform::trace("addItem(item). No item given.");
    return;
  }
  if (hasItem(item.get())) {
    platform::trace("addItem(" + item->name() + "). Item is already in the inventory.");
    return;
  }
  cancelPendingShow(item.get());
  // A removal still fading ends here, and takes its old holder out of the column.
  Transition::stop(item.get());

  auto holder = std::make_shared<platform::Container>();
  holder->setName("#item");
  _view->container->addChild(holder);
  holder->addChild(item);
  // With its children deaf, a tap is reported on the item itself.
  item->setMouseChildren(false);
  item->setHitArea(holder.get());
  InteractiveSprite* raw = item.get();
  item->addEventListener(platform::events::MOUSE_UP, [this, raw](platform::Event&) { onItemTap(raw); }, 0, this);
  // Removing an item leaves its tap listener on, so this list remembers former items too, for the
  // destructor. Expired entries are dropped to keep it from growing, and an item added again is
  // entered once.
  std::erase_if(_subscribed, [](const auto& w) { return w.expired(); });
  if (std::none_of(_subscribed.begin(), _subscribed.end(), [&](const auto& w) { return w.lock() == item; }))
    _subscribed.push_back(item);

  item->setAlpha(0);
  std::weak_ptr<InteractiveSprite> weak = item;
  if (fromScene) {
    std::weak_ptr<Pending> pending = _pendingShow;
    auto id = Transition::delay(Transition::durationItemPickup(), [pending, weak, raw] {
      if (auto p = pending.lock()) p->erase(raw);
      glint(weak);
    });
    // With animation off the callback has run by now, so there is no timer to remember; an entry
    // made here would never be erased by it.
    if (id) (*_pendingShow)[raw] = id;
  } else {
    Transition::to(raw, Transition::durationItemPickup(), {.alpha = 1}, [weak] { glint(weak); });
  }

  _items.push_back(item);
  placeHolders();
  updateHighlights();
  if (core::Configuration::debugPuzzles && _items.size() > 5)
    platform::trace("Inventory holds " + std::to_string(_items.size()) + " items; only five cells are shown");
  raise("Inventory.add." + item->name());
}

void Inventory::glint(const std::weak_ptr<InteractiveSprite>& weak) {
  auto item = weak.lock();
  if (!item) return;
  // Set before the copy is tried, so an item that cannot be duplicated is still shown.
  item->setAlpha(1);
  auto copy = item->tryToDuplicate();
  if (!copy) return;
  // Inside the item the copy lies exactly over the item's own picture.
  copy->setPosition(0, 0);
  copy->setScale(1);
  copy->setRotation(0);
  copy->setBlendMode(platform::BlendMode::Add);
  platform::ColorMatrix brighter;
  // These four indices are the diagonal of the four by five matrix, so each channel is scaled by
  // itself: a red of 100 becomes 150.
  brighter.m[0] = brighter.m[6] = brighter.m[12] = brighter.m[18] = 1.5;
  copy->setFilters({platform::ColorMatrixFilter{brighter}});
  copy->setAlpha(0);
  copy->setMouseEnabled(false);
  item->addChild(copy);
  std::weak_ptr<InteractiveSprite> weakCopy = copy;
  Transition::blink(copy.get(), Transition::durationItemPickupBlink(), {.alpha = 1}, 1, [weakCopy] {
    auto c = weakCopy.lock();
    if (c && c->parent()) c->parent()->removeChild(c.get());
  });
}

void Inventory::removeItem(InteractiveSprite* item) {
  if (!hasItem(item)) {
    platform::trace("removeItem(item). Item doesn't exist.");
    return;
  }
  // Deselecting comes first, so a deactivate callback still finds the item listed. That callback
  // may remove the item itself, hence the second lookup below.
  if (_selected == item) setSelectedItem(nullptr);
  auto at = std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i.get() == item; });
  if (at == _items.end()) return;  // a deselect callback took it out already
  // The list may hold the last owner, and the item is still needed for the fade and for its name
  // in the message.
  Item keep = *at;
  _items.erase(at);
  cancelPendingShow(item);

  std::weak_ptr<platform::DisplayObject> holder;
  if (platform::Container* h = item->parent()) holder = h->weak_from_this();
  std::weak_ptr<platform::DisplayObject> column = _view->container;
  std::weak_ptr<InteractiveSprite> removed = keep;
  Transition::to(item, Transition::durationItemRemove(), {.alpha = 0}, [holder, column, removed] {
    auto h = holder.lock();
    auto c = std::dynamic_pointer_cast<platform::Container>(column.lock());
    // The holder goes with the column's cell: the item must not keep it as its hit area.
    if (auto i = removed.lock(); i && h && i->hitArea() == h.get()) i->setHitArea(nullptr);
    if (h && c) c->removeChild(h.get());
  });

  // With items at y 0, 100 and 200, removing the second moves the third to 100 straight away; the
  // fading holder is no longer listed and stays where it was.
  placeHolders();
  updateHighlights();
  raise("Inventory.remove." + item->name());
}

void Inventory::setSelectedItem(InteractiveSprite* item) {
  InteractiveSprite* old = _selected;
  if (item == old) item = nullptr;

  // Copies are taken because a callback may define further combinations or triggers, which can
  // move the list entries while one of them is running.
  std::function<void()> combination, activate, deactivate;
  // The flags are separate from the functions because an entry with an empty function still
  // counts: a trigger without an activate keeps the old selection's deactivate from running.
  bool combined = false, triggered = false, released = false;
  for (const Combination& c : _combinations) {
    bool matches = c.itemB ? ((c.itemA.get() == item && c.itemB.get() == old) ||
                              (c.itemB.get() == item && c.itemA.get() == old))
                           : (item && c.itemA.get() == item);
    if (matches && item) {
      combination = c.action;
      combined = true;
      break;
    }
  }
  if (item)
    for (const Trigger& t : _triggers)
      if (t.item.get() == item) {
        activate = t.activate;
        triggered = true;
        break;
      }
  if (old)
    for (const Trigger& t : _triggers)
      if (t.item.get() == old) {
        deactivate = t.deactivate;
        released = true;
        break;
      }

  // Changed before the callbacks run, since they can read the selection or re-enter here. With A
  // selected and B tapped, the combination's removeItem(B) finds B selected and calls this method
  // again with none.
  _selected = item;
  if (combined) {
    if (combination) combination();
    _selected = nullptr;
  } else if (triggered) {
    if (activate) activate();
  } else if (released) {
    if (deactivate) deactivate();
  }
  updateHighlights();
}

void Inventory::defineCombination(Item itemA, Item itemB, Item resultItem, std::function<void()> callback) {
  if (!itemA) {
    platform::trace("defineCombination: no first item given");
    return;
  }
  InteractiveSprite* a = itemA.get();
  InteractiveSprite* b = itemB.get();
  Item result = resultItem;
  // The raw pointers stay valid because the combination stored below owns both items, and
  // combinations are not removed while the inventory lives.
  auto action = [this, a, b, result, callback = std::move(callback)] {
    removeItem(a);
    if (b) removeItem(b);
    if (result) addItem(result, false);
    if (callback) callback();
  };
  _combinations.push_back({std::move(itemA), std::move(itemB), std::move(action)});
}

void Inventory::defineTrigger(Item item, std::function<void()> activate, std::function<void()> deactivate) {
  if (!item) {
    platform::trace("defineTrigger: no item given");
    return;
  }
  _triggers.push_back({std::move(item), std::move(activate), std::move(deactivate)});
}

void Inventory::onItemTap(InteractiveSprite* item) {
  // An item fading out after its removal is still under the pointer, but no longer in the column.
  if (!hasItem(item)) return;
  // Tapping B while A is selected raises deselect A, then select B; tapping A again raises only
  // the deselect. A combination also ends without a select message, as nothing stays selected.
  if (_selected) raise("Inventory.deselect." + _selected->name());
  setSelectedItem(item);
  if (_selected) raise("Inventory.select." + _selected->name());
}

void Inventory::placeHolders() {
  const double cell = core::Configuration::itemHeight;
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (platform::Container* holder = _items[i]->parent()) holder->setPosition(0, double(i) * cell);
}

// Every cell is set each time, which also turns off the highlight of the previous selection. A
// selected sixth item lights no cell.
void Inventory::updateHighlights() {
  const auto& backs = _view->selectedItemBackgroundCollection;
  const auto& fronts = _view->selectedItemForegroundCollection;
  for (std::size_t i = 0; i < backs.size() && i < fronts.size(); ++i) {
    bool on = _selected && i < _items.size() && _items[i].get() == _selected;
    backs[i]->setEnabled(on);
    fronts[i]->setEnabled(on);
  }
}

// Without this, an item removed during its pick-up flight would be set back to full alpha by the
// late timer while it fades out.
void Inventory::cancelPendingShow(const InteractiveSprite* item) {
  auto found = _pendingShow->find(item);
  if (found == _pendingShow->end()) return;
  if (platform::Runtime* rt = platform::Runtime::currentOrNull()) rt->scheduler().cancel(found->second);
  _pendingShow->erase(found);
}

void Inventory::raise(const std::string& message) {
  GameplayEvent e(message);
  dispatchEvent(e);
}

}  // namespace quillfen::escapes
