/*
 * Works out the two folders on demand and remembers them in one state guarded by a mutex. A folder
 * that was set fills the same slot as one that was found, so the search runs only while the slot
 * is empty. Creating the storage folder is a separate step, done once for each folder chosen.
 */
#include "platform/system/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/system/Trace.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
struct PathState {
  std::mutex mutex;
  std::optional<fs::path> application;
  std::optional<fs::path> storage;
  bool storageEnsured = false;
};

PathState& state() {
  static PathState s;
  return s;
}

fs::path findApplicationDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // On an error exe is empty, so both tests lead to the fallback.
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  fs::path here = fs::current_path(ec);
  trace("Cannot find the executable's folder; using the current folder " + here.string());
  return here;
}

fs::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // The passwd record lives in static storage of the C library; the conversion to a path copies
  // the string before another call can overwrite it.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  std::error_code ec;
  return fs::current_path(ec);
}

fs::path findStorageDirectory() {
  // A relative XDG_DATA_HOME is ignored, as the folder would otherwise move with the current
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "brindlemoor";
  return homeDirectory() / ".local" / "share" / "brindlemoor";
}
}  // namespace

fs::path applicationDirectory() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.application) s.application = findApplicationDirectory();
  return *s.application;
}

void setApplicationDirectory(const fs::path& directory) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.application = directory;
}

fs::path storageDirectory() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.storage) s.storage = findStorageDirectory();
  if (!s.storageEnsured) {
    // Marked before the attempt, so a failure is traced once and not on every call.
    s.storageEnsured = true;
    std::error_code ec;
    fs::create_directories(*s.storage, ec);
    // If creation failed, is_directory() is not evaluated and ec keeps the first error for the
    // message. The second test catches a path that exists but is something else.
    if (ec || !fs::is_directory(*s.storage, ec))
      trace("Cannot create the storage folder " + s.storage->string() + ": " +
            (ec ? ec.message() : std::string("not a folder")));
  }
  return *s.storage;
}

void setStorageDirectory(const fs::path& directory) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.storage = directory;
  // The new folder has not been created yet; the next storageDirectory() call has to try.
  s.storageEnsured = false;
}

void resetPathsForTests() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.application.reset();
  s.storage.reset();
  s.storageEnsured = false;
}

}  // namespace platform
