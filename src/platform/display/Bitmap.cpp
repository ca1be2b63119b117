/*
 * Shows a picture and answers taps on its rectangle. Drawing goes through renderLeafPicture(),
 * which hands an unfiltered picture straight to the backend and otherwise draws a filtered copy
 * kept in the leaf's cache, remade only when one of its inputs has changed.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/RenderBackend.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : _data(std::move(data)), _smoothing(smoothing) {
  // A picture is never a tap target itself; its parent takes the tap.
  setMouseEnabled(false);
}

Rect Bitmap::boundsUnder(const Matrix& m) const {
  // Without a picture the bounds are an empty rectangle at the transformed origin.
  if (!_data || _data->width() == 0) return {m.tx, m.ty, 0, 0};
  return m.applyRect({0, 0, double(_data->width()), double(_data->height())});
}

bool Bitmap::hitsGeometry(const Point& p) const {
  return _data && p.x >= 0 && p.y >= 0 && p.x < _data->width() && p.y < _data->height();
}

HitResult Bitmap::hitTest(const Point& local, const Point& global) {
  if (!visible()) return HitResult::miss();
  HitResult byArea;
  if (testHitArea(global, byArea)) return byArea;
  return hitsGeometry(local) ? HitResult::propagate() : HitResult::miss();
}

void renderLeafPicture(const std::shared_ptr<BitmapData>& picture, const DisplayObject& leaf, LeafFilterCache& cache,
                       RenderBackend& backend, const RenderState& state, bool smoothing, double pictureScale) {
  // Brings picture pixels back to leaf units: at a pictureScale of 2, a picture 200 pixels wide
  // covers 100 units.
  Matrix offset = Matrix::compose(0, 0, 1 / pictureScale, 1 / pictureScale, 0);
  if (!picture || picture->disposed() || picture->width() == 0) return;
  bool noFilters = leaf.filters().empty() && !state.colorMatrix;
  if (noFilters) {
    backend.drawBitmap(*picture, state.matrix * offset, state.alpha, state.blend, smoothing);
    return;
  }
  // The matrix is compared by value, because state.colorMatrix may point to a different temporary
  // in each frame.
  bool inheritedSame = cache.hasInherited == (state.colorMatrix != nullptr) &&
                       (!state.colorMatrix || cache.inherited == *state.colorMatrix);
  if (cache.id != picture->id() || cache.version != picture->version() ||
      cache.filtersVersion != leaf.filtersVersion() || !inheritedSame) {
    std::vector<Filter> all = leaf.filters();
    // The inherited matrix goes last, so it works on the outcome of the leaf's own filters.
    if (state.colorMatrix) all.push_back(ColorMatrixFilter{*state.colorMatrix});
    cache.result = applyFilters(picture, all, pictureScale);
    cache.id = picture->id();
    cache.version = picture->version();
    cache.filtersVersion = leaf.filtersVersion();
    cache.hasInherited = state.colorMatrix != nullptr;
    if (state.colorMatrix) cache.inherited = *state.colorMatrix;
  }
  if (!cache.result.bitmap) return;
  // The filtered bitmap may start away from the picture's origin. Its offset is in picture pixels,
  // so it is applied before the scaling: -4 at a pictureScale of 2 moves the drawing by -2 units.
  Matrix shift;
  shift.tx = cache.result.offsetX;
  shift.ty = cache.result.offsetY;
  backend.drawBitmap(*cache.result.bitmap, state.matrix * offset * shift, state.alpha, state.blend, smoothing);
}

void Bitmap::render(RenderBackend& backend, const RenderState& state) {
  renderLeafPicture(_data, *this, _cache, backend, state, _smoothing);
}

}  // namespace platform
