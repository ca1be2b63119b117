/*
 * Tests and draws a leaf through its vector drawing; visibility is checked first, then the hit
 * area, and only then the fills.
 */
#include "platform/display/Shape.h"

#include "platform/display/RenderBackend.h"

namespace platform {

HitResult Shape::hitTest(const Point& local, const Point& global) {
  if (!visible()) return HitResult::miss();
  HitResult byArea;
  if (testHitArea(global, byArea)) return byArea;
  return _graphics.hits(local) ? HitResult::propagate() : HitResult::miss();
}

void Shape::render(RenderBackend& backend, const RenderState& state) {
  renderGraphics(_graphics, backend, state);
}

}  // namespace platform
