// MovieArchive: the pictures of a movie file, a ZIP archive (any standard zip tool can make one)
// whose entries "<assetId>.png" and "<assetId>.jpg" hold the picture symbols "<assetId>::png" and
// "<assetId>::jpg". Reading takes every such entry's bytes at once, without decoding them; entries
// with other names and folders are passed over.
//
// open() and fromBytes() give nothing, and the reason in *error, when the archive cannot be opened
// or is not a consistent ZIP archive. An entry that cannot be read (damaged data, a wrong checksum,
// encryption, more than kMaxEntryBytes) is left out with one trace line naming the archive and the
// entry, and listed in leftOut(); reading stops, with one trace line, once kMaxTotalBytes have been
// read. Nothing here throws or decodes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillfen::util {

class MovieArchive {
 public:
  static constexpr std::uint64_t kMaxEntryBytes = 64ull << 20;
  static constexpr std::uint64_t kMaxTotalBytes = 1ull << 30;

  struct Entry {
    std::string name;   // as stored, e.g. "Room1Door_doorClosed.png"
    std::string bytes;  // the encoded picture
  };

  static std::optional<MovieArchive> open(const std::string& path, std::string* error = nullptr);
  // label names the archive in trace lines.
  static std::optional<MovieArchive> fromBytes(const std::string& bytes, std::string* error = nullptr,
                                               const std::string& label = "movie");

  // The entry name of a picture symbol: ("Door", "png") -> "Door.png".
  static std::string entryName(const std::string& assetId, const std::string& kind) { return assetId + "." + kind; }
  // Whether name is a picture entry ("<id>.png" or "<id>.jpg" with a non-empty id).
  static bool isPictureName(const std::string& name);

  const std::vector<Entry>& entries() const { return _entries; }
  std::vector<Entry> takeEntries() { return std::move(_entries); }
  // The picture entries that could not be read, each as "<entry name>: <reason>".
  const std::vector<std::string>& leftOut() const { return _leftOut; }

 private:
  std::vector<Entry> _entries;
  std::vector<std::string> _leftOut;
  static std::optional<MovieArchive> wrap(std::optional<std::vector<Entry>> entries, std::vector<std::string> leftOut);
};

}  // namespace quillfen::util
