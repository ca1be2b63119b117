// ImagePackReader: reads an image pack file into its encoded picture parts, without decoding them.
//
// The format, all numbers unsigned 32-bit big-endian: the magic "QEP0"; N, the number of pictures;
// N pairs (colour size, mask size); then for each picture in order its colour bytes and its mask
// bytes (none when the mask size is 0). No padding, no checksum, no trailer; bytes after the last
// part are ignored. A picture's asset id is its index.
//
// Failures throw before anything is allocated for the parts: a file that cannot be opened throws
// PackageError("Cannot open <path>"); a first four bytes other than "QEP0" throw
// PackageError(PackageError::CANT_READ); a file shorter than its header, its size table or the sum
// of its sizes (summed in 64 bits, so no count or size can wrap) throws EndOfFileError.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen::util {

class ImagePackReader {
 public:
  static inline const std::string MAGIC = "QEP0";

  // One picture's encoded parts, each one picture file (PNG or JPEG); mask is empty for none.
  struct Picture {
    std::string image;
    std::string mask;
  };

  static std::vector<Picture> readFile(const std::string& path);
  // Reads a pack of size bytes from in.
  static std::vector<Picture> read(std::istream& in, std::uint64_t size);
  static std::vector<Picture> parse(std::string_view bytes);
};

}  // namespace quillfen::util
