// The picture effects, checked as pixels of small synthetic pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Filters.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {

// A transparent w x h picture with an opaque rectangle of colour rgb.
std::shared_ptr<BitmapData> square(int w, int h, int x0, int y0, int sw, int sh, std::uint32_t rgb = 0x808080) {
  // Starts from a fully transparent picture, so coverage comes from the rectangle alone; its
  // colour is forced opaque whatever top byte `rgb` carries.
  auto b = std::make_shared<BitmapData>(w, h, true, 0);
  b->fillRect({x0, y0, sw, sh}, 0xFF000000u | rgb);
  return b;
}

// A pixel of a filter result, addressed in the source's coordinates.
std::uint32_t at(const FilteredBitmap& r, int x, int y) { return r.bitmap->getPixel32(x - r.offsetX, y - r.offsetY); }

// Alpha plays no part here, so compare lumas only where the pixels are opaque. Pure red 0xFF0000
// gives 0.3 * 255 = 76.5.
double luma(std::uint32_t p) { return 0.3 * redOf(p) + 0.59 * greenOf(p) + 0.11 * blueOf(p); }

// `mass` is the summed coverage in whole opaque pixels, so an opaque 5 x 5 dot has mass 25. `x`
// and `y` are a position only when `mass` is above zero.
struct Centroid {
  double x = 0, y = 0, mass = 0;
};

// The alpha-weighted centre of a result, in the source's coordinates.
Centroid centroid(const FilteredBitmap& r) {
  Centroid c;
  for (int y = 0; y < r.bitmap->height(); ++y) {
    for (int x = 0; x < r.bitmap->width(); ++x) {
      // Dividing by 255 makes an opaque pixel weigh 1. Positions are pixel indices, not pixel
      // centres, so a square covering columns 10 to 19 is centred at 14.5.
      double a = alphaOf(r.bitmap->getPixel32(x, y)) / 255.0;
      c.x += a * (x + r.offsetX);
      c.y += a * (y + r.offsetY);
      c.mass += a;
    }
  }
  // A fully transparent result skips the division and reports 0, 0 with no mass instead of NaN.
  if (c.mass > 0) { c.x /= c.mass; c.y /= c.mass; }
  return c;
}

// With the object hidden, the result holds nothing but the shadow, which lets `centroid` measure
// the shadow by itself. Fields not set here keep the filter's defaults.
DropShadowFilter shadowOnly(double distance, double angle, double blur, int quality = 1) {
  DropShadowFilter f;
  f.distance = distance;
  f.angle = angle;
  f.blurX = f.blurY = blur;
  f.quality = quality;
  f.hideObject = true;
  return f;
}

// Collects trace lines for as long as it lives and then puts the earlier sink back, so one test's
// capture does not leak into the next.
struct TraceLog {
  std::vector<std::string> lines;
  TraceSink previous;
  // The sink holds `this`, so the object must stay where it was built. The destructor swaps the
  // sink out before `lines` is destroyed.
  TraceLog() { previous = setTraceSink([this](const std::string& l) { lines.push_back(l); }); }
  ~TraceLog() { setTraceSink(previous); }
};

}  // namespace

// The blur spreads evenly to all sides, so it leaves the centroid alone and any shift comes from
// the offset. At 45 degrees, 5 * cos 45 = 3.54, and each axis moves by 4.
TEST(DropShadow, MovesAlongTheAngleByTheDistanceTimesTheScale) {
  struct Case {
    double angle, distance, scale;
    double dx, dy;
  } cases[] = {
      {90, 6, 1, 0, 6},     // straight down: y grows downward
      {0, 6, 1, 6, 0},      // right
      {180, 6, 1, -6, 0},   // left
      {270, 4, 1, 0, -4},   // up
      {45, 5, 1, 4, 4},     // 3.54 rounds to whole pixels
      {90, 6, 2, 0, 12},    // text drawn at twice the size: twice the distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle) + " scale " + std::to_string(c.scale));
    auto src = square(30, 30, 10, 10, 10, 10);
    // The untouched source is wrapped as a result with zero offsets, so both centroids are in the
    // same coordinates.
    Centroid object = centroid({src, 0, 0});
    FilteredBitmap r = applyFilters(src, {shadowOnly(c.distance, c.angle, 3)}, c.scale);
    Centroid shadow = centroid(r);
    EXPECT_NEAR(shadow.x - object.x, c.dx, 0.01);
    EXPECT_NEAR(shadow.y - object.y, c.dy, 0.01);
  }
}

