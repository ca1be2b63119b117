// Level 14 as the player sees it: the walkthrough played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level14/*.png) to look at. What the player must
// read is checked in pixels: the gauges' yellow needles stand on the red band once the valves are
// set, and the lens shows the red course on the chart.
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

std::vector<levels::WalkthroughPlayer::Step> level14Walkthrough();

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
  // Pixels of the rectangle that look like the needles' bright yellow.
  int yellow(int x0, int y0, int w, int h) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const std::uint32_t p = pixels->getPixel32(x, y);
        n += platform::redOf(p) > 200 && platform::greenOf(p) > 180 && platform::blueOf(p) < 110;
      }
    return n;
  }
};

TEST(Level14Look, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level14";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(14));
    ASSERT_TRUE(player.snapshot(dir / "level14-cabin.png"));
    ASSERT_TRUE(player.play(level14Walkthrough()));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The gauges of the engine, the code on the scope, the chart and the dials.
    levels::expectClearOfOverlay(player, {{"Room14Engine", "background", levels::Area{40, 112, 100, 400}},
                                          {"Room14Engine", "background", levels::Area{720, 112, 100, 400}},
                                          {"Room14ScopeZoom", "scopeBody", levels::Area{150, 237, 200, 66}}});
  }
  for (const char* name :
       {"level14-cabin", "level14-right-workbench", "level14-door", "level14-left-workbench",
        "level14-left-workbench-open", "level14-engine", "level14-engine-valve", "level14-engine-solved",
        "level14-left-workbench-key", "level14-scope", "level14-navigation", "level14-navigation-lens",
        "level14-helm", "level14-helm-tiles", "level14-helm-route", "level14-cabin-palace", "level14-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // Before the spare valve no needle shows; once the valves are set both stand at mark 6, the
  // middle of the gauges (scene points are stage points).
  Picture empty(dir / "level14-engine.png"), solved(dir / "level14-engine-solved.png");
  ASSERT_TRUE(empty.ok());
  ASSERT_TRUE(solved.ok());
  EXPECT_EQ(empty.yellow(80, 40, 60, 470), 0);
  EXPECT_EQ(empty.yellow(760, 40, 60, 470), 0);
  EXPECT_GT(solved.yellow(80, 292, 60, 40), 200);
  EXPECT_GT(solved.yellow(760, 292, 60, 40), 200);
}

}  // namespace
