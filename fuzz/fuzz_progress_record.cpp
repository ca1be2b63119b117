// Progress record files: whatever the stored file holds, loading never fails, keeps every count in
// range, and the record it gives is stored and read back unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/system/Paths.h"
#include "quillfen/save/Diamonds.h"
#include "quillfen/save/Levels.h"
#include "quillfen/save/Save.h"

namespace fs = std::filesystem;
using quillfen::save::Save;

namespace {
fs::path& folder() {
  static fs::path f;
  return f;
}
}  // namespace

// Removes the scratch folder when the run ends.
static void removeScratch() {
  std::error_code ec;
  fs::remove_all(folder(), ec);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceTraceLog();
  // Memory-backed when there is one: every round writes the record with a sync to the disk.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  folder() = base / ("brindlemoor-fuzz-record-" + std::to_string(::getpid()));
  platform::setStorageDirectory(folder());
  std::atexit(removeScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  fs::remove_all(folder(), ec);
  fs::create_directories(folder());
  {
    std::ofstream out(folder() / "BrindleMoor.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  Save::resetForTests();
  Save::load();
  const auto loaded = Save::serialize();
  FUZZ_CHECK(Save::diamondsCollected() >= 0 && Save::diamondsCollected() <= quillfen::save::Diamonds::COUNT);
  const int page = Save::lastPlayedLevelPage();
  FUZZ_CHECK(page >= 1 && page <= quillfen::save::Levels::maximumPages());

  // Stored and read back as a new start would: the same record.
  FUZZ_CHECK(Save::update());
  Save::resetForTests();
  Save::load();
  FUZZ_CHECK(Save::serialize() == loaded);
  Save::resetForTests();
  return 0;
}
