/*
 * Builds sounds as trees of tones, noise bursts and modal rings and hands them back by value,
 * without rendering anything or keeping state between calls. Simple builders feed larger ones:
 * knock, clank, clink, bell and chimeNote start from the modes() helper, while crack, splash,
 * steps and rattle combine other builders. Filter bands and fade times are often derived from the
 * arguments, so changing one pitch or length moves several layers together. effect() comes last
 * and packs the finished parts and a level into a Recipe.
 */
#include "quillfen/sounds/RecipeKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace quillfen::sounds {

using Part = RecipeKit::Part;
using Wave = RecipeKit::Wave;

namespace {

// The ring of a struck body: falling partials at the given frequency ratios, levels and decays.
Part modes(double freq, double decay, std::initializer_list<platform::Synth::Mode> partials) {
  // The group gives callers a parent to which they add() strike noise beside the ring.
  return Part::group({Part::modal(freq, decay, partials)});
}

}  // namespace

RecipeKit::Recipe RecipeKit::effect(std::vector<Part> parts, double level) {
  // Fields other than parts and level keep their Recipe defaults; SoundRecipes sets room, cut and
  // seed afterwards.
  Recipe r;
  r.parts = std::move(parts);
  r.level = level;
  return r;
}

// Lengths follow the decay: the default 0.004 gives 0.028 s of noise and a 0.04 s tone an octave
// lower. The constant 0.004 keeps both above zero for a zero decay.
Part RecipeKit::click(double freq, double decay) {
  return Part::group({
      Part::noise(Wave::WhiteNoise, decay * 6 + 0.004).env(0.0002, decay).bandpass(freq, 1.5),
      Part::tone(Wave::Sine, freq * 0.5, decay * 9 + 0.004).env(0.0003, decay * 1.5).gain(0.35),
  });
}

// Only the pitch varies; the tone sits at freq itself, not an octave below as in click().
Part RecipeKit::tick(double freq) {
  return Part::group({
      Part::noise(Wave::WhiteNoise, 0.012).env(0.0001, 0.0015).bandpass(freq, 3),
      Part::tone(Wave::Sine, freq, 0.02).env(0.0002, 0.003).gain(0.3),
  });
}

// Uneven ratios avoid a clear musical pitch: freq 300 gives partials at 300, 771, 1260 and 1890
// Hz, the higher ones weaker and shorter.
Part RecipeKit::knock(double freq, double decay) {
  Part g = modes(freq, decay, {{1, 1, 1}, {2.57, 0.5, 0.6}, {4.2, 0.3, 0.4}, {6.3, 0.15, 0.25}});
  // The contact noise does not scale with freq, so high and low knocks share the same attack.
  g.add(Part::noise(Wave::WhiteNoise, 0.03).env(0.0004, 0.005).lowpass(2600).gain(0.7));
  return g;
}

// The 1.007 partial beats against the first: at 500 Hz they lie 3.5 Hz apart.
Part RecipeKit::clank(double freq, double decay) {
  Part g = modes(freq, decay, {{1, 1, 1}, {1.007, 0.45, 0.9}, {2.32, 0.7, 0.8}, {3.16, 0.5, 0.6}, {4.77, 0.35, 0.45}, {6.21, 0.25, 0.3}});
  g.add(Part::noise(Wave::WhiteNoise, 0.04).env(0.0003, 0.008).highpass(2000).gain(0.5));
  return g;
}

Part RecipeKit::clink(double freq, double decay) {
  Part g = modes(freq, decay, {{1, 1, 1}, {2.71, 0.45, 0.6}, {5.15, 0.2, 0.35}});
  g.add(Part::noise(Wave::WhiteNoise, 0.01).env(0.0001, 0.0015).highpass(4000).gain(0.4));
  return g;
}

