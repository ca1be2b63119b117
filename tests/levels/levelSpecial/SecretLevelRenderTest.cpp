// The secret level as the player sees it: the walkthrough played with every tap at the very middle
// of what is tapped, so that nothing covers it in the state where it is needed (the submarine
// under the clearing's water, terminal, door and corner; the rope under the cave's rock, ladders
// and magic square; the sword, key, box place and button under the vault's gates and chest), and
// the scenes drawn on the offscreen renderer into PNG files (build/tests/levelSpecial/*.png) to
// look at. What the player must read is checked in pixels: the lilies give the pins' colours, the
// lamps light over the solved gates.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "SecretWalkthrough.h"
#include "OverlayCheck.h"
#include "WalkthroughPlayer.h"
#include "platform/media/BitmapData.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"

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
  template <class F>
  int count(int x0, int y0, int w, int h, F&& f) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const std::uint32_t p = pixels->getPixel32(x, y);
        n += f(int(platform::redOf(p)), int(platform::greenOf(p)), int(platform::blueOf(p)));
      }
    return n;
  }
  int red(int x, int y, int w, int h) const {
    return count(x, y, w, h, [](int r, int g, int b) { return r > 180 && g < 110 && b < 110; });
  }
  int blue(int x, int y, int w, int h) const {
    return count(x, y, w, h, [](int r, int g, int b) { return b > 180 && r < 110 && g < 150; });
  }
  int yellow(int x, int y, int w, int h) const {
    return count(x, y, w, h, [](int r, int g, int b) { return r > 220 && g > 200 && b < 150; });
  }
};

TEST(SecretLevelLook, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "levelSpecial";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(666));
    ASSERT_TRUE(player.snapshot(dir / "secret-cave.png"));
    ASSERT_TRUE(player.play(secret::walkthrough(
        [&player](const std::string& d, const std::string& n) { return player.object(d, n); })));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The lilies on the water, in the pins' order.
    levels::expectClearOfOverlay(player, {{"RoomSpecial1ClearingWater", "background", levels::Area{50, 180, 780, 60}}});
  }
  for (const char* name :
       {"secret-cave", "secret-rock", "secret-ladders", "secret-cave-rope", "secret-square", "secret-square-solved",
        "secret-other-side", "secret-other-side-rubble", "secret-other-side-open", "secret-clearing", "secret-corner",
        "secret-corner-empty", "secret-water", "secret-door", "secret-door-washed", "secret-door-pins",
        "secret-terminal", "secret-terminal-piece", "secret-clearing-submarine", "secret-submarine", "secret-door-open",
        "secret-vault", "secret-chest", "secret-chest-open", "secret-left-gate", "secret-left-gate-solved",
        "secret-right-gate", "secret-right-gate-solved", "secret-vault-lamps", "secret-vault-gate-open",
        "secret-rock-sword", "secret-cave-end", "secret-vault-gate-broken", "secret-submarine-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The lilies, left to right: red, blue, green, blue, green, blue, green, red (the pins' answer).
  Picture water(dir / "secret-water.png");
  ASSERT_TRUE(water.ok());
  const std::string colours = "RBGBGBGR";
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k + 1);
    const int x = 50 + 100 * k, y = 180;
    const int reds = water.red(x, y, 80, 60), blues = water.blue(x, y, 80, 60);
    EXPECT_EQ(reds > 150, colours[std::size_t(k)] == 'R') << reds;
    EXPECT_EQ(blues > 150, colours[std::size_t(k)] == 'B') << blues;
  }
  // The lamps over the gates are dark before the puzzles and lit after them.
  Picture before(dir / "secret-vault.png"), after(dir / "secret-vault-lamps.png");
  ASSERT_TRUE(before.ok());
  ASSERT_TRUE(after.ok());
  for (int x : {98, 698}) {
    EXPECT_LT(before.yellow(x, 33, 64, 64), 50) << x;
    EXPECT_GT(after.yellow(x, 33, 64, 64), 300) << x;
  }
}

}  // namespace
