// Start-up to the title screen, offscreen.
// - BM_ProcessStartToTitle: the whole process: `brindlemoor --time-to-title` (next to this
//   benchmark's folder, in the build folder) is started on the offscreen video driver and timed from
//   the spawn until it reports the first drawn frame of the title screen; the counter in_process_ms
//   is what the game measured from its own start. The goal is a median under 300 ms.
// - BM_StartupInProcess: the game's own part in this process: the root object on a fresh runtime
//   until the title screen is on the menu root, then one frame drawn offscreen (fonts, pictures and
//   caches of the process are warm after the first run).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Runtime.h"
#include "platform/media/TextEngine.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlTextEngine.h"
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"
#include "quillfen/menu/Main.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/moreGames/GameIconManager.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"
#include "quillfen/view/Cover.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path scratchStorage() {
  fs::path dir = fs::temp_directory_path() / ("brindlemoor-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// The build folder holds the game and its data; this benchmark lies in its folder bench/.
fs::path gameExecutable() {
  static const fs::path exe = platform::applicationDirectory().parent_path() / "brindlemoor";
  return exe;
}

void BM_ProcessStartToTitle(benchmark::State& state) {
  const fs::path exe = gameExecutable();
  if (!fs::exists(exe)) {
    state.SkipWithError(("no game executable at " + exe.string() + " (build the target brindlemoor)").c_str());
    return;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string storage = scratchStorage().string();
  double reported = 0;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string exeText = exe.string();
    std::vector<char*> argv{exeText.data(), const_cast<char*>("--time-to-title"), const_cast<char*>("--storage"),
                            const_cast<char*>(storage.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, exeText.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      state.SkipWithError("the game could not be started");
      return;
    }
    // The first line the game writes is its report.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    const auto seen = Clock::now();
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (line.rfind("title ", 0) != 0) {
      state.SkipWithError(("the game did not reach its title screen: \"" + line + "\"").c_str());
      return;
    }
    reported = std::atof(line.c_str() + 6);
    state.SetIterationTime(std::chrono::duration<double>(seen - start).count());
  }
  state.counters["in_process_ms"] = reported;
  std::error_code ec;
  fs::remove_all(storage, ec);
}
BENCHMARK(BM_ProcessStartToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);

void BM_StartupInProcess(benchmark::State& state) {
  platform::installSdlImageDecoder();
  auto engine = platform::SdlTextEngine::create();
  platform::setTextEngine(engine);
  platform::setTraceSink([](const std::string&) {});
  platform::setStorageDirectory(scratchStorage());
  // The game's data folder is the build folder's, beside the game executable.
  platform::setApplicationDirectory(gameExecutable().parent_path());
  platform::OffscreenRenderer renderer(960, 640);
  for (auto _ : state) {
    quillfen::save::Save::resetForTests();
    quillfen::util::Platform::resetForTests();
    quillfen::moreGames::GameIconManager::resetForTests();
    quillfen::view::Cover::resetForTests();
    const auto start = Clock::now();
    auto runtime = std::make_unique<platform::Runtime>();
    auto game = std::make_shared<quillfen::menu::Main>(platform::AdNetworks{});
    runtime->stage().addChild(game);
    const auto deadline = start + std::chrono::seconds(20);
    while (!(game->menu() && game->menu()->titleScreenShown()) && Clock::now() < deadline) {
      runtime->frame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!game->menu()->menuPackage()) {
      state.SkipWithError("no menu package in the build folder");
      return;
    }
    runtime->frame();
    renderer.render(runtime->stage());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    runtime->stage().removeChildren();
    game.reset();
    runtime.reset();
  }
  platform::setTraceSink({});
  platform::setTextEngine(nullptr);
}
BENCHMARK(BM_StartupInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
