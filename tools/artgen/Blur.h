// Blur: softens an 8-bit alpha mask in place with three box passes each way (close to a Gaussian
// of the given radius), the soft edge of drop shadows and inner shadows. Pure integer arithmetic, so
// the result is the same everywhere.
#pragma once
#include <cstdint>

namespace artgen {

// pixels: height rows of stride bytes, width of them used.
void blurAlpha(std::uint8_t* pixels, int width, int height, int stride, double radius);

}  // namespace artgen
