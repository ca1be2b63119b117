#include "quillfen/sounds/BackgroundMusic.h"

#include <array>
#include <cmath>

namespace quillfen::sounds {

using platform::Synth;
using Part = Synth::Part;
using Wave = Synth::Wave;

namespace {

double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Chord {
  int bass;
  std::array<int, 4> pad;    // 0: no note
  std::array<int, 4> arp;    // the notes the arpeggio walks over, low to high
};

// Am | F | C | G | Am | F | Dm | E: each bar leads into the next, and E leads back to Am.
constexpr std::array<Chord, BackgroundMusic::kBars> kChords{{
    {45, {57, 60, 64, 0}, {69, 72, 76, 81}},
    {41, {53, 57, 60, 64}, {65, 69, 72, 77}},
    {48, {55, 60, 64, 0}, {67, 72, 76, 79}},
    {43, {55, 59, 62, 0}, {67, 71, 74, 79}},
    {45, {57, 60, 64, 0}, {69, 72, 76, 81}},
    {41, {53, 57, 60, 64}, {65, 69, 72, 77}},
    {38, {53, 57, 62, 0}, {62, 65, 69, 74}},
    {40, {52, 56, 59, 64}, {64, 68, 71, 76}},
}};

struct Note {
  int midi;
  double beat;    // from the start of the loop
  double beats;
};

// The slow lead, one phrase over the eight bars.
constexpr std::array<Note, 24> kLead{{
    {76, 0, 2},  {74, 2, 1},  {72, 3, 1},                  // Am
    {72, 4, 3},  {69, 7, 1},                               // F
    {67, 8, 2},  {72, 10, 1}, {76, 11, 1},                 // C
    {74, 12, 4},                                           // G
    {76, 16, 2}, {79, 18, 1}, {76, 19, 1},                 // Am
    {77, 20, 2}, {76, 22, 1}, {72, 23, 1},                 // F
    {74, 24, 2}, {69, 26, 1}, {74, 27, 1},                 // Dm
    {71, 28, 2}, {68, 30, 1.5}, {71, 31.5, 0.5},           // E
    {0, 0, 0},   {0, 0, 0},   {0, 0, 0},
}};

// The arpeggio's walk over a chord's four notes, in eighths.
constexpr std::array<int, 8> kArpWalk{0, 1, 2, 3, 2, 1, 2, 1};

}  // namespace

Synth::Recipe BackgroundMusic::recipe() {
  const double beat = 60.0 / kBeatsPerMinute;
  const double bar = 4 * beat;
  Synth::Recipe r;
  r.channels = 2;
  r.loop = true;
  r.length = loopSeconds();
  r.level = 0.8;
  r.reverb = {0.35, 0.75, 0.45};

  for (int b = 0; b < kBars; ++b) {
    const Chord& chord = kChords[std::size_t(b)];
    const double start = b * bar;

    // Pad: two detuned saws per note, one to each side, through a gently opening low-pass.
    Part pad;
    pad.offset = start;
    for (int midi : chord.pad) {
      if (midi == 0) continue;
      for (int side = 0; side < 2; ++side) {
        const double detune = side == 0 ? 0.9977 : 1.0023;
        pad.add(Part::tone(Wave::Saw, hz(midi) * detune, bar + 1.4)
                    .adsr(0.9, 0, 1, 1.4)
                    .vibrato(0.23 + 0.05 * side, 0.0015)
                    .lowpass(700, 1100, 0.8)
                    .gain(0.075)
                    .pan(side == 0 ? -0.55 : 0.55));
      }
    }
    r.parts.push_back(pad);

    // Bass: a round note on the bar and a softer push on beat three.
    r.parts.push_back(Part::group({
                                      Part::tone(Wave::Triangle, hz(chord.bass), 2.6 * beat)
                                          .adsr(0.02, 1.2, 0.55, 0.35)
                                          .lowpass(500),
                                      Part::tone(Wave::Sine, hz(chord.bass), 2.6 * beat).adsr(0.02, 1.2, 0.55, 0.35),
                                      Part::tone(Wave::Triangle, hz(chord.bass), 1.4 * beat)
                                          .adsr(0.03, 0.8, 0.5, 0.3)
                                          .lowpass(500)
                                          .gain(0.6)
                                          .at(2.5 * beat),
                                  })
                          .at(start)
                          .gain(0.32));

    // Arpeggio: plucked bell notes in eighths, swaying between the sides.
    for (int e = 0; e < 8; ++e) {
      const int midi = chord.arp[std::size_t(kArpWalk[std::size_t(e)])];
      const double velocity = (e % 2 == 0 ? 1.0 : 0.72) * (e == 0 ? 1.15 : 1.0);
      r.parts.push_back(Part::group({
                                        Part::tone(Wave::Sine, hz(midi), 1.5).fm(2.0, 1.3, 0.05, 0.08).env(0.002, 0.32),
                                        Part::tone(Wave::Sine, hz(midi) * 3.0, 0.5).env(0.001, 0.06).gain(0.12),
                                    })
                            .at(start + e * beat / 2)
                            .gain(0.16 * velocity)
                            .pan(e % 2 == 0 ? -0.35 : 0.35));
    }
  }

  // Lead: a soft triangle with a slow vibrato, slightly right of centre.
  for (const Note& n : kLead) {
    if (n.midi == 0) continue;
    const double length = n.beats * beat + 0.35;
    r.parts.push_back(Part::group({
                                      Part::tone(Wave::Triangle, hz(n.midi), length)
                                          .adsr(0.09, 0.9, 0.7, 0.35)
                                          .vibrato(4.8, 0.004)
                                          .lowpass(2400),
                                      Part::tone(Wave::Sine, hz(n.midi) * 2, length).adsr(0.12, 0.6, 0.5, 0.35).gain(0.18),
                                  })
                          .at(n.beat * beat)
                          .gain(0.2)
                          .pan(0.15));
  }
  return r;
}

}  // namespace quillfen::sounds
