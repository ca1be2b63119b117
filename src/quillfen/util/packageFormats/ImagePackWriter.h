// ImagePackWriter: writes pictures (already encoded as PNG or JPEG) as an image pack, the format
// ImagePackReader reads: "QEP0", the count, the size pairs, then each picture's colour and mask
// bytes. Used for build-time packs and test fixtures.
//
// encode() throws std::length_error when a part or the count does not fit 32 bits; writeFile()
// gives false and one trace line when the file cannot be written.
#pragma once
#include <string>
#include <vector>

#include "quillfen/util/packageFormats/ImagePackReader.h"

namespace quillfen::util {

class ImagePackWriter {
 public:
  static std::string encode(const std::vector<ImagePackReader::Picture>& pictures);
  static bool writeFile(const std::string& path, const std::vector<ImagePackReader::Picture>& pictures);
};

}  // namespace quillfen::util
