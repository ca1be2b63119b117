// Level 5 as the player sees it: the whole course played with every tap at the very middle of what
// is tapped (nothing of the game's own furniture may cover it), the scenes drawn on the offscreen
// renderer into PNG files (build/tests/level5/*.png) to look at, and the cabinet's clue there in
// pixels: under every place on the shelves an enamel plate with as many blue dots as the stack's
// plates or the cup's dots that belong there.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "OverlayCheck.h"
#include "Level5Course.h"
#include "platform/media/BitmapData.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"

namespace {

namespace fs = std::filesystem;
using namespace level5;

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

// The dark blue of the dots.
bool dotBlue(std::uint32_t p) {
  const int r = platform::redOf(p), g = platform::greenOf(p), b = platform::blueOf(p);
  return b > 90 && b - r > 60 && b - g > 35 && r < 90;
}

// Separate blobs of dot blue along a horizontal line through the middle of a strip.
int dotsAlong(const Picture& picture, int x0, int x1, int y) {
  int dots = 0;
  bool inside = false;
  for (int x = x0; x < x1; ++x) {
    const bool blue = dotBlue(picture.pixels->getPixel32(x, y));
    if (blue && !inside) ++dots;
    inside = blue;
  }
  return dots;
}

TEST(Level5Look, EveryTapAtTheMiddleAndTheCabinetsClueInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level5";
  fs::remove_all(dir);
  {
    ScriptedDeal deal(Deal::Circle);
    WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(5));
    ASSERT_TRUE(player.snapshot(dir / "kitchen.png"));
    // The pictures of plates and cups hang from their anchors by their pivots.
    for (const auto& [name, pivotX, pivotY] :
         {std::tuple{"plates1", 69, 130}, std::tuple{"plates4", 41, 72}, std::tuple{"cups1", 35, 48},
          std::tuple{"cups4", 36, 53}}) {
      auto* piece = player.object("Room5Cabinet", name);
      const platform::Rect r = piece->getBounds(piece);
      EXPECT_EQ(r.x, -pivotX) << name;
      EXPECT_EQ(r.y, -pivotY) << name;
    }
    ASSERT_TRUE(player.play({{.action = tapOn("Room5Main", "mice"), .sounds = {walk}},
                             {.action = back(), .sounds = {walk}}}));
    ASSERT_TRUE(playCourse(player, {.tidyPlates = true, .snapshots = "level5-"}));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The dot plates under the shelves, the plates and the cups.
    levels::expectClearOfOverlay(player, {{"Room5Cabinet", "doorOpen", levels::Area{180, 276, 503, 20}},
                                          {"Room5Cabinet", "doorOpen", levels::Area{174, 472, 487, 20}},
                                          {"Room5Cabinet", "plates1"},
                                          {"Room5Cabinet", "plates2"},
                                          {"Room5Cabinet", "plates3"},
                                          {"Room5Cabinet", "plates4"},
                                          {"Room5Cabinet", "cups2"},
                                          {"Room5Cabinet", "cups3"},
                                          {"Room5Cabinet", "cups4"}});
  }
  for (const char* name : {"shelf", "wall", "table", "kitchen-emptied", "drawer", "drawer-open", "table-sliced",
                           "flour", "flour-open", "cabinet", "cabinet-open", "cabinet-cups", "cabinet-solved", "mice",
                           "mice-trap", "mice-caught", "kitchen-late", "door", "door-open"})
    EXPECT_TRUE(fs::exists(dir / ("level5-" + std::string(name) + ".png"))) << name;

  // The stage is 960 x 640 and the game area lies at its top: scene points are stage points.
  Picture open(dir / "level5-cabinet-open.png");
  ASSERT_TRUE(open.ok());
  // Under the plates, from the left: 2, 3, 4, 5 dots; under the cups: 4, 3, 2, 1.
  const std::pair<int, int> plateMarks[] = {{240, 2}, {363, 3}, {492, 4}, {623, 5}};
  for (const auto& [x, dots] : plateMarks) EXPECT_EQ(dotsAlong(open, x - 60, x + 60, 286), dots) << "plates at " << x;
  const std::pair<int, int> cupMarks[] = {{226, 4}, {338, 3}, {475, 2}, {609, 1}};
  for (const auto& [x, dots] : cupMarks) EXPECT_EQ(dotsAlong(open, x - 52, x + 52, 482), dots) << "cups at " << x;

  // In order, each cup shows its dots where the shelf asks for them.
  Picture solved(dir / "level5-cabinet-solved.png");
  ASSERT_TRUE(solved.ok());
  for (const auto& [x, dots] : cupMarks) {
    int seen = 0;
    for (int y = 430; y < 450 && seen != dots; ++y) seen = dotsAlong(solved, x - 34, x + 34, y);
    EXPECT_EQ(seen, dots) << "the cup at " << x;
  }
}

}  // namespace
