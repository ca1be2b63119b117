// The standard picture effects: colour matrix, drop shadow, glow and gradient bevel.
// They are applied on the CPU to the pixels of a leaf (a picture or a text field) and cached by the
// leaf; the result may be larger than the source, offset by (offsetX, offsetY).
//
// Shadow, glow and bevel work on the source's alpha, blurred by a box of blurX x blurY pixels run
// `quality` times (0: no blur). Angles are in degrees, 0 pointing right and 90 straight down.
// - Drop shadow: the blurred alpha times strength (clamped) times alpha, in colour, moved by distance
//   along angle and drawn under the object (hideObject: the shadow alone; knockout: the shadow
//   outside the object only). Inner: the shade of the outside falls inward, kept inside the object.
// - Glow: a drop shadow that does not move.
// - Gradient bevel: the blurred alpha one distance ahead along the angle minus one distance behind,
//   times strength, picks a colour of the gradient: edges facing the light (against the angle) take
//   ratio 255, edges facing away ratio 0, flat parts ratio 128. Inner: drawn over the object inside
//   its own alpha; outer: drawn around it.
// Bad parameters (NaN, negative or huge values) are clamped; an effect whose result would exceed
// 4096 x 4096 pixels is skipped with a trace line. No input makes applyFilters throw.
#pragma once
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/media/BitmapData.h"
#include "platform/media/ColorMatrix.h"

namespace platform {

struct ColorMatrixFilter {
  ColorMatrix matrix;
  bool operator==(const ColorMatrixFilter&) const = default;
};

struct DropShadowFilter {
  double distance = 4, angle = 45;  // degrees, 90 = straight down
  std::uint32_t color = 0x000000;
  double alpha = 1, blurX = 4, blurY = 4, strength = 1;
  int quality = 1;
  bool inner = false, knockout = false, hideObject = false;
  bool operator==(const DropShadowFilter&) const = default;
};

struct GlowFilter {
  std::uint32_t color = 0xFF0000;
  double alpha = 1, blurX = 6, blurY = 6, strength = 2;
  int quality = 1;
  bool inner = false, knockout = false;
  bool operator==(const GlowFilter&) const = default;
};

struct GradientBevelFilter {
  double distance = 4, angle = 45;
  std::vector<std::uint32_t> colors;  // 0xRRGGBB, from shadow side to highlight side
  std::vector<double> alphas;
  std::vector<int> ratios;            // 0..255
  double blurX = 4, blurY = 4, strength = 1;
  int quality = 1;
  bool inner = true, knockout = false;
  bool operator==(const GradientBevelFilter&) const = default;
};

using Filter = std::variant<ColorMatrixFilter, DropShadowFilter, GlowFilter, GradientBevelFilter>;

struct FilteredBitmap {
  std::shared_ptr<BitmapData> bitmap;
  int offsetX = 0, offsetY = 0;  // where the result's (0, 0) lies in the source's coordinates
};

// Applies the filters in order. With no filters the result shares the source. scale is the size of
// one design pixel in the source's pixels (text drawn at device resolution): distances and blurs
// are multiplied by it.
FilteredBitmap applyFilters(const std::shared_ptr<BitmapData>& source, const std::vector<Filter>& filters,
                            double scale = 1);

}  // namespace platform