TEST(DropShadow, LiesUnderTheObjectInItsColourAndAlpha) {
  DropShadowFilter f;
  f.distance = 6;
  f.angle = 90;
  f.blurX = f.blurY = 2;
  f.color = 0x0000FF;
  f.alpha = 0.5;
  f.strength = 1;
  auto src = square(20, 20, 5, 5, 10, 10, 0xFF0000);
  FilteredBitmap r = applyFilters(src, {f}, 1);
  EXPECT_EQ(at(r, 10, 10), 0xFFFF0000u) << "the object stays on top, unchanged";
  // The object covers rows 5 to 14 and its copy, moved by 6, rows 11 to 20. Row 18 is therefore
  // shadow only, and far enough from the copy's edge that the small blur leaves it at full
  // coverage.
  std::uint32_t below = at(r, 10, 18);  // under the object's lower edge, inside the moved copy
  EXPECT_EQ(below & 0xFFFFFFu, 0x0000FFu);
  EXPECT_NEAR(alphaOf(below), 128, 2) << "full coverage times alpha 0.5";
  EXPECT_EQ(alphaOf(at(r, 10, 3)), 0) << "nothing above the object";
  EXPECT_EQ(at(r, 2, 2), 0u);
}

// Samples column 9, one pixel left of the square. The blur leaves partial alpha there, so the
// effect of the multiplier shows before it clamps.
TEST(DropShadow, StrengthRaisesTheEdgeAndClampsAtFull) {
  auto src = square(30, 30, 10, 10, 10, 10);
  auto edgeAlpha = [&](double strength) {
    DropShadowFilter f = shadowOnly(0, 90, 6);
    f.strength = strength;
    return int(alphaOf(at(applyFilters(src, {f}, 1), 9, 15)));
  };
  int weak = edgeAlpha(1), strong = edgeAlpha(2), huge = edgeAlpha(100);
  EXPECT_GT(weak, 0);
  // `weak` is already rounded to 8 bits and doubling it doubles that error, hence the tolerance of
  // 2.
  EXPECT_NEAR(strong, std::min(255, 2 * weak), 2);
  EXPECT_EQ(huge, 255);
}

// The object covers rows 10 to 19 and the sharp copy rows 14 to 23. Row 11 is object only, row 16
// is both and row 22 is shadow only. One filter is reused throughout, so each step has to clear
// the flag set by the step before.
TEST(DropShadow, HideObjectAndKnockoutAndInner) {
  auto src = square(30, 30, 10, 10, 10, 10, 0xFF0000);
  DropShadowFilter f;
  f.distance = 4;
  f.angle = 90;
  f.blurX = f.blurY = 0;  // a sharp copy makes the regions exact
  f.quality = 1;
  f.color = 0x00FF00;

  f.hideObject = true;
  FilteredBitmap hidden = applyFilters(src, {f}, 1);
  EXPECT_EQ(at(hidden, 15, 16), 0xFF00FF00u) << "shadow where the object was";
  EXPECT_EQ(alphaOf(at(hidden, 15, 11)), 0) << "the object's top, not covered by the moved copy";

  f.hideObject = false;
  f.knockout = true;
  FilteredBitmap knocked = applyFilters(src, {f}, 1);
  EXPECT_EQ(alphaOf(at(knocked, 15, 16)), 0) << "knockout cuts the object's shape out";
  EXPECT_EQ(at(knocked, 15, 22), 0xFF00FF00u) << "the shadow below the object remains";

  f.knockout = false;
  // An inner shadow is cast by the area outside the shape. Moved down by 4, that area darkens
  // about rows 10 to 13 and leaves row 18 untouched.
  f.inner = true;
  f.blurX = f.blurY = 2;
  FilteredBitmap inner = applyFilters(src, {f}, 1);
  EXPECT_EQ(inner.offsetX, 0);
  EXPECT_EQ(inner.offsetY, 0);
  EXPECT_EQ(inner.bitmap->width(), 30) << "an inner shadow does not grow the picture";
  EXPECT_GT(greenOf(at(inner, 15, 10)), 200) << "the top rim, in the shadow of the outside above";
  EXPECT_EQ(at(inner, 15, 18), 0xFFFF0000u) << "the lower part is lit";
  EXPECT_EQ(alphaOf(at(inner, 15, 22)), 0) << "nothing outside";
}

