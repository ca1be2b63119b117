// What a renderer must offer the display tree: textured quads with a full affine transform,
// filled rectangles and ellipses, and nested axis-aligned clip rectangles, all in device pixels.
// Pictures come in straight alpha; alpha is the concatenated opacity (0..1).
#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/media/BitmapData.h"

namespace platform {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the whole picture, its (0, 0)-(w, h) rectangle mapped through m.
  virtual void drawBitmap(const BitmapData& bitmap, const Matrix& m, double alpha, BlendMode blend,
                          bool smoothing) = 0;
  virtual void fillRect(const Rect& r, const Matrix& m, std::uint32_t rgb, double alpha, BlendMode blend) = 0;
  virtual void fillEllipse(const Rect& r, const Matrix& m, std::uint32_t rgb, double alpha, BlendMode blend) = 0;
  // Clip rectangles in device pixels; each push intersects with the current one.
  virtual void pushClip(const Rect& deviceRect) = 0;
  virtual void popClip() = 0;
};

}  // namespace platform
