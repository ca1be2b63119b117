// Level 4 as the player sees it: the walkthrough played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level4/*.png) to look at. What the player must
// read is checked in pixels: the lantern burns bright by the door, the sewer is dark until the
// torch lights it, and the key then shows on the wall.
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

std::vector<levels::WalkthroughPlayer::Step> level4Walkthrough();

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
  // The mean brightness (0..255) of a rectangle.
  double brightness(int x0, int y0, int w, int h) const {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const std::uint32_t p = pixels->getPixel32(x, y);
        sum += (platform::redOf(p) + platform::greenOf(p) + platform::blueOf(p)) / 3.0;
      }
    return sum / (w * h);
  }
  // Pixels of the rectangle that look like warm flame or brass: red and green well above blue.
  int warm(int x0, int y0, int w, int h) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const std::uint32_t p = pixels->getPixel32(x, y);
        n += platform::redOf(p) > 170 && platform::greenOf(p) > 110 && platform::blueOf(p) < 120;
      }
    return n;
  }
};

TEST(Level4Look, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level4";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(4));
    ASSERT_TRUE(player.snapshot(dir / "level4-street.png"));
    ASSERT_TRUE(player.play(level4Walkthrough()));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The lantern to light the torch at, and the key in the sewer.
    levels::expectClearOfOverlay(player, {{"Room4Door", "background", levels::Area{560, 40, 114, 170}},
                                          {"Room4Sewers", "key"}});
  }
  for (const char* name : {"level4-street", "level4-corner", "level4-opening", "level4-opening-levered",
                           "level4-opening-open", "level4-sewers-dark", "level4-street-open", "level4-door",
                           "level4-door-unbarred", "level4-door-torch", "level4-sewers-lit", "level4-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage is 960 x 640 and the game area lies at its top: scene points are stage points.
  Picture door(dir / "level4-door.png");
  ASSERT_TRUE(door.ok());
  // The lantern's flame inside the light's zone.
  EXPECT_GT(door.warm(560, 40, 114, 170), 1500);

  Picture dark(dir / "level4-sewers-dark.png"), lit(dir / "level4-sewers-lit.png");
  ASSERT_TRUE(dark.ok());
  ASSERT_TRUE(lit.ok());
  // Pitch dark where the key hangs until the torch comes, the rags lit by the shaft's light.
  EXPECT_LT(dark.brightness(571, 144, 93, 93), 25);
  EXPECT_GT(dark.brightness(23, 280, 178, 132), dark.brightness(571, 144, 93, 93) + 20);
  EXPECT_GT(lit.brightness(300, 100, 500, 300), dark.brightness(300, 100, 500, 300) + 40);
  // The brass key shows on the wall once lit.
  EXPECT_EQ(dark.warm(571, 144, 93, 93), 0);
  EXPECT_GT(lit.warm(571, 144, 93, 93), 300);
}

}  // namespace
