// Synthesis of the game's recordings. The goal: every recording except the music together well
// under 100 ms; the music (made once, when first asked for) is measured on its own, and each effect
// can be timed by itself (filter "Effect/").
//
// Also a listening aid for a machine without speakers:
//   bench_synth --write-recordings=DIR
// writes every recording as DIR/<name>.wav with a picture DIR/<name>.png (waveform above,
// spectrogram below, 0..16 kHz) and prints one line of measurements per recording.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/media/BitmapData.h"
#include "platform/sdl/SdlImageCodec.h"
#include "quillfen/sounds/Recordings.h"

using platform::SoundClip;
using quillfen::sounds::Recordings;

namespace {

// Recordings are compared with this exact name to keep the music out of the effects' total and the
// "Effect/" benchmarks.
const char* kMusic = "Music_Background";

void allEffects(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    // Starting again at zero makes the counter describe one pass over the effects, however many
    // iterations are run.
    samples = 0;
    for (const auto& name : Recordings::names()) {
      if (name == kMusic) continue;
      auto clip = Recordings::synthesise(name);
      samples += clip->samples.size();
      benchmark::DoNotOptimize(clip);
    }
  }
  state.counters["seconds_of_audio"] = double(samples) / 44100;
}
BENCHMARK(allEffects)->Unit(benchmark::kMillisecond);

void music(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Recordings::synthesise(kMusic));
}
BENCHMARK(music)->Unit(benchmark::kMillisecond)->Iterations(3);

// Must run before RunSpecifiedBenchmarks(), or the effects would not be among the benchmarks. The
// lambda copies name because it is called long after this loop has ended.
void registerEffects() {
  for (const auto& name : Recordings::names()) {
    if (name == kMusic) continue;
    benchmark::RegisterBenchmark(("Effect/" + name).c_str(), [name](benchmark::State& state) {
      for (auto _ : state) benchmark::DoNotOptimize(Recordings::synthesise(name));
    })->Unit(benchmark::kMicrosecond);
  }
}

// ---------------------------------------------------------------------------------------------
// The listening aid.

void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xFF)).put(char(v >> 8)); }
// Low half first, as WAV is little-endian: 0x12345678 is written as 78 56 34 12.
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, std::uint16_t(v & 0xFFFF));
  put16(out, std::uint16_t(v >> 16));
}

// Writes a 44-byte header and then the samples as 16-bit PCM, with channels interleaved as they
// are in the clip. Returns false if the file can't be opened or the stream has failed by the end.
bool writeWav(const SoundClip& clip, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::uint32_t bytes = std::uint32_t(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the sample data.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, std::uint16_t(clip.channels));
  put32(out, std::uint32_t(clip.sampleRate));
  // Bytes per second: 44100 Hz in mono gives 88200.
  put32(out, std::uint32_t(clip.sampleRate * clip.channels * 2));
  put16(out, std::uint16_t(clip.channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (auto s : clip.samples) put16(out, std::uint16_t(s));
  return bool(out);
}

// In-place radix-2 transform. The size must be a power of two; the callers pass 2048 and 1024.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Reorders the input by reversed index bits. j counts in step with i but carries from the top
  // bit down: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7. The test i < j swaps each pair once; without
  // it a second swap would undo the first.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Each pass joins neighbouring blocks of len / 2 into blocks of len. u and v are copies, so both
  // results come from the old values.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * M_PI / double(len);
    const std::complex<double> w(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk(1);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wk *= w;
      }
    }
  }
}

std::uint32_t heat(double t) {  // 0..1 -> black, blue, red, yellow, white
  t = std::clamp(t, 0.0, 1.0);
  // Clamping comes before the conversion, since the ramps below leave 0..1 and a negative double
  // has no defined unsigned value.
  const auto ch = [](double v) { return std::uint32_t(std::clamp(v, 0.0, 1.0) * 255); };
  // Red climbs over the middle third and green over the last, while blue peaks near a third and
  // then falls. At t = 0.5 this gives r = 0.5, g below 0 and b = 0.745.
  const double r = t * 3 - 1, g = t * 3 - 2, b = t < 0.33 ? t * 3 : 1 - (t - 0.33) * 1.5 + std::max(0.0, g);
  return 0xFF000000u | (ch(r) << 16) | (ch(g) << 8) | ch(b);
}

// Levels are fractions of full scale, centroid is in hertz, zeroCrossings is per second, and
// fullScale counts samples at or next to the 16-bit limit.
struct Measures {
  double seconds, peak, rms, dc, first, last, centroid, zeroCrossings;
  int fullScale;
};

