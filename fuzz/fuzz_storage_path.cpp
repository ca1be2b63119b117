// Relative paths as downloaded data or a stored file could name them: whatever resolves lies inside
// its folder, also through symbolic links, and names with NUL bytes, backslashes or ".." never
// resolve.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/storage/FileSystem.h"
#include "platform/system/Paths.h"

namespace fs = std::filesystem;
using platform::FileRoot;
using platform::FileSystem;

namespace {
fs::path& base() {
  static fs::path b;
  return b;
}

bool inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path canonicalFolder = fs::weakly_canonical(folder, ec);
  const fs::path canonicalPath = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path rel = canonicalPath.lexically_relative(canonicalFolder);
  return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}
}  // namespace

// Removes the scratch folder when the run ends.
static void removeScratch() {
  std::error_code ec;
  fs::remove_all(base(), ec);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceTraceLog();
  // A storage folder with a file, a folder, links inside and out, and a link to nowhere.
  base() = fs::temp_directory_path() / ("brindlemoor-fuzz-paths-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(base(), ec);
  const fs::path storage = base() / "storage";
  fs::create_directories(storage / "IconsForOtherGames" / "g1");
  fs::create_directories(base() / "outside");
  std::ofstream(storage / "BrindleMoor.json") << "{}";
  std::ofstream(base() / "outside" / "secret.txt") << "secret";
  fs::create_directory_symlink(base() / "outside", storage / "out", ec);
  fs::create_directory_symlink(storage / "IconsForOtherGames", storage / "in", ec);
  fs::create_symlink(base() / "nowhere", storage / "dangling", ec);
  fs::create_symlink("../outside/secret.txt", storage / "relativeOut", ec);
  platform::setStorageDirectory(storage);
  std::atexit(removeScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string relative(reinterpret_cast<const char*>(data), size);
  const fs::path storage = base() / "storage";
  const bool forbidden = relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos;
  for (auto resolved : {FileSystem::resolve(FileRoot::Storage, relative), FileSystem::resolveUnder(storage, relative)}) {
    if (!resolved) continue;
    FUZZ_CHECK(!forbidden);
    FUZZ_CHECK(inside(*resolved, storage));
    for (const auto& part : fs::path(relative)) FUZZ_CHECK(part != ".." && part != ".");
  }
  return 0;
}
