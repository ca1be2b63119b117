// Level 7 as the player sees it: the whole level played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level7/*.png) to look at. The clue must be there
// in pixels: the word carved over the fireplace, a letter on every tile of the grid and the lit
// tiles glowing.
#include <gtest/gtest.h>

#include <cstdint>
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

void playLevel7(levels::WalkthroughPlayer& player);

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

int brightness(std::uint32_t p) { return (platform::redOf(p) + platform::greenOf(p) + platform::blueOf(p)) / 3; }
bool carved(std::uint32_t p) { return brightness(p) < 70; }
bool glowing(std::uint32_t p) { return platform::redOf(p) > 200 && platform::greenOf(p) > 150 && platform::blueOf(p) < 170; }

TEST(Level7Look, EveryTapAtTheMiddleAndTheClueInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level7";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(7));
    ASSERT_TRUE(player.snapshot(dir / "level7-room.png"));
    playLevel7(player);
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The word over the fireplace, close up and in the room.
    levels::expectClearOfOverlay(player, {{"Room7Fireplace", "background", levels::Area{290, 40, 288, 72}},
                                          {"Room7Main", "background", levels::Area{95, 135, 110, 45}}});
  }
  for (const char* name : {"level7-room", "level7-fireplace", "level7-bath", "level7-canister", "level7-canister-open",
                           "level7-mirror", "level7-mirror-broken", "level7-tiles", "level7-tiles-lit",
                           "level7-tiles-open", "level7-mirror-open", "level7-pipes", "level7-pipes-free",
                           "level7-room-done", "level7-bath-water", "level7-door", "level7-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage's game area lies at its top left: scene points are stage points.
  Picture fireplace(dir / "level7-fireplace.png");
  ASSERT_TRUE(fireplace.ok());
  // Four carved letters across the plaque, each in its quarter.
  for (int k = 0; k < 4; ++k) EXPECT_GT(fireplace.count(290 + k * 72, 40, 72, 72, carved), 250) << "letter " << k + 1;

  Picture tiles(dir / "level7-tiles.png"), lit(dir / "level7-tiles-lit.png");
  ASSERT_TRUE(tiles.ok());
  ASSERT_TRUE(lit.ok());
  for (int k = 1; k <= 24; ++k) {
    const int x = 130 + 100 * ((k - 1) % 6), y = 70 + 100 * ((k - 1) / 6);
    EXPECT_GT(tiles.count(x + 20, y + 20, 60, 60, carved), 150) << "letter on tile " << k;
    EXPECT_LT(tiles.count(x + 5, y + 5, 90, 90, glowing), 100) << "tile " << k << " dark at the start";
    const bool on = k == 2 || k == 7 || k == 10;
    if (on) {
      EXPECT_GT(lit.count(x + 5, y + 5, 90, 90, glowing), 2500) << "tile " << k << " lit";
    } else {
      EXPECT_LT(lit.count(x + 5, y + 5, 90, 90, glowing), 100) << "tile " << k << " still dark";
    }
  }
}

}  // namespace
