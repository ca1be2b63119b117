// Level 9 as the player sees it: the whole level played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level9/*.png) to look at. The clue must be there
// in pixels: the banner on the gallery shows its four figures large and plain once it has dropped,
// and nothing of them before; each tile of the box lid looks different under every quarter turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "OverlayCheck.h"
#include "WalkthroughPlayer.h"
#include "platform/media/BitmapData.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"
#include "quillfen/util/packageFormats/IPackage.h"
#include "platform/display/Bitmap.h"

void playLevel9(levels::WalkthroughPlayer& player, bool withRuby);

namespace {

namespace fs = std::filesystem;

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
};

// The banner's figures: a deep red on pale cloth.
bool figureInk(std::uint32_t p) {
  const int r = platform::redOf(p), g = platform::greenOf(p), b = platform::blueOf(p);
  return r > 90 && r > 3 * g && b < 70;
}

TEST(Level9Look, EveryTapAtTheMiddleAndTheClueInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level9";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(9));
    ASSERT_TRUE(player.snapshot(dir / "level9-hall.png"));
    playLevel9(player, true);
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The four figures on the banner.
    levels::expectClearOfOverlay(player, {{"Room9Balcony", "background", levels::Area{274, 330, 310, 100}}});
  }
  for (const char* name : {"level9-hall", "level9-seats", "level9-chair", "level9-chair-board", "level9-chair-hole",
                           "level9-box", "level9-box-open", "level9-chair-empty", "level9-balcony", "level9-balcony-banner",
                           "level9-hall-banner", "level9-table", "level9-table-open", "level9-door",
                           "level9-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage's game area lies at its top left: scene points are stage points. The banner's four
  // boxes, each holding its figure once the stick is out, and none before.
  Picture rolled(dir / "level9-balcony.png"), banner(dir / "level9-balcony-banner.png");
  ASSERT_TRUE(rolled.ok());
  ASSERT_TRUE(banner.ok());
  for (int k = 0; k < 4; ++k) {
    const int x = 264 + k * 86, y = 320;
    EXPECT_GT(banner.count(x + 10, y + 10, 52, 100, figureInk), 300) << "figure " << k + 1;
    EXPECT_LT(rolled.count(x + 10, y + 10, 52, 100, figureInk), 30) << "figure " << k + 1 << " before";
  }
}

// The lid's picture, cut as the puzzle cuts it into 4 x 4 square tiles: each tile set a quarter, a
// half or three quarters turned differs plainly from the tile upright (the light from the top and
// the rivet in its top left corner), so a player can tell when every tile is right.
TEST(Level9Look, EveryTileOfTheBoxLidLooksDifferentUnderEachQuarterTurn) {
  levels::WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(9));
  const auto picture = player.room().packageBacking()->createBitmap("Room9PuzzleBox_rotationPuzzle");
  ASSERT_NE(picture->bitmapData(), nullptr);
  const platform::BitmapData& data = *picture->bitmapData();
  ASSERT_EQ(data.width(), 320);
  ASSERT_EQ(data.height(), 320);
  const int n = 80;
  double least = 255;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      for (int turn = 1; turn <= 3; ++turn) {
        long sum = 0;
        for (int y = 0; y < n; ++y)
          for (int x = 0; x < n; ++x) {
            // The pixel that a turn by `turn` quarters brings to (x, y).
            const int sx = turn == 1 ? y : turn == 2 ? n - 1 - x : n - 1 - y;
            const int sy = turn == 1 ? n - 1 - x : turn == 2 ? n - 1 - y : x;
            const std::uint32_t a = data.getPixel32(c * n + x, r * n + y), b = data.getPixel32(c * n + sx, r * n + sy);
            sum += std::abs(platform::redOf(a) - platform::redOf(b)) + std::abs(platform::greenOf(a) - platform::greenOf(b)) +
                   std::abs(platform::blueOf(a) - platform::blueOf(b));
          }
        const double mean = double(sum) / (3.0 * n * n);
        least = std::min(least, mean);
        EXPECT_GT(mean, 8) << "tile " << c << "x" << r << " turned " << turn * 90;
      }
  RecordProperty("leastDifference", std::to_string(least));
}

}  // namespace
