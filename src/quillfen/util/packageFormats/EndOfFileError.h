// EndOfFileError: the file ended before the bytes its own header promised (an image pack whose
// sizes reach past its end). Thrown before anything is allocated for those bytes.
#pragma once
#include <string>

#include "quillfen/util/packageFormats/PackageError.h"

namespace quillfen::util {

class EndOfFileError : public PackageError {
 public:
  static inline const std::string MESSAGE = "End of file was encountered.";

  EndOfFileError() : PackageError(MESSAGE) {}
};

}  // namespace quillfen::util
