// Level 8 as the player sees it: the whole level played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level8/*.png) to look at. The clue must be there
// in pixels: the map opened from the item column shows four dials, each with its own digit, and
// the dial panel shows a digit in each of its four windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "OverlayCheck.h"
#include "WalkthroughPlayer.h"
#include "platform/media/BitmapData.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"

void playLevel8(levels::WalkthroughPlayer& player);

namespace {

namespace fs = std::filesystem;
using Step = levels::WalkthroughPlayer::Step;

// A PNG file the test wrote, decoded again.
struct Picture {
  std::shared_ptr<platform::BitmapData> pixels;
  explicit Picture(const fs::path& png) {
    platform::installSdlImageDecoder();
    std::ifstream in(png, std::ios::binary);
    pixels = platform::decodeImage({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  bool ok() const { return pixels != nullptr; }
  template <class Test>
  int count(int x0, int y0, int w, int h, Test test) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += test(pixels->getPixel32(x, y));
    return n;
  }
  // Which pixels of a box are ink, row by row.
  std::vector<bool> inkOf(int x0, int y0, int w, int h) const {
    std::vector<bool> out;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) out.push_back(ink(pixels->getPixel32(x, y)));
    return out;
  }
  static bool ink(std::uint32_t p) { return (platform::redOf(p) + platform::greenOf(p) + platform::blueOf(p)) / 3 < 70; }
};

int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(Level8Look, EveryTapAtTheMiddleAndTheClueInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level8";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(8));
    ASSERT_TRUE(player.snapshot(dir / "level8-courtyard.png"));
    playLevel8(player);
    ASSERT_TRUE(player.snapshot(dir / "level8-courtyard-done.png"));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The digits on the map and the dial windows they are set in.
    levels::expectClearOfOverlay(player, {{"Room8Globe", "background", levels::Area{242, 354, 394, 90}},
                                          {"Room8StandPuzzle", "background", levels::Area{160, 204, 540, 140}}});
  }
  {
    // The map, opened from the column over the courtyard.
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(8));
    ASSERT_TRUE(player.play({
        {.action = levels::WalkthroughPlayer::tapOn("Room8Main", "table"), .sounds = {"Common_WoodWalk"}},
        {.action = levels::WalkthroughPlayer::tapOn("Room8Table", "map"), .sounds = {"Common_PickUpItem*"}},
        {.action = levels::WalkthroughPlayer::tapOnBack(), .sounds = {"Common_WoodWalk"}},
        {.action = levels::WalkthroughPlayer::tapOnItem("map"), .sounds = {"Common_Paper"}, .scene = "Room8Globe",
         .snapshot = "level8-map"},
    }));
    // The digits on the map and the dial windows they are set in.
    levels::expectClearOfOverlay(player, {{"Room8Globe", "background", levels::Area{242, 354, 394, 90}},
                                          {"Room8StandPuzzle", "background", levels::Area{160, 204, 540, 140}}});
  }
  for (const char* name :
       {"level8-courtyard", "level8-table", "level8-table-bare", "level8-shelf", "level8-elephant",
        "level8-elephant-moved", "level8-terrace", "level8-elephant-done", "level8-courtyard-elephant",
        "level8-fountain", "level8-fountain-done", "level8-stand", "level8-dials", "level8-dials-set",
        "level8-stand-open", "level8-stand-empty", "level8-car", "level8-car-bar", "level8-car-oil",
        "level8-courtyard-done", "level8-map"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage's game area lies at its top left: scene points are stage points. The map's four
  // dial windows each hold a digit, no two alike.
  Picture map(dir / "level8-map.png");
  ASSERT_TRUE(map.ok());
  std::vector<std::vector<bool>> digits;
  for (int k = 0; k < 4; ++k) {
    const int x = 228 + 108 * k + 14, y = 330 + 24;
    EXPECT_GT(map.count(x, y, 70, 90, Picture::ink), 500) << "digit " << k + 1 << " on the map";
    digits.push_back(map.inkOf(x, y, 70, 90));
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_GT(differing(digits[a], digits[b]), 200) << a + 1 << " and " << b + 1;

  // The dial panel: a digit in each window, and another one once the dials are stepped.
  Picture dials(dir / "level8-dials.png"), set(dir / "level8-dials-set.png");
  ASSERT_TRUE(dials.ok());
  ASSERT_TRUE(set.ok());
  for (int k = 0; k < 4; ++k) {
    const int x = 146 + 150 * k + 14, y = 180 + 24;
    EXPECT_GT(dials.count(x, y, 90, 140, Picture::ink), 400) << "dial " << k + 1;
    EXPECT_GT(differing(dials.inkOf(x, y, 90, 140), set.inkOf(x, y, 90, 140)), 300) << "dial " << k + 1 << " stepped";
  }
}

}  // namespace