TEST(DropShadow, TheResultGrowsToHoldTheShadow) {
  // A picture opaque to its edges: everything the shadow adds lies outside it.
  auto src = std::make_shared<BitmapData>(20, 10, true, 0xFF808080u);
  // For angle 90 the copy covers rows 10 to 19 and spreads to 8 to 21; joined with the source's
  // rows 0 to 9 that makes 22 rows. The width is 20 + 2 + 2 = 24. Angle 270 mirrors this upward,
  // to rows -12 to 9.
  struct Case {
    double angle;
    int offsetX, offsetY, width, height;
  } cases[] = {
      // blur 4 spreads 2 pixels per side; distance 10 moves the spread copy past one edge.
      {90, -2, 0, 24, 22},
      {270, -2, -12, 24, 22},
      {0, 0, -2, 32, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle));
    DropShadowFilter f;
    f.distance = 10;
    f.angle = c.angle;
    f.blurX = f.blurY = 4;
    FilteredBitmap r = applyFilters(src, {f}, 1);
    EXPECT_EQ(r.offsetX, c.offsetX);
    EXPECT_EQ(r.offsetY, c.offsetY);
    EXPECT_EQ(r.bitmap->width(), c.width);
    EXPECT_EQ(r.bitmap->height(), c.height);
    // The offsets must undo the growth exactly: for angle 270 this reads pixel 2, 12 of the
    // result.
    EXPECT_EQ(at(r, 0, 0), 0xFF808080u) << "the source keeps its place inside the grown result";
  }
}

