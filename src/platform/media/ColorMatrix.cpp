/*
 * Builds 4 x 5 colour matrices and runs them over packed pixels. A matrix is made by a factory or
 * by composing two, and applyColorMatrix then feeds every pixel of a clone through apply, leaving
 * the source untouched.
 */
#include "platform/media/ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColorMatrix ColorMatrix::brightness(double o) {
  ColorMatrix c;
  c.m[4] = c.m[9] = c.m[14] = o;
  return c;
}

ColorMatrix ColorMatrix::saturation(double s) {
  const double lr = 0.3086, lg = 0.6094, lb = 0.0820;
  ColorMatrix c;
  // The three weights sum to 1, so each row does too and greys keep their value at any s.
  c.m = {lr * (1 - s) + s, lg * (1 - s),     lb * (1 - s),     0, 0,  //
         lr * (1 - s),     lg * (1 - s) + s, lb * (1 - s),     0, 0,  //
         lr * (1 - s),     lg * (1 - s),     lb * (1 - s) + s, 0, 0,  //
         0,                0,                0,                1, 0};
  return c;
}

std::uint32_t ColorMatrix::apply(std::uint32_t p) const {
  double in[4] = {double(redOf(p)), double(greenOf(p)), double(blueOf(p)), double(alphaOf(p))};
  int out[4];
  for (int row = 0; row < 4; ++row) {
    const double* r = &m[row * 5];
    double v = r[0] * in[0] + r[1] * in[1] + r[2] * in[2] + r[3] * in[3] + r[4];
    // Clamping comes before rounding, so 300 becomes 255 and no channel overflows into its
    // neighbour when packed.
    out[row] = int(std::lround(std::clamp(v, 0.0, 255.0)));
  }
  return argb(out[3], out[0], out[1], out[2]);
}

ColorMatrix composeColorMatrix(const ColorMatrix& first, const ColorMatrix& then) {
  // Treat each as a 5 x 5 affine matrix with the last row (0 0 0 0 1).
  ColorMatrix out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) {
      double v = 0;
      for (int k = 0; k < 4; ++k) v += then.m[r * 5 + k] * first.m[k * 5 + c];
      // The implied last row is zero except in column 4, so only there does then's own offset join
      // in: offset 10 followed by gain 2 and offset 5 gives 2 * 10 + 5 = 25.
      if (c == 4) v += then.m[r * 5 + 4];
      out.m[r * 5 + c] = v;
    }
  }
  return out;
}

std::shared_ptr<BitmapData> applyColorMatrix(const BitmapData& source, const ColorMatrix& matrix) {
  auto out = source.clone();
  std::uint32_t* d = out->mutableData();
  std::size_t n = std::size_t(out->width()) * out->height();
  for (std::size_t i = 0; i < n; ++i) d[i] = matrix.apply(d[i]);
  return out;
}

}  // namespace platform
