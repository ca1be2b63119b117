// Level 1 as the player sees it: the tutorial played with every tap at the very middle of what is
// tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the offscreen
// renderer into PNG files (build/tests/level1/*.png) to look at. The clues must be there in pixels:
// the painted code beside the wagon door, and digits on the wheels of the strongbox.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "levels/WalkthroughPlayer.h"
#include "platform/media/BitmapData.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"

std::vector<levels::WalkthroughPlayer::Step> level1Tutorial();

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
  // Pixels of the rectangle for which test holds.
  template <class Test>
  int count(int x0, int y0, int w, int h, Test test) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += test(pixels->getPixel32(x, y));
    return n;
  }
};

bool light(std::uint32_t p) { return platform::redOf(p) > 200 && platform::greenOf(p) > 190 && platform::blueOf(p) > 160; }
bool ink(std::uint32_t p) { return platform::redOf(p) < 70 && platform::greenOf(p) < 60 && platform::blueOf(p) < 50; }

TEST(Level1Look, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level1";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(1));
    ASSERT_TRUE(player.play(level1Tutorial()));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
  }
  for (const char* name : {"level1-hub", "level1-boxes", "level1-trunk", "level1-trunk-items", "level1-boxes-open",
                           "level1-bag", "level1-door", "level1-bag-wheels", "level1-bag-open", "level1-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage is 960 x 640 and the game area lies at its top: scene points are stage points.
  Picture door(dir / "level1-door.png");
  ASSERT_TRUE(door.ok());
  // "5 - 1 - 9" painted in light paint on the wagon wall left of the door.
  EXPECT_GT(door.count(56, 156, 296, 110, light), 1500);

  Picture wheels(dir / "level1-bag-wheels.png");
  ASSERT_TRUE(wheels.ok());
  // Each wheel face shows a large dark digit.
  for (int x : {72, 190, 308}) EXPECT_GT(wheels.count(x + 20, 330, 71, 90, ink), 500) << "the wheel at x " << x;
}

}  // namespace
