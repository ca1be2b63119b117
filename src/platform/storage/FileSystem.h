// A view of the program's two folders: the application directory (read only) and the storage
// directory (readable and writable), addressed by a root and a relative path.
//
// A relative path is one or more names separated by '/'. resolve() refuses (nothing, plus one
// trace line) an empty path, an absolute one, empty, "." or ".." names, NUL bytes and
// backslashes, and any path that leads out of its root, also through symbolic links (checked on
// the resolved, canonical paths; a link whose target does not exist counts as leading out).
// Every operation below resolves first, so no file outside the two roots is ever touched.
//
// Reads give nothing when the file is missing or unreadable; writes replace files atomically
// (AtomicFile), create missing parent folders and are refused for the application root; remove()
// deletes a file or a folder with its contents. No operation throws. readText() is readBytes()
// without a leading UTF-8 byte-order mark.
//
// The asynchronous forms do their work at once, then post the completion to the current
// runtime's scheduler, so the callback runs on the event thread in a later frame and never inside
// the call. Without a runtime the work is done, the completion is dropped and a trace line says so.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FileRoot { Application, Storage };

class FileSystem {
 public:
  static std::filesystem::path rootPath(FileRoot root);

  static std::optional<std::filesystem::path> resolve(FileRoot root, std::string_view relative);
  // The same rules under any folder.
  static std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& base,
                                                           std::string_view relative);

  static bool exists(FileRoot root, std::string_view relative);
  static std::optional<std::string> readBytes(FileRoot root, std::string_view relative);
  static std::optional<std::string> readText(FileRoot root, std::string_view relative);
  static bool writeBytes(FileRoot root, std::string_view relative, std::string_view bytes);
  static bool writeText(FileRoot root, std::string_view relative, std::string_view text);
  static bool remove(FileRoot root, std::string_view relative);
  // The names in a folder ("" is the root itself), sorted, without temporary files of interrupted
  // writes; empty when the folder is missing.
  static std::vector<std::string> list(FileRoot root, std::string_view folder = "");

  using BytesCallback = std::function<void(std::optional<std::string>)>;
  using DoneCallback = std::function<void(bool)>;
  static void readBytesAsync(FileRoot root, std::string_view relative, BytesCallback onComplete);
  static void writeBytesAsync(FileRoot root, std::string_view relative, std::string bytes,
                              DoneCallback onComplete = {});
  static void removeAsync(FileRoot root, std::string_view relative, DoneCallback onComplete = {});

  // Posts fn to the current runtime's scheduler (see above); for other asynchronous file work.
  static void postCompletion(std::function<void()> fn);

  // Strips a leading UTF-8 byte-order mark.
  static std::string withoutByteOrderMark(std::string text);
};

}  // namespace platform
