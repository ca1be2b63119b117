// The pictures the game ships: every picture of every asset package the build draws (the menu's and
// every level's, the secret level's too) shows something, unless its description marks it
// blank="true" as meant to draw nothing; and a picture marked so really is empty.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/media/BitmapData.h"
#include "platform/sdl/SdlImageCodec.h"
#include "quillfen/util/packageFormats/MovieArchive.h"

namespace {

namespace fs = std::filesystem;

// The asset ids of the pictures that descriptions mark as meant to be empty.
std::set<std::string> blankPictures(const fs::path& documents) {
  std::set<std::string> ids;
  for (const auto& entry : fs::recursive_directory_iterator(documents)) {
    if (entry.path().extension() != ".xml" || entry.path().string().find("/samples/") != std::string::npos) continue;
    pugi::xml_document doc;
    if (!doc.load_file(entry.path().c_str())) continue;
    pugi::xml_node root = doc.child("document");
    if (!root) continue;
    const std::string name = root.attribute("name").value();
    for (const pugi::xpath_node& sprite : root.select_nodes(".//sprite[@blank='true']"))
      ids.insert(name + "_" + sprite.node().attribute("name").value());
  }
  return ids;
}

bool fullyTransparent(const platform::BitmapData& picture) {
  const std::uint32_t* px = picture.data();
  return std::none_of(px, px + std::size_t(picture.width()) * picture.height(),
                      [](std::uint32_t p) { return (p >> 24) != 0; });
}

std::string assetIdOf(const std::string& entryName) { return entryName.substr(0, entryName.rfind('.')); }

TEST(PackagePictures, EveryPictureShowsSomethingUnlessMarkedBlank) {
  platform::installSdlImageDecoder();
  const fs::path data = DOCUMENTS_DATA_DIR;
  const std::set<std::string> blank = blankPictures(fs::path(TEST_SOURCE_DIR).parent_path() / "documents");

  std::vector<fs::path> packages;
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_regular_file()) packages.push_back(entry.path());
  std::sort(packages.begin(), packages.end());
  // The menu's package, the fifteen levels' and the secret level's.
  for (const char* expected : {"Menu/Menu", "Rooms/Room1", "Rooms/Room15", "Rooms/RoomSpecial1"})
    EXPECT_NE(std::find(packages.begin(), packages.end(), data / expected), packages.end()) << expected;

  std::set<std::string> seenBlank;
  int pictures = 0;
  for (const fs::path& path : packages) {
    std::string error;
    auto archive = quillfen::util::MovieArchive::open(path.string(), &error);
    ASSERT_TRUE(archive) << path << ": " << error;
    for (const auto& entry : archive->entries()) {
      const std::string id = assetIdOf(entry.name);
      auto picture = platform::decodeImageWithSdl(entry.bytes);
      ASSERT_TRUE(picture) << path << ": " << entry.name << " does not decode";
      ++pictures;
      const bool empty = fullyTransparent(*picture);
      if (blank.count(id)) {
        seenBlank.insert(id);
        EXPECT_TRUE(empty) << id << " is marked blank but draws something";
      } else {
        EXPECT_FALSE(empty) << fs::relative(path, data).string() << ": " << id
                            << " is fully transparent (mark it blank=\"true\" in its description if meant)";
      }
    }
  }
  EXPECT_GT(pictures, 0);
  for (const std::string& id : blank) EXPECT_TRUE(seenBlank.count(id)) << id << " is marked blank but not in any package";
}

}  // namespace
