// Level 10 as the player sees it: the walkthrough played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level10/*.png) to look at. What the player must
// read is checked in pixels: the note draws the key's six teeth at the depths 1 3 2 1 2 3, and
// each pin of the cutting scene shows its brass rod down to the mark it stands on.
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

std::vector<levels::WalkthroughPlayer::Step> level10Walkthrough();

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
  // Pixels of the rectangle that pass the test.
  template <class Test>
  int count(int x0, int y0, int w, int h, Test test) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const std::uint32_t p = pixels->getPixel32(x, y);
        n += test(int(platform::redOf(p)), int(platform::greenOf(p)), int(platform::blueOf(p)));
      }
    return n;
  }
};

// The note's ink: a deep blue-violet.
bool ink(int r, int g, int b) { return b > 80 && b > r + 25 && b > g + 35 && r < 110; }
// The note's paper.
bool paper(int r, int g, int b) { return r > 200 && g > 190 && b > 150; }
// The brass of a pin's rod.
bool brass(int r, int g, int b) { return r > 150 && g > 100 && b < 110 && r > b + 60; }

TEST(Level10Look, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level10";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(10));
    ASSERT_TRUE(player.snapshot(dir / "level10-workroom.png"));
    ASSERT_TRUE(player.play(level10Walkthrough()));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The teeth drawn on the note and the pins they are read onto.
    levels::expectClearOfOverlay(player, {{"Room10PaperZoom", "note", levels::Area{200, 60, 460, 420}},
                                          {"Room10Cutting", "background", levels::Area{110, 180, 650, 160}}});
  }
  for (const char* name :
       {"level10-workroom", "level10-gears", "level10-toy", "level10-ladders", "level10-ladders-mended",
        "level10-loft-crow", "level10-main", "level10-main-window-open", "level10-loft", "level10-toy-open",
        "level10-paper", "level10-door", "level10-desk", "level10-gears-belt", "level10-press", "level10-press-egg",
        "level10-press-plate", "level10-desk-plate", "level10-cutting", "level10-cutting-set", "level10-desk-key",
        "level10-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The note: six teeth under the blade, each reaching its depth (scene points are stage points;
  // the note lies at 170, 30 and is 520 x 480, its blade's teeth 0.12 of 0.84 of its width apart).
  Picture note(dir / "level10-paper.png");
  ASSERT_TRUE(note.ok());
  EXPECT_GT(note.count(200, 60, 460, 420, paper), 60000);
  const int depths[] = {1, 3, 2, 1, 2, 3};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const int x = 170 + int(520 * (0.08 + 0.84 * (0.26 + 0.12 * i))) + 12;
    const int width = int(520 * 0.84 * 0.12) - 24;
    // The tooth's outline runs across at its depth: 0.6, 0.72 or 0.84 of the blade's box.
    const int y = 30 + int(480 * (0.17 + 0.42 * (0.48 + 0.12 * depths[i])));
    EXPECT_GT(note.count(x, y - 3, width, 6, ink), width) << "tooth edge";
    // Below the tooth's depth, the paper is bare down to the next mark.
    EXPECT_EQ(note.count(x, y + 6, width, 8, ink), 0) << "below the tooth";
  }

  // The pins at the start all reach mark 1, once set they stand on 1 3 2 1 2 3 (pin k's slot at
  // 110 + 110 (k - 1), 96, 90 x 300; the rod's tip at 0.3 + 0.16 depth of the height).
  Picture start(dir / "level10-cutting.png"), set(dir / "level10-cutting-set.png");
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(set.ok());
  const int setDepths[] = {1, 3, 2, 1, 2, 2};  // the last pin one step short of its answer
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const int x = 110 + 110 * (k - 1) + 40;
    const auto rodAt = [&](const Picture& p, int depth) {
      return p.count(x, 96 + int(300 * (0.3 + 0.16 * depth)) - 12, 10, 8, brass);
    };
    EXPECT_GT(rodAt(start, 1), 20);
    EXPECT_EQ(rodAt(start, 3), 0);
    EXPECT_GT(rodAt(set, setDepths[k - 1]), 20);
    if (setDepths[k - 1] < 3) {
      EXPECT_EQ(rodAt(set, 3), 0);
    }
  }
}

}  // namespace
