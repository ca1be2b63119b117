// Level 11 as the player sees it: the whole level played twice with every tap at the very middle of
// what is tapped (nothing of the game's own furniture may cover it), once in the usual order and
// once with the hold set first, and the scenes drawn on the offscreen renderer into PNG files
// (build/tests/level11/*.png) to look at. The clues must be there in pixels: the code carved on the
// tablet shows only once the moss is gone, every drum of the box shows a digit, and every crate of
// the hold carries its number.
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

void playLevel11(levels::WalkthroughPlayer& player);
void playLevel11HoldFirst(levels::WalkthroughPlayer& player);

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
bool carved(std::uint32_t p) { return brightness(p) < 45; }
bool mossy(std::uint32_t p) { return platform::greenOf(p) > platform::redOf(p) + 15 && platform::greenOf(p) > platform::blueOf(p) + 15; }
bool inked(std::uint32_t p) { return brightness(p) < 80; }
bool pale(std::uint32_t p) { return brightness(p) > 120; }

TEST(Level11Look, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level11";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(11));
    ASSERT_TRUE(player.snapshot(dir / "level11-main.png"));
    playLevel11(player);
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The digits under the moss, the drums of the box and the numbers of the hold.
    levels::expectClearOfOverlay(player, {{"Room11Anchor", "background", levels::Area{100, 170, 280, 140}},
                                          {"Room11PuzzleBox", "lock1"},
                                          {"Room11PuzzleBox", "lock2"},
                                          {"Room11PuzzleBox", "lock3"},
                                          {"Room11PuzzleBox", "lock4"},
                                          {"Room11CargoPuzzle", "background", levels::Area{226, 66, 408, 408}}});
  }
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(11));
    playLevel11HoldFirst(player);
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The digits under the moss, the drums of the box and the numbers of the hold.
    levels::expectClearOfOverlay(player, {{"Room11Anchor", "background", levels::Area{100, 170, 280, 140}},
                                          {"Room11PuzzleBox", "lock1"},
                                          {"Room11PuzzleBox", "lock2"},
                                          {"Room11PuzzleBox", "lock3"},
                                          {"Room11PuzzleBox", "lock4"},
                                          {"Room11CargoPuzzle", "background", levels::Area{226, 66, 408, 408}}});
  }
  for (const char* name :
       {"level11-main", "level11-cabin", "level11-crates", "level11-crates-open", "level11-crates-box", "level11-box",
        "level11-box-set", "level11-box-open", "level11-crates-done", "level11-crane", "level11-crane-taken",
        "level11-ship", "level11-ship-down", "level11-dark", "level11-dark-code", "level11-main-anchor",
        "level11-cabin-open", "level11-cabin-empty", "level11-dark-lit", "level11-crane-handle", "level11-hold",
        "level11-crane-open", "level11-crane-lifted", "level11-crane-lifted-taken"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage's game area lies at its top left: scene points are stage points.
  // The tablet: under moss at first, its four carved digits once the moss is scrubbed off.
  Picture dark(dir / "level11-dark.png"), code(dir / "level11-dark-code.png");
  ASSERT_TRUE(dark.ok());
  ASSERT_TRUE(code.ok());
  EXPECT_GT(dark.count(100, 170, 280, 140, mossy), 20000);
  for (int k = 0; k < 4; ++k)
    EXPECT_GT(code.count(110 + k * 68, 190, 60, 100, carved), dark.count(110 + k * 68, 190, 60, 100, carved) + 400)
        << "digit " << k + 1 << " uncovered by the brush";

  // The box: a digit on each of the four drums.
  Picture box(dir / "level11-box.png");
  ASSERT_TRUE(box.ok());
  for (int n = 0; n < 4; ++n) EXPECT_GT(box.count(252 + n * 110, 230, 36, 60, inked), 150) << "drum " << n + 1;

  // The hold: a pale number plate with its number on each of the sixteen places.
  Picture hold(dir / "level11-hold.png");
  ASSERT_TRUE(hold.ok());
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      const int x = 190 + c * 120 + 36, y = 30 + r * 120 + 36;
      EXPECT_GT(hold.count(x, y, 48, 48, pale), 600) << "plate " << c << "x" << r;
      EXPECT_GT(hold.count(x + 10, y + 10, 28, 28, inked), 60) << "number " << c << "x" << r;
    }
}

}  // namespace