// The tone drops an octave at the start: the default 70 begins at 140 Hz.
Part RecipeKit::thud(double freq, double decay) {
  return Part::group({
      Part::tone(Wave::Sine, freq * 2, decay * 6 + 0.01).sweep(freq, 0.04).env(0.001, decay),
      Part::noise(Wave::BrownNoise, decay * 4 + 0.01).env(0.001, decay * 0.5).lowpass(300).gain(0.5),
  });
}

// The 180 Hz tone stays fixed whatever freq is, as the weight under the tap.
Part RecipeKit::stoneTap(double freq) {
  return Part::group({
      Part::noise(Wave::WhiteNoise, 0.05).env(0.0003, 0.008).bandpass(freq, 1.2),
      Part::noise(Wave::Crackle, 0.03).density(2500).env(0.0005, 0.01).bandpass(freq * 1.5, 1).gain(0.5),
      Part::tone(Wave::Sine, 180, 0.08).env(0.0005, 0.015).gain(0.4),
  });
}

// The knock scales with the splitting noise: 1700 puts it at 187 Hz.
Part RecipeKit::crack(double freq) {
  return Part::group({
      Part::noise(Wave::WhiteNoise, 0.2).env(0.0003, 0.025).bandpass(freq, 0.9),
      crackles(0.2, 3500, freq * 1.4).env(0.001, 0.05).gain(0.7),
      knock(freq * 0.11, 0.05).gain(0.6),
  });
}

// The bubble count is truncated: 0.9 s gives 22, and less than 0.04 s gives 0, which bubbles()
// accepts without dividing by it.
Part RecipeKit::splash(double length) {
  return Part::group({
      Part::noise(Wave::WhiteNoise, length).env(0.002, length * 0.22).lowpass(6000, 700),
      Part::noise(Wave::PinkNoise, length).rough(0.7, 25).env(0.01, length * 0.3).bandpass(1200, 0.8).gain(0.5),
      bubbles(int(length * 25), length * 0.8, 300, 1400).at(0.04).gain(0.35),
  });
}

// Both fades are capped by a share of the length, so together they take at most half of it: 0.16 s
// gives 0.032 and 0.048 s. The second body resonance follows the first, 480 giving 1104 Hz.
Part RecipeKit::creak(double length, double pitch, double pitchEnd, double body) {
  return Part::tone(Wave::Square, pitch, length)
      .sweep(pitchEnd)
      .duty(0.08)
      .wander(0.22, 11)
      .rough(0.55, 18)
      .vibrato(1.3, 0.08)
      .adsr(std::min(0.08, length * 0.2), 0, 1, std::min(0.15, length * 0.3))
      .peak(body, 4, 16)
      .peak(body * 2.3, 5, 10)
      .lowpass(4000);
}

// The high-pass depends on the starting pitch only: a squeal from 300 to 180 ends below its 240 Hz
// cutoff, leaving mainly overtones.
Part RecipeKit::squeal(double length, double pitch, double pitchEnd) {
  return Part::tone(Wave::Saw, pitch, length)
      .sweep(pitchEnd)
      .wander(0.03, 9)
      .vibrato(5, 0.01)
      .rough(0.35, 20)
      .adsr(std::min(0.05, length * 0.2), 0, 1, std::min(0.12, length * 0.3))
      .highpass(pitch * 0.8)
      .peak(2600, 3, 8);
}

Part RecipeKit::grind(double length, double band, double bandEnd, double roughness) {
  // Both layers share these fades, so they enter and leave together.
  const double a = std::min(0.06, length * 0.2), r = std::min(0.12, length * 0.3);
  return Part::group({
      Part::noise(Wave::PinkNoise, length).rough(roughness, 25).adsr(a, 0, 1, r).bandpass(band, 1.2, bandEnd),
      Part::noise(Wave::BrownNoise, length).rough(roughness * 0.5, 8).adsr(a, 0, 1, r).lowpass(band * 0.4).gain(0.5),
  });
}

