#include "platform/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/system/Trace.h"

#if defined(__x86_64__) || defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Decaying tails and filter rings end in denormal numbers, which x86 processors handle very slowly;
// a render flushes them to zero and puts the caller's floating-point mode back afterwards.
class FlushDenormals {
 public:
#if defined(__x86_64__) || defined(__SSE2__)
  FlushDenormals() : _saved(_mm_getcsr()) { _mm_setcsr(_saved | 0x8040); }
  ~FlushDenormals() { _mm_setcsr(_saved); }

 private:
  unsigned _saved;
#endif
};

constexpr double kRate = Synth::kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kNyquistGuard = 0.45 * kRate;

using Part = Synth::Part;
using Voice = Synth::Voice;
using Filter = Synth::Filter;
using Wave = Synth::Wave;

// ---------------------------------------------------------------------------------------------
// Value hygiene: recipes come from code, but a bad number must never crash or hang a render.

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
double nonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0; }
double clampTo(double v, double lo, double hi, double fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, lo, hi);
}
double clampFreq(double f) { return clampTo(f, 1.0, kNyquistGuard, 440.0); }
long toFrames(double seconds) { return long(std::lround(nonNegative(seconds) * kRate)); }

// Seconds from the parent's start to the end of a part's last repetition; notes in `tooDeep` when
// the tree goes deeper than the synthesiser follows.
double partDuration(const Part& part, int depth, bool* tooDeep = nullptr) {
  if (depth > Synth::kMaxDepth) {
    if (tooDeep) *tooDeep = true;
    return 0;
  }
  if (part.repeats <= 0) return 0;
  double one = part.voice ? std::min(nonNegative(part.voice->length), Synth::kMaxSeconds) : 0;
  for (const Part& child : part.parts) one = std::max(one, partDuration(child, depth + 1, tooDeep));
  const int repeats = std::min(part.repeats, Synth::kMaxRepeats);
  return nonNegative(part.offset) + (repeats - 1) * nonNegative(part.spacing) + nonNegative(part.timeJitter) + one;
}

