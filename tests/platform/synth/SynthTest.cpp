/*
 * Renders small recipes with Synth and measures the samples, so the sound is checked by numbers
 * instead of by ear. recipeOf() builds a recipe, channel() pulls one channel out of the clip, and
 * rms(), peakOf() and crossingRate() measure level and pitch over a stretch given in seconds.
 * Since render() scales a clip to its peak, levels are usually compared as ratios within one clip
 * and not as absolute loudness. The last test feeds in values that make no sense and counts trace
 * lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sound/Synth.h"
#include "platform/system/Trace.h"

using namespace platform;
using Part = Synth::Part;
using Recipe = Synth::Recipe;
using Wave = Synth::Wave;

namespace {

constexpr double kRate = Synth::kSampleRate;

// One channel of a clip as numbers in -1..1.
std::vector<double> channel(const SoundClip& clip, int ch = 0) {
  std::vector<double> x;
  // Samples are interleaved, so a channel starts at its own index and steps by the channel count:
  // channel 1 of a stereo clip is samples 1, 3, 5 and so on.
  for (std::size_t i = std::size_t(ch); i < clip.samples.size(); i += std::size_t(clip.channels))
    x.push_back(clip.samples[i] / 32767.0);
  return x;
}

// Rounds because a product of decimals can land just under the whole number, where plain
// truncation would be one sample short.
std::size_t at(double seconds) { return std::size_t(std::lround(seconds * kRate)); }

double rms(const std::vector<double>& x, double from, double to) {
  double sum = 0;
  std::size_t n = 0;
  // The end is cut to the clip, so a stretch reaching past it is measured as far as it goes, and
  // one wholly outside gives 0 through the check on n.
  for (std::size_t i = at(from); i < std::min(x.size(), at(to)); ++i, ++n) sum += x[i] * x[i];
  return n ? std::sqrt(sum / double(n)) : 0;
}

double peakOf(const std::vector<double>& x, double from = 0, double to = 1e9) {
  double p = 0;
  for (std::size_t i = at(from); i < std::min(x.size(), at(to)); ++i) p = std::max(p, std::abs(x[i]));
  return p;
}

// Sign changes per second over a stretch: twice the frequency of a periodic wave.
double crossingRate(const std::vector<double>& x, double from, double to) {
  int crossings = 0;
  // Starts one sample in, because each step compares a sample with the one before it. A 440 Hz
  // sine over 0.8 s changes sign about 704 times, and 704 / 0.8 gives 880, twice its frequency.
  for (std::size_t i = at(from) + 1; i < std::min(x.size(), at(to)); ++i)
    if ((x[i - 1] < 0) != (x[i] < 0)) ++crossings;
  return crossings / (to - from);
}

// A length of 0 leaves the duration to render(), which then works it out from the recipe.
Recipe recipeOf(std::vector<Part> parts, double length = 0) {
  Recipe r;
  r.parts = std::move(parts);
  r.length = length;
  return r;
}

struct TraceLog {
  std::vector<std::string> lines;
  // The initialiser already installs the sink, so lines has to be declared above it.
  TraceSink previous = setTraceSink([this](const std::string& l) { lines.push_back(l); });
  ~TraceLog() { setTraceSink(previous); }
};

}  // namespace

TEST(Synth, OscillatorsSoundAtTheirPitch) {
  struct Case {
    Wave wave;
    double freq;
  } cases[] = {
      {Wave::Sine, 110},     {Wave::Sine, 440},     {Wave::Sine, 3000},  {Wave::Square, 220},
      {Wave::Square, 1000},  {Wave::Saw, 330},      {Wave::Saw, 1500},   {Wave::Triangle, 440},
      {Wave::Triangle, 2000}, {Wave::Modal, 660},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "wave " << int(c.wave) << " at " << c.freq << " Hz");
    Part tone = c.wave == Wave::Modal ? Part::modal(c.freq, 2.0, {{1, 1, 1}}) : Part::tone(c.wave, c.freq, 1.0);
    const auto x = channel(Synth::render(recipeOf({tone}, 1.0)));
    ASSERT_EQ(x.size(), at(1.0));
    // The tolerance is 2 percent: at 440 Hz, 880 crossings a second give or take 17.6.
    EXPECT_NEAR(crossingRate(x, 0.1, 0.9), 2 * c.freq, 2 * c.freq * 0.02);
  }
}

TEST(Synth, SweepsGlideExponentiallyAndThenHold) {
  // 200 Hz to 800 Hz over the first half second, then held at 800 Hz.
  const auto x = channel(Synth::render(recipeOf({Part::tone(Wave::Sine, 200, 1.0).sweep(800, 0.5)}, 1.0)));
  // The pitch follows 200 * 4^(t / 0.5), as 800 / 200 is 4. The first stretch is centred on 0.025
  // s, a twentieth of the glide, which gives about 429 crossings a second; the second is centred
  // on 0.25 s, where 4^0.5 doubles the pitch to 400 Hz and the rate to 800.
  EXPECT_NEAR(crossingRate(x, 0.0, 0.05), 2 * 200 * std::pow(4.0, 0.05), 40);
  EXPECT_NEAR(crossingRate(x, 0.2, 0.3), 2 * 200 * std::pow(4.0, 0.5), 30) << "halfway in time is halfway in octaves";
  EXPECT_NEAR(crossingRate(x, 0.6, 0.9), 1600, 20);
}

TEST(Synth, FiltersPassAndStopTheRightBands) {
  // A probe tone f1 in the first half second and f2 in the second, through one filter: the ratio
  // of their levels is the filter's gain at f2 relative to f1.
  using Kind = Synth::Filter::Kind;
  // The last two fields bound the level of f2 divided by that of f1. The 12 dB peak should lift
  // its centre by 10^(12/20), about 3.98, hence 3.5 to 4.3. The swept case plays 3000 Hz twice, so
  // its ratio of at least 3 has to come from the cutoff rising from 200 towards 12000.
  struct Case {
    const char* what;
    Synth::Filter filter;
    double f1, f2, lowest, highest;
  } cases[] = {
      {"low-pass keeps the low tone", {Kind::LowPass, 1000, 0, 0.7071, 0}, 200, 6000, 0, 0.05},
      {"high-pass keeps the high tone", {Kind::HighPass, 1000, 0, 0.7071, 0}, 6000, 200, 0, 0.06},
      {"band-pass keeps its centre", {Kind::BandPass, 1000, 0, 4, 0}, 1000, 4000, 0, 0.1},
      {"band-pass stops below too", {Kind::BandPass, 1000, 0, 4, 0}, 1000, 250, 0, 0.1},
      {"one-pole low-pass falls gently", {Kind::LowPass1, 500, 0, 0.7071, 0}, 100, 5000, 0.05, 0.15},
      {"one-pole high-pass falls gently", {Kind::HighPass1, 5000, 0, 0.7071, 0}, 15000, 500, 0.05, 0.2},
      {"a peak boosts its centre by its gain", {Kind::Peak, 1000, 0, 2, 12}, 4000, 1000, 3.5, 4.3},
      {"a swept low-pass opens up", {Kind::LowPass, 200, 12000, 0.7071, 0}, 3000, 3000, 3, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Part probe = Part::group({Part::tone(Wave::Sine, c.f1, 0.5), Part::tone(Wave::Sine, c.f2, 0.5).at(0.5)});
    probe.filters.push_back(c.filter);
    const auto x = channel(Synth::render(recipeOf({probe}, 1.0)));
    // Each stretch skips the first 0.2 s of its tone, which gives the filter time to settle. The
    // scaling of the clip cancels out in the ratio.
    const double first = rms(x, 0.2, 0.45), second = rms(x, 0.7, 0.95);
    ASSERT_GT(first + second, 0);
    EXPECT_GE(second / first, c.lowest);
    EXPECT_LE(second / first, c.highest);
  }
}

TEST(Synth, NoiseColoursTiltTowardsTheBass) {
  // For uncorrelated noise the mean squared step between samples is twice the variance; pink and
  // brown noise carry less treble, so their steps are smaller.
  const auto stepRatio = [](Wave colour) {
    Recipe r = recipeOf({Part::noise(colour, 1.0)}, 1.0);
    const auto x = channel(Synth::render(r));
    double steps = 0, energy = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
      steps += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
      energy += x[i] * x[i];
    }
    // Dividing by the energy removes the level, so noises of different loudness can be compared.
    return steps / energy;
  };
  const double white = stepRatio(Wave::WhiteNoise), pink = stepRatio(Wave::PinkNoise);
  const double brown = stepRatio(Wave::BrownNoise);
  EXPECT_NEAR(white, 2.0, 0.1);
  EXPECT_LT(pink, white * 0.7);
  EXPECT_LT(brown, pink * 0.3);
  // Crackle: sparse impulses, silent most of the time at a low density.
  const auto crackle = channel(Synth::render(recipeOf({Part::noise(Wave::Crackle, 1.0).density(20)}, 1.0)));
  const auto quiet = std::count_if(crackle.begin(), crackle.end(), [](double s) { return std::abs(s) < 1e-3; });
  EXPECT_GT(double(quiet) / double(crackle.size()), 0.9);
  EXPECT_GT(peakOf(crackle), 0.5);
}

TEST(Synth, EnvelopesShapeTheLevel) {
  {
    // Percussive: up in 10 ms, then down by e every 100 ms.
    const auto x = channel(Synth::render(recipeOf({Part::tone(Wave::Sine, 1000, 1.0).env(0.01, 0.1)}, 1.0)));
    const double early = peakOf(x, 0.0, 0.002), top = peakOf(x, 0.008, 0.02);
    EXPECT_LT(early, top * 0.35) << "the attack rises";
    // The decay starts when the attack ends at 0.01 s, so 0.11 s is one time constant later, about
    // 0.37 of the top, and 0.21 s is two, about 0.14.
    EXPECT_NEAR(peakOf(x, 0.105, 0.115) / top, std::exp(-1.0), 0.06);
    EXPECT_NEAR(peakOf(x, 0.205, 0.215) / top, std::exp(-2.0), 0.04);
  }
  {
    // ADSR: falls towards its sustain level, holds it, releases to silence at the end.
    const auto x = channel(Synth::render(recipeOf({Part::tone(Wave::Sine, 1000, 1.0).adsr(0.01, 0.03, 0.5, 0.2)}, 1.0)));
    const double top = peakOf(x, 0.0, 0.05);
    EXPECT_NEAR(peakOf(x, 0.4, 0.5) / top, 0.5, 0.03);
    // The release takes the last 0.2 s of the 1 s note. At 0.9 s half of it has passed, and half
    // of the sustain level 0.5 is 0.25.
    EXPECT_NEAR(peakOf(x, 0.89, 0.91) / top, 0.25, 0.04) << "half way through the release";
    EXPECT_LT(peakOf(x, 0.995, 1.0), 0.02);
  }
  {
    // A modal voice: each partial falls with its own decay, so the high partial is gone first.
    const auto x = channel(Synth::render(recipeOf({Part::modal(400, 0.2, {{1, 1, 1}, {5, 1, 0.1}})}, 1.0)));
    // The partials lie at 400 and 2000 Hz, which alone would give 800 and 4000 crossings a second,
    // so a rate above 2000 needs the upper one.
    EXPECT_GT(crossingRate(x, 0.0, 0.01), 2 * 1000) << "the high partial dominates the first crossings";
    EXPECT_NEAR(crossingRate(x, 0.3, 0.4), 800, 20) << "only the fundamental is left";
  }
}

TEST(Synth, PartsArePlacedRepeatedAndSteppedInTime) {
  Part click = Part::tone(Wave::Sine, 2000, 0.02).env(0.0005, 0.004);
  // The clicks fall at 0.1, 0.3, 0.5 and 0.7 s with levels 1, 0.5, 0.25 and 0.125 relative to the
  // first, so the last is done well before the clip ends at 1 s.
  const auto x = channel(Synth::render(recipeOf({Part::group({click}).times(4, 0.2).steps(0.5).at(0.1)}, 1.0)));
  EXPECT_EQ(peakOf(x, 0.0, 0.099), 0) << "silent before the first repetition";
  const double first = peakOf(x, 0.1, 0.13);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const double t = 0.1 + 0.2 * k;
    EXPECT_NEAR(peakOf(x, t, t + 0.03) / first, std::pow(0.5, k), 0.02) << "each repetition at half the level";
    EXPECT_LT(peakOf(x, t + 0.05, t + 0.19), first * 0.01) << "and silence between them";
  }
  // Random variation changes the repetitions but stays inside its bounds.
  Part varied = Part::group({click}).times(10, 0.09).vary(0.02, 0.2, 0.5);
  const auto y = channel(Synth::render(recipeOf({varied}, 1.0)));
  for (int k = 0; k < 10; ++k) EXPECT_GT(peakOf(y, 0.09 * k, 0.09 * k + 0.045), 0) << "repetition " << k;
}

TEST(Synth, EveryClipIsNormalisedCentredAndFadedAtBothEnds) {
  Recipe hum = recipeOf({Part::tone(Wave::Saw, 55, 0.8).adsr(0, 0, 1, 0)});  // starts and stops hard
  Recipe thud = recipeOf({Part::tone(Wave::Sine, 120, 0.4).sweep(40).env(0.0001, 0.1),
                          Part::noise(Wave::BrownNoise, 0.3).lowpass(200)});
  Recipe roomy = recipeOf({Part::noise(Wave::WhiteNoise, 0.05).env(0.0005, 0.01)});
  roomy.reverb = {0.5, 0.6, 0.5};
  roomy.echo = {0.12, 0.4, 0.5, 0.3};
  Recipe wide = recipeOf({Part::tone(Wave::Triangle, 300, 0.5).pan(-0.7), Part::noise(Wave::PinkNoise, 0.5).pan(0.7)});
  wide.channels = 2;
  wide.level = 0.5;
  Recipe ring = recipeOf({Part::modal(500, 2.0, {{1, 1, 1}, {2.7, 0.5, 0.5}})});
  // The note alone would ring far longer than this limit, so the clip is cut while still sounding
  // and has to be faded there.
  ring.maxLength = 0.5;
  struct Case {
    const char* what;
    Recipe recipe;
  } cases[] = {{"a hum cut off hard", hum}, {"a falling thud", thud}, {"a click in a room", roomy},
               {"a stereo pair", wide}, {"a long ring cut short", ring}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SoundClip clip = Synth::render(c.recipe);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, c.recipe.channels);
    for (int ch = 0; ch < clip.channels; ++ch) {
      const auto x = channel(clip, ch);
      double mean = 0;
      for (double s : x) mean += s;
      mean /= double(x.size());
      EXPECT_LT(std::abs(mean), 1e-3) << "no offset";
      EXPECT_LT(std::abs(x.front()), 1e-3);
      EXPECT_LT(std::abs(x.back()), 1e-3);
    }
    // Taken over all channels together: a stereo clip is scaled as one, so the quieter side may
    // stay below the level.
    double peak = 0;
    for (auto s : clip.samples) peak = std::max(peak, std::abs(s / 32767.0));
    EXPECT_NEAR(peak, c.recipe.level, 2e-3) << "peak-normalised";
  }
  // Without a fixed length the click in the room lasts as long as its reverb and echoes are heard,
  // and the ring stops at its limit.
  const double seconds = Synth::render(roomy).durationSeconds();
  // The click itself lasts 0.05 s, so nearly all of this time is reverb and echo.
  EXPECT_GT(seconds, 0.5);
  EXPECT_LT(seconds, 6.0);
  EXPECT_NEAR(Synth::render(ring).durationSeconds(), 0.5, 1e-4);
}

TEST(Synth, PanningPlacesPartsBetweenTheChannels) {
  struct Case {
    double pan, leftShare;
  } cases[] = {{-1, 1.0}, {1, 0.0}, {0, 0.5}, {-0.5, 0.854}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pan);
    Recipe r = recipeOf({Part::tone(Wave::Sine, 500, 0.5).pan(c.pan)}, 0.5);
    r.channels = 2;
    const SoundClip clip = Synth::render(r);
    const double l = rms(channel(clip, 0), 0.1, 0.4), rr = rms(channel(clip, 1), 0.1, 0.4);
    // The squares stand for the energy of each side. Equal power puts pan -0.5 at an angle of (1 -
    // 0.5) * 45 = 22.5 degrees, and the squared cosine of that is 0.854.
    EXPECT_NEAR(l * l / (l * l + rr * rr), c.leftShare, 0.01) << "equal-power panning";
  }
}

TEST(Synth, RenderingIsDeterministicAndSeeded) {
  Recipe r = recipeOf({Part::noise(Wave::PinkNoise, 0.3).rough(0.7, 20).bandpass(900, 2, 2000),
                       Part::tone(Wave::Square, 150, 0.3).wander(0.1, 8).times(3, 0.1).vary(0.03, 0.1, 0.3)});
  r.reverb.mix = 0.2;
  r.seed = 42;
  const SoundClip a = Synth::render(r), b = Synth::render(r);
  EXPECT_EQ(a.samples, b.samples);
  r.seed = 43;
  EXPECT_NE(Synth::render(r).samples, a.samples) << "another seed, another take";
  EXPECT_EQ(Synth::seedFor("Common_Click"), Synth::seedFor("Common_Click"));
  EXPECT_NE(Synth::seedFor("Common_Valve1"), Synth::seedFor("Common_Valve2"));
}

TEST(Synth, LoopsFoldTheirTailsOntoTheStartAndJoinSmoothly) {
  // A note that starts near the end rings on past it; in a loop, that ring is heard at the start.
  Recipe r = recipeOf({Part::tone(Wave::Sine, 330, 2.0).adsr(0.05, 0, 1, 0.5).at(0.5),
                       Part::tone(Wave::Triangle, 220, 1.5).adsr(0.2, 0, 1, 0.4).at(1.8)},
                      2.0);
  // The notes end at 2.5 s and 3.3 s in a loop of 2 s, so 0.5 s and 1.3 s of them spill over and
  // are added at the start. No note starts before 0.5 s, so the sound measured in the first 0.3 s
  // has to be that spill together with the reverb.
  r.loop = true;
  r.channels = 2;
  r.reverb.mix = 0.3;
  const SoundClip clip = Synth::render(r);
  ASSERT_EQ(clip.samples.size(), 2 * at(2.0)) << "exactly the loop's length";
  for (int ch = 0; ch < 2; ++ch) {
    SCOPED_TRACE(ch);
    const auto x = channel(clip, ch);
    EXPECT_GT(rms(x, 0.0, 0.3), 0.05) << "the tail of the last note sounds at the start";
    // The step from the last sample back to the first is what is heard at the join; it may be no
    // larger than the largest step inside the clip.
    double largestStep = 0;
    for (std::size_t i = 1; i < x.size(); ++i) largestStep = std::max(largestStep, std::abs(x[i] - x[i - 1]));
    EXPECT_LE(std::abs(x.front() - x.back()), largestStep) << "the join is no jump";
    EXPECT_GT(std::abs(x.front()), 1e-3) << "a loop has no fade";
  }
}

TEST(Synth, BadValuesNeverCrashAndAreCappedWithOneTraceLine) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  Part deep = Part::tone(Wave::Sine, 440, 0.1);
  // Wraps the tone in kMaxDepth + 4 groups, which is past the depth that render() accepts.
  for (int i = 0; i < Synth::kMaxDepth + 4; ++i) deep = Part::group({deep});
  Part wild = Part::tone(Wave::Saw, nan, 0.2).sweep(inf).vibrato(nan, 5).fm(nan, inf).duty(-3).density(inf);
  wild.filters.push_back({Synth::Filter::Kind::BandPass, nan, -5, 0, nan});
  wild.filters.push_back({Synth::Filter::Kind::Peak, 1e9, inf, 1e9, 1e9});
  struct Case {
    const char* what;
    Recipe recipe;
    bool traced;
    double maxSeconds;
  } cases[] = {
      {"nothing at all", recipeOf({}), false, 0},
      {"a silent group", recipeOf({Part::group({})}, 0.2), false, 0.2},
      {"negative and NaN times", recipeOf({Part::tone(Wave::Sine, 440, -1).at(nan), Part::tone(Wave::Sine, 440, 0.1).at(-5)}), false, 0.2},
      {"nonsense settings", recipeOf({wild}), false, 1},
      {"a huge level", recipeOf({Part::tone(Wave::Sine, 440, 0.2).gain(1e300), Part::tone(Wave::Sine, 300, 0.2).gain(inf)}), false, 1},
      {"far too long", recipeOf({Part::tone(Wave::Sine, 440, 1e6)}), true, Synth::kMaxSeconds},
      {"too many repeats", recipeOf({Part::tone(Wave::Sine, 440, 0.001).times(1000000, 0.0001)}), true, Synth::kMaxSeconds},
      {"nested too deep", recipeOf({deep}), true, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TraceLog log;
    // A NaN level comes on top of the case's own trouble, so the final scaling is tested in each
    // round.
    c.recipe.level = nan;
    const SoundClip clip = Synth::render(c.recipe);
    EXPECT_LE(clip.durationSeconds(), c.maxSeconds + 1e-3);
    // One line at most for a clip, even when a million repeats were asked for.
    EXPECT_EQ(log.lines.size(), c.traced ? 1u : 0u);
    // Strictly below 32767, so no sample may sit at the limit, where clipping would put it.
    for (auto s : clip.samples) ASSERT_LT(std::abs(int(s)), 32767);
  }
}