// The full fade times apply from about 0.72 s; shorter rumbles use the shares of their length.
Part RecipeKit::rumble(double length, double cutoff) {
  return Part::noise(Wave::BrownNoise, length)
      .adsr(std::min(0.1, length * 0.25), 0, 1, std::min(0.25, length * 0.35))
      .rough(0.3, 6)
      .lowpass(cutoff);
}

// The swell takes 40 percent of the length, so short swishes keep the same shape.
Part RecipeKit::swish(double length, double from, double to) {
  return Part::noise(Wave::PinkNoise, length).env(length * 0.4, length * 0.18).bandpass(from, 1.5, to);
}

Part RecipeKit::hiss(double length, double band) {
  return Part::noise(Wave::WhiteNoise, length)
      .adsr(std::min(0.05, length * 0.2), 0, 1, std::min(0.12, length * 0.3))
      .bandpass(band, 0.7);
}

// The attack is fixed, and only the release shrinks with the length.
Part RecipeKit::crackles(double length, double density, double band) {
  return Part::noise(Wave::Crackle, length)
      .density(density)
      .adsr(0.01, 0, 1, std::min(0.06, length * 0.3))
      .bandpass(band, 0.8);
}

Part RecipeKit::bubbles(int count, double length, double low, double high) {
  // The geometric mean lies equally many octaves from both limits: 300 and 1400 give about 648 Hz
  // and a spread of 0.647. Both limits must be positive.
  const double mid = std::sqrt(low * high);
  const double spread = (high - low) / (high + low);
  // Guards the division when count is 0.
  const double spacing = count > 0 ? length / count : length;
  return Part::group({Part::tone(Wave::Sine, mid, 0.06).sweep(mid * 1.7, 0.035).env(0.001, 0.012)})
      .times(count, spacing * 0.7)
      .vary(spacing * 0.6, spread, 0.6);
}

// The fades are fixed at 0.02 and 0.06 s, so a length should exceed their sum.
Part RecipeKit::rustle(double length, double band) {
  return Part::group({
      Part::noise(Wave::WhiteNoise, length).rough(0.85, 45).adsr(0.02, 0, 1, 0.06).bandpass(band, 0.9),
      Part::noise(Wave::Crackle, length).density(400).adsr(0.02, 0, 1, 0.06).highpass(band).gain(0.5),
  });
}

// The band climbs while tearing: 1400 ends at 2240 Hz.
Part RecipeKit::tear(double length, double band) {
  return Part::group({
      Part::noise(Wave::WhiteNoise, length).rough(0.9, 70).adsr(0.015, 0, 1, 0.06).bandpass(band, 1.0, band * 1.6),
      Part::noise(Wave::Crackle, length).density(700).adsr(0.015, 0, 1, 0.06).bandpass(band * 1.2, 0.8).gain(0.8),
  });
}

