#include "quillfen/kelvara/GameSkinArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "quillfen/escapes/PixelPainter.h"

namespace quillfen::kelvara {

using escapes::PixelPainter;
using platform::Point;
using platform::Rect;

namespace {

// The game's colours (0xAARRGGBB).
constexpr std::uint32_t kBrassLight = 0xFFF6DE98, kBrass = 0xFFC9974A, kBrassDark = 0xFF6E4A1E,
                        kBrassEdge = 0xFF3A2410;
constexpr std::uint32_t kWoodLight = 0xFF5C3A22, kWood = 0xFF3E2615, kWoodDark = 0xFF22140A;
constexpr std::uint32_t kCream = 0xFFFFF3CF, kCreamShade = 0xFFE2C68A, kInk = 0xFF2A1808;

double smooth(double edge0, double edge1, double v) {
  double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Signed distance to an ellipse (close enough near the outline for anti-aliased edges).
double ellipse(double x, double y, Point centre, double rx, double ry) {
  double u = (x - centre.x) / rx, v = (y - centre.y) / ry;
  return (std::sqrt(u * u + v * v) - 1) * std::min(rx, ry);
}

// Brass lit from above: a bright band near the top, darker towards the bottom.
std::uint32_t brassAt(double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (t < 0.22) return PixelPainter::mix(kBrass, kBrassLight, 1 - t / 0.22);
  return PixelPainter::mix(kBrass, kBrassDark, (t - 0.22) / 0.78);
}

// Dark wood with a fine, wavy grain running across.
std::uint32_t woodAt(double x, double y, double top, double height) {
  double t = std::clamp((y - top) / height, 0.0, 1.0);
  std::uint32_t base = PixelPainter::mix(kWood, kWoodDark, t);
  double wave = std::sin(y * 0.55 + 2.2 * std::sin(x * 0.021 + y * 0.013)) * 0.5 + 0.5;
  double knot = std::sin(x * 0.007 + 1.3) * std::sin(y * 0.09 + x * 0.004);
  return PixelPainter::mix(base, kWoodLight, 0.22 * std::pow(wave, 3) + 0.06 * std::max(0.0, knot));
}

// A soft shadow of a shape: dark under it, fading out over `blur` pixels past its edge.
void softShadow(PixelPainter& paint, const PixelPainter::Distance& shape, double dx, double dy, double blur,
                double strength) {
  paint.fill([&](double x, double y) { return shape(x - dx, y - dy) - blur; },
             [&](double x, double y) {
               double d = shape(x - dx, y - dy);
               return PixelPainter::withAlpha(0xFF000000, strength * (1 - smooth(-blur * 0.5, blur, d)));
             });
}

// A brass frame: the outline in dark brass, the rim lit from above, and a thin shine along its top.
void brassRing(PixelPainter& paint, const PixelPainter::Distance& outer, double width, double top, double height) {
  paint.fill(outer, kBrassEdge);
  paint.fill([&](double x, double y) { return outer(x, y) + 1.2; },
             [&](double, double y) { return brassAt((y - top) / height); });
  // Inner edge: a dark line where the rim meets what it holds.
  paint.fill([&](double x, double y) { return PixelPainter::ring(outer(x, y) + width, 0.9); }, kBrassEdge);
  // Shine on the upper part of the rim.
  paint.fill([&](double x, double y) { return PixelPainter::ring(outer(x, y) + width * 0.45, width * 0.14); },
             [&](double, double y) {
               return PixelPainter::withAlpha(0xFFFFFBE6, 0.55 * (1 - smooth(top, top + height * 0.6, y)));
             });
}

std::shared_ptr<platform::BitmapData> shared(std::shared_ptr<platform::BitmapData> picture) {
  picture->setPackageOwned(true);
  return picture;
}

}  // namespace

std::shared_ptr<platform::BitmapData> GameSkinArt::drawBackButton() {
  constexpr int W = 80, H = 72;
  auto picture = std::make_shared<platform::BitmapData>(W, H, true, 0);
  PixelPainter paint(*picture);
  const Rect plate{3, 2, 72, 64};
  auto plateShape = [&](double x, double y) { return PixelPainter::roundedRect(x, y, plate, 15); };
  softShadow(paint, plateShape, 1.5, 2.5, 3.5, 0.55);
  brassRing(paint, plateShape, 5, plate.y, plate.height);
  const Rect inset{plate.x + 5, plate.y + 5, plate.width - 10, plate.height - 10};
  paint.fill([&](double x, double y) { return PixelPainter::roundedRect(x, y, inset, 10); },
             [&](double x, double y) { return woodAt(x, y, inset.y, inset.height); });
  // Vignette inside the plaque.
  paint.fill([&](double x, double y) { return PixelPainter::roundedRect(x, y, inset, 10); },
             [&](double x, double y) {
               double d = -PixelPainter::roundedRect(x, y, inset, 10);
               return PixelPainter::withAlpha(0xFF000000, 0.45 * (1 - smooth(0, 9, d)));
             });

  // The arrow: a head pointing left on a shaft that turns up and back, the sign of a way back.
  const std::vector<Point> head = {{14, 42}, {31, 28}, {31, 56}};
  const Point turn{46, 30.5};
  const double turnRadius = 11.5, stroke = 5;
  auto arrow = [&](double x, double y) {
    double h = PixelPainter::polygon(x, y, head);
    double lower = PixelPainter::segment(x, y, {28, 42}, {turn.x, 42}, stroke);
    double bend = x >= turn.x ? PixelPainter::ring(std::hypot(x - turn.x, y - turn.y) - turnRadius, stroke) : 1e9;
    double upper = PixelPainter::segment(x, y, {turn.x, turn.y - turnRadius}, {39, turn.y - turnRadius}, stroke);
    return std::min({h, lower, bend, upper});
  };
  auto rounded = [&](double x, double y) { return arrow(x, y) - 1.0; };
  softShadow(paint, rounded, 1, 2, 2.5, 0.6);
  paint.fill([&](double x, double y) { return rounded(x, y) - 1.6; }, kInk);
  paint.fill(rounded, [&](double, double y) { return PixelPainter::mix(kCream, kCreamShade, (y - 14) / 40); });
  // A touch of light on the arrow's upper edges.
  paint.fill([&](double x, double y) { return std::max(rounded(x, y), -(rounded(x, y + 2.2))); },
             PixelPainter::withAlpha(0xFFFFFFFF, 0.6));
  return picture;
}

std::shared_ptr<platform::BitmapData> GameSkinArt::drawFocusPoint() {
  constexpr int S = 96;
  auto picture = std::make_shared<platform::BitmapData>(S, S, true, 0);
  PixelPainter paint(*picture);
  const Point c{S / 2.0, S / 2.0};
  auto dist = [c](double x, double y) { return std::hypot(x - c.x, y - c.y); };
  // A warm halo that fades out towards the edge of the picture.
  paint.fill([&](double x, double y) { return dist(x, y) - 46; },
             [&](double x, double y) {
               double r = dist(x, y);
               double a = 0.55 * std::exp(-std::pow((r - 30) / 11, 2)) + 0.25 * (1 - smooth(0, 46, r));
               return PixelPainter::withAlpha(0xFFFFC860, a);
             });
  // The sight ring: dark outline, brass, a shine along its top.
  auto ringShape = [&](double x, double y) { return PixelPainter::ring(dist(x, y) - 30, 4.5); };
  paint.fill([&](double x, double y) { return ringShape(x, y) - 1.3; }, kBrassEdge);
  paint.fill(ringShape, [&](double, double y) { return brassAt((y - (c.y - 34)) / 68); });
  paint.fill([&](double x, double y) { return PixelPainter::ring(dist(x, y) - 31.5, 1.0); },
             [&](double, double y) {
               return PixelPainter::withAlpha(0xFFFFFBE6, 0.7 * (1 - smooth(c.y - 34, c.y + 4, y)));
             });
  // Four ticks pointing in.
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2;
    Point out{c.x + std::cos(a) * 22, c.y + std::sin(a) * 22}, in{c.x + std::cos(a) * 13, c.y + std::sin(a) * 13};
    auto tick = [&](double x, double y) { return PixelPainter::segment(x, y, out, in, 2.4); };
    paint.fill([&](double x, double y) { return tick(x, y) - 1.2; }, kBrassEdge);
    paint.fill(tick, kBrassLight);
  }
  // The bright centre.
  paint.fill([&](double x, double y) { return dist(x, y) - 6.5; }, kBrassEdge);
  paint.fill([&](double x, double y) { return dist(x, y) - 5.3; },
             [&](double x, double y) { return PixelPainter::mix(0xFFFFFFF0, kBrass, dist(x - 1.5, y - 1.5) / 6); });
  return picture;
}

std::shared_ptr<platform::BitmapData> GameSkinArt::drawDialogBackground() {
  constexpr int W = 452, H = 160;
  auto picture = std::make_shared<platform::BitmapData>(W, H, true, 0);
  PixelPainter paint(*picture);
  const Rect panel{4, 3, W - 10.0, H - 9.0};
  auto panelShape = [&](double x, double y) { return PixelPainter::roundedRect(x, y, panel, 18); };
  softShadow(paint, panelShape, 2, 3, 4, 0.6);
  brassRing(paint, panelShape, 6, panel.y, panel.height);
  const Rect board{panel.x + 6, panel.y + 6, panel.width - 12, panel.height - 12};
  auto boardShape = [&](double x, double y) { return PixelPainter::roundedRect(x, y, board, 13); };
  paint.fill(boardShape, [&](double x, double y) { return woodAt(x, y, board.y, board.height); });
  // Darker towards the edges, so the cream text stands out in the middle.
  paint.fill(boardShape, [&](double x, double y) {
    double d = -boardShape(x, y);
    return PixelPainter::withAlpha(0xFF000000, 0.5 * (1 - smooth(0, 22, d)) + 0.12);
  });
  // A thin brass inlay a little inside the board, with small studs in its corners.
  const Rect inlay{board.x + 8, board.y + 8, board.width - 16, board.height - 16};
  paint.fill([&](double x, double y) { return PixelPainter::ring(PixelPainter::roundedRect(x, y, inlay, 8), 0.8); },
             PixelPainter::withAlpha(kBrass, 0.75));
  for (Point stud : {Point{inlay.x, inlay.y}, Point{inlay.x + inlay.width, inlay.y},
                     Point{inlay.x, inlay.y + inlay.height}, Point{inlay.x + inlay.width, inlay.y + inlay.height}}) {
    paint.fill([&](double x, double y) { return std::hypot(x - stud.x, y - stud.y) - 3.6; }, kBrassEdge);
    paint.fill([&](double x, double y) { return std::hypot(x - stud.x, y - stud.y) - 2.6; },
               [&](double, double y) { return PixelPainter::mix(kBrassLight, kBrassDark, (y - stud.y + 2.6) / 5.2); });
  }
  return picture;
}

std::shared_ptr<platform::BitmapData> GameSkinArt::drawActorPortrait() {
  constexpr int W = 150, H = 200;
  auto picture = std::make_shared<platform::BitmapData>(W, H, true, 0);
  PixelPainter paint(*picture);
  const Point c{W / 2.0 - 1, H / 2.0 - 1};
  const double rx = 68, ry = 93;
  auto frame = [&](double x, double y) { return ellipse(x, y, c, rx, ry); };
  softShadow(paint, frame, 1.5, 2.5, 3.5, 0.6);
  brassRing(paint, frame, 7, c.y - ry, 2 * ry);
  auto inside = [&](double x, double y) { return ellipse(x, y, c, rx - 7, ry - 7); };
  // Backdrop: a deep green-blue with a warm lamp glow behind the head.
  paint.fill(inside, [&](double x, double y) {
    double glow = std::exp(-(std::pow((x - c.x + 8) / 46, 2) + std::pow((y - 78) / 52, 2)));
    std::uint32_t sky = PixelPainter::mix(0xFF2F4B47, 0xFF0F1C1B, (y - (c.y - ry)) / (2 * ry));
    return PixelPainter::mix(sky, 0xFFB98A46, 0.55 * glow);
  });

  // The narrator: hat, head and a coat with a raised collar, as one dark silhouette with warm rim
  // light on the side of the lamp.
  auto clip = [&](double d, double x, double y) { return std::max(d, inside(x, y)); };
  auto body = [&](double x, double y) {
    double head = ellipse(x, y, {c.x, 96}, 22, 27);
    double neck = PixelPainter::roundedRect(x, y, {c.x - 11, 110, 22, 26}, 6);
    double coat = ellipse(x, y, {c.x, 190}, 62, 52);
    std::vector<Point> collarL = {{c.x - 40, 150}, {c.x - 12, 118}, {c.x - 4, 150}};
    std::vector<Point> collarR = {{c.x + 40, 150}, {c.x + 12, 118}, {c.x + 4, 150}};
    double collar = std::min(PixelPainter::polygon(x, y, collarL), PixelPainter::polygon(x, y, collarR));
    double brim = ellipse(x, y, {c.x, 74}, 40, 7.5);
    std::vector<Point> crownShape = {{c.x - 22, 75}, {c.x - 18, 46}, {c.x - 6, 42}, {c.x + 6, 42}, {c.x + 18, 46},
                                     {c.x + 22, 75}};
    double crown = PixelPainter::polygon(x, y, crownShape) - 2;
    return clip(std::min({head, neck, coat, collar, brim, crown}), x, y);
  };
  // Rim light: the silhouette shifted a little away from the lamp, in warm light, under the body.
  paint.fill([&](double x, double y) { return body(x + 2.2, y + 1.2); }, 0xFFE0B060);
  paint.fill(body, [&](double, double y) { return PixelPainter::mix(0xFF17100B, 0xFF080605, (y - 40) / 150); });
  // The crown's crease, the hat's band and the coat's lapel edges, just visible.
  paint.fill([&](double x, double y) { return clip(PixelPainter::segment(x, y, {c.x, 45}, {c.x, 58}, 1.1), x, y); },
             0xFF2E2219);
  paint.fill([&](double x, double y) { return clip(PixelPainter::roundedRect(x, y, {c.x - 23, 64, 46, 7}, 2), x, y); },
             0xFF4A2414);
  paint.fill(
      [&](double x, double y) {
        double l = PixelPainter::segment(x, y, {c.x - 12, 119}, {c.x - 4, 150}, 0.9);
        double r = PixelPainter::segment(x, y, {c.x + 12, 119}, {c.x + 4, 150}, 0.9);
        return clip(std::min(l, r), x, y);
      },
      0xFF3A2A1E);
  // A glass over the cameo: a soft sheen at the top left.
  paint.fill(inside, [&](double x, double y) {
    double s = std::exp(-(std::pow((x - c.x + 30) / 26, 2) + std::pow((y - c.y + 52) / 20, 2)));
    return PixelPainter::withAlpha(0xFFFFFFFF, 0.16 * s);
  });
  return picture;
}

const std::shared_ptr<platform::BitmapData>& GameSkinArt::backButton() {
  static const std::shared_ptr<platform::BitmapData> picture = shared(drawBackButton());
  return picture;
}
const std::shared_ptr<platform::BitmapData>& GameSkinArt::focusPoint() {
  static const std::shared_ptr<platform::BitmapData> picture = shared(drawFocusPoint());
  return picture;
}
const std::shared_ptr<platform::BitmapData>& GameSkinArt::dialogBackground() {
  static const std::shared_ptr<platform::BitmapData> picture = shared(drawDialogBackground());
  return picture;
}
const std::shared_ptr<platform::BitmapData>& GameSkinArt::actorPortrait() {
  static const std::shared_ptr<platform::BitmapData> picture = shared(drawActorPortrait());
  return picture;
}

}  // namespace quillfen::kelvara
