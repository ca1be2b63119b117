// Synth: renders a small sound recipe into a SoundClip of 16-bit PCM at 44100 Hz, mono or stereo.
//
// A recipe is a tree of parts. A part may sound a voice (an oscillator: sine, square, saw,
// triangle; a modal resonator: up to kMaxModes falling partials, the ring of a struck body; or a
// noise: white, pink, brown, crackle) shaped by its envelope (attack, hold,
// exponential decay towards a sustain level, release), an exponential pitch sweep, FM, vibrato, a
// random pitch wander, tremolo and a random roughness; and it may mix child parts. Every part can
// be placed at an offset, repeated at a fixed spacing (each repetition with seeded random
// variation in time, pitch and level, and a steady level or pitch step), panned (stereo recipes)
// and filtered (one-pole low/high-pass, resonant biquad low/high/band-pass and peaking
// resonances, each optionally swept over the part). The mix goes through an optional echo and
// reverb, gets short fades at both ends, loses any offset (its mean is taken out in the shape of the
// fade window) and is peak-normalised to the recipe's level, so a clip never clips, has no DC
// offset and never starts or ends with a jump.
//
// Rendering is deterministic: every random choice comes from the recipe's seed, so a recipe gives
// the same bytes on every run. A looping recipe (music) folds every tail that runs past its length
// back onto its start and runs its effects around the loop, so the clip repeats seamlessly; it has
// no fades.
//
// Bad values never crash and never hang: NaN or negative times count as 0, frequencies are kept
// between 1 Hz and just below half the sample rate, filter settings are clamped, a clip is at most
// kMaxSeconds long, repetitions are capped at kMaxRepeats, parts nested deeper than kMaxDepth are
// skipped and a recipe stops adding voices after kMaxVoiceSeconds of voice audio; a render that had
// to skip or cap anything writes one trace line. A recipe that sounds nothing gives an empty clip.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/SoundManager.h"

namespace platform {

class Synth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr double kMaxSeconds = 60;
  static constexpr int kMaxDepth = 12;
  static constexpr int kMaxRepeats = 2000;
  static constexpr double kMaxVoiceSeconds = 3600;
  static constexpr double kCutFadeSeconds = 0.25;

  static constexpr int kMaxModes = 8;

  enum class Wave { Sine, Square, Saw, Triangle, Modal, WhiteNoise, PinkNoise, BrownNoise, Crackle };

  // One partial of a modal voice: its frequency as a multiple of the voice's, its level, and its
  // decay time constant as a multiple of the voice's decay.
  struct Mode {
    double ratio = 0, level = 0, decay = 1;
  };

  struct Filter {
    enum class Kind { LowPass1, HighPass1, LowPass, HighPass, BandPass, Peak };
    Kind kind = Kind::LowPass;
    double cutoff = 1000;    // Hz; the centre of a band-pass or a peak
    double cutoffEnd = 0;    // Hz reached at the end of the part (exponential sweep); 0: no sweep
    double q = 0.7071;       // resonance of the biquads
    double gainDb = 0;       // boost (or cut) of a peak
  };

  // One sound source. Pitch settings are ignored by the noises, except that the crackle uses
  // `density` (impulses per second). A modal voice keeps a fixed pitch (sweeps, vibrato, wander and
  // FM do not apply); each partial falls with its own decay from the start, so only the envelope's
  // attack and release shape it further.
  struct Voice {
    Wave wave = Wave::Sine;
    double length = 0.1;                         // seconds
    double freq = 440, freqEnd = 0;              // Hz; freqEnd 0: no sweep
    double sweepTime = 0;                        // seconds the sweep takes; 0: the whole voice
    double attack = 0.001, hold = 0;             // linear rise, then full level
    double decay = 0, sustain = 1;               // exponential fall (time constant) towards sustain
    double release = 0.005;                      // linear fall to 0 at the end of the voice
    double fmRatio = 0, fmIndex = 0;             // sine only: phase modulation by a sine at freq * ratio
    double fmIndexEnd = 0, fmDecay = 0.1;        // the index falls towards fmIndexEnd (time constant)
    double vibratoRate = 0, vibratoDepth = 0;    // Hz, fraction of the pitch
    double wanderDepth = 0, wanderRate = 10;     // random pitch drift: fraction, changes per second
    double tremoloRate = 0, tremoloDepth = 0;    // Hz, 0..1
    double roughDepth = 0, roughRate = 30;       // random level dips: 0..1, changes per second
    double duty = 0.5;                           // square only
    double density = 50;                         // crackle only
    std::array<Mode, kMaxModes> modes{};         // modal only; partials with level 0 are silent
    std::uint64_t seed = 0;                      // 0: drawn from the recipe's random numbers
  };

