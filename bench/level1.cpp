// Level 1 from its package: how long the game takes from asking for the level until the room is
// ready (GameMain::createRoom: the package read and decoded, the room and its six documents built,
// the skin attached), against the raw decode of the same package (MovieAssetPackage alone), and
// the room's construction alone from a package already decoded, and the bare room it starts from.
// The counter "ratio" of BM_CreateLevel1OverDecode is ready time / decode time within each
// iteration: what building the level adds on top of decoding its pictures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/Runtime.h"
#include "platform/events/Event.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/system/Paths.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/kelvara/Room1.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kPackage = std::string(DOCUMENTS_DATA_DIR) + "/Rooms/Room1";

// The runtime and settings of every benchmark here; made once.
platform::Runtime& runtime() {
  static platform::Runtime* rt = [] {
    platform::installSdlImageDecoder();
    quillfen::core::Configuration::debugShowLoadMessages = false;
    auto& language = quillfen::language::Language::shared();
    language.addLanguage("English", *quillfen::language::LanguageTables::find("English"));
    language.setActiveLanguage("English");
    platform::setApplicationDirectory(fs::path(DOCUMENTS_DATA_DIR).parent_path());
    quillfen::util::Platform::init(quillfen::util::Platform::TEST);
    quillfen::kelvara::GameMain::registerRooms();
    return new platform::Runtime(std::make_shared<platform::ManualClock>());
  }();
  return *rt;
}

// Runs frames until done() holds; the pictures decode on worker threads.
template <class Done>
void pump(Done done) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (Clock::now() > deadline) throw std::runtime_error("level 1 did not load within a minute");
    runtime().frame();
    std::this_thread::yield();
  }
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The raw decode: the package read and every picture decoded.
double decodePackage() {
  auto package = std::make_shared<quillfen::util::MovieAssetPackage>();
  bool complete = false;
  package->addEventListener(platform::events::COMPLETE, [&complete](platform::Event&) { complete = true; });
  const auto t0 = Clock::now();
  package->load(kPackage);
  pump([&] { return complete; });
  const double s = seconds(t0);
  package->dispose();
  return s;
}

// The whole way from asking for level 1 to the ready room.
double createLevel() {
  std::shared_ptr<quillfen::escapes::Room> room;
  const auto t0 = Clock::now();
  quillfen::kelvara::GameMain::createRoom(1, [&room](std::shared_ptr<quillfen::escapes::Room> r) { room = std::move(r); });
  pump([&] { return room != nullptr; });
  const double s = seconds(t0);
  if (!room->packageBacking()) throw std::runtime_error("level 1 was built without its package: " + kPackage);
  room->dispose();
  return s;
}

void BM_DecodeLevel1Package(benchmark::State& state) {
  runtime();
  for (auto _ : state) state.SetIterationTime(decodePackage());
}
BENCHMARK(BM_DecodeLevel1Package)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CreateLevel1(benchmark::State& state) {
  runtime();
  for (auto _ : state) state.SetIterationTime(createLevel());
}
BENCHMARK(BM_CreateLevel1)->Unit(benchmark::kMillisecond)->UseManualTime();

// Both in turn within each iteration, so that both see the same machine state.
void BM_CreateLevel1OverDecode(benchmark::State& state) {
  runtime();
  double decoded = 0, created = 0;
  for (auto _ : state) {
    const double d = decodePackage();
    const double c = createLevel();
    decoded += d;
    created += c;
    state.SetIterationTime(c);
  }
  state.counters["ratio"] = decoded > 0 ? created / decoded : 0;
}
BENCHMARK(BM_CreateLevel1OverDecode)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The level script and its documents alone, on a package decoded once: scenes, taps, flags,
// markers, narrator groups and the first push.
void BM_ConstructRoom1(benchmark::State& state) {
  runtime();
  auto package = std::make_shared<quillfen::util::MovieAssetPackage>();
  bool complete = false;
  package->addEventListener(platform::events::COMPLETE, [&complete](platform::Event&) { complete = true; });
  package->load(kPackage);
  pump([&] { return complete; });
  for (auto _ : state) {
    // Without dispose() the room leaves the shared package alone when it goes.
    auto room = std::make_shared<quillfen::kelvara::Room1>(package);
    benchmark::DoNotOptimize(room.get());
  }
  package->dispose();
}
BENCHMARK(BM_ConstructRoom1)->Unit(benchmark::kMillisecond);

// The part of BM_ConstructRoom1 that every room pays: the bare room with its scene stack, item
// column, level plate and narrator panel, no documents.
void BM_ConstructBareRoom(benchmark::State& state) {
  runtime();
  for (auto _ : state) {
    auto room = std::make_shared<quillfen::escapes::Room>(nullptr, true);
    benchmark::DoNotOptimize(room.get());
  }
}
BENCHMARK(BM_ConstructBareRoom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
