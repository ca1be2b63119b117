// Inventory ("#inventory"): the room's item column. Its only child is an InventoryView, whose
// "container" passes taps to its children and takes none itself. Items sit in pick-up order, item i
// in a holder "#item" at y = i x itemHeight inside "container"; the holder is the item's hit area,
// so the item takes a tap anywhere in its cell. Five cells have highlights; a sixth item and later
// ones sit below them (y 500, ...) with none.
//
// addItem(item, fromScene): moves item into a new holder on top (out of its items document or an
// older holder), finishing its running tweens first (a removal still fading ends, and its old
// holder leaves the column); sets alpha 0, then shows it: from the scene after durationItemPickup
// (the flying copy arrives first), otherwise by fading alpha to 1 over that time; either way it
// then glints (a copy sharing its pixels, added and multiplied by 1.5, blinks once over
// durationItemPickupBlink per leg and is taken out again). Then the item is listed, the holders are
// placed, the highlights updated and "Inventory.add.<name>" raised. With animation off the item is
// fully shown, glint done, before the message. An item already in the column is not added twice
// (one trace line).
// removeItem(item): an item not in the column: the trace line "removeItem(item). Item doesn't
// exist." and nothing else. Otherwise a selected item is first deselected through the selection rule
// (no message), the item is unlisted and fades out over durationItemRemove, after which the holder
// it had when the removal started leaves the column; the others close up at once, highlights are
// updated and "Inventory.remove.<name>" raised.
// setSelectedItem(item), the selection rule: selecting the selected item means none; then exactly
// one of, looked up before the selection changes: the first combination matching (new, old) runs
// its action and leaves nothing selected; else the new item's first trigger activates; else the old
// selection's first trigger deactivates. Highlights follow.
// A combination (A, B) matches when one of them is the new item and the other the old selection;
// (A, none) matches when A is the new item. Its action: removeItem(A), removeItem(B), addItem(result,
// false), then the callback.
// A tap released on an item in the column: "Inventory.deselect.<old>" when something is selected,
// the selection rule with the tapped item, then "Inventory.select.<new>" when something is selected
// afterwards. Every item is subscribed once, however often it is added.
// Messages are GameplayEvents raised on the inventory.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Container.h"
#include "platform/time/Scheduler.h"
#include "quillfen/escapes/InventoryView.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace quillfen::escapes {

class Inventory : public platform::Container {
 public:
  using Item = std::shared_ptr<exports::InteractiveSprite>;

  Inventory();
  ~Inventory() override;

  void addItem(const Item& item, bool fromScene = true);
  void removeItem(exports::InteractiveSprite* item);
  void removeItem(const Item& item) { removeItem(item.get()); }

  exports::InteractiveSprite* selectedItem() const { return _selected; }
  void setSelectedItem(exports::InteractiveSprite* item);

  void defineCombination(Item itemA, Item itemB, Item resultItem, std::function<void()> callback = {});
  void defineTrigger(Item item, std::function<void()> activate, std::function<void()> deactivate);

  bool hasItem(const exports::InteractiveSprite* item) const;
  const std::vector<Item>& items() const { return _items; }
  const std::shared_ptr<InventoryView>& view() const { return _view; }

 private:
  struct Combination {
    Item itemA, itemB;
    std::function<void()> action;
  };
  struct Trigger {
    Item item;
    std::function<void()> activate, deactivate;
  };

  std::shared_ptr<InventoryView> _view;
  std::vector<Item> _items;
  exports::InteractiveSprite* _selected = nullptr;
  std::vector<Combination> _combinations;
  std::vector<Trigger> _triggers;
  std::vector<std::weak_ptr<exports::InteractiveSprite>> _subscribed;
  // Items waiting to be shown after their pick-up flight, with their timers. Shared with the timers'
  // callbacks, which outlive the inventory harmlessly.
  using Pending = std::unordered_map<const exports::InteractiveSprite*, platform::Scheduler::TimerId>;
  std::shared_ptr<Pending> _pendingShow = std::make_shared<Pending>();

  void onItemTap(exports::InteractiveSprite* item);
  void placeHolders();
  void updateHighlights();
  void cancelPendingShow(const exports::InteractiveSprite* item);
  void raise(const std::string& message);
  static void glint(const std::weak_ptr<exports::InteractiveSprite>& item);
};

}  // namespace quillfen::escapes
