// What the game holds in memory, and what a level switch costs.
// - BM_LevelSwitches: the game in this process on the offscreen renderer, switched from level to
//   level (1 to 15 and the secret level, round after round) 100 times, one frame drawn in each.
//   Counters: rss_first_mib (resident memory after the first round of 16), rss_last_mib (after
//   the 100th switch) and growth (last / first; the goal is under 1.15); switch_over_serial: the
//   time from asking for a level until its room is on show, over the time its package takes to
//   decode one picture after another right after (the goal is at most 0.5), for all levels
//   together, and worst_switch_over_serial for the level where it is largest (worst_level).
// - BM_PeakWithLevel/N: the whole game process (`brindlemoor --level N`, beside this benchmark's
//   folder) on the offscreen video driver, left until level N has settled; peak_mib is its peak
//   resident memory (N = 0: the title screen only). The goal is under 120 MiB for every level.
#include "platform/system/Memory.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Runtime.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/TextEngine.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlTextEngine.h"
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/menu/Main.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/moreGames/GameIconManager.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/MovieArchive.h"
#include "quillfen/view/Cover.h"
#include "quillfen/view/level/LevelSelect.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quillfen::view::level::LevelSelect;

const std::vector<int> kLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, LevelSelect::SPECIAL_ROOM};

// The build folder holds the game and its data; this benchmark lies in its folder bench/.
fs::path buildFolder() {
  static const fs::path folder = platform::applicationDirectory().parent_path();
  return folder;
}

fs::path scratchStorage(const char* what) {
  fs::path dir =
      fs::temp_directory_path() / ("brindlemoor-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

double residentMiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The level's package decoded on this thread, one picture after another.
double serialDecodeSeconds(int level) {
  const std::string name = level == LevelSelect::SPECIAL_ROOM ? "RoomSpecial1" : "Room" + std::to_string(level);
  const auto start = Clock::now();
  auto archive = quillfen::util::MovieArchive::open((buildFolder() / "Data" / "Rooms" / name).string());
  if (!archive) return 0;
  for (const auto& entry : archive->entries()) benchmark::DoNotOptimize(platform::decodeImage(entry.bytes));
  return secondsSince(start);
}

void BM_LevelSwitches(benchmark::State& state) {
  // As the game's own start does.
  platform::keepLargeBlocksOutOfTheHeaps();
  platform::installSdlImageDecoder();
  auto engine = platform::SdlTextEngine::create();
  platform::setTextEngine(engine);
  platform::setTraceSink([](const std::string&) {});
  platform::setStorageDirectory(scratchStorage("switches"));
  platform::setApplicationDirectory(buildFolder());
  platform::OffscreenRenderer renderer(960, 640);
  auto clock = std::make_shared<platform::ManualClock>();
  auto runtime = std::make_unique<platform::Runtime>(clock);
  auto game = std::make_shared<quillfen::menu::Main>(platform::AdNetworks{});
  runtime->stage().addChild(game);
  auto frame = [&] {
    clock->advance(1000.0 / 60);
    runtime->frame();
  };
  auto pumpUntil = [&](auto done) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    // A millisecond between frames, as a paced game would leave the decoding threads the processors.
    while (!done() && Clock::now() < deadline) {
      frame();
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  if (!pumpUntil([&] { return game->menu() && game->menu()->titleScreenShown(); }) || !game->menu()->menuPackage()) {
    state.SkipWithError("the title screen did not come (no menu package in the build folder?)");
    return;
  }
  renderer.render(runtime->stage());

  constexpr int kSwitches = 100;
  double first = 0, last = 0, switching = 0, serial = 0, worst = 0;
  int worstLevel = 0;
  for (auto _ : state) {
    std::vector<double> switchTime(kLevels.size()), serialTime(kLevels.size());
    std::vector<int> switches(kLevels.size());
    for (int n = 0; n < kSwitches; ++n) {
      const std::size_t k = std::size_t(n) % kLevels.size();
      const auto before = LevelSelect::currentRoom();
      const auto start = Clock::now();
      LevelSelect::showRoom(*game->menu(), kLevels[k]);
      if (!pumpUntil([&] { return LevelSelect::currentRoom() && LevelSelect::currentRoom() != before; })) {
        state.SkipWithError(("level " + std::to_string(kLevels[k]) + " did not open").c_str());
        return;
      }
      switchTime[k] += secondsSince(start);
      ++switches[k];
      renderer.render(runtime->stage());
      if (n + 1 == int(kLevels.size())) first = residentMiB();
      if (n + 1 == kSwitches) last = residentMiB();
      // Right after each switch, so that both see the same machine state.
      serialTime[k] += serialDecodeSeconds(kLevels[k]);
    }
    for (std::size_t k = 0; k < kLevels.size(); ++k) {
      serialTime[k] /= std::max(1, switches[k]);
      const double oneSwitch = switchTime[k] / std::max(1, switches[k]);
      switching += oneSwitch;
      serial += serialTime[k];
      if (serialTime[k] > 0 && oneSwitch / serialTime[k] > worst) {
        worst = oneSwitch / serialTime[k];
        worstLevel = kLevels[k];
      }
    }
  }
  state.counters["rss_first_mib"] = first;
  state.counters["rss_last_mib"] = last;
  state.counters["growth"] = first > 0 ? last / first : 0;
  state.counters["switch_over_serial"] = serial > 0 ? switching / serial : 0;
  state.counters["worst_switch_over_serial"] = worst;
  state.counters["worst_level"] = worstLevel;
  LevelSelect::endRun();
  runtime->stage().removeChildren();
  game.reset();
  runtime.reset();
  platform::setTraceSink({});
  platform::setTextEngine(nullptr);
}
BENCHMARK(BM_LevelSwitches)->Unit(benchmark::kSecond)->Iterations(1);

void BM_PeakWithLevel(benchmark::State& state) {
  const fs::path exe = buildFolder() / "brindlemoor";
  if (!fs::exists(exe)) {
    state.SkipWithError(("no game executable at " + exe.string()).c_str());
    return;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path storage = scratchStorage("peak");
  double peak = 0;
  for (auto _ : state) {
    // Three seconds of frames: the level is loaded and its opening fade has run out.
    std::vector<std::string> args = {exe.string(), "--storage", storage.string(), "--frames", "180"};
    if (state.range(0) > 0) args.insert(args.end(), {"--level", std::to_string(state.range(0))});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      state.SkipWithError("the game could not be started");
      return;
    }
    // The peak as the game's own status tells it, read until it ends (the spawn's own usage
    // figures would count this process's memory, which the child shares until it starts the game).
    int status = 0;
    double highWater = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      std::ifstream in("/proc/" + std::to_string(child) + "/status");
      for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) highWater = std::max(highWater, std::atof(line.c_str() + 6) / 1024);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not end well");
      return;
    }
    peak = highWater;
  }
  state.counters["peak_mib"] = peak;
  std::error_code ec;
  fs::remove_all(storage, ec);
}
BENCHMARK(BM_PeakWithLevel)
    ->Arg(0)
    ->DenseRange(1, 15)
    ->Arg(LevelSelect::SPECIAL_ROOM)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
