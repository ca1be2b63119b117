// Small numeric helpers.
// clamp(value, min, max): min when value < min; otherwise max when value > max; otherwise value.
// The lower bound is tested first, so with min > max a value below min gives min. A NaN value
// passes through unchanged.
#pragma once

namespace quillfen::util {

class MathUtility {
 public:
  template <class T>
  static constexpr T clamp(T value, T min, T max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
};

}  // namespace quillfen::util
