// Shape: a leaf that shows only a vector drawing (filled rectangles and ellipses).
// Like a picture, it takes no taps of its own; a hit on its fills counts for its parent.
#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

class Shape : public DisplayObject {
 public:
  Shape() { setMouseEnabled(false); }
  Graphics& graphics() { return _graphics; }
  const Graphics& graphics() const { return _graphics; }

  Rect boundsUnder(const Matrix& m) const override { return _graphics.boundsUnder(m); }
  HitResult hitTest(const Point& local, const Point& global) override;
  bool hitsGeometry(const Point& local) const override { return _graphics.hits(local); }
  void render(RenderBackend& backend, const RenderState& state) override;

 private:
  Graphics _graphics;
};

}  // namespace platform
