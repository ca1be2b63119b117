#include "platform/media/Filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/system/Trace.h"

namespace platform {
namespace {

// Limits that keep absurd parameters from allocating the machine away.
constexpr double kMaxBlur = 255;       // pixels, after scaling
constexpr double kMaxDistance = 1024;  // pixels, after scaling
constexpr int kMaxPasses = 15;
constexpr long long kMaxPixels = 4096LL * 4096LL;  // of a result or a working plane

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// A plane of coverage values (0..1), one per pixel.
struct Plane {
  int w = 0, h = 0;
  std::vector<float> v;
  Plane() = default;
  Plane(int width, int height, float fill) : w(width), h(height), v(std::size_t(width) * std::size_t(height), fill) {}
  float at(int x, int y, float outside) const {
    return (x < 0 || y < 0 || x >= w || y >= h) ? outside : v[std::size_t(y) * w + x];
  }
};

// One box kernel of a total width of `width` pixels: full weight up to `radius` either side of the
// centre, the fractional rest `edge` on the two pixels just beyond. The weights sum to `width`.
struct Box {
  int radius = 0;
  float edge = 0;
  float norm = 1;
  int reach() const { return radius + (edge > 0 ? 1 : 0); }
  bool none() const { return radius == 0 && edge == 0; }
};

Box boxOf(double width) {
  width = std::clamp(finiteOr(width, 0), 0.0, kMaxBlur);
  if (width <= 1) return {};
  double half = (width - 1) / 2;
  Box b;
  b.radius = int(std::floor(half));
  b.edge = float(half - b.radius);
  if (b.edge < 1e-4f) b.edge = 0;
  b.norm = float(1 / width);
  return b;
}

// The blur the effect asks for, in pixels of the picture.
struct Blur {
  Box x, y;
  int passes = 0;
  int reachX() const { return passes * x.reach(); }
  int reachY() const { return passes * y.reach(); }
};

Blur blurOf(double blurX, double blurY, int quality, double scale) {
  Blur b;
  b.x = boxOf(blurX * scale);
  b.y = boxOf(blurY * scale);
  b.passes = std::clamp(quality, 0, kMaxPasses);
  if (b.x.none() && b.y.none()) b.passes = 0;
  return b;
}

// Horizontal box pass over every row; pixels beyond the plane count as `outside`.
void blurRows(Plane& p, const Box& box, float outside, std::vector<float>& line) {
  if (box.none() || p.w == 0) return;
  const int r = box.radius, pad = box.reach();
  const float edgeWeight = box.edge, norm = box.norm;
  line.assign(std::size_t(p.w) + 2 * pad + 1, outside);
  for (int y = 0; y < p.h; ++y) {
    float* row = &p.v[std::size_t(y) * p.w];
    std::copy(row, row + p.w, line.begin() + pad);
    const float* s = line.data() + pad;  // s[-pad .. w + pad]
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += s[i];
    if (edgeWeight > 0) {
      for (int x = 0; x < p.w; ++x) {
        row[x] = (sum + edgeWeight * (s[x - r - 1] + s[x + r + 1])) * norm;
        sum += s[x + r + 1] - s[x - r];
      }
    } else {
      for (int x = 0; x < p.w; ++x) {
        row[x] = sum * norm;
        sum += s[x + r + 1] - s[x - r];
      }
    }
  }
}

// Vertical box pass, row by row with one running sum per column (cache friendly).
void blurColumns(Plane& p, const Box& box, float outside, std::vector<float>& out, std::vector<float>& sums) {
  if (box.none() || p.h == 0) return;
  const int r = box.radius, w = p.w;
  const float edgeWeight = box.edge, norm = box.norm;
  const std::vector<float> beyond(std::size_t(w), outside);
  auto rowAt = [&](int y) -> const float* {
    return (y < 0 || y >= p.h) ? beyond.data() : &p.v[std::size_t(y) * w];
  };
  out.resize(p.v.size());
  sums.assign(std::size_t(w), 0.f);
  for (int i = -r; i <= r; ++i) {
    const float* row = rowAt(i);
    for (int x = 0; x < w; ++x) sums[x] += row[x];
  }
  for (int y = 0; y < p.h; ++y) {
    float* dst = &out[std::size_t(y) * w];
    const float* below = rowAt(y + r + 1);
    if (edgeWeight > 0) {
      const float* above = rowAt(y - r - 1);
      for (int x = 0; x < w; ++x) dst[x] = (sums[x] + edgeWeight * (above[x] + below[x])) * norm;
    } else {
      for (int x = 0; x < w; ++x) dst[x] = sums[x] * norm;
    }
    const float* leaving = rowAt(y - r);
    for (int x = 0; x < w; ++x) sums[x] += below[x] - leaving[x];
  }
  p.v.swap(out);
}

void blur(Plane& p, const Blur& b, float outside) {
  std::vector<float> scratch, sums;
  for (int i = 0; i < b.passes; ++i) {
    blurRows(p, b.x, outside, scratch);
    blurColumns(p, b.y, outside, scratch, sums);
  }
}

// The source's alpha, placed at (padX, padY) inside a plane grown by the pads; the margin is `fill`.
// With invert the plane holds 1 - alpha.
Plane alphaPlane(const BitmapData& src, int padX, int padY, bool invert) {
  const float fill = invert ? 1.f : 0.f;
  Plane p(src.width() + 2 * padX, src.height() + 2 * padY, fill);
  const std::uint32_t* px = src.data();
  for (int y = 0; y < src.height(); ++y) {
    float* row = &p.v[std::size_t(y + padY) * p.w + padX];
    for (int x = 0; x < src.width(); ++x) {
      float a = float(alphaOf(px[std::size_t(y) * src.width() + x])) / 255.f;
      row[x] = invert ? 1.f - a : a;
    }
  }
  return p;
}

struct Offset {
  int dx = 0, dy = 0;
};

// The shift of an effect: distance pixels along angle (degrees, 0 = right, 90 = down).
Offset offsetOf(double distance, double angleDegrees, double scale) {
  double d = std::clamp(finiteOr(distance * scale, 0), -kMaxDistance, kMaxDistance);
  double a = finiteOr(angleDegrees, 0) * std::numbers::pi / 180;
  return {int(std::lround(d * std::cos(a))), int(std::lround(d * std::sin(a)))};
}

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // colour 0..255, alpha 0..1
};

Rgba unpack(std::uint32_t p) {
  return {float(redOf(p)), float(greenOf(p)), float(blueOf(p)), float(alphaOf(p)) / 255.f};
}

std::uint32_t pack(const Rgba& c) {
  auto ch = [](float v) { return int(std::clamp(v, 0.f, 255.f) + 0.5f); };
  return argb(ch(c.a * 255.f), ch(c.r), ch(c.g), ch(c.b));
}

// Straight-alpha "over": top drawn over bottom.
Rgba over(const Rgba& top, const Rgba& bottom) {
  if (top.a >= 1 || bottom.a <= 0) return top;
  if (top.a <= 0) return bottom;
  float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return {};
  float wt = top.a / a, wb = bottom.a * (1 - top.a) / a;
  return {top.r * wt + bottom.r * wb, top.g * wt + bottom.g * wb, top.b * wt + bottom.b * wb, a};
}

// Straight-alpha "atop": top drawn over bottom, inside bottom's own alpha only.
Rgba atop(const Rgba& top, const Rgba& bottom) {
  float t = top.a;
  return {top.r * t + bottom.r * (1 - t), top.g * t + bottom.g * (1 - t), top.b * t + bottom.b * (1 - t), bottom.a};
}

Rgba tint(std::uint32_t rgb, float alpha) {
  return {float(redOf(rgb)), float(greenOf(rgb)), float(blueOf(rgb)), std::clamp(alpha, 0.f, 1.f)};
}

// Where the result of an effect lies in the source's pixel coordinates.
struct Area {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

// The source's rectangle grown to hold a copy of it spread by the blur and moved by the offset.
Area grownArea(const BitmapData& src, const Blur& b, Offset o) {
  Area a{0, 0, src.width(), src.height()};
  a.x0 = std::min(a.x0, o.dx - b.reachX());
  a.y0 = std::min(a.y0, o.dy - b.reachY());
  a.x1 = std::max(a.x1, src.width() + o.dx + b.reachX());
  a.y1 = std::max(a.y1, src.height() + o.dy + b.reachY());
  return a;
}

bool tooLarge(long long w, long long h) { return w * h > kMaxPixels; }
bool tooLarge(const Area& a) { return tooLarge(a.width(), a.height()); }

// Traces and answers true when an effect would need more memory than any screen could show.
bool refuse(const BitmapData& src, int padX, int padY, const Area& result) {
  if (!tooLarge(result) && !tooLarge(src.width() + 2LL * padX, src.height() + 2LL * padY)) return false;
  trace("filters: an effect would make a picture too large; drawn without it");
  return true;
}

// The object (the source's pixel) at a point of the source's coordinates.
Rgba objectAt(const BitmapData& src, int x, int y) {
  if (x < 0 || y < 0 || x >= src.width() || y >= src.height()) return {};
  return unpack(src.data()[std::size_t(y) * src.width() + x]);
}

// An effect's picture and where its (0, 0) lies in the source's pixels; no picture: skipped.
using Result = FilteredBitmap;

// Shadow and glow: a blurred, tinted, moved copy of the alpha, outside or inside the object.
Result shadowLike(const BitmapData& src, std::uint32_t color, double alpha, double strength, const Blur& b,
                  Offset o, bool inner, bool knockout, bool hideObject) {
  const float amount = float(std::clamp(finiteOr(alpha, 1), 0.0, 1.0));
  const float gain = float(std::max(0.0, finiteOr(strength, 1)));
  if (inner) {
    // The dark (or glowing) rim comes from the blurred outside, moved by the offset, kept inside.
    if (refuse(src, b.reachX(), b.reachY(), Area{0, 0, src.width(), src.height()})) return {};
    Plane p = alphaPlane(src, b.reachX(), b.reachY(), true);
    blur(p, b, 1.f);
    BitmapData::Pixels out(std::size_t(src.width()) * src.height(), 0);
    for (int y = 0; y < src.height(); ++y) {
      for (int x = 0; x < src.width(); ++x) {
        Rgba obj = objectAt(src, x, y);
        if (obj.a <= 0) continue;  // inner effects stay inside the object
        float s = std::min(1.f, p.at(x - o.dx + b.reachX(), y - o.dy + b.reachY(), 1.f) * gain) * amount;
        Rgba top = tint(color, s);
        Rgba res;
        if (knockout || hideObject) res = Rgba{top.r, top.g, top.b, s * obj.a};
        else res = atop(top, obj);
        out[std::size_t(y) * src.width() + x] = pack(res);
      }
    }
    return {std::make_shared<BitmapData>(src.width(), src.height(), std::move(out)), 0, 0};
  }
  Area area = grownArea(src, b, o);
  if (refuse(src, b.reachX(), b.reachY(), area)) return {};
  Plane p = alphaPlane(src, b.reachX(), b.reachY(), false);
  blur(p, b, 0.f);
  BitmapData::Pixels out(std::size_t(area.width()) * area.height(), 0);
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      Rgba obj = objectAt(src, x, y);
      float s = std::min(1.f, p.at(x - o.dx + b.reachX(), y - o.dy + b.reachY(), 0.f) * gain) * amount;
      if (s <= 0 && obj.a <= 0) continue;  // nothing here (the result starts transparent)
      Rgba shadow = tint(color, s);
      Rgba res;
      if (knockout) res = Rgba{shadow.r, shadow.g, shadow.b, s * (1 - obj.a)};
      else if (hideObject) res = shadow;
      else res = over(obj, shadow);
      out[std::size_t(y - area.y0) * area.width() + (x - area.x0)] = pack(res);
    }
  }
  return {std::make_shared<BitmapData>(area.width(), area.height(), std::move(out)), area.x0, area.y0};
}

