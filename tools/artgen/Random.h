// Random: the art generator's only source of variation. Every value comes from a 64-bit seed
// through fixed integer arithmetic (SplitMix64), never from the clock or the C library, so the
// same description gives the same pixels on every machine and every build.
#pragma once
#include <cstdint>
#include <string_view>

namespace artgen {

// Mixes value into seed.
constexpr std::uint64_t mix(std::uint64_t seed, std::uint64_t value) {
  std::uint64_t z = seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// FNV-1a of text, mixed once more.
constexpr std::uint64_t hashText(std::string_view text) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (char c : text) h = (h ^ std::uint8_t(c)) * 0x100000001B3ull;
  return mix(h, text.size());
}

class Random {
 public:
  explicit Random(std::uint64_t seed) : _state(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  std::uint64_t _state;
};

// A value in [0, 1) fixed by seed and k.
inline double unitOf(std::uint64_t seed, std::uint64_t k) { return double(mix(seed, k) >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace artgen
