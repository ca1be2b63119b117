// Bitmap: shows one picture (shared BitmapData) at (0, 0)-(width, height).
// It takes no taps of its own: a hit on its rectangle counts for its parent.
// Pictures are hit by their rectangle, also where they are transparent.
#pragma once
#include <memory>
#include "platform/display/DisplayChanges.h"

#include "platform/display/DisplayObject.h"
#include "platform/media/BitmapData.h"

namespace platform {

// The filtered form of a leaf's picture, remade when the picture, its version, the leaf's filters
// or the inherited colour matrix change. Shared by Bitmap and TextField.
struct LeafFilterCache {
  std::uint64_t id = 0, version = 0, filtersVersion = ~0ull;
  bool hasInherited = false;
  ColorMatrix inherited;
  FilteredBitmap result;
};

// Draws picture for leaf, through the leaf's filters and the inherited colour matrix.
// pictureScale is the picture's pixels per unit of the leaf's coordinates (text is drawn at the
// device's resolution); filters are scaled with it.
void renderLeafPicture(const std::shared_ptr<BitmapData>& picture, const DisplayObject& leaf, LeafFilterCache& cache,
                       RenderBackend& backend, const RenderState& state, bool smoothing, double pictureScale = 1);

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true);

  const std::shared_ptr<BitmapData>& bitmapData() const { return _data; }
  void setBitmapData(std::shared_ptr<BitmapData> d) {
    _data = std::move(d);
    DisplayChanges::mark();
  }
  bool smoothing() const { return _smoothing; }
  void setSmoothing(bool s) {
    if (s != _smoothing) DisplayChanges::mark();
    _smoothing = s;
  }

  Rect boundsUnder(const Matrix& m) const override;
  HitResult hitTest(const Point& local, const Point& global) override;
  bool hitsGeometry(const Point& local) const override;
  void render(RenderBackend& backend, const RenderState& state) override;

 private:
  std::shared_ptr<BitmapData> _data;
  bool _smoothing;
  LeafFilterCache _cache;
};

}  // namespace platform
