/*
 * Records filled shapes while a fill is open, each with the colour and opacity current at that
 * moment, and later tests, measures and draws them from that one list.
 */
#include "platform/display/Graphics.h"
#include "platform/display/DisplayChanges.h"

#include "platform/display/RenderBackend.h"

namespace platform {

void Graphics::drawRect(double x, double y, double w, double h) {
  if (!_filling) return;
  _fills.push_back({Fill::Rectangle, {x, y, w, h}, _color, _alpha});
  DisplayChanges::mark();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  if (!_filling) return;
  _fills.push_back({Fill::Ellipse, {x, y, w, h}, _color, _alpha});
  DisplayChanges::mark();
}

bool Graphics::hits(const Point& p) const {
  for (const Fill& f : _fills) {
    if (!f.rect.contains(p.x, p.y)) continue;
    if (f.kind == Fill::Rectangle) return true;
    // contains() has already refused rectangles of no size, so the radii are above zero. In an
    // ellipse 20 by 10 at the origin, (1, 1) gives 0.81 + 0.64 = 1.45 and misses.
    double rx = f.rect.width / 2, ry = f.rect.height / 2;
    double dx = (p.x - f.rect.x - rx) / rx, dy = (p.y - f.rect.y - ry) / ry;
    if (dx * dx + dy * dy <= 1) return true;
  }
  return false;
}

Rect Graphics::boundsUnder(const Matrix& m) const {
  Rect r;
  for (const Fill& f : _fills) r = r.united(m.applyRect(f.rect));
  return r;
}

void renderGraphics(const Graphics& g, RenderBackend& backend, const RenderState& state) {
  for (const auto& f : g.fills()) {
    std::uint32_t rgb = f.color;
    // Opacity travels separately, so the colour enters as opaque and the resulting alpha is
    // dropped.
    if (state.colorMatrix) rgb = state.colorMatrix->apply(rgb | 0xFF000000u) & 0xFFFFFFu;
    if (f.kind == Graphics::Fill::Rectangle)
      backend.fillRect(f.rect, state.matrix, rgb, state.alpha * f.alpha, state.blend);
    else
      backend.fillEllipse(f.rect, state.matrix, rgb, state.alpha * f.alpha, state.blend);
  }
}

}  // namespace platform
