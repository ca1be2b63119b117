// ZipWriter: writes a ZIP archive that is the same, byte for byte, for the same entries: entries in
// byte order of their names whatever order they were added in, one fixed modification time
// (2020-01-01 12:00, whatever the time zone), fixed file attributes (a plain file, mode 0644), no
// comments and no extra fields. Pictures (".png", ".jpg", ".jpeg") are stored as they are, since
// they are compressed already; other entries are deflated at level 9. This is the container the
// game's movie asset packages read.
//
// add*() give false and a reason (error()) for a name that is empty, absolute, ends in "/", holds
// "\", an empty or "." or ".." part, or a NUL, for a name added before, and for a file that cannot
// be read; nothing is added then. write() gives false and a reason when the archive cannot be
// written; it writes a temporary file beside the target and renames it, so a failed write leaves
// any earlier file in place. Nothing here throws.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace zipwriter {

class ZipWriter {
 public:
  enum class Compression { Auto, Store, Deflate };

  bool add(const std::string& name, std::string bytes, Compression compression = Compression::Auto);
  bool addFile(const std::string& name, const std::filesystem::path& file,
               Compression compression = Compression::Auto);
  // Every regular file below folder, named by its path inside folder with "/" between parts.
  bool addFolder(const std::filesystem::path& folder, Compression compression = Compression::Auto);

  bool write(const std::filesystem::path& archive);

  std::size_t size() const { return _entries.size(); }
  const std::string& error() const { return _error; }

  // Whether name may be an entry name (see above).
  static bool validName(const std::string& name);

 private:
  struct Entry {
    std::string bytes;
    bool deflate;
  };
  std::map<std::string, Entry> _entries;
  std::string _error;
  bool fail(std::string reason);
};

}  // namespace zipwriter
