// InventoryArt: the compiled-in pictures of the item column, drawn by our own code, for a column of
// itemWidth x (5 x itemHeight) of Configuration (100 x 500):
// - background: the column's dark panel with a shallow well for each of the five cells;
// - selectedItemBackground: a warm glow behind the selected item, one cell in size;
// - foreground colour and mask: the brass frame drawn over the items (outer rim and the dividers
//   between cells; the mask leaves every cell's inside clear);
// - selectedItemForeground colour and mask: a bright ring around the selected cell.
// Every call makes a new picture.
#pragma once
#include <memory>

#include "platform/media/BitmapData.h"

namespace quillfen::escapes {

class InventoryArt {
 public:
  static constexpr int CELLS = 5;

  static std::shared_ptr<platform::BitmapData> background();
  static std::shared_ptr<platform::BitmapData> selectedItemBackground();
  static std::shared_ptr<platform::BitmapData> foregroundColor();
  static std::shared_ptr<platform::BitmapData> foregroundMask();
  static std::shared_ptr<platform::BitmapData> selectedItemForegroundColor();
  static std::shared_ptr<platform::BitmapData> selectedItemForegroundMask();
};

}  // namespace quillfen::escapes
