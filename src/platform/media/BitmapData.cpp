/*
 * Holds a picture as one row-by-row array, with pixel (x, y) at y * width + x, and edits it on the
 * CPU. Block copies first clip their rectangle against both pictures; the row loops then use raw
 * pointers and depend on that clipping. Edits finish in changed(), which raises the version and
 * marks the display, while a copy that clips to nothing returns before it.
 */
#include "platform/media/BitmapData.h"
#include "platform/display/DisplayChanges.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace platform {
namespace {
// Atomic, so pictures created on different threads still get distinct ids, starting at 1.
std::uint64_t nextBitmapId() {
  static std::atomic<std::uint64_t> id{0};
  return ++id;
}

// Clips a copy of sourceRect from a source of size sw x sh to a destination of size dw x dh.
// Returns false when nothing overlaps; otherwise adjusts the rectangle and destination.
bool clipCopy(IntRect& r, int& dx, int& dy, int sw, int sh, int dw, int dh) {
  // Source edges come first because trimming them moves the destination right or down. With r.x =
  // -3, width 10 and dx = 5, the copy becomes r.x = 0, width 7, dx = 8.
  if (r.x < 0) { dx -= r.x; r.width += r.x; r.x = 0; }
  if (r.y < 0) { dy -= r.y; r.height += r.y; r.y = 0; }
  if (dx < 0) { r.x -= dx; r.width += dx; dx = 0; }
  if (dy < 0) { r.y -= dy; r.height += dy; dy = 0; }
  // Can go negative when the rectangles miss each other; the final test covers that as well as
  // zero.
  r.width = std::min({r.width, sw - r.x, dw - dx});
  r.height = std::min({r.height, sh - r.y, dh - dy});
  return r.width > 0 && r.height > 0;
}

int shiftOf(Channel c) {
  switch (c) {
    case Channel::Alpha: return 24;
    case Channel::Red: return 16;
    case Channel::Green: return 8;
    case Channel::Blue: return 0;
  }
  return 0;
}
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : _width(std::max(0, width)), _height(std::max(0, height)), _transparent(transparent), _id(nextBitmapId()) {
  if (!transparent) fillArgb |= 0xFF000000u;
  // Widened before multiplying, so the product isn't computed in int.
  _pixels.assign(std::size_t(_width) * std::size_t(_height), fillArgb);
}

BitmapData::BitmapData(int width, int height, Pixels pixels)
    : _width(width), _height(height), _transparent(true), _id(nextBitmapId()), _pixels(std::move(pixels)) {
  // Tests the member because the parameter has already been moved from.
  if (width < 0 || height < 0 || _pixels.size() != std::size_t(width) * std::size_t(height))
    throw std::invalid_argument("BitmapData: pixel count does not match the size");
}

BitmapData::BitmapData(int width, int height, const std::vector<std::uint32_t>& pixels)
    : BitmapData(width, height, Pixels(pixels.begin(), pixels.end())) {}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  return _pixels[std::size_t(y) * _width + x];
}

void BitmapData::changed() {
  ++_version;
  DisplayChanges::mark();
}

void BitmapData::setPixel32(int x, int y, std::uint32_t v) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  if (!_transparent) v |= 0xFF000000u;
  _pixels[std::size_t(y) * _width + x] = v;
  changed();
}

void BitmapData::fillRect(const IntRect& rect, std::uint32_t v) {
  if (!_transparent) v |= 0xFF000000u;
  int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  int x1 = std::min(_width, rect.x + rect.width), y1 = std::min(_height, rect.y + rect.height);
  for (int y = y0; y < y1; ++y) std::fill_n(&_pixels[std::size_t(y) * _width + x0], std::max(0, x1 - x0), v);
  // Runs even if the rectangle misses the picture, so the version still moves.
  changed();
}

void BitmapData::copyPixels(const BitmapData& src, const IntRect& sourceRect, int dx, int dy, bool mergeAlpha) {
  IntRect r = sourceRect;
  if (!clipCopy(r, dx, dy, src._width, src._height, _width, _height)) return;
  for (int row = 0; row < r.height; ++row) {
    const std::uint32_t* s = &src._pixels[std::size_t(r.y + row) * src._width + r.x];
    std::uint32_t* d = &_pixels[std::size_t(dy + row) * _width + dx];
    if (!mergeAlpha) {
      std::copy_n(s, r.width, d);
      if (!_transparent)
        for (int i = 0; i < r.width; ++i) d[i] |= 0xFF000000u;
      continue;
    }
    for (int i = 0; i < r.width; ++i) {
      std::uint32_t sp = s[i], dp = d[i];
      int sa = alphaOf(sp), da = alphaOf(dp);
      // Source-over with straight alpha: colours are weighted by alpha, then divided by the
      // result's alpha. Source alpha 128 over 255 gives 128 + 127 = 255, and red 200 over 100
      // gives (25600 + 12700) / 255 = 150.
      int oa = sa + da * (255 - sa) / 255;
      // Happens only when both pixels are fully transparent, and keeps mix from dividing by zero.
      if (oa == 0) { d[i] = 0; continue; }
      auto mix = [&](int sc, int dc) { return (sc * sa + dc * da * (255 - sa) / 255) / oa; };
      d[i] = argb(_transparent ? oa : 255, mix(redOf(sp), redOf(dp)), mix(greenOf(sp), greenOf(dp)),
                  mix(blueOf(sp), blueOf(dp)));
    }
  }
  changed();
}

void BitmapData::copyChannel(const BitmapData& src, const IntRect& sourceRect, int dx, int dy, Channel sc,
                             Channel dc) {
  IntRect r = sourceRect;
  if (!clipCopy(r, dx, dy, src._width, src._height, _width, _height)) return;
  int ss = shiftOf(sc), ds = shiftOf(dc);
  for (int row = 0; row < r.height; ++row) {
    const std::uint32_t* s = &src._pixels[std::size_t(r.y + row) * src._width + r.x];
    std::uint32_t* d = &_pixels[std::size_t(dy + row) * _width + dx];
    for (int i = 0; i < r.width; ++i) {
      std::uint32_t v = (s[i] >> ss) & 0xFFu;
      // Clears the target byte and leaves the other three. Copying red of 0xFF336699 into alpha of
      // 0xFF000000 gives 0x33000000.
      d[i] = (d[i] & ~(0xFFu << ds)) | (v << ds);
    }
  }
  changed();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  auto copy = std::make_shared<BitmapData>(_width, _height, _pixels);
  // The pixel constructor sets the flag to true, so it is restored here. The copy has its own id,
  // starts at version 1 and doesn't inherit the package mark.
  copy->_transparent = _transparent;
  return copy;
}

void BitmapData::dispose() {
  if (_packageOwned) return;
  _pixels.clear();
  _pixels.shrink_to_fit();
  // With size 0, the bounds checks make later reads return 0 and pixel writes do nothing.
  _width = _height = 0;
  _disposed = true;
  changed();
}

}  // namespace platform
