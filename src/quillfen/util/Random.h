// The program's one source of random numbers: next() gives a number in [0, 1).
//
// By default a Mersenne Twister seeded from the device on first use; seed() makes it repeat a
// sequence; replace() puts any source in its place (tests script the numbers) and an empty source
// brings the built-in generator back. Whatever a source returns is kept inside [0, 1): below 0
// and NaN become 0, 1 and above become the largest number below 1, so callers may index with
// int(n * next()) safely. Used from the event thread only.
#pragma once
#include <cstdint>
#include <functional>

namespace quillfen::util {

class Random {
 public:
  using Source = std::function<double()>;

  static double next();
  static void seed(std::uint64_t seed);
  // Returns the source that was in use (empty for the built-in generator).
  static Source replace(Source source);
  // The built-in generator, seeded from the device again.
  static void resetForTests();
};

}  // namespace quillfen::util
