// Level 13 as the player sees it: the walkthrough played with every tap at the very middle of what
// is tapped (so nothing covers the middle of what must be tapped: the hatch key beside the gears,
// the clock face beside the works and the corner), and the scenes drawn on the offscreen renderer
// into PNG files (build/tests/level13/*.png) to look at. The hints are checked in pixels: each lens
// view shows its hint bright against the dimmed, tinted scene, where the same view without that
// lens shows nothing there. The clock room's hints lie where no picture above them paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Level13Course.h"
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
  // Pixels of the rectangle that pass the test.
  int count(int x0, int y0, int w, int h, const std::function<bool(int, int, int)>& test) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const std::uint32_t p = pixels->getPixel32(x, y);
        n += test(platform::redOf(p), platform::greenOf(p), platform::blueOf(p));
      }
    return n;
  }
};

TEST(Level13Look, EveryTapAtTheMiddleAndTheHintsBrightUnderTheirLenses) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level13";
  fs::remove_all(dir);
  quillfen::util::Random::seed(13);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(13));
    ASSERT_TRUE(player.snapshot(dir / "level13-main.png"));
    ASSERT_TRUE(player.play(level13::walkthrough(level13::startsOf(player))));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The hints that show under the lenses.
    levels::expectClearOfOverlay(player, {{"Room13Main", "background", levels::Area{526, 62, 150, 246}},
                                          {"Room13Corner", "blue"}});
  }
  quillfen::util::Random::resetForTests();
  for (const char* name :
       {"level13-main", "level13-corner", "level13-door", "level13-works", "level13-works-key", "level13-works-upright",
        "level13-main-changed", "level13-lens-none", "level13-lens-red-main", "level13-lens-yellow-main",
        "level13-hatch", "level13-hatch-open", "level13-loft", "level13-left-stand", "level13-left-stand-solved",
        "level13-loft-left-solved", "level13-lens-blue-main", "level13-lens-blue-corner", "level13-middle-stand",
        "level13-lens-none-corner", "level13-middle-stand-solved", "level13-right-stand", "level13-lens-none-right",
        "level13-lens-orange-right",
        "level13-right-stand-solved", "level13-loft-solved", "level13-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // Each hint against the same place under no lens: bright strokes where the plain view has none.
  struct Hint {
    const char* lens;
    const char* plain;
    int x, y, w, h;
    std::function<bool(int, int, int)> bright;
    int least;
  };
  const auto reddish = [](int r, int, int) { return r > 95; };
  const auto yellowish = [](int r, int g, int) { return r > 95 && g > 95; };
  const auto bluish = [](int, int, int b) { return b > 95; };
  for (const Hint& h : std::vector<Hint>{
           {"level13-lens-red-main", "level13-lens-none", 526, 62, 136, 246, reddish, 1500},
           {"level13-lens-yellow-main", "level13-lens-none", 526, 62, 136, 246, yellowish, 1500},
           {"level13-lens-blue-main", "level13-lens-none", 526, 62, 150, 246, bluish, 1500},
           {"level13-lens-blue-corner", "level13-lens-none-corner", 180, 66, 360, 200, bluish, 1500},
           {"level13-lens-orange-right", "level13-lens-none-right", 156, 72, 548, 130, reddish, 2500},
       }) {
    SCOPED_TRACE(h.lens);
    Picture lens(dir / (std::string(h.lens) + ".png")), plain(dir / (std::string(h.plain) + ".png"));
    ASSERT_TRUE(lens.ok());
    ASSERT_TRUE(plain.ok());
    const int lit = lens.count(h.x, h.y, h.w, h.h, h.bright);
    EXPECT_GT(lit, h.least);
    EXPECT_LT(plain.count(h.x, h.y, h.w, h.h, h.bright), lit / 4);
  }
}

// The hints of the clock room lie below the clock faces and the hatch in paint order, so they must
// lie where those pictures are not.
TEST(Level13Look, TheClockRoomHintsLieBesideTheClockAndTheHatch) {
  levels::WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(13));
  const auto bounds = [&](const char* name) {
    const platform::DisplayObject* o = player.object("Room13Main", name);
    return o->getBounds(o->parent());
  };
  for (const char* hint : {"red", "blue1", "blue2", "yellow"}) {
    const platform::Rect h = bounds(hint);
    EXPECT_GT(h.width * h.height, 100 * 200) << hint;
    for (const char* cover : {"clockNormal", "clockChanged", "closedCeiling"}) {
      const platform::Rect c = bounds(cover);
      EXPECT_GT(c.width * c.height, 0) << cover;
      const bool apart = h.x + h.width <= c.x || c.x + c.width <= h.x || h.y + h.height <= c.y || c.y + c.height <= h.y;
      EXPECT_TRUE(apart) << hint << " under " << cover;
    }
  }
}

}  // namespace
