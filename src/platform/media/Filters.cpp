#include "platform/media/Filters.h"

namespace platform {

// Colour matrices only for now; the blur-based effects are drawn by the text effects module.
FilteredBitmap applyFilters(const std::shared_ptr<BitmapData>& source, const std::vector<Filter>& filters,
                            double /*scale*/) {
  FilteredBitmap out{source, 0, 0};
  for (const Filter& f : filters) {
    if (auto* cm = std::get_if<ColorMatrixFilter>(&f)) out.bitmap = applyColorMatrix(*out.bitmap, cm->matrix);
  }
  return out;
}

}  // namespace platform
