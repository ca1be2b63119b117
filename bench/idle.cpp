// The cost of a still screen: the whole game process on the offscreen video driver, left alone on
// the title screen or in a level, with its processor time measured over a quiet span after it has
// settled. Counters: cpu_percent (processor time over wall time, in percent of one core; the goal
// is under 5).
// The span is IDLE_SECONDS seconds (default 10).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/Paths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path gameExecutable() { return platform::applicationDirectory().parent_path() / "brindlemoor"; }

// Processor time (user and system) of a process so far, in seconds; negative when it is gone.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int k = 3; k <= 15 && fields >> field; ++k) {
    if (k == 14) utime = std::atof(field.c_str());
    if (k == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

void idleIn(benchmark::State& state, std::vector<std::string> extra) {
  const fs::path exe = gameExecutable();
  if (!fs::exists(exe)) {
    state.SkipWithError(("no game executable at " + exe.string()).c_str());
    return;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const double seconds = std::getenv("IDLE_SECONDS") ? std::atof(std::getenv("IDLE_SECONDS")) : 10;
  const fs::path storage = fs::temp_directory_path() / ("brindlemoor-idle-" + std::to_string(::getpid()));
  fs::create_directories(storage);
  double percent = 0;
  for (auto _ : state) {
    std::vector<std::string> args = {exe.string(), "--storage", storage.string()};
    args.insert(args.end(), extra.begin(), extra.end());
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
    // Let it start, load and finish its opening transitions.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const double before = cpuSeconds(child);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double after = cpuSeconds(child);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (before < 0 || after < 0) {
      state.SkipWithError("the game ended before the measurement did");
      return;
    }
    percent = 100 * (after - before) / wall;
    state.SetIterationTime(wall);
  }
  state.counters["cpu_percent"] = percent;
  std::error_code ec;
  fs::remove_all(storage, ec);
}

void BM_IdleTitleScreen(benchmark::State& state) { idleIn(state, {}); }
void BM_IdleStillRoom(benchmark::State& state) { idleIn(state, {"--level", "2"}); }

BENCHMARK(BM_IdleTitleScreen)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleStillRoom)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
