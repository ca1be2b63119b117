// The program's file operations, over platform::FileSystem.
//
// Files are named by full paths, built from applicationDirectory(), storageDirectory() or
// Platform::resolvePath(), and joined with resolveInside(), which refuses a relative part that
// could lead out of its folder (".." names, absolute paths, links out; see FileSystem::resolve).
// Reads take any such path; writes and removals only reach paths inside storageDirectory() and are
// refused, with one trace line, anywhere else.
//
// isSupported() says whether there is a file system; it is true here and a test can switch it
// off, after which every operation fails as if its file were missing (false, nothing, or no call).
//
// readBitmapFromFile and readBytesFromFile read at once and call back later on the event thread
// (a posted completion, never inside the call), through Utility::execute so that a callback may
// declare no parameter; when the file cannot be read or decoded nothing is called (one trace
// line). No operation throws.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Bitmap.h"
#include "quillfen/util/Utility.h"

namespace quillfen::util {

class FileUtility {
 public:
  // The platform's file open modes, by name.
  static inline const std::string FILE_MODE_READ = "read";
  static inline const std::string FILE_MODE_WRITE = "write";
  static inline const std::string FILE_MODE_UPDATE = "update";
  static inline const std::string FILE_MODE_APPEND = "append";

  static bool isSupported();
  static void setSupportedForTests(bool supported);

  static std::filesystem::path applicationDirectory();
  static std::filesystem::path storageDirectory();
  static std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& base,
                                                            std::string_view relative);

  static bool exists(const std::filesystem::path& file);
  static std::optional<std::string> readTextFromFile(const std::filesystem::path& file);
  // The same, refusing (nothing, one trace line) a file longer than maxBytes without reading it.
  static std::optional<std::string> readTextFromFile(const std::filesystem::path& file, std::size_t maxBytes);
  static bool writeTextToFile(std::string_view text, const std::filesystem::path& file);
  static bool writeBytesToFile(std::string_view bytes, const std::filesystem::path& file);
  // Deletes a file, or a folder with its contents, inside storageDirectory().
  static bool remove(const std::filesystem::path& file);

  template <class F>
  static void readBitmapFromFile(const std::filesystem::path& file, F onComplete) {
    readBitmap(file, [cb = std::move(onComplete)](std::shared_ptr<platform::Bitmap> picture) mutable {
      Utility::execute(cb, std::move(picture));
    });
  }

  template <class F>
  static void readBytesFromFile(const std::filesystem::path& file, F onComplete) {
    readBytes(file,
              [cb = std::move(onComplete)](std::string bytes) mutable { Utility::execute(cb, std::move(bytes)); });
  }

 private:
  static void readBitmap(const std::filesystem::path& file,
                         std::function<void(std::shared_ptr<platform::Bitmap>)> done);
  static void readBytes(const std::filesystem::path& file, std::function<void(std::string)> done);
};

}  // namespace quillfen::util