// A part's own buffer. Voices write every sample, so growing it leaves the new samples
// uninitialised instead of zeroing them first; buffers that are mixed into are zeroed explicitly.
template <typename T>
struct NoInit : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = NoInit<U>;
  };
  NoInit() = default;
  template <typename U>
  NoInit(const NoInit<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using Samples = std::vector<float, NoInit<float>>;

// Buffers kept between voices and renders on this thread, so rendering does not ask the system
// for fresh memory (and take its page faults) for every voice. Only modest buffers are kept.
class BufferPool {
 public:
  static constexpr std::size_t kKeepSamples = 4 * 44100;
  static constexpr std::size_t kKeepBuffers = 16;
  Samples take() {
    if (_free.empty()) return {};
    Samples s = std::move(_free.back());
    _free.pop_back();
    s.clear();
    return s;
  }
  void give(Samples&& s) {
    if (_free.size() < kKeepBuffers && s.capacity() <= kKeepSamples) _free.push_back(std::move(s));
  }
  std::vector<double>& increments() { return _increments; }

 private:
  std::vector<Samples> _free;
  std::vector<double> _increments;
};
BufferPool& pool() {
  thread_local BufferPool buffers;
  return buffers;
}

// ---------------------------------------------------------------------------------------------
// Oscillator helpers.

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

struct SineTable {
  std::array<float, kTableSize + 1> v{};
  SineTable() {
    for (int i = 0; i <= kTableSize; ++i) v[std::size_t(i)] = float(std::sin(kTwoPi * i / kTableSize));
  }
};
const SineTable& sineTable() {
  static const SineTable table;
  return table;
}

// sin(2 pi phase) for a phase in [0, 1).
inline double sine(const SineTable& t, double phase) {
  const double x = phase * kTableSize;
  const int i = int(x);
  const double f = x - i;
  const float a = t.v[std::size_t(i)], b = t.v[std::size_t(i) + 1];
  return a + f * (b - a);
}

inline double wrap(double phase) { return phase - std::floor(phase); }

// Softens the step of a naive waveform at a phase discontinuity (polynomial band-limited step).
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// A wandering random value, bipolar (-1..1) or unipolar (0..1), that picks a new target `rate`
// times a second and glides to it in a straight line. run() hands every sample's value to a
// callback, a whole glide at a time.
struct Wander {
  double from = 0, to = 0, pos = 0, step = 0;
  bool bipolar = true;
  double draw(Synth::Random& rng) const { return bipolar ? rng.signedUnit() : rng.unit(); }
  void start(double rate, bool bip, Synth::Random& rng) {
    bipolar = bip;
    step = clampTo(rate, 0.01, kRate / 4, 10) / kRate;
    from = draw(rng);
    to = draw(rng);
  }
  template <typename Apply>
  void run(long m, Synth::Random& rng, Apply&& apply) {
    long i = 0;
    while (i < m) {
      // Samples left in this glide: while pos + k * step < 1.
      const long left = std::max(1L, long(std::ceil((1 - pos) / step)) - 1);
      const long end = std::min(m, i + left);
      const double slope = (to - from) * step, base = from + (to - from) * pos;
      for (long k = 1; i < end; ++i, ++k) apply(i, base + slope * double(k));
      pos += double(left) * step;
      if (i < m || pos + step >= 1) {
        pos += step;
        if (pos >= 1) {
          pos -= std::floor(pos);
          from = to;
          to = draw(rng);
        }
      }
    }
  }
};

// ---------------------------------------------------------------------------------------------
// Filters.

// One filter stage as a biquad (the one-pole filters are biquads with zero second-order terms), in
// direct form I.
struct FilterRun {
  Filter::Kind kind = Filter::Kind::LowPass;
  double q = 0.7071, gainDb = 0, from = 1000, ratio = 1;  // the sweep: cutoff = from * ratio^block
  bool sweeping = false;
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void set(double f) {
    f = clampTo(f, 10, kNyquistGuard, 1000);
    if (kind == Filter::Kind::LowPass1 || kind == Filter::Kind::HighPass1) {
      const double a = 1 - std::exp(-kTwoPi * f / kRate);
      a1 = -(1 - a);
      a2 = 0;
      b2 = 0;
      if (kind == Filter::Kind::LowPass1) {
        b0 = a, b1 = 0;
      } else {
        b0 = 1 - a, b1 = -(1 - a);
      }
      return;
    }
    const double w0 = kTwoPi * f / kRate, cs = std::cos(w0), sn = std::sin(w0);
    const double alpha = sn / (2 * q);
    double a0 = 1 + alpha;
    a1 = -2 * cs;
    a2 = 1 - alpha;
    switch (kind) {
      case Filter::Kind::LowPass:
        b0 = (1 - cs) / 2, b1 = 1 - cs, b2 = (1 - cs) / 2;
        break;
      case Filter::Kind::HighPass:
        b0 = (1 + cs) / 2, b1 = -(1 + cs), b2 = (1 + cs) / 2;
        break;
      case Filter::Kind::BandPass:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
      case Filter::Kind::Peak: {
        const double A = std::pow(10.0, gainDb / 40);
        b0 = 1 + alpha * A, b1 = -2 * cs, b2 = 1 - alpha * A;
        a0 = 1 + alpha / A;
        a2 = 1 - alpha / A;
        break;
      }
      default:
        break;
    }
    b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
  }

  // Only the last multiply-add waits on the previous output.
  double run(double in) {
    const double y = (b0 * in + b1 * x1 + b2 * x2 - a2 * y2) - a1 * y1;
    x2 = x1;
    x1 = in;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Samples [begin, end) through N stages; the stages are copied in and out so their state lives in
// registers for the loop.
template <std::size_t N>
void runStages(FilterRun* stages, float* x, long begin, long end) {
  std::array<FilterRun, N> local;
  std::copy(stages, stages + N, local.begin());
  for (long i = begin; i < end; ++i) {
    double v = x[i];
    for (std::size_t k = 0; k < N; ++k) v = local[k].run(v);
    x[i] = float(v);
  }
  std::copy(local.begin(), local.end(), stages);
}

// Runs a chain of filters over a buffer in one pass, stage after stage for each sample, so the
// stages' multiplications overlap instead of each filter waiting on its own previous output.
// Swept cutoffs move every 64 samples.
void applyFilters(const std::vector<Filter>& filters, Samples& buffer) {
  const long n = long(buffer.size());
  if (n == 0 || filters.empty()) return;
  constexpr std::size_t kStages = 8;
  constexpr long kBlock = 64;
  for (std::size_t first = 0; first < filters.size(); first += kStages) {
    const std::size_t count = std::min(kStages, filters.size() - first);
    std::array<FilterRun, kStages> stages;
    bool anySweep = false;
    for (std::size_t k = 0; k < count; ++k) {
      const Filter& f = filters[first + k];
      FilterRun& r = stages[k];
      r.kind = f.kind;
      r.q = clampTo(f.q, 0.1, 40, 0.7071);
      r.gainDb = clampTo(f.gainDb, -40, 40, 0);
      r.from = clampTo(f.cutoff, 10, kNyquistGuard, 1000);
      const double to = f.cutoffEnd > 0 ? clampTo(f.cutoffEnd, 10, kNyquistGuard, r.from) : r.from;
      r.sweeping = to != r.from;
      r.ratio = r.sweeping ? std::pow(to / r.from, double(kBlock) / double(n)) : 1;
      r.set(r.from);
      anySweep = anySweep || r.sweeping;
    }
    float* x = buffer.data();
    for (long start = 0; start < n; start += kBlock) {
      if (anySweep && start > 0) {
        for (std::size_t k = 0; k < count; ++k) {
          FilterRun& r = stages[k];
          if (r.sweeping) r.set(r.from *= r.ratio);
        }
      }
      const long end = anySweep ? std::min(n, start + kBlock) : n;
      switch (count) {
        case 1: runStages<1>(stages.data(), x, start, end); break;
        case 2: runStages<2>(stages.data(), x, start, end); break;
        case 3: runStages<3>(stages.data(), x, start, end); break;
        case 4: runStages<4>(stages.data(), x, start, end); break;
        case 5: runStages<5>(stages.data(), x, start, end); break;
        case 6: runStages<6>(stages.data(), x, start, end); break;
        case 7: runStages<7>(stages.data(), x, start, end); break;
        default: runStages<8>(stages.data(), x, start, end); break;
      }
      if (!anySweep) break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Effects, run in place on one channel. A loop runs each effect twice around its buffer and keeps
// the second pass, so the effect's state at the start is the one it has at the end.

class EchoLine {
 public:
  EchoLine(const Synth::Echo& e, double stretch)
      : _delay(std::max<long>(1, toFrames(clampTo(e.delay, 0, 5, 0) * stretch))),
        _feedback(clampTo(e.feedback, 0, 0.95, 0.3)),
        _mix(clampTo(e.mix, 0, 2, 0.3)),
        _keep(1 - 0.9 * clampTo(e.damping, 0, 1, 0.3)),
        _line(std::size_t(_delay), 0.0f) {}
  void run(float* x, long n) {
    for (long i = 0; i < n; ++i) {
      const double d = _line[std::size_t(_index)];
      _low += _keep * (d - _low);
      _line[std::size_t(_index)] = float(x[i] + _feedback * _low);
      x[i] = float(x[i] + _mix * d);
      if (++_index == _delay) _index = 0;
    }
  }

 private:
  long _delay;
  double _feedback, _mix, _keep, _low = 0;
  std::vector<float> _line;
  long _index = 0;
};

// A small Schroeder-Moorer room: parallel damped combs into series all-passes.
class RoomReverb {
 public:
  static constexpr std::array<int, 4> kCombs{1116, 1277, 1422, 1557};
  static constexpr std::array<int, 2> kAllPasses{556, 441};

  RoomReverb(const Synth::Reverb& r, int spread)
      : _mix(clampTo(r.mix, 0, 2, 0)),
        _feedback(feedbackFor(r.size)),
        _damp(0.45 * clampTo(r.damping, 0, 1, 0.5)) {
    for (std::size_t i = 0; i < kCombs.size(); ++i) _combs[i].line.assign(std::size_t(kCombs[i] + spread), 0.0f);
    for (std::size_t i = 0; i < kAllPasses.size(); ++i)
      _allPasses[i].line.assign(std::size_t(kAllPasses[i] + spread), 0.0f);
  }
  static double feedbackFor(double size) { return 0.7 + 0.25 * clampTo(size, 0, 1, 0.5); }
  // Seconds until the longest comb has fallen by 60 dB.
  static double tail(const Synth::Reverb& r) {
    const double fb = feedbackFor(r.size);
    return 3.0 * (kCombs.back() + 30) / kRate / -std::log10(fb);
  }
  // Runs in stretches in which no delay line wraps, so the inner loop has no index bookkeeping.
  void run(float* x, long n) {
    const double combScale = 2.4 / double(kCombs.size());
    const double keep = 1 - _damp;
    long i = 0;
    while (i < n) {
      long len = n - i;
      for (const auto& c : _combs) len = std::min(len, long(c.line.size() - c.index));
      for (const auto& a : _allPasses) len = std::min(len, long(a.line.size() - a.index));
      std::array<float*, kCombs.size()> comb;
      std::array<double, kCombs.size()> store;
      for (std::size_t c = 0; c < kCombs.size(); ++c) {
        comb[c] = _combs[c].line.data() + _combs[c].index;
        store[c] = _combs[c].store;
      }
      std::array<float*, kAllPasses.size()> pass;
      for (std::size_t a = 0; a < kAllPasses.size(); ++a) pass[a] = _allPasses[a].line.data() + _allPasses[a].index;
      float* out = x + i;
      for (long k = 0; k < len; ++k) {
        const double in = out[k] * 0.5;
        double wet = 0;
        for (std::size_t c = 0; c < kCombs.size(); ++c) {
          const double delayed = comb[c][k];
          store[c] = delayed * keep + store[c] * _damp;
          comb[c][k] = float(in + store[c] * _feedback);
          wet += delayed;
        }
        wet *= combScale;
        for (std::size_t a = 0; a < kAllPasses.size(); ++a) {
          const double buffered = pass[a][k];
          pass[a][k] = float(wet + buffered * 0.5);
          wet = buffered - wet;
        }
        out[k] = float(out[k] + _mix * wet);
      }
      for (std::size_t c = 0; c < kCombs.size(); ++c) {
        _combs[c].store = store[c];
        if ((_combs[c].index += std::size_t(len)) == _combs[c].line.size()) _combs[c].index = 0;
      }
      for (auto& a : _allPasses)
        if ((a.index += std::size_t(len)) == a.line.size()) a.index = 0;
      i += len;
    }
  }

 private:
  struct Line {
    std::vector<float> line;
    std::size_t index = 0;
    double store = 0;
  };
  double _mix, _feedback, _damp;
  std::array<Line, kCombs.size()> _combs;
  std::array<Line, kAllPasses.size()> _allPasses;
};

double echoTail(const Synth::Echo& e) {
  const double delay = clampTo(e.delay, 0, 5, 0);
  if (delay <= 0) return 0;
  const double fb = clampTo(e.feedback, 0, 0.95, 0.3);
  const double repeats = fb > 0.001 ? std::min(60.0, std::log(0.001) / std::log(fb)) : 1;
  return delay * (repeats + 1);
}

// Largest magnitude of a channel, in eight independent lanes so the work overlaps. NaN never wins
// a comparison and is left for the final conversion to silence.
float peakOf(const std::vector<float>& x) {
  float lanes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  const std::size_t n = x.size(), whole = n - n % 8;
  for (std::size_t i = 0; i < whole; i += 8)
    for (std::size_t j = 0; j < 8; ++j) lanes[j] = std::max(lanes[j], std::abs(x[i + j]));
  float peak = 0;
  for (std::size_t i = whole; i < n; ++i) peak = std::max(peak, std::abs(x[i]));
  for (float l : lanes) peak = std::max(peak, l);
  return peak;
}

double sumOf(const float* x, std::size_t n) {
  double lanes[4] = {0, 0, 0, 0};
  const std::size_t whole = n - n % 4;
  for (std::size_t i = 0; i < whole; i += 4)
    for (std::size_t j = 0; j < 4; ++j) lanes[j] += x[i + j];
  for (std::size_t i = whole; i < n; ++i) lanes[0] += x[i];
  return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

template <typename Run>
void runEffect(std::vector<float>& channel, bool loop, Run&& run) {
  if (channel.empty()) return;
  if (loop) {
    std::vector<float> warmUp = channel;
    run(warmUp.data(), long(warmUp.size()));
  }
  run(channel.data(), long(channel.size()));
}

// ---------------------------------------------------------------------------------------------
// The renderer: walks the part tree and mixes voices into the output channels.

struct Target {
  float* left;
  float* right;  // null in a mono target
  long frames;
};

class Renderer {
 public:
  explicit Renderer(std::uint64_t seed) : _rng(seed) {}
  bool capped = false;

  void part(const Part& p, double start, double pitch, double gain, double pan, Target target, int depth) {
    if (depth > Synth::kMaxDepth) {
      capped = true;
      return;
    }
    int repeats = p.repeats;
    if (repeats > Synth::kMaxRepeats) {
      repeats = Synth::kMaxRepeats;
      capped = true;
    }
    const double offset = nonNegative(p.offset), spacing = nonNegative(p.spacing);
    const double timeJitter = nonNegative(p.timeJitter), pitchJitter = clampTo(p.pitchJitter, 0, 0.9, 0);
    const double levelJitter = clampTo(p.levelJitter, 0, 1, 0);
    const double levelStep = clampTo(p.levelStep, 0, 4, 1), pitchStep = clampTo(p.pitchStep, 0.01, 100, 1);
    const double level = clampTo(p.level, -1e4, 1e4, 0), balance = clampTo(p.balance, -1, 1, 0);
    const bool ownBuffer = p.voice.has_value() || !p.filters.empty();
    for (int r = 0; r < repeats; ++r) {
      double t = start + offset + r * spacing;
      if (timeJitter > 0) t += timeJitter * _rng.unit();
      double pf = pitch * std::pow(pitchStep, r);
      if (pitchJitter > 0) pf *= 1 + pitchJitter * _rng.signedUnit();
      double g = gain * level * std::pow(levelStep, r);
      if (levelJitter > 0) g *= 1 - levelJitter * _rng.unit();
      g = std::clamp(g, -1e6, 1e6);  // nested gains stay far from overflowing a sample
      const double pn = std::clamp(pan + balance, -1.0, 1.0);
      if (t * kRate >= double(target.frames) + 1) continue;  // starts after the end: nothing to hear
      if (!ownBuffer) {
        for (const Part& child : p.parts) part(child, t, pf, g, pn, target, depth + 1);
        continue;
      }
      Samples buffer = pool().take();
      if (p.voice) voice(*p.voice, pf, audible(t, target), buffer);
      if (!p.parts.empty()) {
        double length = 0;
        for (const Part& child : p.parts) length = std::max(length, Synth::duration(child));
        const long n = std::min(toFrames(std::min(length, Synth::kMaxSeconds)), audible(t, target));
        if (long(buffer.size()) < n) buffer.resize(std::size_t(n), 0.0f);
        Target sub{buffer.data(), nullptr, long(buffer.size())};
        for (const Part& child : p.parts) part(child, 0, pf, 1, 0, sub, depth + 1);
      }
      applyFilters(p.filters, buffer);
      mix(buffer, t, g, pn, target);
      pool().give(std::move(buffer));
    }
  }

 private:
  Synth::Random _rng;
  double _voiceSeconds = 0;

  // How many samples of something starting at `start` still land in the target.
  static long audible(double start, const Target& target) {
    return std::max(0L, target.frames - long(std::lround(start * kRate)));
  }

  static void mix(const Samples& buffer, double start, double gain, double pan, Target target) {
    if (gain == 0) return;
    const long first = long(std::lround(start * kRate));
    double gl = gain, gr = 0;
    if (target.right) {
      const double angle = (pan + 1) * kPi / 4;
      gl = gain * std::cos(angle) * std::sqrt(2.0);
      gr = gain * std::sin(angle) * std::sqrt(2.0);
    }
    const long begin = std::max(0L, -first);
    const long end = std::min(long(buffer.size()), target.frames - first);
    const float* in = buffer.data();
    const float fl = float(gl), fr = float(gr);
    float* left = target.left;
    for (long i = begin; i < end; ++i) left[first + i] += in[i] * fl;
    if (float* right = target.right) {
      for (long i = begin; i < end; ++i) right[first + i] += in[i] * fr;
    }
  }

  // Renders a voice into `out`, at most `audible` samples of it (what follows would not be heard).
  void voice(const Voice& v, double pitch, long audible, Samples& out) {
    if (v.length > Synth::kMaxSeconds) capped = true;
    const double length = std::min(nonNegative(v.length), Synth::kMaxSeconds);
    if (_voiceSeconds + length > Synth::kMaxVoiceSeconds) {
      capped = true;
      return;
    }
    _voiceSeconds += length;
    Synth::Random rng(v.seed ? v.seed : _rng.bits());
    const long n = toFrames(length);
    const long m = std::clamp(audible, 0L, n);
    out.resize(std::size_t(m));  // every pass below writes or scales every sample
    if (m == 0) return;
    float* o = out.data();
    bool folded = false;
    if (v.wave == Wave::Modal) {
      modal(v, pitch, m, o);
      folded = true;
    } else if (!steadySine(v, pitch, m, n, o, folded)) {
      oscillate(v, pitch, m, n, rng, o);
    }
    envelope(v, m, n, o, folded);
    modulate(v, m, rng, o);
  }

  // Where an envelope's exponential fall starts.
  static long decayStart(const Voice& v, long m, long n) {
    const double length = double(n) / kRate;
    return std::min(m, toFrames(std::min(nonNegative(v.attack), length)) +
                           toFrames(std::min(nonNegative(v.hold), length)));
  }

  // A sine of fixed pitch (most often the ring of a struck body, falling exponentially) is made
  // like a modal partial. A pure exponential fall is folded into the turn (`folded`): the
  // amplitude starts at k^-start so that it is 1 where the envelope's fall begins, and envelope()
  // straightens the samples before that.
  static bool steadySine(const Voice& v, double pitch, long m, long n, float* o, bool& folded) {
    if (v.wave != Wave::Sine) return false;
    const double freq = clampFreq(v.freq * pitch);
    const bool bent = (v.freqEnd > 0 && clampFreq(v.freqEnd * pitch) != freq) || v.vibratoDepth > 0 || v.wanderDepth > 0;
    const bool fm = v.fmRatio > 0 && (v.fmIndex > 0 || v.fmIndexEnd > 0);
    if (bent || fm) return false;
    const long start = decayStart(v, m, n);
    const double perSample = v.decay > 0 ? 1.0 / (v.decay * kRate) : 0;
    folded = perSample > 0 && std::isfinite(perSample) && clampTo(v.sustain, 0, 1, 1) == 0 &&
             double(start) * perSample <= 30;
    const double k = folded ? std::exp(-perSample) : 1;
    addPartial(folded ? std::exp(double(start) * perSample) : 1, k, kTwoPi * freq / kRate, m, o, true);
    return true;
  }

  // A modal voice: every partial is a complex number turned by its own fixed, shrinking step, and
  // the voice is the sum of their imaginary parts. Each partial is turned sixteen samples at a time
  // (sixteen interleaved numbers, so the multiplications overlap) and stops once it has died away.
  static void addPartial(double level, double k, double w, long m, float* o, bool first) {
    constexpr int kLanes = 16;
    float re[kLanes], im[kLanes];
    for (int j = 0; j < kLanes; ++j) {
      const double a = level * std::pow(k, j);
      re[j] = float(a * std::cos(w * j));
      im[j] = float(a * std::sin(w * j));
    }
    const double kN = std::pow(k, kLanes);
    const float sr = float(kN * std::cos(kLanes * w)), si = float(kN * std::sin(kLanes * w));
    const float quiet = float(std::abs(level) * 3e-4);  // 70 dB down: gone
    const auto turn = [&] {
      for (int j = 0; j < kLanes; ++j) {
        const float r = re[j] * sr - im[j] * si;
        im[j] = re[j] * si + im[j] * sr;
        re[j] = r;
      }
    };
    long i = 0;
    while (i + kLanes <= m) {
      const long blockEnd = std::min(m - (kLanes - 1), i + 512);
      if (first) {
        for (; i < blockEnd; i += kLanes, turn())
          for (int j = 0; j < kLanes; ++j) o[i + j] = im[j];
      } else {
        for (; i < blockEnd; i += kLanes, turn())
          for (int j = 0; j < kLanes; ++j) o[i + j] += im[j];
      }
      if (std::abs(re[0]) + std::abs(im[0]) < quiet) {
        if (first) std::fill(o + i, o + m, 0.0f);
        return;
      }
    }
    for (int j = 0; i < m; ++i, ++j) o[i] = first ? im[j] : o[i] + im[j];
  }

  static void modal(const Voice& v, double pitch, long m, float* o) {
    bool first = true;
    const double decay = nonNegative(v.decay);
    for (const Synth::Mode& mode : v.modes) {
      const double level = clampTo(mode.level, -100, 100, 0);
      const double f = finiteOr(v.freq * pitch * mode.ratio, 0);
      const double tau = decay * nonNegative(mode.decay);
      if (level == 0 || !(f >= 1) || f > kNyquistGuard || !(tau > 0)) continue;
      addPartial(level, std::exp(-1.0 / (tau * kRate)), kTwoPi * f / kRate, m, o, first);
      first = false;
    }
    if (first) std::fill(o, o + m, 0.0f);
  }

  // A slow sine (vibrato, tremolo) handed to `apply` sample by sample: looked up every 16 samples
  // and drawn straight in between, which is exact enough for anything below a few hundred hertz.
  template <typename Apply>
  static void lfo(double rate, long m, Apply&& apply) {
    const SineTable& table = sineTable();
    const double step = clampTo(rate, 0, 1000, 0) / kRate * 16;
    double phase = 0, value = 0;
    for (long b = 0; b < m; b += 16) {
      phase += step;
      phase -= std::floor(phase);
      const double next = sine(table, phase), slope = (next - value) / 16;
      const long end = std::min(m, b + 16);
      for (long i = b; i < end; ++i) apply(i, value + slope * double(i - b));
      value = next;
    }
  }

  // Pass 1: the raw waveform.
  void oscillate(const Voice& v, double pitch, long m, long n, Synth::Random& rng, float* o) {
    const SineTable& table = sineTable();
    const bool noise = v.wave == Wave::WhiteNoise || v.wave == Wave::PinkNoise || v.wave == Wave::BrownNoise ||
                       v.wave == Wave::Crackle;
    if (noise) {
      noiseInto(v, m, rng, o);
      return;
    }
    // The phase increment of every sample: an exponential sweep with vibrato and wander on top.
    const double freq = clampFreq(v.freq * pitch);
    const double freqEnd = v.freqEnd > 0 ? clampFreq(v.freqEnd * pitch) : freq;
    const double vibratoDepth = clampTo(v.vibratoDepth, 0, 0.9, 0);
    const double wanderDepth = clampTo(v.wanderDepth, 0, 0.9, 0);
    const bool modulated = freqEnd != freq || vibratoDepth > 0 || wanderDepth > 0;
    double* inc = nullptr;
    if (modulated) {
      auto& increments = pool().increments();
      increments.resize(std::size_t(m));
      inc = increments.data();
      const long sweepN = v.sweepTime > 0 ? std::max(1L, toFrames(v.sweepTime)) : n;
      const long sweepEnd = freqEnd != freq ? std::min(m, sweepN) : 0;
      if (sweepEnd > 0) {
        // The exponential sweep, eight interleaved products so they do not wait on each other.
        const double mul = std::pow(freqEnd / freq, 1.0 / double(sweepN)), mul8 = std::pow(mul, 8);
        double f[8];
        for (int j = 0; j < 8; ++j) f[j] = freq / kRate * std::pow(mul, j);
        long i = 0;
        for (; i + 8 <= sweepEnd; i += 8)
          for (int j = 0; j < 8; ++j) {
            inc[i + j] = f[j];
            f[j] *= mul8;
          }
        for (int j = 0; i < sweepEnd; ++i, ++j) inc[i] = f[j];
      }
      std::fill(inc + sweepEnd, inc + m, (sweepEnd > 0 ? freqEnd : freq) / kRate);
      if (vibratoDepth > 0) {
        lfo(v.vibratoRate, m, [&](long i, double value) { inc[i] *= 1 + vibratoDepth * value; });
      }
      if (wanderDepth > 0) {
        Wander wander;
        wander.start(v.wanderRate, true, rng);
        wander.run(m, rng, [&](long i, double value) { inc[i] *= 1 + wanderDepth * value; });
      }
      const double top = kNyquistGuard / kRate;
      for (long i = 0; i < m; ++i) inc[i] = std::min(inc[i], top);
    }
    const double constant = freq / kRate;
    const auto run = [&](auto&& sample) {
      double phase = 0;
      if (inc) {
        for (long i = 0; i < m; ++i) {
          o[i] = float(sample(phase, inc[i], i));
          phase += inc[i];
          if (phase >= 1) phase -= 1;
        }
      } else {
        for (long i = 0; i < m; ++i) {
          o[i] = float(sample(phase, constant, i));
          phase += constant;
          if (phase >= 1) phase -= 1;
        }
      }
    };
    switch (v.wave) {
      case Wave::Sine: {
        const double fmRatio = clampTo(v.fmRatio, 0, 64, 0);
        const double fmIndex = clampTo(v.fmIndex, 0, 100, 0), fmIndexEnd = clampTo(v.fmIndexEnd, 0, 100, 0);
        if (fmRatio > 0 && (fmIndex > 0 || fmIndexEnd > 0)) {
          // Phase modulation by a sine at freq * ratio; the index falls towards its end value.
          const double fall = std::exp(-1.0 / (std::max(1e-4, nonNegative(v.fmDecay)) * kRate));
          double excess = (fmIndex - fmIndexEnd) / kTwoPi, modPhase = 0;
          const double base = fmIndexEnd / kTwoPi;
          run([&](double phase, double step, long) {
            const double mod = sine(table, modPhase);
            modPhase += step * fmRatio;
            modPhase -= std::floor(modPhase);
            const double index = base + excess;
            excess *= fall;
            return sine(table, wrap(phase + index * mod));
          });
        } else {
          run([&](double phase, double, long) { return sine(table, phase); });
        }
        break;
      }
      case Wave::Square: {
        const double duty = clampTo(v.duty, 0.01, 0.99, 0.5);
        run([&](double phase, double step, long) {
          double s = phase < duty ? 1.0 : -1.0;
          s += polyBlep(phase, step);
          double fall = phase + 1 - duty;
          if (fall >= 1) fall -= 1;
          return s - polyBlep(fall, step);
        });
        break;
      }
      case Wave::Saw:
        run([&](double phase, double step, long) { return 2 * phase - 1 - polyBlep(phase, step); });
        break;
      case Wave::Triangle:
        run([&](double phase, double, long) { return 4 * std::abs(phase - 0.5) - 1; });
        break;
      default:
        std::fill(o, o + m, 0.0f);
        break;
    }
  }

  // White noise, two samples from each 64 random bits.
  class Pair {
   public:
    explicit Pair(Synth::Random& rng) : _rng(rng) {}
    float next() {
      if (_odd ^= true) {
        _bits = _rng.bits();
        return toSigned(std::uint32_t(_bits));
      }
      return toSigned(std::uint32_t(_bits >> 32));
    }

   private:
    static float toSigned(std::uint32_t b) { return float(std::int32_t(b)) * (1.0f / 2147483648.0f); }
    Synth::Random& _rng;
    std::uint64_t _bits = 0;
    bool _odd = false;
  };

  static void noiseInto(const Voice& v, long m, Synth::Random& rng, float* o) {
    switch (v.wave) {
      case Wave::WhiteNoise: {
        Pair pair(rng);
        for (long i = 0; i < m; ++i) o[i] = pair.next();
        break;
      }
      case Wave::PinkNoise: {
        // Paul Kellet's three-pole filter: white noise tilted by -3 dB an octave.
        double b0 = 0, b1 = 0, b2 = 0;
        Pair pair(rng);
        for (long i = 0; i < m; ++i) {
          const double w = pair.next();
          b0 = 0.99765 * b0 + w * 0.0990460;
          b1 = 0.96300 * b1 + w * 0.2965164;
          b2 = 0.57000 * b2 + w * 1.0526913;
          o[i] = float((b0 + b1 + b2 + w * 0.1848) * 0.2045);
        }
        break;
      }
      case Wave::BrownNoise: {
        // White noise through a leaky integrator.
        double brown = 0;
        Pair pair(rng);
        for (long i = 0; i < m; ++i) {
          brown = brown * (1 / 1.02) + (0.02 / 1.02) * pair.next();
          o[i] = float(brown * 3.5);
        }
        break;
      }
      case Wave::Crackle: {
        // Sparse impulses of random sign and size, each a few samples long.
        const double chance = clampTo(v.density, 0, kRate, 50) / kRate;
        double crackle = 0;
        for (long i = 0; i < m; ++i) {
          if (rng.unit() < chance) {
            const double a = 0.3 + 0.7 * rng.unit();
            crackle = rng.unit() < 0.5 ? -a : a;
          }
          o[i] = float(crackle);
          crackle *= 0.6;
          if (std::abs(crackle) < 1e-6) crackle = 0;
        }
        break;
      }
      default:
        std::fill(o, o + m, 0.0f);
        break;
    }
  }

  // Pass 2: attack, hold, decay towards the sustain level, release at the voice's end. With the
  // fall already in the waveform (`folded`), only the samples before the fall are straightened.
  static void envelope(const Voice& v, long m, long n, float* o, bool folded) {
    const double length = double(n) / kRate;
    const long attackN = std::min(m, toFrames(std::min(nonNegative(v.attack), length)));
    const double rise = attackN > 0 ? 1.0 / double(attackN) : 0;
    for (long i = 0; i < attackN; ++i) o[i] *= float(double(i) * rise);
    const long decayStart = Renderer::decayStart(v, m, n);
    const double sustain = clampTo(v.sustain, 0, 1, 1);
    if (folded && v.wave == Wave::Modal) {
      // Each partial falls from the start on its own.
    } else if (folded) {
      const double k = std::exp(-1.0 / (v.decay * kRate));
      double undo = std::pow(k, double(decayStart));
      for (long i = 0; i < decayStart; ++i, undo /= k) o[i] *= float(undo);
    } else if (v.decay > 0 && sustain < 1) {
      // The fall is computed four samples at a time so the multiplications do not wait on each other.
      const double k = std::exp(-1.0 / (nonNegative(v.decay) * kRate));
      const double k4 = k * k * k * k;
      double g[4] = {1 - sustain, (1 - sustain) * k, (1 - sustain) * k * k, (1 - sustain) * k * k * k};
      long i = decayStart;
      for (; i + 4 <= m; i += 4) {
        for (int j = 0; j < 4; ++j) {
          o[i + j] *= float(sustain + g[j]);
          g[j] *= k4;
        }
        if (g[0] < 1e-9) {  // fallen to nothing: the rest is the sustain level (or silence)
          for (int j = 0; j < 4; ++j) g[j] = 0;
        }
      }
      for (int j = 0; i < m; ++i, ++j) o[i] *= float(sustain + g[j]);
    }
    const long releaseN = std::min(n, toFrames(v.release));
    if (releaseN > 0) {
      const long first = std::max(0L, n - releaseN);
      const float step = float(1.0 / double(releaseN)), top = float(n - 1) * step;
      for (long i = first; i < m; ++i) o[i] *= top - float(i) * step;
    }
  }

  // Pass 3: tremolo and random roughness.
  static void modulate(const Voice& v, long m, Synth::Random& rng, float* o) {
    const double tremoloDepth = clampTo(v.tremoloDepth, 0, 1, 0);
    if (tremoloDepth > 0) {
      lfo(v.tremoloRate, m, [&](long i, double value) { o[i] *= float(1 - tremoloDepth * (0.5 + 0.5 * value)); });
    }
    const double roughDepth = clampTo(v.roughDepth, 0, 1, 0);
    if (roughDepth > 0) {
      Wander rough;
      rough.start(v.roughRate, false, rng);
      rough.run(m, rng, [&](long i, double value) { o[i] *= float(1 - roughDepth * value); });
    }
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------

std::uint64_t Synth::Random::bits() {
  std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
double Synth::Random::unit() { return double(bits() >> 11) * 0x1.0p-53; }
double Synth::Random::signedUnit() { return 2 * unit() - 1; }

std::uint64_t Synth::seedFor(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

double Synth::duration(const Part& p) { return partDuration(p, 0); }

SoundClip Synth::render(const Recipe& recipe) {
  const FlushDenormals flush;
  SoundClip clip;
  clip.sampleRate = kSampleRate;
  clip.channels = recipe.channels == 2 ? 2 : 1;
  const bool stereo = clip.channels == 2;
  bool capped = false;

  double partsEnd = 0;
  for (const Part& p : recipe.parts) partsEnd = std::max(partsEnd, partDuration(p, 0, &capped));
  const bool reverb = recipe.reverb.mix > 0;
  const bool echo = recipe.echo.delay > 0 && recipe.echo.mix > 0;
  const double tails = (reverb ? RoomReverb::tail(recipe.reverb) : 0) + (echo ? echoTail(recipe.echo) : 0);
  double seconds = recipe.length > 0 ? finiteOr(recipe.length, 0) : partsEnd + (recipe.loop ? 0 : tails);
  if (seconds > kMaxSeconds) {
    seconds = kMaxSeconds;
    capped = true;
  }
  long frames = toFrames(seconds);
  if (frames <= 0) {
    if (capped) trace("Synth: a recipe went past the synthesiser's limits and was cut short");
    return clip;
  }

  // A loop renders its tails past the end and folds them back onto its start.
  const long bufferFrames = recipe.loop ? std::max(frames, toFrames(std::min(partsEnd, seconds + kMaxSeconds))) : frames;
  std::vector<float> left(std::size_t(bufferFrames), 0.0f), right(stereo ? std::size_t(bufferFrames) : 0, 0.0f);
  Renderer renderer(recipe.seed);
  const Target target{left.data(), stereo ? right.data() : nullptr, bufferFrames};
  for (const Part& p : recipe.parts) renderer.part(p, 0, 1, 1, 0, target, 0);
  capped = capped || renderer.capped;
  std::vector<std::vector<float>*> channels{&left};
  if (stereo) channels.push_back(&right);
  if (recipe.loop) {
    for (auto* c : channels) {
      for (long i = frames; i < bufferFrames; ++i) (*c)[std::size_t(i % frames)] += (*c)[std::size_t(i)];
      c->resize(std::size_t(frames));
    }
  }

  for (std::size_t ch = 0; ch < channels.size(); ++ch) {
    auto& c = *channels[ch];
    if (echo) {
      EchoLine e(recipe.echo, ch == 0 ? 1.0 : 1.07);
      runEffect(c, recipe.loop, [&](float* x, long n) { e.run(x, n); });
    }
    if (reverb) {
      RoomReverb r(recipe.reverb, ch == 0 ? 0 : 23);
      runEffect(c, recipe.loop, [&](float* x, long n) { r.run(x, n); });
    }
  }

  double peak = 0;
  for (auto* c : channels) {
    const double p = peakOf(*c);
    peak = std::isfinite(p) ? std::max(peak, p) : p;
  }
  if (!std::isfinite(peak)) {
    trace("Synth: a recipe produced a non-finite sample; the clip is silent");
    for (auto* c : channels) std::fill(c->begin(), c->end(), 0.0f);
    peak = 0;
  }

  if (!recipe.loop) {
    const long fadeOut = std::min(frames, toFrames(clampTo(recipe.fadeOut, 0, 5, 0.015)));
    // Without a fixed length, the clip ends once it has fallen 50 dB below its peak.
    long fadeOutN = fadeOut;
    if (recipe.length <= 0 && peak > 0) {
      long last = 0;
      for (auto* c : channels)
        for (long i = frames - 1; i > last; --i)
          if (std::abs((*c)[std::size_t(i)]) > peak * 0.0032) {
            last = i;
            break;
          }
      frames = std::min(frames, last + 1 + fadeOut);
      const long most = toFrames(clampTo(recipe.maxLength, 0, kMaxSeconds, 0));
      if (most > 0 && frames > most) {
        frames = most;
        fadeOutN = std::max(fadeOut, toFrames(kCutFadeSeconds));
      }
      for (auto* c : channels) c->resize(std::size_t(frames));
    }
    long fadeIn = std::min(frames, toFrames(clampTo(recipe.fadeIn, 0, 5, 0.002)));
    fadeOutN = std::min(frames, fadeOutN);
    if (fadeIn + fadeOutN > frames) {
      fadeIn = frames / 2;
      fadeOutN = frames - fadeIn;
    }
    // The fades, and then the mean taken out in the shape of the fade window (1 between the fades),
    // so the clip has no offset and still starts and ends at zero.
    std::vector<float> rampIn(static_cast<std::size_t>(fadeIn)), rampOut(static_cast<std::size_t>(fadeOutN));
    double windowSum = double(frames - fadeIn - fadeOutN);
    for (long i = 0; i < fadeIn; ++i) {
      const double w = std::sin(kPi / 2 * double(i) / double(fadeIn));
      windowSum += rampIn[std::size_t(i)] = float(w * w);
    }
    for (long i = 0; i < fadeOutN; ++i) {
      const double w = std::sin(kPi / 2 * double(i) / double(fadeOutN));
      windowSum += rampOut[std::size_t(i)] = float(w * w);  // counted from the last sample backwards
    }
    for (auto* c : channels) {
      float* x = c->data();
      for (long i = 0; i < fadeIn; ++i) x[i] *= rampIn[std::size_t(i)];
      for (long i = 0; i < fadeOutN; ++i) x[frames - 1 - i] *= rampOut[std::size_t(i)];
      const float offset = windowSum > 0 ? float(sumOf(x, std::size_t(frames)) / windowSum) : 0.0f;
      for (long i = 0; i < fadeIn; ++i) x[i] -= offset * rampIn[std::size_t(i)];
      for (long i = fadeIn; i < frames - fadeOutN; ++i) x[i] -= offset;
      for (long i = 0; i < fadeOutN; ++i) x[frames - 1 - i] -= offset * rampOut[std::size_t(i)];
    }
  } else {
    for (auto* c : channels) {
      const float offset = float(sumOf(c->data(), c->size()) / double(frames));
      for (float& x : *c) x -= offset;
    }
  }

  peak = 0;
  for (auto* c : channels) peak = std::max(peak, double(peakOf(*c)));
  const double level = clampTo(recipe.level, 0.01, 0.98, 0.85);
  const double scale = peak > 0 ? level / peak : 0;
  clip.samples.resize(std::size_t(frames) * std::size_t(clip.channels));
  const float toPcm = float(scale * 32767);
  const auto pcm = [toPcm](float x) {
    float v = x * toPcm;
    v = v > -32767.0f ? v : -32767.0f;  // also NaN, which fails every comparison
    v = v < 32767.0f ? v : 32767.0f;
    return std::int16_t(int(v + std::copysign(0.5f, v)));
  };
  std::int16_t* out = clip.samples.data();
  if (!stereo) {
    long i = 0;
#if defined(__x86_64__) || defined(__SSE2__)
    // Eight at a time: scale, NaN to 0, round to nearest, and pack with saturation at +-32767.
    const __m128 scale4 = _mm_set1_ps(toPcm), top = _mm_set1_ps(32767.0f), bottom = _mm_set1_ps(-32767.0f);
    for (; i + 8 <= frames; i += 8) {
      __m128 a = _mm_mul_ps(_mm_loadu_ps(left.data() + i), scale4);
      __m128 b = _mm_mul_ps(_mm_loadu_ps(left.data() + i + 4), scale4);
      a = _mm_and_ps(a, _mm_cmpord_ps(a, a));
      b = _mm_and_ps(b, _mm_cmpord_ps(b, b));
      a = _mm_max_ps(_mm_min_ps(a, top), bottom);
      b = _mm_max_ps(_mm_min_ps(b, top), bottom);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b)));
    }
#endif
    for (; i < frames; ++i) out[i] = pcm(left[std::size_t(i)]);
  } else {
    for (long i = 0; i < frames; ++i) {
      out[2 * i] = pcm(left[std::size_t(i)]);
      out[2 * i + 1] = pcm(right[std::size_t(i)]);
    }
  }
  if (capped) trace("Synth: a recipe went past the synthesiser's limits and was cut short");
  return clip;
}

// ---------------------------------------------------------------------------------------------
// Recipe building.

Part Part::tone(Wave wave, double freq, double length) {
  Part p;
  p.voice = Voice{};
  p.voice->wave = wave;
  p.voice->freq = freq;
  p.voice->length = length;
  return p;
}
Part Part::modal(double freq, double decay, std::initializer_list<Synth::Mode> modes) {
  Part p = tone(Wave::Modal, freq, 0);
  double longest = 0;
  std::size_t i = 0;
  for (const Synth::Mode& mode : modes) {
    if (i == p.voice->modes.size()) break;
    p.voice->modes[i++] = mode;
    longest = std::max(longest, mode.decay);
  }
  p.voice->decay = decay;
  p.voice->attack = 0.0004;
  p.voice->length = decay * longest * 4.5 + 0.01;
  p.voice->release = std::min(0.04, decay * longest);
  return p;
}
Part Part::noise(Wave colour, double length) { return tone(colour, 440, length); }
Part Part::group(std::vector<Part> parts) {
  Part p;
  p.parts = std::move(parts);
  return p;
}

Part& Part::at(double seconds) {
  offset = seconds;
  return *this;
}
Part& Part::gain(double g) {
  level = g;
  return *this;
}
Part& Part::pan(double p) {
  balance = p;
  return *this;
}
Part& Part::times(int count, double spacingSeconds) {
  repeats = count;
  spacing = spacingSeconds;
  return *this;
}
Part& Part::vary(double time, double pitch, double levelAmount) {
  timeJitter = time;
  pitchJitter = pitch;
  levelJitter = levelAmount;
  return *this;
}
Part& Part::steps(double levelStepPerRepeat, double pitchStepPerRepeat) {
  levelStep = levelStepPerRepeat;
  pitchStep = pitchStepPerRepeat;
  return *this;
}
Part& Part::add(Part child) {
  parts.push_back(std::move(child));
  return *this;
}

Part& Part::lowpass(double cutoff, double cutoffEnd, double q) {
  filters.push_back({Filter::Kind::LowPass, cutoff, cutoffEnd, q, 0});
  return *this;
}
Part& Part::highpass(double cutoff, double cutoffEnd, double q) {
  filters.push_back({Filter::Kind::HighPass, cutoff, cutoffEnd, q, 0});
  return *this;
}
Part& Part::bandpass(double centre, double q, double centreEnd) {
  filters.push_back({Filter::Kind::BandPass, centre, centreEnd, q, 0});
  return *this;
}
Part& Part::peak(double centre, double q, double gainDb) {
  filters.push_back({Filter::Kind::Peak, centre, 0, q, gainDb});
  return *this;
}
Part& Part::lowpass1(double cutoff) {
  filters.push_back({Filter::Kind::LowPass1, cutoff, 0, 0.7071, 0});
  return *this;
}
Part& Part::highpass1(double cutoff) {
  filters.push_back({Filter::Kind::HighPass1, cutoff, 0, 0.7071, 0});
  return *this;
}

Part& Part::sweep(double freqEnd, double seconds) {
  if (voice) {
    voice->freqEnd = freqEnd;
    voice->sweepTime = seconds;
  }
  return *this;
}
Part& Part::env(double attack, double decay) {
  if (voice) {
    voice->attack = attack;
    voice->hold = 0;
    voice->decay = decay;
    voice->sustain = 0;
  }
  return *this;
}
Part& Part::adsr(double attack, double decay, double sustain, double releaseSeconds) {
  if (voice) {
    voice->attack = attack;
    voice->decay = decay;
    voice->sustain = sustain;
    voice->release = releaseSeconds;
  }
  return *this;
}
Part& Part::hold(double seconds) {
  if (voice) {
    voice->hold = seconds;
  }
  return *this;
}
Part& Part::release(double seconds) {
  if (voice) {
    voice->release = seconds;
  }
  return *this;
}
Part& Part::fm(double ratio, double index, double indexEnd, double decaySeconds) {
  if (voice) {
    voice->fmRatio = ratio;
    voice->fmIndex = index;
    voice->fmIndexEnd = indexEnd;
    voice->fmDecay = decaySeconds;
  }
  return *this;
}
Part& Part::vibrato(double rate, double depth) {
  if (voice) {
    voice->vibratoRate = rate;
    voice->vibratoDepth = depth;
  }
  return *this;
}
Part& Part::wander(double depth, double rate) {
  if (voice) {
    voice->wanderDepth = depth;
    voice->wanderRate = rate;
  }
  return *this;
}
Part& Part::tremolo(double rate, double depth) {
  if (voice) {
    voice->tremoloRate = rate;
    voice->tremoloDepth = depth;
  }
  return *this;
}
Part& Part::rough(double depth, double rate) {
  if (voice) {
    voice->roughDepth = depth;
    voice->roughRate = rate;
  }
  return *this;
}
Part& Part::duty(double d) {
  if (voice) {
    voice->duty = d;
  }
  return *this;
}
Part& Part::density(double perSecond) {
  if (voice) {
    voice->density = perSecond;
  }
  return *this;
}
Part& Part::seed(std::uint64_t s) {
  if (voice) {
    voice->seed = s;
  }
  return *this;
}

}  // namespace platform
