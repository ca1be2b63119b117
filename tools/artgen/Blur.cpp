#include "Blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {
namespace {

// One box pass of radius r over n values spaced step apart.
void boxPass(std::uint8_t* line, int n, int step, int r, std::vector<int>& scratch) {
  scratch.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) scratch[std::size_t(i)] = line[std::ptrdiff_t(i) * step];
  const int window = 2 * r + 1;
  int sum = 0;
  for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? scratch[std::size_t(i)] : 0;
  for (int i = 0; i < n; ++i) {
    line[std::ptrdiff_t(i) * step] = std::uint8_t((sum + window / 2) / window);
    const int out = i - r, in = i + r + 1;
    if (out >= 0) sum -= scratch[std::size_t(out)];
    if (in < n) sum += scratch[std::size_t(in)];
  }
}

}  // namespace

void blurAlpha(std::uint8_t* pixels, int width, int height, int stride, double radius) {
  if (radius <= 0 || width <= 0 || height <= 0) return;
  // Three boxes of radius r give a spread close to a Gaussian with sigma ~ r.
  const int r = std::max(1, int(std::lround(radius * 0.6)));
  std::vector<int> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) boxPass(pixels + std::ptrdiff_t(y) * stride, width, 1, r, scratch);
    for (int x = 0; x < width; ++x) boxPass(pixels + x, height, stride, r, scratch);
  }
}

}  // namespace artgen
