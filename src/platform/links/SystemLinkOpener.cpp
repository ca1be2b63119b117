#include "platform/links/SystemLinkOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/system/Trace.h"

extern char** environ;

namespace platform {
namespace {

// Owns the spawn attributes and file actions for one call.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  bool ok = false;

  SpawnSetup() {
    if (posix_spawnattr_init(&attr) != 0) return;
    if (posix_spawn_file_actions_init(&actions) != 0) {
      posix_spawnattr_destroy(&attr);
      return;
    }
    ok = true;
    // The handler starts clean: no blocked signals, no dispositions inherited from the game
    // (an ignored SIGPIPE or SIGCHLD would otherwise survive the exec), its own session so that
    // stopping the game from a terminal leaves the browser alone.
    sigset_t none, reset;
    sigemptyset(&none);
    sigemptyset(&reset);
    for (int sig : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2})
      sigaddset(&reset, sig);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#endif
    ok = posix_spawnattr_setsigmask(&attr, &none) == 0 && posix_spawnattr_setsigdefault(&attr, &reset) == 0 &&
         posix_spawnattr_setflags(&attr, flags) == 0 &&
         posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0;
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Whether the child has been reaped (or is not ours to wait for).
bool reapIfDone(pid_t pid) {
  int status = 0;
  pid_t r;
  do r = waitpid(pid, &status, WNOHANG);
  while (r < 0 && errno == EINTR);
  return r != 0;
}

}  // namespace

SystemLinkOpener::SystemLinkOpener(std::vector<std::string> command) : _command(std::move(command)) {}

SystemLinkOpener::~SystemLinkOpener() {
  if (reap() == 0) return;
  std::thread([pids = _children] {
    for (pid_t pid : pids) {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }).detach();
}

std::size_t SystemLinkOpener::reap() {
  std::erase_if(_children, reapIfDone);
  return _children.size();
}

bool SystemLinkOpener::open(const std::string& url) {
  reap();
  if (!isOpenableLink(url)) {
    trace("Link refused: " + url);
    return false;
  }
  if (_command.empty() || _command.front().empty()) {
    trace("Link not opened, no program to open it with: " + url);
    return false;
  }
  std::vector<std::string> args = _command;
  args.push_back(url);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  SpawnSetup setup;
  if (!setup.ok) {
    trace("Link not opened, spawn set-up failed: " + url);
    return false;
  }
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attr, argv.data(), environ);
  if (err != 0) {
    trace("Link not opened, could not start " + _command.front() + ": " + std::strerror(err));
    return false;
  }
  _children.push_back(pid);
  return true;
}

}  // namespace platform
