/*
 * Stores JSON objects as files, one per name, and sorts what it finds on reading into missing,
 * intact or damaged. The name check comes first: pathOf() gives a path for valid names alone, and
 * the methods that touch an object's file start from it. Reading then checks size, stray zero
 * bytes, nesting, syntax and the top-level type in turn, while writing prints the value and leaves
 * the replacement to AtomicFile. The object holds no cache, just an optional folder, so calls see
 * the files as they are on disk.
 */
#include "platform/storage/LocalStorage.h"

#include <system_error>

#include "platform/storage/AtomicFile.h"
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxNameLength = 128;
constexpr std::size_t kMaxFileSize = 16u * 1024 * 1024;
// Deeper values are refused: printing and comparing JSON values recurse once per level.
constexpr int kMaxDepth = 256;

void refuse(std::string_view name) { trace("Storage name refused: \"" + std::string(name) + "\""); }
}  // namespace

// Without '/' a name cannot leave the folder, and without a leading '.' it cannot be ".." or look
// like one of AtomicFile's temporaries. Bytes outside ASCII fail the ranges below.
bool LocalStorage::isValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  for (char c : name) {
    bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

fs::path LocalStorage::directory() const { return _directory ? *_directory : storageDirectory(); }

std::optional<fs::path> LocalStorage::pathOf(std::string_view name) const {
  if (!isValidName(name)) return std::nullopt;
  // The ending is appended, not substituted, so "save.bak" becomes "save.bak.json" and stays apart
  // from "save.json".
  return directory() / (std::string(name) + ".json");
}

LocalStorage::ReadResult LocalStorage::read(std::string_view name) const {
  auto file = pathOf(name);
  if (!file) {
    refuse(name);
    return {};
  }
  std::error_code ec;
  // Does not follow links, so a link whose target is gone counts as present and ends up Damaged
  // rather than Missing.
  auto status = fs::symlink_status(*file, ec);
  if (ec || status.type() == fs::file_type::not_found) return {};

  auto damaged = [&](const std::string& why) {
    trace("Stored object \"" + std::string(name) + "\" is damaged: " + why);
    return ReadResult{Status::Damaged, nlohmann::ordered_json::object()};
  };
  auto bytes = AtomicFile::read(*file, kMaxFileSize);
  if (!bytes) return damaged("cannot be read");
  // Zero bytes after the text are what some file systems leave behind a crash; the text before
  // them still counts. A zero byte anywhere else would silently end the parse, so it is damage.
  while (!bytes->empty() && bytes->back() == '\0') bytes->pop_back();
  if (bytes->empty()) return damaged("empty file");
  if (bytes->find('\0') != std::string::npos) return damaged("binary data");
  bool tooDeep = false;
  // The flag stays set once raised, so the callback rejects whatever follows and the parser drops
  // those values instead of building them.
  nlohmann::ordered_json::parser_callback_t depthGuard = [&](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  nlohmann::ordered_json value = nlohmann::ordered_json::parse(*bytes, depthGuard, /*allow_exceptions=*/false);
  // Tested first, because rejected values come back as discarded too and would be reported as
  // invalid JSON.
  if (tooDeep) return damaged("nested too deeply");
  if (value.is_discarded()) return damaged("not valid JSON");
  if (!value.is_object()) return damaged("not an object");
  return {Status::Ok, std::move(value)};
}

bool LocalStorage::write(std::string_view name, const nlohmann::ordered_json& value) const {
  auto file = pathOf(name);
  if (!file) {
    refuse(name);
    return false;
  }
  // read() treats any other top-level value as damage, so one must not be stored.
  if (!value.is_object()) {
    trace("Stored object \"" + std::string(name) + "\" not written: not an object");
    return false;
  }
  // Invalid UTF-8 in a string is replaced rather than thrown about.
  std::string text = value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text += '\n';
  std::error_code ec;
  // ec is not examined: if the folder is still missing, the write below fails and traces the
  // reason.
  fs::create_directories(file->parent_path(), ec);
  return AtomicFile::write(*file, text);
}

bool LocalStorage::remove(std::string_view name) const {
  auto file = pathOf(name);
  if (!file) {
    refuse(name);
    return false;
  }
  std::error_code ec;
  fs::remove(*file, ec);
  if (ec) {
    trace("Cannot remove " + file->string() + ": " + ec.message());
    return false;
  }
  // Otherwise leftovers of interrupted writes would stay until the same name is written again.
  AtomicFile::removeStaleTemporaries(*file);
  return true;
}

bool LocalStorage::exists(std::string_view name) const {
  auto file = pathOf(name);
  if (!file) return false;
  std::error_code ec;
  // Looks at the file alone, not its content, so a damaged object exists too. A folder called
  // "x.json" does not count.
  return fs::is_regular_file(*file, ec);
}

std::vector<std::string> LocalStorage::names(std::string_view prefix) const {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(directory(), ec), end; !ec && it != end; it.increment(ec)) {
    // An error on one entry just skips it: increment(ec) sets ec afresh before the loop tests it
    // again.
    if (!it->is_regular_file(ec)) continue;
    const fs::path& file = it->path();
    if (file.extension() != ".json") continue;
    const std::string name = file.stem().string();
    // Files whose stem read() would refuse are left out. Copies made by copyAside() are included,
    // for example "save.bak" from "save.bak.json".
    if (isValidName(name) && std::string_view(name).starts_with(prefix)) out.push_back(name);
  }
  return out;
}

bool LocalStorage::copyAside(std::string_view name, std::string_view suffix) const {
  const std::string asideName = std::string(name) + "." + std::string(suffix);
  auto from = pathOf(name);
  auto to = pathOf(asideName);
  // The joined name must fit the length limit as well: 125 characters plus "." plus "bak" makes
  // 129 and is refused. An empty suffix needs its own test because "save." is a valid name.
  if (!from || !to || suffix.empty()) {
    refuse(from ? std::string_view(asideName) : name);
    return false;
  }
  // Uses AtomicFile's larger default limit, so an object too big for read() can still be copied.
  // The bytes are not parsed.
  auto bytes = AtomicFile::read(*from);
  if (!bytes) {
    trace("Cannot copy stored object \"" + std::string(name) + "\": no readable file");
    return false;
  }
  // An earlier copy with the same suffix is replaced.
  return AtomicFile::write(*to, *bytes);
}

}  // namespace platform
