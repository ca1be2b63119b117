// Writes small valid inputs for each fuzz target into <folder>/<target>/, so that fuzzing starts
// from real image packs, ZIP archives, progress records (written by the game's own record code),
// catalogues and their stored form, and storage paths:  fuzz_seeds <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/system/Paths.h"
#include "platform/system/Trace.h"
#include "quillfen/moreGames/Catalogue.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/ImagePackWriter.h"
#include "zipwriter/ZipWriter.h"

namespace fs = std::filesystem;
using quillfen::util::ImagePackWriter;

namespace {
// The start of a PNG file: signature and an IHDR chunk for a w x h RGBA picture (no pixel data).
std::string pngHeader(unsigned w, unsigned h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  // The explicit lengths keep the NUL bytes, which would end a plain C string. The chunk length
  // 0x0d is 13: four bytes each for width and height, then the five added after them.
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

// A file that cannot be opened reads as an empty string.
std::string load(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Progress records as the game writes them: a first run, and a player half way with rubies.
bool writeRecords(const fs::path& folder) {
  using quillfen::save::Save;
  const fs::path scratch = fs::temp_directory_path() / "brindlemoor-fuzz-seeds-record";
  // Leftovers of an interrupted run would otherwise be loaded into the first record. The storage
  // folder is then redirected before the first Save call, so that the records land in the scratch
  // folder.
  fs::remove_all(scratch);
  platform::setStorageDirectory(scratch);
  Save::resetForTests();
  bool ok = Save::update() && save(folder / "first-run.json", load(scratch / "BrindleMoor.json"));
  // Levels 1 to 7 end up finished and level 8 available but not finished.
  for (int level = 1; level <= 7; ++level) {
    Save::makeLevelFinished(level);
    Save::makeLevelAvailable(level + 1);
  }
  for (int ruby : {0, 2, 3, 9}) Save::addDiamondDiscovery(ruby);
  Save::setAnimationOn(true);
  Save::markRatingAsShown();
  // The file is read without another Save::update(), so this relies on the calls above having
  // stored the record themselves. Using &= rather than && lets the later seeds be written even
  // after one has failed.
  ok &= save(folder / "half-way.json", load(scratch / "BrindleMoor.json"));
  for (int level = 8; level <= 15; ++level) Save::makeLevelFinished(level);
  Save::enableAllDiamonds();
  Save::setSecretRoomOpened(true);
  ok &= save(folder / "all-done.json", load(scratch / "BrindleMoor.json"));
  Save::resetForTests();
  fs::remove_all(scratch);
  return ok;
}

// Catalogues in both formats, as the server folder holds them, and the stored form of one.
bool writeCatalogues(const fs::path& folder) {
  // The three games differ in what they carry: links for three stores, for one store, and for
  // none. The escaped ampersand in the last title takes parsing and writing through escaping.
  const std::string games =
      "  <Games>\n"
      "    <Game Id=\"lanternhouse\"><Title text=\"Lantern House\"/><Icon link=\"lanternhouse/Icon.jpg\"/>"
      "<AppStore link=\"https://apps.example.org/lanternhouse\"/><GooglePlay link=\"https://play.example.org/lanternhouse\"/>"
      "<Amazon link=\"https://amazon.example.org/lanternhouse\"/></Game>\n"
      "    <Game Id=\"saltmarsh\"><Title text=\"Saltmarsh\"/><Icon link=\"saltmarsh/Icon.jpg\"/>"
      "<GooglePlay link=\"https://play.example.org/saltmarsh\"/></Game>\n"
      "    <Game Id=\"clockwork\"><Title text=\"Clockwork &amp; Co\"/><Icon link=\"clockwork/Icon.jpg\"/></Game>\n"
      "  </Games>\n";
  // Each store has its own lists with different ids, and one id is padded with spaces. The Google
  // Play list also names clockwork, which has no store link.
  const std::string formatTwo =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Tenvoro>\n"
      "  <!-- Raise Version by one for every release; never change APIVersion. -->\n"
      "  <Version>3</Version>\n  <APIVersion>2</APIVersion>\n" +
      games +
      "  <MoreGames_AppStore><Game>lanternhouse</Game><Game>saltmarsh</Game></MoreGames_AppStore>\n"
      "  <MoreGames_GooglePlay><Game> saltmarsh </Game><Game>clockwork</Game></MoreGames_GooglePlay>\n"
      "  <MoreGames_Amazon><Game>lanternhouse</Game></MoreGames_Amazon>\n"
      "  <FeaturedGames_AppStore><Game>clockwork</Game></FeaturedGames_AppStore>\n"
      "  <FeaturedGames_GooglePlay><Game>lanternhouse</Game></FeaturedGames_GooglePlay>\n"
      "  <FeaturedGames_Amazon><Game>saltmarsh</Game></FeaturedGames_Amazon>\n"
      "</Tenvoro>\n";
  // Unlike the other format, this one has no APIVersion, a fractional Version, a single pair of
  // lists for all stores and a title given as a link.
  const std::string formatOne =
      "<?xml version=\"1.0\"?>\n<Tenvoro><Version>1.5</Version><Games>"
      "<Game Id=\"lanternhouse\"><Title link=\"lanternhouse/Title.png\"/><Icon link=\"lanternhouse/Icon.jpg\"/></Game>"
      "</Games><MoreGames><Game>lanternhouse</Game></MoreGames><FeaturedGames><Game>lanternhouse</Game></FeaturedGames>"
      "</Tenvoro>";
  bool ok = save(folder / "format2.xml", formatTwo) && save(folder / "format1.xml", formatOne);
  auto parsed = quillfen::moreGames::Catalogue::parse(formatTwo);
  // A refused catalogue counts as a failure, and the && keeps it from being dereferenced.
  ok &= parsed && save(folder / "stored.xml", parsed->toXml());
  return ok;
}

// Each path is the content of a seed file, path0 to path9, and is not itself created. Names such
// as in, out, dangling and relativeOut match the symbolic links that fuzz_storage_path sets up;
// others try "..", "." and a doubled slash.
bool writePaths(const fs::path& folder) {
  bool ok = true;
  int n = 0;
  for (const char* path : {"BrindleMoor.json", "IconsForOtherGames/g1/Icon.jpg", "IconsForOtherGames.new/moregames.xml",
                           "in/g1", "out/secret.txt", "dangling", "relativeOut", "../storage/BrindleMoor.json",
                           "a//b", "./BrindleMoor.json"})
    ok &= save(folder / ("path" + std::to_string(n++)), path);
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  const fs::path root = argv[1];
  // Made up front because an output stream does not create missing folders. Folders left from an
  // earlier run are accepted.
  for (const char* target : {"fuzz_image_pack", "fuzz_movie_archive", "fuzz_masked_bitmap", "fuzz_progress_record",
                             "fuzz_catalogue", "fuzz_storage_path"})
    fs::create_directories(root / target);
  platform::setTraceSink([](const std::string&) {});
  // Set before writeCatalogues() parses anything, and to the same platform as in fuzz_catalogue,
  // so that stored.xml is made under the setting it is later read with.
  quillfen::util::Platform::init(quillfen::util::Platform::GOOGLE_PLAY);

  bool ok = save(root / "fuzz_image_pack" / "empty.qep", ImagePackWriter::encode({}));
  // The second picture has an empty second part, so the pack covers entries with and without a
  // mask.
  ok &= save(root / "fuzz_image_pack" / "two.qep",
             ImagePackWriter::encode({{pngHeader(3, 2), pngHeader(3, 2)}, {pngHeader(860, 540), ""}}));
  ok &= save(root / "fuzz_image_pack" / "jpeg.qep",
             ImagePackWriter::encode({{std::string("\xff\xd8\xff\xc0\x00\x11\x08\x00\x10\x00\x20", 11), ""}}));

  // Two entries with picture names and one without, since the target expects an opened archive to
  // list pictures only.
  zipwriter::ZipWriter zip;
  ok &= zip.add("Room1Door_doorClosed.png", pngHeader(4, 4));
  ok &= zip.add("Room1Door_key.jpg", "jpeg bytes");
  ok &= zip.add("Notes.txt", std::string(200, 'n'));
  ok &= zip.write(root / "fuzz_movie_archive" / "room.zip");
  ok &= zipwriter::ZipWriter().write(root / "fuzz_movie_archive" / "empty.zip");

  // Follows the reader in fuzz_masked_bitmap: a width byte, a height byte, then four bytes per
  // pixel, so 3 x 2 needs 24. The colour picture comes first and the mask second, 52 bytes in all.
  // The braces matter: std::string(3, 2) would be three copies of one character.
  std::string masked = {3, 2};
  for (int i = 0; i < 24; ++i) masked += char(i * 11);
  masked += std::string{3, 2};
  for (int i = 0; i < 24; ++i) masked += char(255 - i * 7);
  ok &= save(root / "fuzz_masked_bitmap" / "three-by-two", masked);
  // A colour size of 0 x 0 reads as no picture and takes no pixel bytes, so the next two bytes
  // size a 2 x 2 mask with 16 bytes of pixels.
  ok &= save(root / "fuzz_masked_bitmap" / "mask-only", std::string{0, 0, 2, 2} + std::string(16, '\x80'));

  ok &= writeRecords(root / "fuzz_progress_record");
  ok &= writeCatalogues(root / "fuzz_catalogue");
  ok &= writePaths(root / "fuzz_storage_path");

  if (!ok) std::fprintf(stderr, "fuzz_seeds: cannot write every seed\n");
  return ok ? 0 : 1;
}
