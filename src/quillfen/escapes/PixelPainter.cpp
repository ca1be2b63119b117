/*
 * Paints shapes by asking, for the centre of each pixel, how far it lies from the shape's edge.
 * The static distance functions answer that question, coverage turns the answer into a share of
 * the pixel, and fill blends a colour by that share while mask writes it as grey. Painting goes
 * straight into the target, so the order of fill calls decides what ends up on top.
 */
#include "quillfen/escapes/PixelPainter.h"

#include <algorithm>
#include <cmath>

namespace quillfen::escapes {
namespace {
// The edge itself (distance 0) covers half a pixel; -0.5 gives 1 and 0.5 gives 0.
double coverage(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

std::uint32_t over(std::uint32_t dst, std::uint32_t src, double cover) {
  double sa = platform::alphaOf(src) / 255.0 * cover;
  // Besides skipping work, this keeps the division by oa below from meeting zero, since sa above 0
  // makes oa above 0.
  if (sa <= 0) return dst;
  double da = platform::alphaOf(dst) / 255.0;
  double oa = sa + da * (1 - sa);
  auto channel = [&](int s, int d) {
    return int(std::lround((s * sa + d * da * (1 - sa)) / oa));
  };
  return platform::argb(int(std::lround(oa * 255)), channel(platform::redOf(src), platform::redOf(dst)),
                        channel(platform::greenOf(src), platform::greenOf(dst)),
                        channel(platform::blueOf(src), platform::blueOf(dst)));
}
}  // namespace

void PixelPainter::fill(const Distance& shape, const Colour& colour) {
  for (int y = 0; y < _target.height(); ++y)
    for (int x = 0; x < _target.width(); ++x) {
      double px = x + 0.5, py = y + 0.5;
      double c = coverage(shape(px, py));
      if (c <= 0) continue;
      _target.setPixel32(x, y, over(_target.getPixel32(x, y), colour(px, py), c));
    }
}

void PixelPainter::mask(const Distance& shape) {
  for (int y = 0; y < _target.height(); ++y)
    for (int x = 0; x < _target.width(); ++x) {
      int grey = int(std::lround(coverage(shape(x + 0.5, y + 0.5)) * 255));
      // Red alone stands for the old grey, so the target has to hold grey pixels already, black
      // where nothing is drawn yet.
      int old = platform::redOf(_target.getPixel32(x, y));
      int v = std::max(grey, old);
      _target.setPixel32(x, y, platform::argb(255, v, v, v));
    }
}

double PixelPainter::roundedRect(double x, double y, const platform::Rect& r, double radius) {
  // For a 10 x 10 rectangle with radius 2, the centre gives qx = qy = -3 and so -5, while a corner
  // gives 2 and 2, so 2.83 - 2 = 0.83, outside.
  double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  double qx = std::abs(x - cx) - (r.width / 2 - radius);
  double qy = std::abs(y - cy) - (r.height / 2 - radius);
  double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double PixelPainter::segment(double x, double y, platform::Point a, platform::Point b, double halfWidth) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0;
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) - halfWidth;
}

double PixelPainter::polygon(double x, double y, const std::vector<platform::Point>& p) {
  if (p.size() < 3) return 1e9;
  double d = 1e18;
  bool inside = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    d = std::min(d, segment(x, y, p[j], p[i], 0));
    // Even-odd test with a ray to the right; the first half rules out level edges, so the divisor
    // is not zero.
    if (((p[i].y > y) != (p[j].y > y)) && (x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x))
      inside = !inside;
  }
  return inside ? -d : d;
}

std::uint32_t PixelPainter::mix(std::uint32_t a, std::uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
  return platform::argb(m(platform::alphaOf(a), platform::alphaOf(b)), m(platform::redOf(a), platform::redOf(b)),
                        m(platform::greenOf(a), platform::greenOf(b)), m(platform::blueOf(a), platform::blueOf(b)));
}

std::uint32_t PixelPainter::withAlpha(std::uint32_t argb, double alpha) {
  int a = int(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  return (argb & 0x00FFFFFFu) | (std::uint32_t(a) << 24);
}

}  // namespace quillfen::escapes
