// Level 3 as the player sees it: the whole level played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/levels/level3/level3/*.png) to look at. The clues
// must be there in pixels: the white arrows on the valve wheel, and the numbers on the pipe pieces
// and on their sockets.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Level3Walkthrough.h"
#include "OverlayCheck.h"
#include "WalkthroughPlayer.h"
#include "platform/media/BitmapData.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"
#include "quillfen/util/Random.h"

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
  template <class Test>
  int count(int x0, int y0, int w, int h, Test test) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += test(pixels->getPixel32(x, y));
    return n;
  }
};

bool white(std::uint32_t p) { return platform::redOf(p) > 215 && platform::greenOf(p) > 210 && platform::blueOf(p) > 195; }
bool ink(std::uint32_t p) { return platform::redOf(p) < 70 && platform::greenOf(p) < 60 && platform::blueOf(p) < 50; }

TEST(Level3Look, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level3";
  fs::remove_all(dir);
  quillfen::util::Random::seed(42);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(3));
    ASSERT_TRUE(player.snapshot(dir / "level3-cab.png"));
    ASSERT_TRUE(level3::playLevel(player, {.snapshots = "level3-"}));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The valve wheel in both close-ups, the painted reminder beside it, the pipe pieces and their socket numbers.
    levels::expectClearOfOverlay(player, {{"Room3FireboxDoor", "valves"},
                                          {"Room3FireboxDoor", "background", levels::Area{680, 200, 140, 140}},
                                          {"Room3Firebox", "valvesOnDoor"},
                                          {"Room3Pipes", "background", levels::Area{200, 304, 486, 160}},
                                          {"Room3Pipes", "pipes1"},
                                          {"Room3Pipes", "pipes2"},
                                          {"Room3Pipes", "pipes3"},
                                          {"Room3Pipes", "pipes4"}});
  }
  quillfen::util::Random::resetForTests();
  for (const char* name : {"level3-cab", "level3-seat", "level3-coal", "level3-coal-open", "level3-cab-coal",
                           "level3-firebox", "level3-valves", "level3-firebox-opened", "level3-pipes-cover",
                           "level3-pipes", "level3-pipes-done", "level3-firebox-open", "level3-cab-crash",
                           "level3-cab-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage is 960 x 640 and the game area lies at its top: scene points are stage points.
  // The firebox close-up shows the wheel as turned, a white arrow in each quarter.
  Picture firebox(dir / "level3-firebox.png");
  ASSERT_TRUE(firebox.ok());
  for (int qx : {0, 1})
    for (int qy : {0, 1})
      EXPECT_GT(firebox.count(235 + qx * 140, 88 + qy * 140, 140, 140, white), 300) << "quarter " << qx << "x" << qy;

  // Every quarter of the wheel carries its white arrow, however it is turned.
  Picture valves(dir / "level3-valves.png");
  ASSERT_TRUE(valves.ok());
  for (int qx : {0, 1})
    for (int qy : {0, 1})
      EXPECT_GT(valves.count(230 + qx * 200, 70 + qy * 200, 200, 200, white), 600) << "quarter " << qx << "x" << qy;

  // With the cover off: a white disc with a dark number on every piece, and one beside every socket.
  Picture pipes(dir / "level3-pipes.png");
  ASSERT_TRUE(pipes.ok());
  const int pieces[][2] = {{236, 273}, {479, 272}, {334, 414}, {575, 414}};
  for (const auto& [x, y] : pieces) {
    EXPECT_GT(pipes.count(x + 20, y + 45, 34, 34, white), 150) << "piece at " << x;
    EXPECT_GT(pipes.count(x + 20, y + 45, 34, 34, ink), 40) << "piece at " << x;
  }
  const int sockets[][2] = {{214, 352}, {578, 318}, {312, 446}, {672, 450}};
  for (const auto& [x, y] : sockets) EXPECT_GT(pipes.count(x - 14, y - 14, 28, 28, ink), 30) << "socket at " << x;
}

}  // namespace
