/*
 * Reads, writes and deletes files by full path: reads take whatever path the caller names, while
 * changes are confined to the storage folder. Writes and removals pass through insideStorage,
 * which turns the full path into the storage-relative one that FileSystem is given. Reads go to
 * AtomicFile directly, and the callback kinds read at once but hand over the result in a posted
 * completion. One shared switch is tested before any of these touches the disk.
 */
#include "quillfen/util/FileUtility.h"

#include <atomic>
#include <system_error>

#include "platform/media/ImageDecoder.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileSystem.h"
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"

namespace quillfen::util {
namespace fs = std::filesystem;
using platform::FileRoot;
using platform::FileSystem;

namespace {
std::atomic<bool>& supported() {
  static std::atomic<bool> s{true};
  return s;
}

bool available(const fs::path& file) {
  if (supported()) return true;
  platform::trace("No file system for " + file.string());
  return false;
}

// Drops a trailing slash, so that "/s/saves/" and "/s/saves" compare as the same folder; a bare
// root is kept as it is.
fs::path normalFolder(fs::path p) {
  p = p.lexically_normal();
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// file's path relative to the storage directory, when it lies inside it.
std::optional<std::string> insideStorage(const fs::path& file) {
  const fs::path base = normalFolder(platform::storageDirectory());
  const fs::path rel = normalFolder(file).lexically_relative(base);
  // With storage at /s, /s/a/b.txt gives a/b.txt, while /s/../x normalises to /x, gives ../x and
  // is refused. The storage folder itself gives "." and is refused too, so remove cannot delete
  // the whole folder. This compares path text only and follows no links.
  if (!rel.empty() && *rel.begin() != ".." && *rel.begin() != "." && rel.is_relative()) return rel.generic_string();
  platform::trace("Only files inside the storage folder can be changed: " + file.string());
  return std::nullopt;
}
}  // namespace

bool FileUtility::isSupported() { return supported(); }
void FileUtility::setSupportedForTests(bool s) { supported() = s; }

fs::path FileUtility::applicationDirectory() { return platform::applicationDirectory(); }
fs::path FileUtility::storageDirectory() { return platform::storageDirectory(); }

std::optional<fs::path> FileUtility::resolveInside(const fs::path& base, std::string_view relative) {
  return FileSystem::resolveUnder(base, relative);
}

bool FileUtility::exists(const fs::path& file) {
  if (!supported()) return false;
  std::error_code ec;
  // The error_code form makes a failed lookup count as a missing file instead of throwing.
  return fs::exists(file, ec);
}

std::optional<std::string> FileUtility::readTextFromFile(const fs::path& file) {
  return readTextFromFile(file, platform::AtomicFile::kMaxReadSize);
}

std::optional<std::string> FileUtility::readTextFromFile(const fs::path& file, std::size_t maxBytes) {
  if (!available(file)) return std::nullopt;
  auto bytes = platform::AtomicFile::read(file, maxBytes);
  if (!bytes) return std::nullopt;
  return FileSystem::withoutByteOrderMark(std::move(*bytes));
}

bool FileUtility::writeTextToFile(std::string_view text, const fs::path& file) { return writeBytesToFile(text, file); }

bool FileUtility::writeBytesToFile(std::string_view bytes, const fs::path& file) {
  if (!available(file)) return false;
  auto rel = insideStorage(file);
  return rel && FileSystem::writeBytes(FileRoot::Storage, *rel, bytes);
}

bool FileUtility::remove(const fs::path& file) {
  if (!available(file)) return false;
  auto rel = insideStorage(file);
  return rel && FileSystem::remove(FileRoot::Storage, *rel);
}

void FileUtility::readBytes(const fs::path& file, std::function<void(std::string)> done) {
  if (!available(file)) return;
  auto bytes = platform::AtomicFile::read(file);
  if (!bytes) {
    platform::trace("Cannot read " + file.string());
    return;
  }
  // The completion owns the buffer until done runs; mutable lets the bytes be moved on from there
  // without a copy.
  FileSystem::postCompletion([done = std::move(done), b = std::move(*bytes)]() mutable { done(std::move(b)); });
}

void FileUtility::readBitmap(const fs::path& file, std::function<void(std::shared_ptr<platform::Bitmap>)> done) {
  // Decoding runs inside the posted completion, not in this call. The path is captured by value
  // because the caller's reference may be gone by then.
  readBytes(file, [done = std::move(done), file](std::string bytes) {
    auto data = platform::decodeImage(bytes);
    if (!data) {
      platform::trace("Cannot decode the picture " + file.string());
      return;
    }
    done(std::make_shared<platform::Bitmap>(std::move(data)));
  });
}

}  // namespace quillfen::util
