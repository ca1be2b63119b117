/*
 * Draws numbers from a replacement source if one is set, otherwise from a generator created on
 * first need, and forces each result into range.
 */
#include "quillfen/util/Random.h"

#include <cmath>
#include <optional>
#include <random>
#include <utility>

namespace quillfen::util {

namespace {
struct State {
  std::optional<std::mt19937_64> engine;
  Random::Source source;
};
State& state() {
  static State s;
  return s;
}
std::mt19937_64& engine() {
  auto& s = state();
  if (!s.engine) {
    std::random_device device;
    // Two 32-bit draws fill the 64-bit seed; the cast must come before the shift, which would
    // otherwise overflow the narrower type.
    s.engine.emplace((std::uint64_t(device()) << 32) ^ device());
  }
  return *s.engine;
}
}  // namespace

double Random::next() {
  auto& s = state();
  double r = s.source ? s.source() : std::generate_canonical<double, 53>(engine());
  // Written as a negation because every comparison with NaN is false.
  if (!(r >= 0)) return 0;  // also NaN
  if (r >= 1) return std::nextafter(1.0, 0.0);
  return r;
}

void Random::seed(std::uint64_t seed) { engine().seed(seed); }

Random::Source Random::replace(Source source) { return std::exchange(state().source, std::move(source)); }

void Random::resetForTests() {
  auto& s = state();
  s.source = nullptr;
  s.engine.reset();
}

}  // namespace quillfen::util
