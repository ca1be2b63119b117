/*
 * Pulls the encoded pictures out of a ZIP archive through libzip. A file or a block of memory
 * first becomes a zip source; readArchive() then opens it, walks the entries in archive order and
 * closes it again, so no libzip handle outlives the call. Failure to open ends the whole read,
 * while a bad entry is noted and passed over. wrap() turns the outcome into the object the caller
 * gets.
 */
#include "quillfen/util/packageFormats/MovieArchive.h"

#include <zip.h>

#include <memory>

#include "platform/system/Trace.h"

namespace quillfen::util {
namespace {
// The strict comparison demands at least one character before the tail: ".png" alone is refused,
// "a.png" is accepted. Case matters, so "a.PNG" is refused.
bool endsWith(const std::string& s, const char* tail, std::size_t n) {
  return s.size() > n && s.compare(s.size() - n, n, tail) == 0;
}

// Ties zip_error_fini to the scope, so each early return releases what libzip stored in the error.
// text() gives a copy that outlives it.
struct ZipError {
  zip_error_t error;
  ZipError() { zip_error_init(&error); }
  ~ZipError() { zip_error_fini(&error); }
  std::string text() { return zip_error_strerror(&error); }
};

// Reads one entry whole; false and a reason when it cannot be read or is too large.
bool readEntry(zip_t* archive, zip_uint64_t index, std::string& bytes, std::string& reason) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (!file) {
    reason = zip_strerror(archive);
    return false;
  }
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    // Zero marks the end of the entry and a negative count an error. libzip compares the checksum
    // when the end is reached, so damage can surface after bytes were already appended; the caller
    // drops them when false comes back.
    zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      reason = zip_file_strerror(file);
      ok = false;
      break;
    }
    // Checked on the bytes really unpacked and before they are appended, since the archive may
    // state no size or a wrong one.
    if (bytes.size() + std::uint64_t(n) > MovieArchive::kMaxEntryBytes) {
      reason = "larger than " + std::to_string(MovieArchive::kMaxEntryBytes) + " bytes";
      ok = false;
      break;
    }
    bytes.append(buffer, std::size_t(n));
  }
  zip_fclose(file);
  return ok;
}

// Reads the picture entries of the archive behind source (which it takes over).
std::optional<std::vector<MovieArchive::Entry>> readArchive(zip_source_t* source, ZipError& openError,
                                                            std::string* error, const std::string& label,
                                                            std::vector<std::string>& leftOut) {
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &openError.error);
  if (!archive) {
    // libzip takes over the source only when the open succeeds, so after a failure it must be
    // freed here.
    zip_source_free(source);
    if (error) *error = "Cannot open " + label + ": " + openError.text();
    return std::nullopt;
  }
  std::vector<MovieArchive::Entry> entries;
  std::uint64_t total = 0;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // Without a name the entry cannot be matched to a picture or reported, so it is skipped
    // silently.
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
    std::string name = st.name;
    if (!MovieArchive::isPictureName(name)) continue;
    std::string bytes, reason;
    // A stated size above the limit spares unpacking the entry at all; readEntry() enforces the
    // same limit on the data itself.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > MovieArchive::kMaxEntryBytes) {
      reason = "larger than " + std::to_string(MovieArchive::kMaxEntryBytes) + " bytes";
    } else if (total >= MovieArchive::kMaxTotalBytes) {
      platform::trace(label + ": more than " + std::to_string(MovieArchive::kMaxTotalBytes) +
                      " bytes of pictures; the rest is left out");
      // The total is tested before an entry is read, so the last one may carry it past the limit,
      // by less than kMaxEntryBytes.
      break;
    } else if (readEntry(archive, zip_uint64_t(i), bytes, reason)) {
      total += bytes.size();
      entries.push_back({std::move(name), std::move(bytes)});
      // Skips the report below, which is for entries that were too large or failed to read.
      continue;
    }
    platform::trace(label + ": entry " + name + " left out: " + reason);
    leftOut.push_back(name + ": " + reason);
  }
  // The archive was opened for reading, so it is closed without writing; this also releases the
  // source.
  zip_discard(archive);
  return entries;
}
}  // namespace

// A member because readArchive(), a free function, cannot fill the private fields. An absent list
// stays absent, whereas an archive without pictures gives an empty MovieArchive.
std::optional<MovieArchive> MovieArchive::wrap(std::optional<std::vector<Entry>> entries,
                                               std::vector<std::string> leftOut) {
  if (!entries) return std::nullopt;
  MovieArchive archive;
  archive._entries = std::move(*entries);
  archive._leftOut = std::move(leftOut);
  return archive;
}

bool MovieArchive::isPictureName(const std::string& name) {
  return endsWith(name, ".png", 4) || endsWith(name, ".jpg", 4);
}

std::optional<MovieArchive> MovieArchive::open(const std::string& path, std::string* error) {
  ZipError openError;
  zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &openError.error);
  if (!source) {
    if (error) *error = "Cannot open " + path + ": " + openError.text();
    return std::nullopt;
  }
  std::vector<std::string> leftOut;
  auto entries = readArchive(source, openError, error, path, leftOut);
  return wrap(std::move(entries), std::move(leftOut));
}

std::optional<MovieArchive> MovieArchive::fromBytes(const std::string& bytes, std::string* error,
                                                    const std::string& label) {
  ZipError openError;
  // The 0 tells libzip not to free the buffer: it reads straight from bytes, which must stay alive
  // until readArchive() has closed the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &openError.error);
  if (!source) {
    if (error) *error = "Cannot open " + label + ": " + openError.text();
    return std::nullopt;
  }
  std::vector<std::string> leftOut;
  auto entries = readArchive(source, openError, error, label, leftOut);
  return wrap(std::move(entries), std::move(leftOut));
}

}  // namespace quillfen::util