TEST(Blur, KeepsTheCoverageAndIsSymmetric) {
  // One opaque pixel in the middle: every blur must keep its total coverage and spread it evenly.
  struct Case {
    // Even widths matter here: a box of even width has no middle pixel, so a careless blur would
    // shift the picture by half a pixel, far beyond the 0.02 allowed for the centre.
    double blur;
    int quality;
  } cases[] = {{1, 1}, {2, 1}, {3, 1}, {3.5, 2}, {5, 3}, {8, 2}, {2, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE("blur " + std::to_string(c.blur) + " quality " + std::to_string(c.quality));
    // A 5 x 5 dot: a single pixel spread this far would fall below 8-bit alpha.
    auto big = square(41, 41, 18, 18, 5, 5);
    FilteredBitmap r = applyFilters(big, {shadowOnly(0, 0, c.blur, c.quality)}, 1);
    Centroid s = centroid(r);
    // The tolerance absorbs the rounding of many faint pixels to 8-bit alpha.
    EXPECT_NEAR(s.mass, 25, 0.6);
    EXPECT_NEAR(s.x, 20, 0.02);
    EXPECT_NEAR(s.y, 20, 0.02);
    // The dot covers 18 to 22 on both axes, so pixel 20 is the exact middle, and distances up to
    // 11 stay inside the 41 pixel source.
    for (int d = 1; d < 12; ++d) {
      EXPECT_EQ(at(r, 20 - d, 20), at(r, 20 + d, 20)) << "left/right at " << d;
      EXPECT_EQ(at(r, 20, 20 - d), at(r, 20, 20 + d)) << "up/down at " << d;
    }
  }
}

TEST(Glow, SurroundsTheShapeEvenly) {
  GlowFilter g;
  g.color = 0xFFFFFF;
  g.alpha = 0.5;
  g.blurX = g.blurY = 2;
  g.strength = 2;
  g.quality = 3;
  auto src = square(20, 20, 5, 5, 10, 10, 0x000000);
  FilteredBitmap r = applyFilters(src, {g}, 1);
  EXPECT_EQ(at(r, 10, 10), 0xFF000000u) << "the object itself is still drawn";
  // One pixel beyond each side of the square, which covers 5 to 14 on both axes.
  const int sides[4][2] = {{4, 10}, {15, 10}, {10, 4}, {10, 15}};
  int first = alphaOf(at(r, sides[0][0], sides[0][1]));
  EXPECT_GT(first, 40);
  EXPECT_LE(first, 128) << "alpha 0.5 caps the glow";
  for (const auto& s : sides) {
    std::uint32_t p = at(r, s[0], s[1]);
    EXPECT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(alphaOf(p), first) << "at " << s[0] << "," << s[1];
  }
  EXPECT_EQ(alphaOf(at(r, 0, 0)), 0) << "far from the shape";
  // Equal blur on both axes must give equal growth on both.
  EXPECT_EQ(r.offsetX, r.offsetY);
  EXPECT_LT(r.offsetX, 0) << "the glow reaches past the picture's edges";

  // The same glow, now drawn inward: column 5 is the square's first column, while column 3 lies
  // outside and must stay clear.
  g.inner = true;
  g.alpha = 1;
  FilteredBitmap inner = applyFilters(src, {g}, 1);
  EXPECT_GT(redOf(at(inner, 5, 10)), 100) << "the inner rim glows";
  EXPECT_EQ(at(inner, 10, 10), 0xFF000000u) << "the middle of a large shape does not";
  EXPECT_EQ(alphaOf(at(inner, 3, 10)), 0);
}

TEST(GradientBevel, LightsTheSideTowardTheLightAndShadesTheOther) {
  GradientBevelFilter b;
  b.distance = 5;
  b.angle = 90;
  // The colour at ratio 0 goes to the shaded edge and the one at 255 to the lit edge. Their lumas
  // are about 155 and 248, with the midpoint near 201, which leaves room for the margins of 20
  // below.
  b.colors = {0xAC9C69, 0xFFFFBB};
  b.alphas = {1, 1};
  b.ratios = {0, 255};
  b.blurX = b.blurY = 5;
  b.strength = 1;
  b.quality = 3;
  auto src = square(60, 60, 10, 10, 40, 40, 0xF1DA8E);
  FilteredBitmap r = applyFilters(src, {b}, 1);
  EXPECT_EQ(r.offsetX, 0);
  EXPECT_EQ(r.offsetY, 0);
  EXPECT_EQ(r.bitmap->width(), 60) << "an inner bevel stays inside the object";
  // Rows 11 and 48 are each one row inside the rim of a square covering rows 10 to 49, so the two
  // samples are comparable.
  std::uint32_t top = at(r, 30, 11), bottom = at(r, 30, 48), middle = at(r, 30, 30);
  EXPECT_GT(luma(top), luma(middle) + 20) << "angle 90: the light comes from above";
  EXPECT_LT(luma(bottom), luma(middle) - 20);
  EXPECT_NEAR(redOf(top), 0xFF, 12);
  EXPECT_NEAR(blueOf(bottom), 0x69, 12);
  EXPECT_EQ(alphaOf(top), 255);
  EXPECT_EQ(alphaOf(at(r, 5, 5)), 0) << "clipped to the object's own alpha";
  EXPECT_EQ(alphaOf(at(r, 30, 52)), 0);

  // Nothing but the angle changes, so the same two rows must swap roles.
  b.angle = 270;  // light from below
  FilteredBitmap flipped = applyFilters(src, {b}, 1);
  EXPECT_LT(luma(at(flipped, 30, 11)), luma(at(flipped, 30, 30)) - 20);
  EXPECT_GT(luma(at(flipped, 30, 48)), luma(at(flipped, 30, 30)) + 20);
}

TEST(GradientBevel, TransparentMiddleKeepsTheObjectAndOuterGrows) {
  GradientBevelFilter b;
  b.distance = 3;
  b.angle = 0;  // light from the left
  b.colors = {0x000000, 0x808080, 0xFFFFFF};
  // The middle stop is fully transparent, so the object's own red shows wherever the surface is
  // flat.
  b.alphas = {1, 0, 1};
  b.ratios = {0, 128, 255};
  b.blurX = b.blurY = 3;
  auto src = square(40, 40, 10, 10, 20, 20, 0xFF0000);
  FilteredBitmap r = applyFilters(src, {b}, 1);
  EXPECT_EQ(at(r, 20, 20), 0xFFFF0000u) << "flat parts take the clear middle of the gradient";
  // Columns 10 and 29 are the square's outermost ones. White laid over red raises its luma of 76.5
  // and black lowers it.
  EXPECT_GT(luma(at(r, 10, 20)), luma(0xFF0000)) << "left edge lit";
  EXPECT_LT(luma(at(r, 29, 20)), luma(0xFF0000)) << "right edge shaded";

  b.inner = false;
  FilteredBitmap outer = applyFilters(src, {b}, 1);
  EXPECT_LT(outer.offsetX, 0);
  EXPECT_EQ(at(outer, 20, 20), 0xFFFF0000u) << "an outer bevel leaves the object alone";
  // Columns 8 and 31 lie two pixels outside the square, one on each side.
  EXPECT_GT(alphaOf(at(outer, 8, 20)) + alphaOf(at(outer, 31, 20)), 0) << "and draws beside it";
}

TEST(Filters, ChainsInOrderAndAddsOffsets) {
  auto src = square(20, 20, 5, 5, 10, 10, 0xFFFFFF);
  DropShadowFilter a = shadowOnly(4, 90, 2);
  a.hideObject = false;
  GlowFilter g;
  g.blurX = g.blurY = 4;
  FilteredBitmap one = applyFilters(src, {a}, 1);
  FilteredBitmap two = applyFilters(src, {a, g}, 1);
  // The glow takes the first filter's result as its input, so its growth comes on top of the
  // shadow's offset.
  EXPECT_LT(two.offsetX, one.offsetX) << "the glow surrounds the shadowed picture";
  EXPECT_LT(two.offsetY, one.offsetY);
  EXPECT_EQ(at(two, 10, 10), 0xFFFFFFFFu);

  // A colour matrix after the shadow turns the shadow white as well.
  ColorMatrix white;
  // These are the constant terms of the red, green and blue rows, five entries to a row. Adding
  // 255 saturates each colour whatever it was.
  white.m[4] = white.m[9] = white.m[14] = 255;
  FilteredBitmap after = applyFilters(src, {a, ColorMatrixFilter{white}}, 1);
  // The square ends at row 14 and its copy, moved by 4, at row 18, so row 17 shows the shadow
  // alone. The mask leaves out its alpha.
  EXPECT_EQ(at(after, 10, 17) & 0xFFFFFFu, 0xFFFFFFu);
  // With the matrix first, the shadow is added afterwards and keeps its own black.
  FilteredBitmap before = applyFilters(src, {ColorMatrixFilter{white}, a}, 1);
  EXPECT_EQ(at(before, 10, 17) & 0xFFFFFFu, 0x000000u);
}

TEST(Filters, DegenerateInputsAndParameters) {
  TraceLog log;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  DropShadowFilter wild;
  wild.distance = nan;
  wild.angle = std::numeric_limits<double>::infinity();
  wild.blurX = 1e12;
  wild.blurY = -5;
  wild.quality = 1000;
  wild.strength = nan;
  GradientBevelFilter noColours;  // nothing to draw with
  // Three lists of different lengths, with ratios out of order and outside 0 to 255.
  GradientBevelFilter mismatched;
  mismatched.colors = {0xFFFFFF, 0};
  mismatched.alphas = {1};
  mismatched.ratios = {300, -4, 9};
  const std::vector<Filter> all = {DropShadowFilter{}, GlowFilter{}, GradientBevelFilter{}, wild, noColours,
                                   mismatched, ColorMatrixFilter{}};

  EXPECT_EQ(applyFilters(nullptr, all, 1).bitmap, nullptr);
  auto none = std::make_shared<BitmapData>(0, 0);
  // A picture without pixels comes back as the very same object, not as a copy; the 7 x 0 one
  // shows that a single zero side is enough.
  EXPECT_EQ(applyFilters(none, all, 1).bitmap, none);
  auto line = std::make_shared<BitmapData>(7, 0);
  EXPECT_EQ(applyFilters(line, all, 1).bitmap, line);

  auto empty = std::make_shared<BitmapData>(8, 6, true, 0);
  // A transparent picture casts nothing, so the whole chain must stay transparent even for a zero,
  // negative or NaN scale.
  for (double scale : {1.0, 0.0, -2.0, nan, 3.0}) {
    FilteredBitmap r = applyFilters(empty, all, scale);
    // This has to be an ASSERT, since the loops below dereference the bitmap.
    ASSERT_NE(r.bitmap, nullptr);
    for (int y = 0; y < r.bitmap->height(); ++y)
      for (int x = 0; x < r.bitmap->width(); ++x) ASSERT_EQ(alphaOf(r.bitmap->getPixel32(x, y)), 0);
  }

  auto dot = square(9, 9, 4, 4, 1, 1);
  // Here each filter runs alone, so that one of them cannot mask another's result.
  for (const Filter& f : all) {
    FilteredBitmap r = applyFilters(dot, {f}, 1);
    ASSERT_NE(r.bitmap, nullptr);
    EXPECT_GE(r.bitmap->width(), 9);
  }

  // A screen-sized picture with the widest blur would need a result larger than any screen.
  auto screen = std::make_shared<BitmapData>(2000, 2000, true, 0);
  // At scale 1000 the distance becomes 1e12 pixels, more than a 32-bit int can hold.
  DropShadowFilter far;
  far.distance = 1e9;
  far.blurX = far.blurY = 255;
  far.quality = 15;
  FilteredBitmap r = applyFilters(screen, {far}, 1000);
  EXPECT_EQ(r.bitmap, screen) << "an effect too large is skipped";
  EXPECT_FALSE(log.lines.empty());
}
