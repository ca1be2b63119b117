/*
 * Gathers entries in memory, then hands them to libzip in one pass. File and folder additions end
 * up in add(), where the name is checked and the choice between storing and deflating is settled.
 * Nothing reaches the disk until write(), which leaves the entries in place, so more can be added
 * and the archive written again.
 */
#include "zipwriter/ZipWriter.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace zipwriter {
namespace fs = std::filesystem;

namespace {
// Looks only at what follows the last dot, in lower case: "art/Room.PNG" gives "png" and counts as
// a picture.
bool isPicture(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  // Going through unsigned char matters because std::tolower is undefined for negative values,
  // which bytes above 127 can be as plain char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == "png" || ext == "jpg" || ext == "jpeg";
}

// ZIP stores local time: the moment that reads 2020-01-01 12:00:00 in this process's time zone
// gives the same stored stamp everywhere.
std::time_t fixedTime() {
  std::tm t{};
  t.tm_year = 2020 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 1;
  t.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving applies, so the hour stays 12 in
  // zones where January is summer.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

constexpr zip_uint32_t kPlainFileAttributes = (0100644u) << 16;  // S_IFREG | 0644 in the high half
}  // namespace

// Gives false so that callers can record the reason and return in one statement.
bool ZipWriter::fail(std::string reason) {
  _error = std::move(reason);
  return false;
}

bool ZipWriter::validName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  // Checks the name part by part between slashes: "a//b" yields "a" and then an empty part, which
  // is refused.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find('/', start);
    const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool ZipWriter::add(const std::string& name, std::string bytes, Compression compression) {
  // The quoted name is cut at its first NUL, since a C-string print of the message would otherwise
  // stop there.
  if (!validName(name)) return fail("Not a usable entry name: \"" + name.substr(0, name.find('\0')) + "\"");
  if (_entries.count(name)) return fail("Entry added twice: " + name);
  const bool deflate = compression == Compression::Deflate || (compression == Compression::Auto && !isPicture(name));
  _entries.emplace(name, Entry{std::move(bytes), deflate});
  return true;
}

bool ZipWriter::addFile(const std::string& name, const fs::path& file, Compression compression) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("Cannot read " + file.string());
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return fail("Cannot read " + file.string());
  return add(name, std::move(bytes), compression);
}

bool ZipWriter::addFolder(const fs::path& folder, Compression compression) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return fail("Not a folder: " + folder.string());
  // Paths are collected before any file is read, so a listing error found after the loop is
  // reported with no entry added.
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) return fail("Cannot list " + folder.string() + ": " + ec.message());
  // With folder "art" the file "art/bg/a.png" becomes the entry "bg/a.png".
  for (const auto& file : files)
    if (!addFile(file.lexically_relative(folder).generic_string(), file, compression)) return false;
  return true;
}

bool ZipWriter::write(const fs::path& archive) {
  const fs::path temporary = archive.string() + ".part";
  std::error_code ec;
  fs::remove(temporary, ec);
  int code = 0;
  zip_t* za = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string reason = "Cannot create " + temporary.string() + ": " + zip_error_strerror(&error);
    zip_error_fini(&error);
    return fail(reason);
  }
  const std::time_t stamp = fixedTime();
  for (const auto& [name, entry] : _entries) {
    // The last argument 0 keeps ownership here: libzip reads these bytes later, during zip_close,
    // so _entries must not change before then.
    zip_source_t* source = zip_source_buffer(za, entry.bytes.data(), entry.bytes.size(), 0);
    zip_int64_t index = source ? zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_GUESS) : -1;
    if (index < 0) {
      // A successful zip_file_add takes over the source; after a failure it still has to be freed
      // here.
      if (source) zip_source_free(source);
      std::string reason = "Cannot add " + name + ": " + zip_strerror(za);
      zip_discard(za);
      fs::remove(temporary, ec);
      return fail(reason);
    }
    const auto i = zip_uint64_t(index);
    if (zip_set_file_compression(za, i, entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, entry.deflate ? 9 : 0) != 0 ||
        zip_file_set_mtime(za, i, stamp, 0) != 0 ||
        zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, kPlainFileAttributes) != 0) {
      // The text from zip_strerror belongs to za, so it is copied into reason before zip_discard
      // releases the archive.
      std::string reason = "Cannot set up " + name + ": " + zip_strerror(za);
      zip_discard(za);
      fs::remove(temporary, ec);
      return fail(reason);
    }
  }
  if (_entries.empty()) {
    // libzip writes no file for an archive without entries: write the empty archive itself.
    zip_discard(za);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // The array elements without an initializer are zero, so 18 zero bytes follow the four given.
    static const char kEmptyArchive[22] = {'P', 'K', 5, 6};
    out.write(kEmptyArchive, sizeof kEmptyArchive);
    // Closing first flushes the buffered bytes, so the check below also sees a failure that only
    // shows at that point.
    out.close();
    if (!out) return fail("Cannot write " + temporary.string());
  } else if (zip_close(za) != 0) {
    // A failed zip_close leaves za open, hence the explicit discard.
    std::string reason = "Cannot write " + temporary.string() + ": " + zip_strerror(za);
    zip_discard(za);
    fs::remove(temporary, ec);
    return fail(reason);
  }
  fs::rename(temporary, archive, ec);
  if (ec) {
    // The message is built before the cleanup, because fs::remove overwrites ec.
    std::string reason = "Cannot replace " + archive.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return fail(reason);
  }
  return true;
}

}  // namespace zipwriter
