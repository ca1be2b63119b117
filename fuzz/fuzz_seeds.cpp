// Writes small valid inputs for each fuzz target into <folder>/<target>/, so that fuzzing starts
// from real image packs and ZIP archives:  fuzz_seeds <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "quillfen/util/packageFormats/ImagePackWriter.h"
#include "zipwriter/ZipWriter.h"

namespace fs = std::filesystem;
using quillfen::util::ImagePackWriter;

namespace {
// The start of a PNG file: signature and an IHDR chunk for a w x h RGBA picture (no pixel data).
std::string pngHeader(unsigned w, unsigned h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  s += std::string("\0\0\0\x0dIHDR", 8);
  for (unsigned v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 255);
  s += std::string("\x08\x06\0\0\0", 5);
  s += std::string(4, '\0');  // CRC, not checked by the header probe
  return s;
}

bool save(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  const fs::path root = argv[1];
  for (const char* target : {"fuzz_image_pack", "fuzz_movie_archive", "fuzz_masked_bitmap"})
    fs::create_directories(root / target);

  bool ok = save(root / "fuzz_image_pack" / "empty.qep", ImagePackWriter::encode({}));
  ok &= save(root / "fuzz_image_pack" / "two.qep",
             ImagePackWriter::encode({{pngHeader(3, 2), pngHeader(3, 2)}, {pngHeader(860, 540), ""}}));
  ok &= save(root / "fuzz_image_pack" / "jpeg.qep",
             ImagePackWriter::encode({{std::string("\xff\xd8\xff\xc0\x00\x11\x08\x00\x10\x00\x20", 11), ""}}));

  zipwriter::ZipWriter zip;
  ok &= zip.add("Room1Door_doorClosed.png", pngHeader(4, 4));
  ok &= zip.add("Room1Door_key.jpg", "jpeg bytes");
  ok &= zip.add("Notes.txt", std::string(200, 'n'));
  ok &= zip.write(root / "fuzz_movie_archive" / "room.zip");
  ok &= zipwriter::ZipWriter().write(root / "fuzz_movie_archive" / "empty.zip");

  std::string masked = {3, 2};
  for (int i = 0; i < 24; ++i) masked += char(i * 11);
  masked += std::string{3, 2};
  for (int i = 0; i < 24; ++i) masked += char(255 - i * 7);
  ok &= save(root / "fuzz_masked_bitmap" / "three-by-two", masked);
  ok &= save(root / "fuzz_masked_bitmap" / "mask-only", std::string{0, 0, 2, 2} + std::string(16, '\x80'));

  if (!ok) std::fprintf(stderr, "fuzz_seeds: cannot write every seed\n");
  return ok ? 0 : 1;
}
