// Level 6 as the player sees it: the walkthrough played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level6/*.png) to look at. The clue must be there
// in pixels: the four symbols in the mist on the mirror, and a coloured symbol on every wheel.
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

std::vector<levels::WalkthroughPlayer::Step> level6Walkthrough();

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

bool mist(std::uint32_t p) { return platform::redOf(p) > 200 && platform::greenOf(p) > 205 && platform::blueOf(p) > 205; }
bool darkGlass(std::uint32_t p) {
  return platform::redOf(p) < 90 && platform::greenOf(p) < 110 && platform::blueOf(p) < 120;
}
// A strongly coloured pixel: one channel well above another (the wheel symbols; not the ivory face).
bool coloured(std::uint32_t p) {
  const int r = platform::redOf(p), g = platform::greenOf(p), b = platform::blueOf(p);
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  return hi - lo > 60 || hi < 60;
}

TEST(Level6Look, EveryTapAtTheMiddleAndTheClueInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level6";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(6));
    ASSERT_TRUE(player.snapshot(dir / "level6-hub.png"));
    ASSERT_TRUE(player.play(level6Walkthrough()));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The symbols in the mist, in the close-up and the study, and the wheels they are set on.
    levels::expectClearOfOverlay(player, {{"Room6Mirror", "message"},
                                          {"Room6Main", "message"},
                                          {"Room6Drawer", "lock1"},
                                          {"Room6Drawer", "lock2"},
                                          {"Room6Drawer", "lock3"},
                                          {"Room6Drawer", "lock4"}});
  }
  for (const char* name : {"level6-hub", "level6-mantle", "level6-table", "level6-mirror", "level6-mirror-message",
                           "level6-hub-message", "level6-drawer", "level6-drawer-wheels", "level6-drawer-open",
                           "level6-window", "level6-window-open", "level6-outside", "level6-door", "level6-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage is 960 x 640 and the game area lies at its top: scene points are stage points.
  Picture before(dir / "level6-mirror.png"), after(dir / "level6-mirror-message.png");
  ASSERT_TRUE(before.ok());
  ASSERT_TRUE(after.ok());
  // Four symbols of clear glass in a patch of mist, each in its quarter of the message.
  for (int k = 0; k < 4; ++k) {
    const int x = 262 + 19 + k * 70;
    EXPECT_GT(after.count(x, 190, 70, 80, darkGlass), 400) << "symbol " << k + 1;
    EXPECT_LT(before.count(x, 190, 70, 80, darkGlass), 50) << "symbol " << k + 1;
  }
  EXPECT_GT(after.count(262, 150, 316, 160, mist), 8000);

  Picture wheels(dir / "level6-drawer-wheels.png");
  ASSERT_TRUE(wheels.ok());
  for (int k = 0; k < 4; ++k)
    EXPECT_GT(wheels.count(34 + k * 198 + 40, 150 + 70, 112, 110, coloured), 600) << "wheel " << k + 1;
}

}  // namespace
