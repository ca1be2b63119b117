/*
 * Replaces whole files through a temporary file and a rename, and reads whole files up to a size
 * limit. A write runs in a fixed order: create the temporary beside the target, write the bytes,
 * fsync, close, rename, sync the folder, then sweep leftovers of earlier interrupted writes.
 * Temporary names come from one prefix function, so the code that creates them and the code that
 * sweeps them cannot disagree. The shared state is an atomic armed test fault and an atomic
 * counter that makes names unique within the process.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/system/Trace.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTemporaryMarker = ".tmp-";

std::atomic<AtomicFile::Fault>& armedFault() {
  static std::atomic<AtomicFile::Fault> f{AtomicFile::Fault::None};
  return f;
}

std::string errorText(int err) { return std::error_code(err, std::generic_category()).message(); }

// For a target "save.json" this gives ".save.json.tmp-". Because the prefix ends with the marker,
// sweeping "save.json" does not match ".save.json.bak.tmp-9-1", which belongs to another target.
std::string temporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTemporaryMarker);
}

// write(2) may accept fewer bytes than asked, so the loop advances past what was taken and tries
// the rest. On failure errno still holds the cause for the caller's message.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// close() may overwrite errno, and the caller still has to report the error of the write that came
// before it.
int closeKeepingErrno(int fd) {
  int saved = errno;
  int r = ::close(fd);
  errno = saved;
  return r;
}

// Makes a rename in folder durable. File systems that cannot sync a folder say so with EINVAL
// (or ENOTSUP); that is not a failure of the write.
bool syncFolder(const fs::path& folder, std::string& failure) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) {
    failure = "cannot open its folder: " + errorText(errno);
    return false;
  }
  bool ok = ::fsync(dfd) == 0 || errno == EINVAL || errno == ENOTSUP;
  if (!ok) failure = "cannot sync its folder: " + errorText(errno);
  ::close(dfd);
  return ok;
}
}  // namespace

void AtomicFile::injectFaultForTests(Fault fault) { armedFault() = fault; }

bool AtomicFile::isTemporaryName(std::string_view name) {
  // ".save.json.tmp-4242-7" matches; "notes.tmp-1" does not, as it lacks the leading dot.
  return name.size() > 1 && name.front() == '.' && name.find(kTemporaryMarker) != std::string_view::npos;
}

void AtomicFile::removeStaleTemporaries(const fs::path& target) {
  const std::string prefix = temporaryPrefix(target);
  std::error_code ec;
  // A bare file name has an empty parent path, which cannot be opened as a folder, so "." stands
  // for it. If the folder cannot be opened, ec is set and the loop does not run.
  fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix)) {
      // Separate from ec, so that one file that cannot be deleted does not end the sweep.
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

bool AtomicFile::write(const fs::path& target, std::string_view bytes) {
  // The exchange takes the fault and disarms it in one step, so it is used up even if this write
  // fails before reaching the faulty point.
  const Fault fault = armedFault().exchange(Fault::None);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  auto fail = [&](const std::string& why) {
    trace("Cannot write " + target.string() + ": " + why);
    return false;
  };

  static std::atomic<unsigned long> counter{0};
  fs::path temporary;
  int fd = -1;
  // The pid separates processes and the counter separates writes within one. A leftover of a
  // crashed process whose pid is now reused can still hold the name; O_EXCL then gives EEXIST and
  // the next counter value is tried, up to 16 times.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = folder / (temporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return fail("cannot create a temporary file: " + errorText(errno));
  }
  if (fd < 0) return fail("cannot create a temporary file: " + errorText(EEXIST));

  auto discard = [&](const std::string& why) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return fail(why);
  };

  if (fault == Fault::CrashMidWrite) {
    // Rounds down: of 5 bytes, 2 are written.
    writeAll(fd, bytes.data(), bytes.size() / 2);
    ::close(fd);
    return fail("interrupted");  // the temporary file stays, as after a crash
  }
  if (!writeAll(fd, bytes.data(), bytes.size())) {
    closeKeepingErrno(fd);
    return discard("write failed: " + errorText(errno));
  }
  if (fault == Fault::FailSync || ::fsync(fd) != 0) {
    // Taken before close(), which may change errno. An injected fault made no system call that
    // failed, so EIO takes its place.
    int err = fault == Fault::FailSync ? EIO : errno;
    ::close(fd);
    return discard("fsync failed: " + errorText(err));
  }
  if (::close(fd) != 0) return discard("close failed: " + errorText(errno));
  // Both paths are in the same folder, so the rename stays within one file system, where it
  // replaces the target in a single step.
  if (fault == Fault::FailRename || ::rename(temporary.c_str(), target.c_str()) != 0) {
    int err = fault == Fault::FailRename ? EIO : errno;
    return discard("rename failed: " + errorText(err));
  }
  std::string failure;
  if (!syncFolder(folder, failure)) return fail(failure);
  // This write's own temporary now has the target's name, so the sweep finds just leftovers.
  removeStaleTemporaries(target);
  return true;
}

std::optional<std::string> AtomicFile::read(const fs::path& file, std::size_t maxSize) {
  // O_NONBLOCK so that a FIFO in place of a file cannot block the event thread.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) trace("Cannot read " + file.string() + ": " + errorText(errno));
    return std::nullopt;
  }
  struct stat st {};
  // Examines the open descriptor rather than the path, so the file checked is the file read even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    trace("Cannot read " + file.string() + ": not a regular file");
    return std::nullopt;
  }
  // Refused before reserve(), so an oversized file costs no memory.
  if (static_cast<unsigned long long>(st.st_size) > maxSize) {
    ::close(fd);
    trace("Cannot read " + file.string() + ": larger than " + std::to_string(maxSize) + " bytes");
    return std::nullopt;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      trace("Cannot read " + file.string() + ": " + errorText(errno));
      ::close(fd);
      return std::nullopt;
    }
    // The file may have grown since fstat(), so the limit is applied again to the bytes that
    // actually arrive.
    if (content.size() + static_cast<std::size_t>(n) > maxSize) {
      trace("Cannot read " + file.string() + ": larger than " + std::to_string(maxSize) + " bytes");
      ::close(fd);
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

}  // namespace platform
