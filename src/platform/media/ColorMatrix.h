// A 4 x 5 colour matrix over straight-alpha RGBA in 0..255, applied to each pixel:
//   r' = m[0]*r + m[1]*g + m[2]*b + m[3]*a + m[4], and so on for g', b', a'.
#pragma once
#include <array>
#include <cstdint>

#include "platform/media/BitmapData.h"

namespace platform {

struct ColorMatrix {
  std::array<double, 20> m{1, 0, 0, 0, 0,  //
                           0, 1, 0, 0, 0,  //
                           0, 0, 1, 0, 0,  //
                           0, 0, 0, 1, 0};
  static ColorMatrix identity() { return {}; }
  // Brightness offset added to r, g and b; saturation 0 gives grey, 1 leaves colours alone.
  static ColorMatrix brightness(double offset);
  static ColorMatrix saturation(double s);
  std::uint32_t apply(std::uint32_t argb) const;
  bool operator==(const ColorMatrix&) const = default;
};

// The matrix that applies first, then then.
ColorMatrix composeColorMatrix(const ColorMatrix& first, const ColorMatrix& then);

// A filtered copy of a picture.
std::shared_ptr<BitmapData> applyColorMatrix(const BitmapData& source, const ColorMatrix& matrix);

}  // namespace platform