// Also fills mono with the average of the channels, which drawPicture() needs afterwards. The clip
// must have at least one channel, as the count is a divisor.
Measures measure(const SoundClip& clip, std::vector<double>& mono) {
  const std::size_t frames = clip.samples.size() / std::size_t(clip.channels);
  mono.assign(frames, 0);
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < clip.channels; ++c) mono[i] += clip.samples[i * std::size_t(clip.channels) + std::size_t(c)] / 32768.0 / clip.channels;
  Measures m{clip.durationSeconds(), 0, 0, 0, 0, 0, 0, 0, 0};
  // Peak and full-scale count look at each channel's own samples, because averaging could hide a
  // loud channel.
  for (auto s : clip.samples) {
    m.peak = std::max(m.peak, std::abs(s / 32768.0));
    if (std::abs(int(s)) >= 32760) ++m.fullScale;
  }
  double crossings = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    m.rms += mono[i] * mono[i];
    m.dc += mono[i];
    // Zero counts as positive, so -0.1, 0, 0.1 is one crossing. A steady 100 Hz sine gives about
    // 200 a second.
    if (i > 0 && (mono[i - 1] < 0) != (mono[i] < 0)) ++crossings;
  }
  // An empty clip keeps its zeros; front() and back() need at least one element.
  if (frames > 0) {
    m.rms = std::sqrt(m.rms / double(frames));
    m.dc /= double(frames);
    m.first = mono.front();
    m.last = mono.back();
    m.zeroCrossings = crossings / m.seconds;
  }
  // Energy-weighted spectral centroid over 2048-sample frames.
  double weighted = 0, total = 0;
  // Windows overlap by half. A clip shorter than 2048 frames gets no window at all, and its
  // centroid stays 0.
  for (std::size_t start = 0; start + 2048 <= frames; start += 1024) {
    std::vector<std::complex<double>> a(2048);
    // The Hann window fades both ends to zero, so the cut edges don't smear energy across the
    // spectrum.
    for (std::size_t i = 0; i < 2048; ++i) a[i] = mono[start + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / 2047));
    fft(a);
    // Bin 0 is the constant offset, and the upper half mirrors the lower for real input. Bins lie
    // about 21.5 Hz apart at 44100 Hz, so bin 100 stands for about 2153 Hz.
    for (std::size_t k = 1; k < 1024; ++k) {
      const double e = std::norm(a[k]);
      weighted += e * double(k) * 44100.0 / 2048;
      total += e;
    }
  }
  m.centroid = total > 0 ? weighted / total : 0;
  return m;
}

void drawPicture(const std::vector<double>& mono, const std::string& path) {
  constexpr int kWidth = 1000, kWave = 160, kSpec = 256;
  platform::BitmapData picture(kWidth, kWave + kSpec, false, 0xFF101018);
  const std::size_t frames = mono.size();
  if (frames == 0) return;
  for (int x = 0; x < kWidth; ++x) {
    // The frames are shared out over the columns: with 44100 of them, column 1 covers 44 to 87. In
    // clips of fewer than 1000 frames, max() still gives each column one frame.
    const std::size_t a = frames * std::size_t(x) / kWidth, b = std::max(a + 1, frames * std::size_t(x + 1) / kWidth);
    // Starting both at 0 ties each bar to the middle line, even where the wave stays on one side
    // of it.
    double lo = 0, hi = 0;
    for (std::size_t i = a; i < b && i < frames; ++i) lo = std::min(lo, mono[i]), hi = std::max(hi, mono[i]);
    const int y0 = int((1 - hi) * kWave / 2), y1 = int((1 - lo) * kWave / 2);
    for (int y = std::max(0, y0); y <= std::min(kWave - 1, y1); ++y) picture.setPixel32(x, y, 0xFF60D0FF);
    picture.setPixel32(x, kWave / 2, 0xFF404050);
  }
  constexpr std::size_t kN = 1024;
  for (int x = 0; x < kWidth; ++x) {
    const std::size_t centre = frames * std::size_t(x) / kWidth;
    std::vector<std::complex<double>> a(kN);
    for (std::size_t i = 0; i < kN; ++i) {
      // Signed, because the window is centred on the column: at column 0 it starts 512 frames
      // before the clip. Frames outside the clip count as silence.
      const long at = long(centre) + long(i) - long(kN / 2);
      const double s = at >= 0 && std::size_t(at) < frames ? mono[std::size_t(at)] : 0;
      a[i] = s * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / (kN - 1)));
    }
    fft(a);
    for (int y = 0; y < kSpec; ++y) {
      // The top row is 15937.5 Hz, which falls in bin 370, and the bottom row is 0 Hz.
      const double freq = 16000.0 * (kSpec - 1 - y) / kSpec;
      const std::size_t k = std::min(kN / 2 - 1, std::size_t(freq / 44100 * kN));
      // The small addend keeps the logarithm finite in silence, where it gives -120 dB. The
      // colours span -40 to 30 dB, so -5 dB lands at 0.5.
      const double db = 10 * std::log10(std::norm(a[k]) + 1e-12);
      picture.setPixel32(x, kWave + y, heat((db + 40) / 70));
    }
  }
  platform::savePng(picture, path);
}

int writeRecordings(const std::string& dir) {
  std::filesystem::create_directories(dir);
  std::printf("%-34s %6s %6s %6s %8s %7s %7s %8s %7s %3s\n", "name", "sec", "peak", "rms", "dc", "first", "last",
              "centroid", "zc/s", "fs");
  for (const auto& name : Recordings::names()) {
    const auto clip = Recordings::synthesise(name);
    std::vector<double> mono;
    const Measures m = measure(*clip, mono);
    std::printf("%-34s %6.3f %6.3f %6.3f %8.5f %7.4f %7.4f %8.0f %7.0f %3d\n", name.c_str(), m.seconds, m.peak, m.rms, m.dc,
                m.first, m.last, m.centroid, m.zeroCrossings, m.fullScale);
    // A failed WAV is reported, and the run goes on to the picture and the next recording.
    if (!writeWav(*clip, dir + "/" + name + ".wav")) std::printf("  could not write %s.wav\n", name.c_str());
    drawPicture(mono, dir + "/" + name + ".png");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string flag = "--write-recordings=";
  // Checked before the benchmark library sees the arguments, which would otherwise be rejected as
  // unrecognised. The directory is the text after the equals sign.
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag.c_str(), flag.size()) == 0) return writeRecordings(argv[i] + flag.size());
  registerEffects();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
