/*
 * Builds the item column's layers once, in the constructor, by adding sprites to the document from
 * the back to the front. Each sprite gets a factory from PictureCache instead of a picture, so
 * views with the same cell size share the pixels. The order of the calls is the paint order, which
 * puts the glow under the items and the frame and ring over them. Hit areas and collections come
 * last, when the objects exist.
 */
#include "quillfen/escapes/InventoryView.h"

#include <string>

#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/InventoryArt.h"
#include "quillfen/escapes/PictureCache.h"
#include "quillfen/export/ExporterSupport.h"

namespace quillfen::escapes {

using exports::ExporterSupport;
using platform::BlendMode;

InventoryView::InventoryView(std::shared_ptr<util::IPackage> packageBacking)
    : Document("InventoryView", std::move(packageBacking)) {
  const double cell = core::Configuration::itemHeight;
  // The column's pictures depend only on the cell size: painted once, shared by every room.
  const std::string size = std::to_string(core::Configuration::itemWidth) + "x" + std::to_string(core::Configuration::itemHeight);
  // Makes keys such as "InventoryView.background.100x100". The size is part of the key because
  // another cell size needs other pixels. The key is built at once, so the factory does not depend
  // on the local size string.
  auto cached = [&size](const char* what, exports::PictureFactory color, exports::PictureFactory mask = {}) {
    return PictureCache::factory(std::string("InventoryView.") + what + "." + size, std::move(color), std::move(mask));
  };
  background = ExporterSupport::addSprite(*this, "background", cached("background", &InventoryArt::background), {}, BlendMode::Normal, 0, 0,
                                          0, 0, 1, true, false, false);
  // Must run from 5 down to 1, in step with the names and places in the loop: i = 0 fills
  // selectedItemBackground5 at y 400, i = 4 fills selectedItemBackground1 at y 0. All five use one
  // key and so one picture.
  Sprite* backs[] = {&selectedItemBackground5, &selectedItemBackground4, &selectedItemBackground3,
                     &selectedItemBackground2, &selectedItemBackground1};
  for (int i = 0; i < 5; ++i)
    *backs[i] = ExporterSupport::addSprite(*this, "selectedItemBackground" + std::to_string(5 - i),
                                           cached("selectedItemBackground", &InventoryArt::selectedItemBackground), {}, BlendMode::Normal, 0,
                                           (4 - i) * cell, 0, 0, 1, false, false, false);
  // Added between the two sets of highlights, so whatever it receives is painted above the glow
  // and below the frame.
  container = ExporterSupport::addDummy(*this, "container", true, 0, 0);
  foreground = ExporterSupport::addSprite(*this, "foreground", cached("foreground", &InventoryArt::foregroundColor,
                                                 &InventoryArt::foregroundMask),
                                          {}, BlendMode::Normal, 0, 0, 0, 0, 1, true, false,
                                          false);
  Sprite* fronts[] = {&selectedItemForeground5, &selectedItemForeground4, &selectedItemForeground3,
                      &selectedItemForeground2, &selectedItemForeground1};
  for (int i = 0; i < 5; ++i)
    *fronts[i] = ExporterSupport::addSprite(*this, "selectedItemForeground" + std::to_string(5 - i),
                                            cached("selectedItemForeground", &InventoryArt::selectedItemForegroundColor,
                                                   &InventoryArt::selectedItemForegroundMask),
                                            {}, BlendMode::Normal, 0,
                                            (4 - i) * cell, 0, 0, 1, false, false, false);
  ExporterSupport::assignHitAreas(*this);
  // Both lists are filled after the sprites have been added, since collect is given just the
  // document and the name without its number.
  selectedItemBackgroundCollection = ExporterSupport::collect(*this, "selectedItemBackground");
  selectedItemForegroundCollection = ExporterSupport::collect(*this, "selectedItemForeground");
}

}  // namespace quillfen::escapes
