// Level 15 as the player sees it: the walkthrough played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level15/*.png) to look at. What the player must
// read is checked in pixels: the order of the pieces carved under the carpet, the code in the
// mirror, and the colours of the tree's settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "OverlayCheck.h"
#include "WalkthroughPlayer.h"
#include "platform/media/BitmapData.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"

std::vector<levels::WalkthroughPlayer::Step> level15Walkthrough();

namespace {

namespace fs = std::filesystem;

struct Picture {
  std::shared_ptr<platform::BitmapData> pixels;
  explicit Picture(const fs::path& png) {
    platform::installSdlImageDecoder();
    std::ifstream in(png, std::ios::binary);
    pixels = platform::decodeImage({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  bool ok() const { return pixels != nullptr; }
  // Pixels of the rectangle for which test(red, green, blue) holds.
  int count(int x0, int y0, int w, int h, const std::function<bool(int, int, int)>& test) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const std::uint32_t p = pixels->getPixel32(x, y);
        n += test(platform::redOf(p), platform::greenOf(p), platform::blueOf(p));
      }
    return n;
  }
};

bool dark(int r, int g, int b) { return r < 70 && g < 70 && b < 70; }
bool pale(int r, int g, int b) { return r > 215 && g > 210 && b > 190; }

TEST(Level15Look, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level15";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(15));
    ASSERT_TRUE(player.snapshot(dir / "level15-hall.png"));
    ASSERT_TRUE(player.play(level15Walkthrough()));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The symbols under the carpet, the figures in the mirror and the settings of the tree.
    levels::expectClearOfOverlay(player, {{"Room15Carpet", "background", levels::Area{225, 215, 490, 104}},
                                          {"Room15Mirror", "background", levels::Area{291, 112, 279, 90}},
                                          {"Room15Tree", "background", levels::Area{250, 70, 370, 310}}});
  }
  for (const char* name :
       {"level15-hall", "level15-carpet", "level15-carpet-moved", "level15-desk", "level15-desk-scribbled",
        "level15-desk-key", "level15-mirror", "level15-mirror-open", "level15-mirror-code", "level15-door",
        "level15-checkers", "level15-checkers-lit", "level15-checkers-open", "level15-desk-open", "level15-throne",
        "level15-throne-open", "level15-tree", "level15-tree-solved", "level15-hall-solved", "level15-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // Under the carpet: the six dark symbols on their pale strip, which the carpet covered before.
  Picture carpet(dir / "level15-carpet.png"), moved(dir / "level15-carpet-moved.png");
  ASSERT_TRUE(carpet.ok());
  ASSERT_TRUE(moved.ok());
  for (int k = 0; k < 6; ++k) {
    const int x = 225 + 59 + k * 73;  // each symbol's cell on the strip
    const int bared = moved.count(x, 225, 40, 55, dark), covered = carpet.count(x, 225, 40, 55, dark);
    EXPECT_GT(bared, 250) << "symbol " << k + 1;
    EXPECT_GT(bared, 3 * covered) << "symbol " << k + 1;
  }
  EXPECT_GT(moved.count(225, 215, 490, 104, pale), 15000);

  // In the mirror: four pale figures on dark dial frames, only once the sheet is held to it.
  Picture open(dir / "level15-mirror-open.png"), code(dir / "level15-mirror-code.png");
  ASSERT_TRUE(open.ok());
  ASSERT_TRUE(code.ok());
  for (int k = 0; k < 4; ++k) {
    const int x = 275 + 16 + k * 73;
    const auto frame = [](int r, int g, int b) { return r < 100 && g < 100 && b < 110 && r > 30; };
    EXPECT_GT(code.count(x, 112, 60, 90, frame), 1500) << "figure " << k + 1;
    EXPECT_GT(code.count(x, 112, 60, 90, pale), 500) << "figure " << k + 1;
    EXPECT_LT(open.count(x, 112, 60, 90, frame), 200) << "figure " << k + 1;
  }

  // The tree: each setting ringed in its gem's colour, amethyst, emerald, sapphire and topaz.
  Picture tree(dir / "level15-tree.png");
  ASSERT_TRUE(tree.ok());
  struct Ring {
    int cx, cy;
    std::function<bool(int, int, int)> colour;
  };
  const std::vector<Ring> rings = {
      {300, 122, [](int r, int g, int b) { return b > 150 && r > 110 && g < 110; }},  // violet
      {570, 122, [](int r, int g, int b) { return g > 130 && r < 90 && b < 130; }},   // green
      {310, 326, [](int r, int g, int b) { return b > 160 && r < 90 && g < 130; }},   // blue
      {560, 326, [](int r, int g, int b) { return r > 200 && g > 120 && g < 200 && b < 80; }},  // amber
  };
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const Ring& ring = rings[i];
    EXPECT_GT(tree.count(ring.cx + 30, ring.cy - 6, 10, 12, ring.colour), 60) << "setting " << i + 1;
    for (std::size_t j = 0; j < rings.size(); ++j) {
      if (j != i) {
        EXPECT_LT(tree.count(ring.cx + 30, ring.cy - 6, 10, 12, rings[j].colour), 10) << i + 1 << " vs " << j + 1;
      }
    }
  }
}

}  // namespace