Part RecipeKit::steps(Surface surface, int count, double spacing) {
  // One footfall is built here and repeated at the end; a value outside the enum would leave it
  // empty.
  Part step;
  switch (surface) {
    case Surface::Stone:
      step.add(thud(110, 0.03).gain(0.7));
      step.add(Part::noise(Wave::WhiteNoise, 0.06).env(0.0005, 0.012).bandpass(2200, 0.9).gain(0.6));
      step.add(crackles(0.04, 3000, 3500).gain(0.25));
      // A softer second contact follows 0.05 s after the first.
      step.add(Part::noise(Wave::WhiteNoise, 0.05).env(0.0005, 0.008).bandpass(1800, 1).gain(0.35).at(0.05));
      break;
    case Surface::Metal:
      step.add(clank(420, 0.12).gain(0.45));
      step.add(thud(90, 0.03).gain(0.6));
      step.add(Part::noise(Wave::WhiteNoise, 0.04).env(0.0004, 0.006).bandpass(3000, 1).gain(0.3));
      step.add(clank(310, 0.1).gain(0.2).at(0.05));
      break;
    case Surface::Soft:
      step.add(thud(75, 0.05).lowpass(600));
      step.add(Part::noise(Wave::PinkNoise, 0.2).env(0.003, 0.03).lowpass(700).gain(0.5));
      step.add(swish(0.12, 400, 900).gain(0.15));
      break;
    case Surface::Wood:
      step.add(knock(190, 0.04).gain(0.8));
      step.add(thud(95, 0.03).gain(0.5));
      step.add(Part::noise(Wave::WhiteNoise, 0.04).env(0.0005, 0.006).lowpass(1800).gain(0.4));
      // At 0.16 s this creak uses the length-based fades of creak().
      step.add(creak(0.16, 95, 120, 620).gain(0.06).at(0.03));
      break;
    case Surface::Rung:
      step.add(clank(520, 0.09).gain(0.35));
      step.add(knock(240, 0.04).gain(0.7));
      step.add(thud(100, 0.025).gain(0.5));
      // This late tick falls well inside the default 0.3 s spacing, before the next step.
      step.add(tick(2500).gain(0.3).at(0.12));
      break;
  }
  // Repeating the whole step keeps its layers together: count 3 at 0.3 starts near 0, 0.3 and 0.6
  // s.
  return step.times(count, spacing).vary(0.03, 0.06, 0.3);
}

// Each hit scales from one pitch: 1500 gives a knock at 180 and a clank at 1200 Hz.
Part RecipeKit::rattle(int count, double spacing, double freq) {
  return Part::group({
                         click(freq),
                         knock(freq * 0.12, 0.03).gain(0.6),
                         clank(freq * 0.8, 0.05).gain(0.25),
                     })
      .times(count, spacing)
      .vary(0.015, 0.08, 0.3);
}

Part RecipeKit::bell(double freq, double decay) {
  // A cast bell's partials: hum, prime, minor third, fifth, nominal and above, the low ones ringing
  // longest; a short metallic strike on top.
  Part g = modes(freq, decay,
                 {{0.5, 0.45, 1.3}, {1, 1, 1}, {1.19, 0.55, 0.8}, {1.5, 0.3, 0.6}, {2, 0.5, 0.55}, {2.51, 0.2, 0.35}, {3.01, 0.15, 0.25}});
  // The strike sits on the partial at twice freq, so 196 is struck at 392 Hz.
  g.add(Part::tone(Wave::Sine, freq * 2, 0.25).fm(1.41, 3, 0, 0.04).env(0.001, 0.05).gain(0.3));
  return g;
}

Part RecipeKit::chimeNote(double freq, double decay) {
  // A glassy ring: the note and its octave as plain falling sines, with a short bright phase-modulated
  // strike that gives the attack its sparkle.
  Part g = modes(freq, decay, {{1, 1, 1}, {2, 0.25, 0.5}, {4.2, 0.1, 0.15}});
  // The strike keeps its 0.3 s length for long and short decays alike.
  g.add(Part::tone(Wave::Sine, freq, 0.3).fm(3.5, 1.2, 0, 0.05).env(0.001, 0.06).gain(0.5));
  return g;
}

// Equal start and end frequencies give a steady note, as some recipes use.
Part RecipeKit::blip(double freq, double freqEnd, double length) {
  return Part::group({
      Part::tone(Wave::Sine, freq, length).sweep(freqEnd).env(0.002, length * 0.3),
      Part::tone(Wave::Triangle, freq, length).sweep(freqEnd).env(0.002, length * 0.2).gain(0.2),
  });
}

// The short release lets the tone fall to silence instead of stopping at full level.
Part RecipeKit::beep(double freq, double length) {
  return Part::group({
      Part::tone(Wave::Square, freq, length).adsr(0.003, 0, 1, 0.012).lowpass(2800).gain(0.5),
      Part::tone(Wave::Sine, freq, length).adsr(0.003, 0, 1, 0.012),
  });
}

}  // namespace quillfen::sounds
