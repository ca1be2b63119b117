// Level 12 as the player sees it: the whole level played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the
// offscreen renderer into PNG files (build/tests/level12/*.png) to look at. The clues must be there
// in pixels: the three hours on the tower seen through the viewer (and hidden by its shutter
// before the coin), and the three symbols of the notice behind the window (hidden by the grime
// before it is wiped).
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

void playLevel12(levels::WalkthroughPlayer& player);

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

int r(std::uint32_t p) { return platform::redOf(p); }
int g(std::uint32_t p) { return platform::greenOf(p); }
int b(std::uint32_t p) { return platform::blueOf(p); }
bool red(std::uint32_t p) { return r(p) > 170 && g(p) < 100 && b(p) < 100; }
bool blue(std::uint32_t p) { return b(p) > 150 && r(p) < 90 && g(p) < 130; }
bool green(std::uint32_t p) { return g(p) > 120 && r(p) < 80 && b(p) < 100; }

TEST(Level12Look, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level12";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(12));
    ASSERT_TRUE(player.snapshot(dir / "level12-deck.png"));
    playLevel12(player);
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The tower clocks seen through the binoculars and the notice behind the window.
    levels::expectClearOfOverlay(player, {{"Room12BinocularZoom", "background", levels::Area{390, 78, 80, 350}},
                                          {"Room12Window", "background", levels::Area{340, 140, 180, 302}}});
  }
  for (const char* name :
       {"level12-deck", "level12-floor", "level12-floor-broken", "level12-lifeboat", "level12-window",
        "level12-window-clean", "level12-binocular", "level12-view-shut", "level12-binocular-working", "level12-view",
        "level12-davit1", "level12-padlock", "level12-padlock-almost", "level12-davit1-open", "level12-davit1-gear",
        "level12-davit1-set", "level12-deck-left", "level12-davit2", "level12-davit2-open", "level12-davit2-set",
        "level12-deck-lowered", "level12-lifeboat-lowered", "level12-lifeboat-flags"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage's game area lies at its top left: scene points are stage points.
  // The tower's clocks: the red hand of the top one points to 9 (left), of the middle one to 5
  // (down and right), of the bottom one to 10 (up and left). Clock centres at x 430, y 118, 252, 386.
  Picture view(dir / "level12-view.png"), shut(dir / "level12-view-shut.png");
  ASSERT_TRUE(view.ok());
  ASSERT_TRUE(shut.ok());
  struct Hand {
    int cy, x, y, w, h;  // the box the hand crosses, from the clock's centre
    const char* what;
  };
  for (const Hand& hand : {Hand{118, -24, -3, 16, 6, "nine"}, Hand{252, 3, 8, 10, 13, "five"},
                           Hand{386, -21, -12, 13, 8, "ten"}}) {
    EXPECT_GT(view.count(430 + hand.x, hand.cy + hand.y, hand.w, hand.h, red), 20) << hand.what;
    EXPECT_EQ(shut.count(430 + hand.x, hand.cy + hand.y, hand.w, hand.h, red), 0) << hand.what << " behind the shutter";
  }
  // Each clock's hand points only one way: nothing red where the others point.
  EXPECT_LT(view.count(430 + 3, 118 + 8, 10, 13, red), 5);
  EXPECT_LT(view.count(430 - 24, 252 - 3, 16, 6, red), 5);

  // The notice behind the window: a red triangle above, a blue moon, a green anchor below.
  Picture clean(dir / "level12-window-clean.png"), grimy(dir / "level12-window.png");
  ASSERT_TRUE(clean.ok());
  ASSERT_TRUE(grimy.ok());
  EXPECT_GT(clean.count(340, 140, 180, 90, red), 800);
  EXPECT_GT(clean.count(340, 246, 180, 90, blue), 250);
  EXPECT_GT(clean.count(340, 352, 180, 90, green), 250);
  EXPECT_EQ(grimy.count(340, 140, 180, 90, red), 0);
  EXPECT_EQ(grimy.count(340, 246, 180, 90, blue), 0);
  EXPECT_EQ(grimy.count(340, 352, 180, 90, green), 0);

  // The davit's drums, set: the same three symbols in the same colours, top to bottom.
  Picture set(dir / "level12-davit1-gear.png");
  ASSERT_TRUE(set.ok());
  EXPECT_GT(set.count(512, 370, 126, 76, green), 300) << "the bottom drum shows once the gear is in";
}

}  // namespace