// The gradient of a bevel as 256 colours, index = ratio.
std::array<Rgba, 256> gradientTable(const GradientBevelFilter& f) {
  std::array<Rgba, 256> table{};
  std::size_t n = std::min({f.colors.size(), f.alphas.size(), f.ratios.size()});
  if (n == 0) return table;
  struct Stop {
    int ratio;
    Rgba c;
  };
  std::vector<Stop> stops;
  for (std::size_t i = 0; i < n; ++i) {
    stops.push_back({std::clamp(f.ratios[i], 0, 255), tint(f.colors[i], float(finiteOr(f.alphas[i], 0)))});
  }
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.ratio < b.ratio; });
  for (int i = 0; i < 256; ++i) {
    if (i <= stops.front().ratio) { table[i] = stops.front().c; continue; }
    if (i >= stops.back().ratio) { table[i] = stops.back().c; continue; }
    std::size_t k = 1;
    while (stops[k].ratio < i) ++k;
    const Stop& lo = stops[k - 1];
    const Stop& hi = stops[k];
    float t = hi.ratio == lo.ratio ? 1.f : float(i - lo.ratio) / float(hi.ratio - lo.ratio);
    table[i] = {lo.c.r + (hi.c.r - lo.c.r) * t, lo.c.g + (hi.c.g - lo.c.g) * t, lo.c.b + (hi.c.b - lo.c.b) * t,
                lo.c.a + (hi.c.a - lo.c.a) * t};
  }
  return table;
}

