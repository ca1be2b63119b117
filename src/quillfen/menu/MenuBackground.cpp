#include "quillfen/menu/MenuBackground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

std::shared_ptr<platform::BitmapData> paint() {
  const int w = MenuBackground::WIDTH, h = MenuBackground::HEIGHT;
  auto data = std::make_shared<platform::BitmapData>(w, h, false, 0xFF000000);
  std::uint32_t* px = data->mutableData();
  const Rgb skyTop{22, 34, 44}, skyLow{70, 64, 58}, heather{46, 32, 40}, wood{38, 24, 16}, woodLine{58, 38, 24};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double u = double(x) / w;
      // The horizon rolls gently across the picture.
      const double horizon = 0.56 * h + 18 * std::sin(u * 5.1 + 0.7) + 9 * std::sin(u * 13.3);
      Rgb c;
      if (y < horizon) {
        c = mix(skyTop, skyLow, std::pow(double(y) / horizon, 1.6));
      } else if (y < 0.86 * h) {
        c = mix(skyLow, heather, (y - horizon) / 26.0);
        c = mix(c, mix(heather, wood, 0.4), (y - horizon) / (0.86 * h - horizon));
      } else {
        // Dark boards with faint grain.
        const double grain = 0.5 + 0.5 * std::sin(x * 0.045 + std::sin(x * 0.011 + y * 0.3) * 2.0);
        c = mix(wood, woodLine, 0.25 * grain);
        if ((y - int(0.86 * h)) % 30 == 0) c = mix(c, Rgb{12, 8, 6}, 0.6);
      }
      // A soft vignette draws the eye to the middle.
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      const double shade = 1.0 - 0.35 * std::clamp(dx * dx * 0.6 + dy * dy * 0.5, 0.0, 1.0);
      px[y * w + x] = pack({c.r * shade, c.g * shade, c.b * shade});
    }
  }
  return data;
}

}  // namespace

const std::shared_ptr<platform::BitmapData>& MenuBackground::picture() {
  static const std::shared_ptr<platform::BitmapData> picture = paint();
  return picture;
}

std::shared_ptr<platform::Bitmap> MenuBackground::create() {
  return std::make_shared<platform::Bitmap>(picture(), true);
}

}  // namespace quillfen::menu
