// PixelPainter: draws the engine's compiled-in pictures (item column, level plate) into BitmapData
// with our own code: shapes given as signed distance functions (negative inside), painted with
// anti-aliased edges (one pixel of soft edge) and a colour per pixel, blended over what is there.
// Also the distance functions of the shapes the pictures use and small colour helpers.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/media/BitmapData.h"

namespace quillfen::escapes {

class PixelPainter {
 public:
  using Distance = std::function<double(double x, double y)>;
  using Colour = std::function<std::uint32_t(double x, double y)>;

  explicit PixelPainter(platform::BitmapData& target) : _target(target) {}

  // Blends colour over every pixel by the shape's coverage (pixel centres at +0.5).
  void fill(const Distance& shape, const Colour& colour);
  void fill(const Distance& shape, std::uint32_t argb) {
    fill(shape, [argb](double, double) { return argb; });
  }
  // Writes the coverage of the shape as grey into an opaque mask (white inside, black outside),
  // keeping the brighter of old and new.
  void mask(const Distance& shape);

  // Distances.
  static double roundedRect(double x, double y, const platform::Rect& r, double radius);
  static double segment(double x, double y, platform::Point a, platform::Point b, double halfWidth);
  static double polygon(double x, double y, const std::vector<platform::Point>& points);
  static double ring(double distance, double halfWidth) { return std::abs(distance) - halfWidth; }

  // Colours (0xAARRGGBB, straight alpha).
  static std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);
  static std::uint32_t withAlpha(std::uint32_t argb, double alpha);

 private:
  platform::BitmapData& _target;
};

}  // namespace quillfen::escapes
