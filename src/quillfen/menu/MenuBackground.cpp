#include "quillfen/menu/MenuBackground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quillfen::menu {

namespace {

struct Rgb {
  double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

std::uint32_t pack(Rgb c) {
  auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
  return platform::argb(255, channel(c.r), channel(c.g), channel(c.b));
}

// The picture is painted once at start-up, before the title screen can show: what depends on
// the column only (the rolling horizon, the vignette across) and on the row only (the sky's
// falloff, the vignette down) is worked out once per column and once per row.
std::shared_ptr<platform::BitmapData> paint() {
  const int w = MenuBackground::WIDTH, h = MenuBackground::HEIGHT;
  auto data = std::make_shared<platform::BitmapData>(w, h, false, 0xFF000000);
  std::uint32_t* px = data->mutableData();
  const Rgb skyTop{22, 34, 44}, skyLow{70, 64, 58}, heather{46, 32, 40}, wood{38, 24, 16}, woodLine{58, 38, 24};
  const Rgb heatherWood = mix(heather, wood, 0.4);
  const double boardsTop = 0.86 * h;
  std::vector<double> horizon(w), horizonFalloff(w), across(w), down(h), rowFalloff(h);
  for (int x = 0; x < w; ++x) {
    const double u = double(x) / w;
    // The horizon rolls gently across the picture.
    horizon[x] = 0.56 * h + 18 * std::sin(u * 5.1 + 0.7) + 9 * std::sin(u * 13.3);
    // The sky's falloff (y / horizon)^1.6 as y^1.6 * horizon^-1.6.
    horizonFalloff[x] = std::pow(horizon[x], -1.6);
    const double dx = (x - w / 2.0) / (w / 2.0);
    across[x] = dx * dx * 0.6;
  }
  for (int y = 0; y < h; ++y) {
    rowFalloff[y] = std::pow(double(y), 1.6);
    const double dy = (y - h / 2.0) / (h / 2.0);
    down[y] = dy * dy * 0.5;
  }
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = px + std::size_t(y) * w;
    const bool boards = y >= boardsTop;
    const bool seam = boards && (y - int(boardsTop)) % 30 == 0;
    for (int x = 0; x < w; ++x) {
      Rgb c;
      if (boards) {
        // Dark boards with faint grain.
        const double grain = 0.5 + 0.5 * std::sin(x * 0.045 + std::sin(x * 0.011 + y * 0.3) * 2.0);
        c = mix(wood, woodLine, 0.25 * grain);
        if (seam) c = mix(c, Rgb{12, 8, 6}, 0.6);
      } else if (y < horizon[x]) {
        c = mix(skyTop, skyLow, rowFalloff[y] * horizonFalloff[x]);
      } else {
        c = mix(skyLow, heather, (y - horizon[x]) / 26.0);
        c = mix(c, heatherWood, (y - horizon[x]) / (boardsTop - horizon[x]));
      }
      // A soft vignette draws the eye to the middle.
      const double shade = 1.0 - 0.35 * std::clamp(across[x] + down[y], 0.0, 1.0);
      row[x] = pack({c.r * shade, c.g * shade, c.b * shade});
    }
  }
  return data;
}

}  // namespace

std::shared_ptr<platform::BitmapData> MenuBackground::picture() {
  // Held by the Bitmaps that show it: once the menu root has let it go for the rest of the run,
  // its pixels go too.
  static std::weak_ptr<platform::BitmapData> shown;
  std::shared_ptr<platform::BitmapData> picture = shown.lock();
  if (!picture) {
    picture = paint();
    shown = picture;
  }
  return picture;
}

std::shared_ptr<platform::Bitmap> MenuBackground::create() {
  return std::make_shared<platform::Bitmap>(picture(), true);
}

}  // namespace quillfen::menu
