/*
 * Maps a root and a relative path to a real path and carries out file operations there. Operations
 * pass through resolve(), which checks the text of the path first and then the symbolic links on
 * disk; the bytes themselves go through AtomicFile. Changes check that the root is writable before
 * resolving, and folders are created after the path has been accepted. The asynchronous forms call
 * the synchronous ones directly and hand just the result to the scheduler.
 */
#include "platform/storage/FileSystem.h"

#include <algorithm>
#include <system_error>

#include "platform/Runtime.h"
#include "platform/storage/AtomicFile.h"
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
// The path as a trace line can show it: control bytes become '?'.
std::string printable(std::string_view text) {
  std::string out(text);
  // The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
  // control bytes, which would spoil UTF-8 names.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

// Iterating "/data/store/" yields an empty last component, which would make within() fail for
// paths inside it. Such a path becomes "/data/store"; the root "/" is left as it is.
fs::path withoutTrailingSeparator(fs::path p) {
  p = p.lexically_normal();
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// Whether p lies in base (or is base itself, when allowSame), component by component.
bool within(const fs::path& base, const fs::path& p, bool allowSame) {
  // Comparing components rather than characters keeps "/data/store2/x" out of "/data/store". When
  // the loop ends, p has matched the whole base, and q == qe means the two are equal.
  auto b = base.begin(), be = base.end();
  auto q = p.begin(), qe = p.end();
  for (; b != be; ++b, ++q)
    if (q == qe || *q != *b) return false;
  return allowSame || q != qe;
}

// Empty names are kept so that the caller can refuse them: "a//b" gives "a", "", "b", and "a/"
// gives "a", "".
std::vector<std::string> segmentsOf(std::string_view relative) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = relative.find('/', start);
    out.emplace_back(relative.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

bool writableRoot(FileRoot root, std::string_view relative) {
  if (root == FileRoot::Storage) return true;
  trace("The application folder is read only: " + printable(relative));
  return false;
}
}  // namespace

fs::path FileSystem::rootPath(FileRoot root) {
  return root == FileRoot::Application ? applicationDirectory() : storageDirectory();
}

// The result is base joined with relative, not the canonical path, so links inside it stay in
// place. That lets remove() delete a link instead of its target.
std::optional<fs::path> FileSystem::resolveUnder(const fs::path& base, std::string_view relative) {
  auto refuse = [&](const std::string& why) -> std::optional<fs::path> {
    trace("Path refused (" + why + "): \"" + printable(relative) + "\"");
    return std::nullopt;
  };
  if (relative.empty()) return refuse("empty");
  if (relative.find('\0') != std::string_view::npos) return refuse("NUL byte");
  if (relative.front() == '/') return refuse("absolute");
  if (relative.find('\\') != std::string_view::npos) return refuse("backslash");
  const auto segments = segmentsOf(relative);
  // Whole names are compared, so "a..b" is accepted while "a/../b" is refused.
  for (const auto& s : segments)
    if (s.empty() || s == "." || s == "..") return refuse("empty, '.' or '..' name");

  std::error_code ec;
  // The base is resolved too, since it may itself be reached through a link; the resolved paths
  // below would otherwise not match it. The weak form allows a base that does not exist yet.
  const fs::path realBase = withoutTrailingSeparator(fs::weakly_canonical(base, ec));
  if (ec) return refuse("its folder cannot be resolved: " + ec.message());

  // Every symbolic link on the way must lead to an existing place inside the base. (Resolving the
  // whole path alone would pass a dangling link, which a write would then follow out.)
  fs::path prefix = base;
  for (const auto& s : segments) {
    prefix /= s;
    auto st = fs::symlink_status(prefix, ec);
    // Tested before ec, because a missing name also sets ec. Nothing below a missing name can
    // exist either, so there are no more links to check; a write may create the rest.
    if (st.type() == fs::file_type::not_found) break;
    if (ec) return refuse(ec.message());
    if (st.type() == fs::file_type::symlink) {
      fs::path target = fs::canonical(prefix, ec);
      if (ec) return refuse("a link leads nowhere");
      // A link to the base itself is allowed here, since further names may follow it. The last
      // check is strict, so a path that resolves to the root itself is refused.
      if (!within(realBase, withoutTrailingSeparator(target), true)) return refuse("a link leads out of its folder");
    }
  }
  const fs::path candidate = base / fs::path(std::string(relative));
  const fs::path real = withoutTrailingSeparator(fs::weakly_canonical(candidate, ec));
  if (ec) return refuse(ec.message());
  if (!within(realBase, real, false)) return refuse("leads out of its folder");
  return candidate;
}

std::optional<fs::path> FileSystem::resolve(FileRoot root, std::string_view relative) {
  return resolveUnder(rootPath(root), relative);
}

bool FileSystem::exists(FileRoot root, std::string_view relative) {
  auto p = resolve(root, relative);
  std::error_code ec;
  return p && fs::exists(*p, ec);
}

std::optional<std::string> FileSystem::readBytes(FileRoot root, std::string_view relative) {
  auto p = resolve(root, relative);
  if (!p) return std::nullopt;
  return AtomicFile::read(*p);
}

std::string FileSystem::withoutByteOrderMark(std::string text) {
  // The mark is three bytes long in UTF-8. At most one is removed.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

std::optional<std::string> FileSystem::readText(FileRoot root, std::string_view relative) {
  auto bytes = readBytes(root, relative);
  if (!bytes) return std::nullopt;
  return withoutByteOrderMark(std::move(*bytes));
}

bool FileSystem::writeBytes(FileRoot root, std::string_view relative, std::string_view bytes) {
  if (!writableRoot(root, relative)) return false;
  auto p = resolve(root, relative);
  if (!p) return false;
  std::error_code ec;
  // Runs after resolve(), so a refused path leaves no new folders behind. Folders that already
  // exist are not an error.
  fs::create_directories(p->parent_path(), ec);
  if (ec) {
    trace("Cannot create the folder of " + p->string() + ": " + ec.message());
    return false;
  }
  return AtomicFile::write(*p, bytes);
}

bool FileSystem::writeText(FileRoot root, std::string_view relative, std::string_view text) {
  return writeBytes(root, relative, text);
}

bool FileSystem::remove(FileRoot root, std::string_view relative) {
  if (!writableRoot(root, relative)) return false;
  auto p = resolve(root, relative);
  if (!p) return false;
  std::error_code ec;
  auto st = fs::symlink_status(*p, ec);
  // A missing entry counts as success, so removing twice is harmless. symlink_status looks at the
  // entry itself and does not follow a link.
  if (st.type() == fs::file_type::not_found) return true;
  // remove_all deletes a link itself, never what it points to.
  fs::remove_all(*p, ec);
  if (ec) {
    trace("Cannot remove " + p->string() + ": " + ec.message());
    return false;
  }
  return true;
}

std::vector<std::string> FileSystem::list(FileRoot root, std::string_view folder) {
  // resolve() refuses an empty path, so the root itself needs its own case.
  std::optional<fs::path> dir = folder.empty() ? std::optional<fs::path>(rootPath(root)) : resolve(root, folder);
  std::vector<std::string> names;
  if (!dir) return names;
  std::error_code ec;
  fs::directory_iterator it(*dir, ec), end;
  // An error partway ends the walk, and the names found so far are returned.
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!AtomicFile::isTemporaryName(name)) names.push_back(std::move(name));
  }
  // Directory order is unspecified; sorting by bytes gives callers a stable result.
  std::sort(names.begin(), names.end());
  return names;
}

void FileSystem::postCompletion(std::function<void()> fn) {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) {
    trace("No runtime to deliver a file completion to");
    return;
  }
  rt->scheduler().post(std::move(fn));
}

void FileSystem::readBytesAsync(FileRoot root, std::string_view relative, BytesCallback onComplete) {
  auto result = readBytes(root, relative);
  // The lambda owns the result and the callback, so nothing the caller passed has to outlive the
  // call. It is mutable so that the bytes can be moved into the callback.
  postCompletion([cb = std::move(onComplete), r = std::move(result)]() mutable {
    if (cb) cb(std::move(r));
  });
}

void FileSystem::writeBytesAsync(FileRoot root, std::string_view relative, std::string bytes, DoneCallback onComplete) {
  bool ok = writeBytes(root, relative, bytes);
  postCompletion([cb = std::move(onComplete), ok] {
    // onComplete is empty by default, and calling an empty std::function throws.
    if (cb) cb(ok);
  });
}

void FileSystem::removeAsync(FileRoot root, std::string_view relative, DoneCallback onComplete) {
  bool ok = remove(root, relative);
  postCompletion([cb = std::move(onComplete), ok] {
    if (cb) cb(ok);
  });
}

}  // namespace platform