// The gradient bevel: the blurred alpha compared one distance ahead and one behind along the angle.
// Edges that face the light (against the angle) get the high end of the gradient, edges that face
// away the low end, flat parts the middle.
Result bevel(const BitmapData& src, const GradientBevelFilter& f, double scale) {
  Blur b = blurOf(f.blurX, f.blurY, f.quality, scale);
  Offset o = offsetOf(f.distance, f.angle, scale);
  const std::array<Rgba, 256> table = gradientTable(f);
  const float gain = float(std::max(0.0, finiteOr(f.strength, 1)));
  // Pad enough that both shifted samples of every result pixel lie inside the plane.
  const int padX = b.reachX() + std::abs(o.dx), padY = b.reachY() + std::abs(o.dy);
  Area area{0, 0, src.width(), src.height()};
  if (!f.inner) area = {-padX, -padY, src.width() + padX, src.height() + padY};
  if (refuse(src, padX, padY, area)) return {};
  Plane p = alphaPlane(src, padX, padY, false);
  blur(p, b, 0.f);
  BitmapData::Pixels out(std::size_t(area.width()) * area.height(), 0);
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      Rgba obj = objectAt(src, x, y);
      if (f.inner && obj.a <= 0) continue;
      float ahead = p.at(x + o.dx + padX, y + o.dy + padY, 0.f);
      float behind = p.at(x - o.dx + padX, y - o.dy + padY, 0.f);
      float v = std::clamp((ahead - behind) * gain, -1.f, 1.f);
      int ratio = std::clamp(int(127.5f * (1 + v) + 0.5f), 0, 255);
      Rgba top = table[std::size_t(ratio)];
      Rgba res;
      if (f.inner) {
        res = f.knockout ? Rgba{top.r, top.g, top.b, top.a * obj.a} : atop(top, obj);
      } else {
        Rgba outside{top.r, top.g, top.b, top.a * (1 - obj.a)};
        res = f.knockout ? outside : over(obj, outside);
      }
      out[std::size_t(y - area.y0) * area.width() + (x - area.x0)] = pack(res);
    }
  }
  return {std::make_shared<BitmapData>(area.width(), area.height(), std::move(out)), area.x0, area.y0};
}

