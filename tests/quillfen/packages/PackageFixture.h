// Shared set-up of the asset package tests: a runtime on a manual clock, the trace log, a scratch
// folder, encoded test pictures, and a stand-in decoder whose pictures can be held back.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Runtime.h"
#include "platform/media/BitmapData.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"

namespace packages_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A w x h picture whose pixel (x, y) is pixel(x, y).
inline std::shared_ptr<platform::BitmapData> picture(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
  std::vector<std::uint32_t> px(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[std::size_t(y) * w + x] = pixel(x, y);
  return std::make_shared<platform::BitmapData>(w, h, std::move(px));
}

// Holds back the stand-in decoder's "gate:" pictures until opened.
class Gate {
 public:
  void open() {
    std::lock_guard<std::mutex> lock(_m);
    _open = true;
    _cv.notify_all();
  }
  // Waits until open (at most a generous 10 s, so a fault fails the test instead of hanging it).
  void pass() {
    ++_waiting;
    std::unique_lock<std::mutex> lock(_m);
    _cv.wait_for(lock, std::chrono::seconds(10), [&] { return _open; });
  }
  int waiting() const { return _waiting; }

 private:
  std::mutex _m;
  std::condition_variable _cv;
  bool _open = false;
  std::atomic<int> _waiting{0};
};

// Encoded pictures the stand-in decoder understands: a 2 x 2 picture of one colour, decoded at
// once ("fake:") or after the gate opens ("gate:"). Anything else does not decode.
inline std::string fakePicture(std::uint32_t argb) {
  char text[32];
  std::snprintf(text, sizeof text, "fake:%08x", argb);
  return text;
}
inline std::string gatedPicture(std::uint32_t argb) { return "gate:" + fakePicture(argb).substr(5); }

class PackageFixture : public ::testing::Test {
 protected:
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
  std::unique_ptr<platform::Runtime> runtime;
  std::vector<std::string> traces;
  std::mutex traceMutex;
  platform::TraceSink previousSink;
  fs::path dir;
  Gate gate;
  std::atomic<int> fakeDecodes{0};

  void SetUp() override {
    runtime = std::make_unique<platform::Runtime>(clock);
    previousSink = platform::setTraceSink([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(traceMutex);
      traces.push_back(line);
    });
    platform::installSdlImageDecoder();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::path(TEST_BINARY_DIR) / "scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    quillfen::util::Platform::resetForTests();
    quillfen::util::MovieAssetPackage::forgetSharedMoviesForTests();
    quillfen::core::Configuration::resetForTests();
  }

  void TearDown() override {
    gate.open();
    runtime.reset();
    platform::setImageDecoder(nullptr);
    platform::setTraceSink(previousSink);
    quillfen::util::Platform::resetForTests();
    quillfen::util::MovieAssetPackage::forgetSharedMoviesForTests();
    quillfen::core::Configuration::resetForTests();
    platform::resetPathsForTests();
    fs::remove_all(dir);
  }

  // Replaces the SDL decoder by the stand-in one.
  void useFakeDecoder() {
    platform::setImageDecoder([this](const std::string& bytes) -> std::shared_ptr<platform::BitmapData> {
      ++fakeDecodes;
      const bool gated = bytes.rfind("gate:", 0) == 0;
      if ((!gated && bytes.rfind("fake:", 0) != 0) || bytes.size() != 13) {
        platform::trace("stand-in decoder: not a picture");
        return nullptr;
      }
      if (gated) gate.pass();
      const std::uint32_t argb = std::uint32_t(std::stoul(bytes.substr(5), nullptr, 16));
      return std::make_shared<platform::BitmapData>(2, 2, std::vector<std::uint32_t>(4, argb));
    });
  }

  // Runs frames until done() holds, with a generous wall-clock deadline (decoding runs on threads).
  bool stepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      runtime->advance(16, 16);
      std::this_thread::yield();
    }
    return true;
  }

  void frames(int n) { runtime->advance(16.0 * n, 16); }

  std::vector<std::string> traceLines() {
    std::lock_guard<std::mutex> lock(traceMutex);
    return traces;
  }
  bool traced(const std::string& part) {
    for (const auto& l : traceLines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  // PNG bytes of a picture, through the SDL writer.
  std::string png(const platform::BitmapData& b) {
    const fs::path path = dir / "encode.png";
    EXPECT_TRUE(platform::savePng(b, path.string()));
    std::string bytes = readFile(path);
    fs::remove(path);
    return bytes;
  }

  // JPEG bytes of a w x h picture of one opaque colour.
  std::string jpeg(int w, int h, std::uint32_t rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
    const fs::path path = dir / "encode.jpg";
    EXPECT_EQ(IMG_SaveJPG(s, path.string().c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::string bytes = readFile(path);
    fs::remove(path);
    return bytes;
  }
};

// Counts an event type on a dispatcher and notes whether one came inside a call under way.
struct EventCounter {
  int count = 0;
  bool insideCall = false;
  bool calling = false;
  void attach(platform::EventDispatcher& d, const std::string& type) {
    d.addEventListener(type, [this](platform::Event&) {
      ++count;
      if (calling) insideCall = true;
    });
  }
  // Runs call and records whether the event arrived during it.
  template <class F>
  void during(F&& call) {
    calling = true;
    call();
    calling = false;
  }
};

}  // namespace packages_test
