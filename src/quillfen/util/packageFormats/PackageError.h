// PackageError: an asset package file that cannot be read. load() of the image pack throws it, with
// the message CANT_READ for a file that is not an image pack and "Cannot open <path>" for a file
// that cannot be opened. EndOfFileError, a file shorter than its header promises, derives from it.
#pragma once
#include <stdexcept>
#include <string>

namespace quillfen::util {

class PackageError : public std::runtime_error {
 public:
  static inline const std::string CANT_READ = "Can't read this file";

  explicit PackageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quillfen::util
