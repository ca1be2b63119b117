// InventoryView: the document of the item column, built from compiled-in pictures (it keeps the
// package it is given but uses none). Objects in paint order, all at x 0 and none interactive:
// `background`; `selectedItemBackground5` .. `selectedItemBackground1` at y 400 .. 0 (hidden); the
// group `container` that receives the item holders; `foreground`, the frame over the items (masked;
// it takes no taps, so taps reach the items under it); `selectedItemForeground5` ..
// `selectedItemForeground1` at y 400 .. 0 (masked, hidden). The two highlight collections list
// cells 1 to 5 in ascending order.
#pragma once
#include <memory>
#include <vector>

#include "quillfen/export/Document.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace quillfen::escapes {

class InventoryView : public exports::Document {
 public:
  explicit InventoryView(std::shared_ptr<util::IPackage> packageBacking = nullptr);

  using Sprite = std::shared_ptr<exports::InteractiveSprite>;
  Sprite background;
  Sprite selectedItemBackground5, selectedItemBackground4, selectedItemBackground3, selectedItemBackground2,
      selectedItemBackground1;
  Sprite container;
  Sprite foreground;
  Sprite selectedItemForeground5, selectedItemForeground4, selectedItemForeground3, selectedItemForeground2,
      selectedItemForeground1;
  std::vector<Sprite> selectedItemBackgroundCollection;
  std::vector<Sprite> selectedItemForegroundCollection;
};

}  // namespace quillfen::escapes
