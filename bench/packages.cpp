// Loading an asset package of 60 pictures (4 of 860 x 540, 56 of 100-200 px; PNG with alpha and
// JPEG) against decoding the same files one after another with the raw decoder. The movie package
// is a ZIP archive of the files; the image pack holds the same pictures, 20 of them with a mask.
// The counter "ratio" of BM_*OverSerial is package time / one-after-another time for the same
// pictures within each iteration (the goal is well below 1: the packages decode side by side).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "platform/Runtime.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/util/packageFormats/ImagePackReader.h"
#include "quillfen/util/packageFormats/ImagePackWriter.h"
#include "quillfen/util/packageFormats/MaskedBitmapData.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "quillfen/util/packageFormats/QuillEscapePackage.h"
#include "zipwriter/ZipWriter.h"

namespace fs = std::filesystem;
using namespace quillfen::util;

namespace {

constexpr int kPictures = 60, kLarge = 4, kMasked = 20;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture in the game's look: soft gradients, a darker outline, a little grain.
std::shared_ptr<platform::BitmapData> artwork(int w, int h, int seed, bool alpha) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> grain(-6, 6);
  auto b = std::make_shared<platform::BitmapData>(w, h, true, 0);
  std::uint32_t* px = b->mutableData();
  const int hue = seed * 37;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
      const int g = grain(rng);
      const int r = edge ? 40 : (hue + x * 160 / w + g) & 255;
      const int gr = edge ? 30 : (90 + y * 120 / h + g) & 255;
      const int bl = edge ? 20 : (200 - (x + y) * 100 / (w + h) + g) & 255;
      const int a = alpha ? std::min(255, 40 + (x * 255 / w + y * 255 / h) / 2) : 255;
      px[std::size_t(y) * w + x] = platform::argb(a, r, gr, bl);
    }
  return b;
}

std::string pngBytes(const platform::BitmapData& b, const fs::path& scratch) {
  platform::savePng(b, scratch.string());
  return readFile(scratch);
}

std::string jpegBytes(const platform::BitmapData& b, const fs::path& scratch) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(b.data()), b.width(), b.height(), 32,
                                                      b.width() * 4, SDL_PIXELFORMAT_ARGB8888);
  IMG_SaveJPG(s, scratch.string().c_str(), 90);
  SDL_FreeSurface(s);
  return readFile(scratch);
}

// The 60 picture files, the movie archive of them and the image pack of them, made once.
struct Fixture {
  fs::path dir;
  std::vector<fs::path> files;
  fs::path movie, pack;
  std::uint64_t bytes = 0;

  Fixture() {
    dir = fs::temp_directory_path() / ("brindlemoor-bench-packages-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path scratch = dir / "scratch";
    zipwriter::ZipWriter zip;
    std::vector<ImagePackReader::Picture> parts;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> side(100, 200);
    for (int i = 0; i < kPictures; ++i) {
      const bool large = i < kLarge, jpeg = large && i % 2 == 1;
      const int w = large ? 860 : side(rng), h = large ? 540 : side(rng);
      auto picture = artwork(w, h, i, !jpeg);
      const std::string name = "Room9Scene_object" + std::to_string(i) + (jpeg ? ".jpg" : ".png");
      const std::string encoded = jpeg ? jpegBytes(*picture, scratch) : pngBytes(*picture, scratch);
      std::ofstream(dir / name, std::ios::binary) << encoded;
      files.push_back(dir / name);
      bytes += encoded.size();
      zip.add(name, encoded);
      std::string mask;
      if (!large && i < kLarge + kMasked) mask = pngBytes(*artwork(w, h, 1000 + i, false), scratch);
      parts.push_back({encoded, mask});
    }
    movie = dir / "Room9";
    pack = dir / "Room9.qep";
    if (!zip.write(movie)) std::fprintf(stderr, "bench: %s\n", zip.error().c_str());
    ImagePackWriter::writeFile(pack.string(), parts);
    fs::remove(scratch);
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// One runtime for the whole run; frames are stepped by hand until the package completes.
platform::Runtime& runtime() {
  static platform::Runtime r(std::make_shared<platform::ManualClock>());
  return r;
}

template <class Package>
void loadPackage(const fs::path& path) {
  Package package;
  bool complete = false;
  package.addEventListener(platform::events::COMPLETE, [&](platform::Event&) { complete = true; });
  package.load(path.string());
  while (!complete) {
    runtime().frame();
    std::this_thread::yield();
  }
  // The first picture: a movie package names it, an image pack numbers it.
  if constexpr (std::is_same_v<Package, MovieAssetPackage>)
    benchmark::DoNotOptimize(package.createBitmap("Room9Scene_object0"));
  else
    benchmark::DoNotOptimize(package.createBitmap(0));
  package.dispose();
}

void decodeFilesOneAfterAnother() {
  for (const auto& file : fixture().files) benchmark::DoNotOptimize(platform::decodeImage(readFile(file)));
}

void decodePackOneAfterAnother() {
  for (const auto& part : ImagePackReader::readFile(fixture().pack.string())) {
    auto color = platform::decodeImage(part.image);
    if (part.mask.empty()) {
      benchmark::DoNotOptimize(color);
      continue;
    }
    auto mask = platform::decodeImage(part.mask);
    benchmark::DoNotOptimize(std::make_shared<MaskedBitmapData>(color.get(), mask.get()));
  }
}

double microsecondsOf(void (*work)()) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DecodeFilesOneAfterAnother(benchmark::State& state) {
  for (auto _ : state) decodeFilesOneAfterAnother();
  state.counters["bytes"] = double(fixture().bytes);
}
BENCHMARK(BM_DecodeFilesOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadMoviePackage(benchmark::State& state) {
  for (auto _ : state) loadPackage<MovieAssetPackage>(fixture().movie);
}
BENCHMARK(BM_LoadMoviePackage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadImagePack(benchmark::State& state) {
  for (auto _ : state) loadPackage<QuillEscapePackage>(fixture().pack);
}
BENCHMARK(BM_LoadImagePack)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turn within each iteration, so that both see the same machine state.
void overSerial(benchmark::State& state, void (*package)(), void (*serial)()) {
  double packaged = 0, oneByOne = 0;
  for (auto _ : state) {
    packaged += microsecondsOf(package);
    oneByOne += microsecondsOf(serial);
  }
  const double n = double(state.iterations());
  state.counters["package_ms"] = packaged / n / 1000;
  state.counters["serial_ms"] = oneByOne / n / 1000;
  state.counters["ratio"] = oneByOne > 0 ? packaged / oneByOne : 0;
  state.counters["threads"] = double(ParallelDecoder::workerCount(kPictures));
}

void BM_MoviePackageOverSerial(benchmark::State& state) {
  overSerial(state, [] { loadPackage<MovieAssetPackage>(fixture().movie); }, decodeFilesOneAfterAnother);
}
BENCHMARK(BM_MoviePackageOverSerial)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_ImagePackOverSerial(benchmark::State& state) {
  overSerial(state, [] { loadPackage<QuillEscapePackage>(fixture().pack); }, decodePackOneAfterAnother);
}
BENCHMARK(BM_ImagePackOverSerial)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  platform::installSdlImageDecoder();
  quillfen::core::Configuration::debugShowLoadMessages = false;
  fixture();
  runtime();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
