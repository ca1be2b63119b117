/*
 * Builds the whole image pack in memory before it opens the target, so a size that cannot be
 * stored leaves an existing file as it was.
 */
#include "quillfen/util/packageFormats/ImagePackWriter.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "platform/system/Trace.h"

namespace quillfen::util {
namespace {
void putBe32(std::string& out, std::size_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("Image pack: " + std::to_string(value) + " does not fit 32 bits");
  // Most significant byte first: 258 goes out as 00 00 01 02.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((value >> shift) & 0xFF));
}
}  // namespace

std::string ImagePackWriter::encode(const std::vector<ImagePackReader::Picture>& pictures) {
  std::string out = ImagePackReader::MAGIC;
  putBe32(out, pictures.size());
  for (const auto& p : pictures) {
    putBe32(out, p.image.size());
    putBe32(out, p.mask.size());
  }
  for (const auto& p : pictures) out.append(p.image).append(p.mask);
  return out;
}

bool ImagePackWriter::writeFile(const std::string& path, const std::vector<ImagePackReader::Picture>& pictures) {
  const std::string bytes = encode(pictures);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes the buffered bytes, so a failure that shows up only then, such as a full disk,
  // still reaches the test below.
  if (out) out.close();
  if (!out) {
    platform::trace("Cannot write the image pack " + path);
    return false;
  }
  return true;
}

}  // namespace quillfen::util
