/*
 * Paints the level plate, its numbers and the ruby from distance functions and colour gradients. A
 * number's colour picture, mask and offset all take their width from numberWidth, and both
 * pictures measure against numberDistance, so they fit each other without shared state. The ruby
 * does the same with a fixed square and one outline. Colour pictures are filled edge to edge, and
 * the mask alone cuts out the shape.
 */
#include "quillfen/escapes/LevelNumberArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/PixelPainter.h"

namespace quillfen::escapes {
namespace {

// A digit box is 14 x 26, and the next one starts 18 further on. kSlant moves a stroke sideways by
// 0.14 for each unit of height, 3.64 over the whole digit.
constexpr double kDigitWidth = 14, kDigitHeight = 26, kGap = 4, kPad = 3, kHalfStroke = 2.1, kSlant = 0.14;
constexpr int kPictureHeight = 32;

int plateWidth() { return core::Configuration::levelDisplayWidth(); }
int plateHeight() { return core::Configuration::levelDisplayHeight; }

int numberWidth(const std::string& text) {
  // One digit takes 14 + 6 + 3.64 = 23.64, rounded up to 24; two take 28 + 4 + 6 + 3.64 = 41.64,
  // rounded up to 42. Empty text counts as one digit, so the width never drops below 24.
  auto n = double(std::max<std::size_t>(text.size(), 1));
  return int(std::ceil(n * kDigitWidth + (n - 1) * kGap + 2 * kPad + kSlant * kDigitHeight));
}

// Segments a..g of a seven-segment digit, by bit (a = 1, b = 2, ... g = 64); the one is drawn apart.
constexpr std::array<int, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Distance to the strokes of the number's digits.
double numberDistance(const std::string& text, double x, double y) {
  // Starts far above any real distance, and each stroke can only lower it, so the strokes merge
  // into one shape. Text without digits keeps this value and gives an empty mask.
  double best = 1e9;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int digit = text[i] - '0';
    // A character that is no digit draws nothing but keeps its place, since ox is worked out from
    // the index.
    if (digit < 0 || digit > 9) continue;
    // The slant's full 3.64 is added here because at() takes it away again towards the bottom: the
    // first box starts at 6.64 at its top and at 3, the padding, at its foot.
    double ox = kPad + double(i) * (kDigitWidth + kGap) + kSlant * kDigitHeight;
    double oy = (kPictureHeight - kDigitHeight) / 2;
    auto at = [&](double u, double v) {
      // Slanted to the right towards the top.
      return platform::Point{ox + u - kSlant * v, oy + v};
    };
    const double l = 2, r = kDigitWidth - 2, t = 2, m = kDigitHeight / 2, b = kDigitHeight - 2;
    // The order must match the bits of kSegments. For a 7 the entry is 0x07, bits 0 to 2, so the
    // loop below draws seg[0], seg[1] and seg[2]: the top bar and both right strokes.
    const std::array<std::pair<platform::Point, platform::Point>, 7> seg = {{
        {at(l, t), at(r, t)},  // a
        {at(r, t), at(r, m)},  // b
        {at(r, m), at(r, b)},  // c
        {at(l, b), at(r, b)},  // d
        {at(l, m), at(l, b)},  // e
        {at(l, t), at(l, m)},  // f
        {at(l, m), at(r, m)},  // g
    }};
    if (digit == 1) {
      // Two bare segments would read as a slash: the one has a stem, a flag and a foot.
      const double stem = kDigitWidth / 2 + 1;
      const std::array<std::pair<platform::Point, platform::Point>, 3> one = {{
          {at(stem, t), at(stem, b)},              // stem
          {at(stem, t), at(stem - 6, t + 5)},      // flag
          {at(stem - 5, b), at(stem + 4, b)},      // foot
      }};
      for (const auto& [from, to] : one) best = std::min(best, PixelPainter::segment(x, y, from, to, kHalfStroke));
      continue;
    }
    for (int s = 0; s < 7; ++s)
      if (kSegments[digit] & (1 << s))
        best = std::min(best, PixelPainter::segment(x, y, seg[s].first, seg[s].second, kHalfStroke));
  }
  return best;
}

// The corners in order round the stone: left, the two ends of the flat top, right, and the tip at
// the bottom. specialColor repeats these numbers for its facets, so change both together.
const std::vector<platform::Point>& rubyOutline() {
  static const std::vector<platform::Point> p = {{6, 11}, {11, 5}, {21, 5}, {26, 11}, {16, 28}};
  return p;
}

}  // namespace