  // A node of the recipe tree. A part with filters (or a voice) is rendered into a buffer of its
  // own, filtered and then mixed at its offset with its level and pan; pans of parts nested inside
  // such a part are not heard separately. A part's voice and its children both sound.
  struct Part {
    double offset = 0;                    // seconds after the parent's start
    double level = 1;                     // linear gain
    double balance = 0;                   // -1 left .. 1 right (stereo recipes)
    int repeats = 1;
    double spacing = 0;                   // seconds between repetitions
    double timeJitter = 0;                // each repetition starts up to this many seconds late
    double pitchJitter = 0;               // each repetition's pitch is scaled by 1 +- this
    double levelJitter = 0;               // each repetition's level is scaled by 1 - up to this
    double levelStep = 1, pitchStep = 1;  // repetition n is scaled by step^n
    std::vector<Filter> filters;          // applied in order
    std::optional<Voice> voice;
    std::vector<Part> parts;

    static Part tone(Wave wave, double freq, double length);
    // A modal voice long enough for its slowest partial to fall by about 40 dB.
    static Part modal(double freq, double decay, std::initializer_list<Mode> modes);
    static Part noise(Wave colour, double length);
    static Part group(std::vector<Part> parts);

    // Placement and mixing.
    Part& at(double seconds);
    Part& gain(double g);
    Part& pan(double p);
    Part& times(int count, double spacingSeconds);
    Part& vary(double time, double pitch, double level);
    Part& steps(double levelStepPerRepeat, double pitchStepPerRepeat = 1);
    Part& add(Part child);
    // Filters.
    Part& lowpass(double cutoff, double cutoffEnd = 0, double q = 0.7071);
    Part& highpass(double cutoff, double cutoffEnd = 0, double q = 0.7071);
    Part& bandpass(double centre, double q, double centreEnd = 0);
    Part& peak(double centre, double q, double gainDb);
    Part& lowpass1(double cutoff);
    Part& highpass1(double cutoff);
    // Voice shaping; they do nothing on a part without a voice.
    Part& sweep(double freqEnd, double seconds = 0);
    Part& env(double attack, double decay);  // percussive: decays towards silence
    Part& adsr(double attack, double decay, double sustain, double release);
    Part& hold(double seconds);
    Part& release(double seconds);
    Part& fm(double ratio, double index, double indexEnd = 0, double decay = 0.1);
    Part& vibrato(double rate, double depth);
    Part& wander(double depth, double rate = 10);
    Part& tremolo(double rate, double depth);
    Part& rough(double depth, double rate = 30);
    Part& duty(double d);
    Part& density(double perSecond);
    Part& seed(std::uint64_t s);
  };

  struct Echo {
    double delay = 0;        // seconds; 0: no echo
    double feedback = 0.3;   // 0..0.95
    double mix = 0.3;        // level of the echoes
    double damping = 0.3;    // 0..1, how much each echo loses its treble
  };

  struct Reverb {
    double mix = 0;          // 0: no reverb
    double size = 0.5;       // 0..1
    double damping = 0.5;    // 0..1
  };

  struct Recipe {
    std::vector<Part> parts;
    double length = 0;       // seconds; 0: until the last part and the effect tails have died away
    double maxLength = 0;    // with length 0: a clip that would last longer is cut here and faded
                             // over kCutFadeSeconds; 0: no limit
    int channels = 1;        // 1 or 2
    std::uint64_t seed = 1;
    double level = 0.85;     // peak after normalisation, 0..0.98
    double fadeIn = 0.002, fadeOut = 0.015;
    Echo echo;
    Reverb reverb;
    bool loop = false;       // a seamless loop of exactly `length` seconds (or the parts' length)
  };

  // A small, fast, deterministic random source (SplitMix64).
  class Random {
   public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    std::uint64_t bits();
    double unit();         // [0, 1)
    double signedUnit();   // [-1, 1)
   private:
    std::uint64_t _state;
  };

  static SoundClip render(const Recipe& recipe);
  // Seconds from the parent's start to the end of a part's last repetition (latest jitter).
  static double duration(const Part& part);
  // A seed made from a text (FNV-1a), so recipes can be seeded by their names.
  static std::uint64_t seedFor(const std::string& text);
};

}  // namespace platform