Result applyOne(const BitmapData& src, const Filter& filter, double scale) {
  if (auto* cm = std::get_if<ColorMatrixFilter>(&filter)) return {applyColorMatrix(src, cm->matrix), 0, 0};
  if (auto* ds = std::get_if<DropShadowFilter>(&filter)) {
    return shadowLike(src, ds->color, ds->alpha, ds->strength, blurOf(ds->blurX, ds->blurY, ds->quality, scale),
                      offsetOf(ds->distance, ds->angle, scale), ds->inner, ds->knockout, ds->hideObject);
  }
  if (auto* gl = std::get_if<GlowFilter>(&filter)) {
    return shadowLike(src, gl->color, gl->alpha, gl->strength, blurOf(gl->blurX, gl->blurY, gl->quality, scale), {},
                      gl->inner, gl->knockout, false);
  }
  if (auto* gb = std::get_if<GradientBevelFilter>(&filter)) return bevel(src, *gb, scale);
  return {};
}

}  // namespace

FilteredBitmap applyFilters(const std::shared_ptr<BitmapData>& source, const std::vector<Filter>& filters,
                            double scale) {
  FilteredBitmap out{source, 0, 0};
  if (!source || filters.empty()) return out;
  if (source->disposed() || source->width() == 0 || source->height() == 0) return out;
  if (!std::isfinite(scale) || scale <= 0) scale = 1;
  for (const Filter& f : filters) {
    Result r = applyOne(*out.bitmap, f, scale);
    if (!r.bitmap) continue;  // the effect was skipped (traced); keep what we have
    out.bitmap = std::move(r.bitmap);
    out.offsetX += r.offsetX;
    out.offsetY += r.offsetY;
  }
  return out;
}

}  // namespace platform