std::shared_ptr<platform::BitmapData> LevelNumberArt::background() {
  const int w = plateWidth(), h = plateHeight();
  auto picture = std::make_shared<platform::BitmapData>(w, h, true, 0);
  PixelPainter paint(*picture);
  const platform::Rect outer{0.5, 0.5, w - 1.0, h - 1.0};
  paint.fill([&](double x, double y) { return PixelPainter::roundedRect(x, y, outer, 8); },
             [&](double, double y) { return PixelPainter::mix(0xFF4A3524, 0xFF1E140C, y / h); });
  paint.fill([&](double x, double y) { return PixelPainter::ring(PixelPainter::roundedRect(x, y, outer, 8), 0.9); },
             [&](double, double y) { return PixelPainter::mix(0xFFE2C27A, 0xFF8A6630, y / h); });
  const platform::Rect inner{4, 4, w - 8.0, h - 8.0};
  paint.fill([&](double x, double y) { return PixelPainter::ring(PixelPainter::roundedRect(x, y, inner, 5), 0.5); },
             0x60000000);
  return picture;
}

std::shared_ptr<platform::BitmapData> LevelNumberArt::numberColor(const std::string& text) {
  auto picture = std::make_shared<platform::BitmapData>(numberWidth(text), kPictureHeight, false, 0xFF000000);
  PixelPainter paint(*picture);
  // Gold, lighter at the top, with a dark rim where the mask's edge lies.
  paint.fill([](double, double) { return -1.0; }, [&](double x, double y) {
    // Full gold from a depth of 1.2 inside the stroke, half way at 0.6, and the dark brown from
    // the stroke's edge outwards. The brown goes on outside because the mask is wider than the
    // stroke.
    double d = numberDistance(text, x, y);
    std::uint32_t gold = PixelPainter::mix(0xFFFFF0B0, 0xFFC8861C, y / kPictureHeight);
    return PixelPainter::mix(gold, 0xFF3A2408, std::clamp((d + 1.2) / 1.2, 0.0, 1.0));
  });
  return picture;
}

std::shared_ptr<platform::BitmapData> LevelNumberArt::numberMask(const std::string& text) {
  auto picture = std::make_shared<platform::BitmapData>(numberWidth(text), kPictureHeight, false, 0xFF000000);
  // Taking off 0.8 moves the edge outwards by that much, so a thin band of the dark rim colour
  // shows round the gold.
  PixelPainter(*picture).mask([&](double x, double y) { return numberDistance(text, x, y) - 0.8; });
  return picture;
}

platform::Point LevelNumberArt::numberOffset(const std::string& text) {
  // On a plate of 100 x 40, "7" is 24 wide and goes to (38, 4), and "15" is 42 wide and goes to
  // (29, 4). Rounding down keeps the pictures on whole pixels.
  return {std::floor((plateWidth() - numberWidth(text)) / 2.0), std::floor((plateHeight() - kPictureHeight) / 2.0)};
}

std::shared_ptr<platform::BitmapData> LevelNumberArt::specialColor() {
  auto picture = std::make_shared<platform::BitmapData>(kPictureHeight, kPictureHeight, false, 0xFF000000);
  PixelPainter paint(*picture);
  paint.fill([](double, double) { return -1.0; }, [](double x, double y) {
    // Facets: a light table on top, a bright left flank, a darker right flank.
    std::uint32_t base = y < 11 ? 0xFFFF8A9A : (x < 16 ? 0xFFE0203C : 0xFF9A0C22);
    // Darkens towards the tip: 0 down to y 11, so the flat top keeps its colour, and about 0.57 at
    // y 28. The limit of 0.6 is met just below the stone.
    return PixelPainter::mix(base, 0xFF50040E, std::clamp((y - 11) / 30.0, 0.0, 0.6));
  });
  // Half-clear white lines over the facets: one across the widest part, and one from each end of
  // the flat top to the tip.
  paint.fill([](double x, double y) {
    return std::min({PixelPainter::segment(x, y, {6, 11}, {26, 11}, 0.5),
                     PixelPainter::segment(x, y, {11, 5}, {16, 28}, 0.4),
                     PixelPainter::segment(x, y, {21, 5}, {16, 28}, 0.4)});
  }, 0x90FFFFFF);
  return picture;
}

std::shared_ptr<platform::BitmapData> LevelNumberArt::specialMask() {
  auto picture = std::make_shared<platform::BitmapData>(kPictureHeight, kPictureHeight, false, 0xFF000000);
  PixelPainter(*picture).mask([](double x, double y) { return PixelPainter::polygon(x, y, rubyOutline()); });
  return picture;
}

platform::Point LevelNumberArt::specialOffset() {
  return {std::floor((plateWidth() - kPictureHeight) / 2.0), std::floor((plateHeight() - kPictureHeight) / 2.0)};
}

}  // namespace quillfen::escapes
