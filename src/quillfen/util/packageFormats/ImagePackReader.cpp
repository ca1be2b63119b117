/*
 * Turns the bytes of an image pack into encoded picture parts. A path and a block of memory both
 * end up in read(), which goes through the stream once from front to back: magic, count, size
 * table, parts. The caller states the stream's size, and the sizes in the pack are checked against
 * it before the parts are allocated, so it has to be the true size.
 */
#include "quillfen/util/packageFormats/ImagePackReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "quillfen/util/packageFormats/EndOfFileError.h"
#include "quillfen/util/packageFormats/PackageError.h"

namespace quillfen::util {
namespace {
// The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended; 00 00 01 02
// gives 258.
std::uint32_t be32(const char* p) {
  auto b = [&](int i) { return std::uint32_t(static_cast<unsigned char>(p[i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

void readExactly(std::istream& in, char* into, std::uint64_t n) {
  if (n == 0) return;
  if (!in.read(into, std::streamsize(n)) || std::uint64_t(in.gcount()) != n) throw EndOfFileError();
}

std::string readPart(std::istream& in, std::uint32_t n) {
  std::string part(n, '\0');
  readExactly(in, part.data(), n);
  return part;
}
}  // namespace

std::vector<ImagePackReader::Picture> ImagePackReader::read(std::istream& in, std::uint64_t size) {
  char header[8];
  if (size < 4) throw EndOfFileError();
  readExactly(in, header, 4);
  if (std::string_view(header, 4) != MAGIC) throw PackageError(PackageError::CANT_READ);
  if (size < 8) throw EndOfFileError();
  readExactly(in, header + 4, 4);
  const std::uint64_t count = be32(header + 4);

  // Three pictures put the end of the table at byte 32, so a pack of 31 bytes is refused here.
  const std::uint64_t tableEnd = 8 + 8 * count;  // at most 8 + 8 * (2^32 - 1): no wrap in 64 bits
  if (tableEnd > size) throw EndOfFileError();
  std::string table(std::size_t(8 * count), '\0');
  readExactly(in, table.data(), table.size());
  std::uint64_t total = tableEnd;
  // Sizes (10, 4) and (6, 0) give 24 + 14 + 6 = 44 bytes; the cast makes the addition 64-bit.
  for (std::uint64_t i = 0; i < count; ++i) total += std::uint64_t(be32(&table[8 * i])) + be32(&table[8 * i + 4]);
  if (total > size) throw EndOfFileError();

  std::vector<Picture> pictures(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    pictures[i].image = readPart(in, be32(&table[8 * i]));
    pictures[i].mask = readPart(in, be32(&table[8 * i + 4]));
  }
  return pictures;
}

std::vector<ImagePackReader::Picture> ImagePackReader::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size means something only when ec is clear, so both are tested before it is used.
  if (!in || ec) throw PackageError("Cannot open " + path);
  return read(in, size);
}

std::vector<ImagePackReader::Picture> ImagePackReader::parse(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  return read(in, bytes.size());
}

}  // namespace quillfen::util
