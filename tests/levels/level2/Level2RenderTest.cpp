// Level 2 as the player sees it: the walkthrough played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level2/*.png) to look at. The clue must be there
// in pixels: the four symbols of the answer painted on the lowered shutters in their colours, left
// to right heart, triangle, square, star, and the same colours on the suitcase's wheels.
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

std::vector<levels::WalkthroughPlayer::Step> level2Walkthrough();

namespace {

namespace fs = std::filesystem;
using platform::blueOf;
using platform::greenOf;
using platform::redOf;

// A PNG file the test wrote, decoded again.
struct Picture {
  std::shared_ptr<platform::BitmapData> pixels;
  explicit Picture(const fs::path& png) {
    platform::installSdlImageDecoder();
    std::ifstream in(png, std::ios::binary);
    pixels = platform::decodeImage({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  bool ok() const { return pixels != nullptr; }
  int count(int x0, int y0, int w, int h, const std::function<bool(std::uint32_t)>& test) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += test(pixels->getPixel32(x, y));
    return n;
  }
};

// The lock's symbol colours, loosely (shading and the shutters' light change them a little).
bool heartRed(std::uint32_t p) { return redOf(p) > 150 && greenOf(p) < 90 && blueOf(p) < 100; }
bool triangleGreen(std::uint32_t p) { return greenOf(p) > 110 && redOf(p) < 110 && blueOf(p) < 110; }
bool squareOrange(std::uint32_t p) {
  return redOf(p) > 180 && greenOf(p) > 80 && greenOf(p) < 150 && blueOf(p) < 80;
}
bool starYellow(std::uint32_t p) { return redOf(p) > 190 && greenOf(p) > 150 && blueOf(p) < 90; }
bool diamondPurple(std::uint32_t p) {
  return redOf(p) > 90 && redOf(p) < 180 && greenOf(p) < 100 && blueOf(p) > 130;
}

TEST(Level2Look, EveryTapAtTheMiddleAndTheClueInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level2";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(2));
    ASSERT_TRUE(player.snapshot(dir / "level2-start.png"));
    ASSERT_TRUE(player.play(level2Walkthrough()));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The code on the lowered shutters, in the close-up and the room, and the wheels it is set on.
    levels::expectClearOfOverlay(player, {{"Room2Window", "shuttersDown", levels::Area{228, 192, 404, 146}},
                                          {"Room2Main", "shuttersDown"},
                                          {"Room2Suitcase", "lock1"},
                                          {"Room2Suitcase", "lock2"},
                                          {"Room2Suitcase", "lock3"},
                                          {"Room2Suitcase", "lock4"}});
  }
  for (const char* name : {"level2-start", "level2-main", "level2-window", "level2-window-shutters", "level2-main-shutters",
                           "level2-floor", "level2-suitcase", "level2-suitcase-wheels", "level2-suitcase-open",
                           "level2-table", "level2-table-cracks", "level2-table-broken", "level2-door",
                           "level2-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage is 960 x 640 and the game area lies at its top: scene points are stage points. On the
  // lowered shutters a strip of four symbols, each in its own quarter of the strip.
  Picture shutters(dir / "level2-window-shutters.png");
  ASSERT_TRUE(shutters.ok());
  const std::function<bool(std::uint32_t)> answer[] = {heartRed, triangleGreen, squareOrange, starYellow};
  for (int j = 0; j < 4; ++j) {
    EXPECT_GT(shutters.count(228 + 102 * j, 192, 98, 146, answer[j]), 700) << "the symbol " << j + 1 << " of the clue";
    // ...and not the colour of its neighbour.
    EXPECT_LT(shutters.count(228 + 102 * j, 192, 98, 146, answer[(j + 1) % 4]), 300) << "the symbol " << j + 1;
  }

  // The wheels, three turned to the answer and the last one short of it (a diamond).
  Picture wheels(dir / "level2-suitcase-wheels.png");
  ASSERT_TRUE(wheels.ok());
  const std::function<bool(std::uint32_t)> shown[] = {heartRed, triangleGreen, squareOrange, diamondPurple};
  for (int k = 0; k < 4; ++k)
    EXPECT_GT(wheels.count(150 + 140 * k + 22, 228, 84, 84, shown[k]), 900) << "the wheel " << k + 1;
}

}  // namespace
