// Whole-file reads and crash-safe whole-file replacement.
//
// write() never leaves a half-written target: the bytes go to a temporary file in the target's
// folder ("." + file name + ".tmp-" + a unique part), which is written, flushed to the disk (fsync)
// and closed, then renamed over the target; the folder is synced last so that the rename itself
// survives a power cut. On any failure the temporary file is removed, the old target is left as it
// was, and write() returns false after one trace line. A temporary file left behind by a crash is
// never read (its name cannot be a stored name) and is removed by the next successful write() of
// the same target.
//
// read() gives the whole content of a regular file, or nothing (with one trace line when the file
// exists but cannot be read, is not a regular file or is larger than the limit). Neither function
// throws.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
 public:
  // The largest file read() accepts.
  static constexpr std::size_t kMaxReadSize = 256u * 1024 * 1024;

  static bool write(const std::filesystem::path& target, std::string_view bytes);
  static std::optional<std::string> read(const std::filesystem::path& file, std::size_t maxSize = kMaxReadSize);

  // Whether a file name is one of write()'s temporary files.
  static bool isTemporaryName(std::string_view fileName);
  // Removes the temporary files that interrupted writes of target left behind.
  static void removeStaleTemporaries(const std::filesystem::path& target);

  // Failures tests can make the next write() meet, as if the disk or the process failed there.
  enum class Fault {
    None,
    CrashMidWrite,  // half of the bytes reach the temporary file, then the process "dies": the
                    // temporary file stays behind and nothing is renamed
    FailSync,       // fsync of the temporary file reports an error
    FailRename,     // the rename over the target reports an error
  };
  // Arms a fault for the next write() only.
  static void injectFaultForTests(Fault fault);
};

}  // namespace platform
