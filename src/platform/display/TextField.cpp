/*
 * Lays out a text inside a box, resizes the box to the text when asked, and draws it from a kept
 * picture. Layout is put off until a text size, bounds, hit or drawing is needed: those calls go
 * through relayout(), which works only while _layoutDirty is raised.
 */
#include "platform/display/TextField.h"

#include <cmath>

#include "platform/display/RenderBackend.h"

namespace platform {

namespace {
// Empty border on each side of the text, in local units: a box 100 wide wraps at 96.
constexpr double kGutter = 2;
}

TextField::TextField() = default;

void TextField::setText(const std::string& t) {
  if (t == _request.text) return;
  _request.text = t;
  changed();
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
  if (f == _request.format) return;
  _request.format = f;
  changed();
}

void TextField::setWordWrap(bool v) { _request.wordWrap = v; changed(); }
void TextField::setMultiline(bool v) { _request.multiline = v; changed(); }
void TextField::setAutoSize(AutoSize a) { _autoSize = a; changed(); }

// Changes the box rather than the scale, unlike the base class.
void TextField::setWidth(double w) { _boxW = w < 0 ? 0 : w; changed(); }
void TextField::setHeight(double h) { _boxH = h < 0 ? 0 : h; changed(); }

void TextField::relayout() {
  if (!_layoutDirty) return;
  _layoutDirty = false;
  TextRequest r = _request;
  r.wrapWidth = std::max(0.0, _boxW - 2 * kGutter);
  _layout = textEngine().layout(r);
  if (_autoSize == AutoSize::None) return;
  // With word wrap the width stays and only the height follows the text. Otherwise a box of 100
  // around a text of 56 becomes 60, and centring moves x by 20, right alignment by 40.
  double newW = _request.wordWrap ? _boxW : _layout.textWidth + 2 * kGutter;
  double newH = _layout.textHeight + 2 * kGutter;
  if (!_request.wordWrap) {
    if (_autoSize == AutoSize::Center) setX(x() + (_boxW - newW) / 2);
    else if (_autoSize == AutoSize::Right) setX(x() + (_boxW - newW));
  }
  _boxW = newW;
  _boxH = newH;
}

const TextLayout& TextField::layout() {
  relayout();
  return _layout;
}
double TextField::textWidth() { return layout().textWidth; }
double TextField::textHeight() { return layout().textHeight; }
int TextField::numLines() { return int(layout().lines.size()); }

Rect TextField::boundsUnder(const Matrix& m) const {
  // Even const callers need the final box; an automatic size may move x and so the generation.
  const_cast<TextField*>(this)->relayout();
  return m.applyRect({0, 0, _boxW, _boxH});
}

bool TextField::hitsGeometry(const Point& p) const {
  const_cast<TextField*>(this)->relayout();
  return p.x >= 0 && p.y >= 0 && p.x < _boxW && p.y < _boxH;
}

HitResult TextField::hitTest(const Point& local, const Point& global) {
  if (!visible()) return HitResult::miss();
  HitResult byArea;
  if (testHitArea(global, byArea)) return byArea;
  return hitsGeometry(local) ? selfHit() : HitResult::miss();
}

void TextField::render(RenderBackend& backend, const RenderState& state) {
  relayout();
  if (_background) backend.fillRect({0, 0, _boxW, _boxH}, state.matrix, _backgroundColor, state.alpha, state.blend);
  if (_border) {
    const Rect edges[4] = {{0, 0, _boxW, 1}, {0, _boxH - 1, _boxW, 1}, {0, 0, 1, _boxH}, {_boxW - 1, 0, 1, _boxH}};
    for (const Rect& e : edges) backend.fillRect(e, state.matrix, _borderColor, state.alpha, state.blend);
  }
  if (_request.text.empty() || _boxW <= 0 || _boxH <= 0) return;
  // Draw the text at the device's scale so that it stays sharp when the stage is scaled.
  const Matrix& m = state.matrix;
  double k = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  // Rounding to quarters keeps small scale changes from making a new picture each time: 1.6875
  // becomes 1.75.
  k = std::clamp(std::round(k * 4) / 4, 0.25, 8.0);
  if (_pictureDirty || !_picture || k != _pictureScale) {
    TextRequest r = _request;
    // Worked out again because relayout() may have changed the box.
    r.wrapWidth = std::max(0.0, _boxW - 2 * kGutter);
    int w = int(std::ceil(_boxW * k)), h = int(std::ceil(_boxH * k));
    _picture = textEngine().render(r, _layout, w, h, k);
    _pictureScale = k;
    _pictureDirty = false;
  }
  renderLeafPicture(_picture, *this, _filterCache, backend, state, true, k);
}

}  // namespace platform
