// The level plate: one number picture at a time, refused levels, pictures that fit the plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/LevelNumber.h"

using quillfen::escapes::LevelNumber;
using quillfen::escapes::LevelNumberView;

namespace {

// The names of the plate's pictures that are shown.
std::vector<std::string> shown(const LevelNumberView& view) {
  std::vector<std::string> out;
  for (const auto& c : view.children())
    if (c->visible()) out.push_back(c->name());
  return out;
}

TEST(LevelNumber, ShowsThePictureOfOneLevelAtATime) {
  struct Case {
    std::vector<int> levels;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{}, {"background"}},
      {{3, 4}, {"background", "n4"}},
      {{3, 4, 666}, {"background", "nSpecial"}},
      {{5, LevelNumber::LEVEL_NONE}, {"background"}},
      {{15, 1}, {"background", "n1"}},
      {{666, 10, 10}, {"background", "n10"}},
  };
  for (const Case& k : cases) {
    LevelNumber plate;
    EXPECT_EQ(plate.level(), LevelNumber::LEVEL_NONE);
    for (int level : k.levels) plate.setLevel(level);
    EXPECT_EQ(shown(*plate.view()), k.shown) << ::testing::PrintToString(k.levels);
    if (!k.levels.empty()) {
      EXPECT_EQ(plate.level(), k.levels.back());
    }
  }
}

TEST(LevelNumber, LevelsWithoutAPictureAreRefused) {
  LevelNumber plate;
  plate.setLevel(7);
  for (int bad : {0, -1, 16, 665, 667, -3}) {
    EXPECT_THROW(plate.setLevel(bad), std::invalid_argument) << bad;
    EXPECT_EQ(plate.level(), 7);
    EXPECT_EQ(shown(*plate.view()), (std::vector<std::string>{"background", "n7"})) << bad;
  }
}

TEST(LevelNumberView, DocumentLayoutAndPictures) {
  quillfen::core::Configuration::resetForTests();
  LevelNumberView view;
  EXPECT_EQ(view.name(), "LevelNumberView");
  std::vector<std::string> order;
  for (const auto& c : view.children()) order.push_back(c->name());
  std::vector<std::string> expected{"background"};
  for (int n = 15; n >= 1; --n) expected.push_back("n" + std::to_string(n));
  expected.push_back("nSpecial");
  EXPECT_EQ(order, expected);
  ASSERT_EQ(view.nCollection.size(), 15u);
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(view.nCollection[n - 1]->name(), "n" + std::to_string(n));

  // Every picture is masked into a visible shape that lies on the 100 x 40 plate.
  for (const auto& c : view.children()) {
    auto* sprite = static_cast<quillfen::exports::InteractiveSprite*>(c.get());
    EXPECT_FALSE(sprite->mouseEnabled()) << c->name();
    auto* picture = dynamic_cast<platform::Bitmap*>(sprite->getChildByName("bitmap"));
    ASSERT_TRUE(picture && picture->bitmapData()) << c->name();
    const auto& px = *picture->bitmapData();
    int opaque = 0, clear = 0;
    for (int y = 0; y < px.height(); ++y)
      for (int x = 0; x < px.width(); ++x) {
        auto a = platform::alphaOf(px.getPixel32(x, y));
        opaque += a == 255;
        clear += a == 0;
      }
    EXPECT_GT(opaque, 20) << c->name();
    if (c->name() != "background") {
      EXPECT_GT(clear, opaque) << c->name() << " is a shape, not a box";
    }
    platform::Rect r = sprite->getBounds(&view);
    EXPECT_GE(r.x, 0) << c->name();
    EXPECT_GE(r.y, 0) << c->name();
    EXPECT_LE(r.right(), 100) << c->name();
    EXPECT_LE(r.bottom(), 40) << c->name();
  }
  // Numbers of the same width are still different pictures.
  auto pixels = [&](int n) { return static_cast<platform::Bitmap*>(view.nCollection[n - 1]->getChildAt(0))->bitmapData(); };
  for (auto [a, b] : {std::pair{6, 8}, std::pair{1, 7}, std::pair{12, 13}}) {
    ASSERT_EQ(pixels(a)->width(), pixels(b)->width());
    int differ = 0;
    for (int y = 0; y < pixels(a)->height(); ++y)
      for (int x = 0; x < pixels(a)->width(); ++x)
        differ += platform::alphaOf(pixels(a)->getPixel32(x, y)) != platform::alphaOf(pixels(b)->getPixel32(x, y));
    EXPECT_GT(differ, 10) << a << " and " << b;
  }

  view.dispose();
  EXPECT_EQ(view.numChildren(), 0);
}

// Where the shape of a number picture lies left of column columns, row by row: the leftmost and
// rightmost opaque column (-1 when the row is empty there).
std::vector<std::pair<int, int>> rowsOf(const platform::BitmapData& px, int columns) {
  std::vector<std::pair<int, int>> rows;
  for (int y = 0; y < px.height(); ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < std::min(columns, px.width()); ++x)
      if (platform::alphaOf(px.getPixel32(x, y)) >= 128) {
        if (left < 0) left = x;
        right = x;
      }
    rows.emplace_back(left, right);
  }
  return rows;
}

TEST(LevelNumberView, TheOneHasAFlagAndAFootAndNeverReadsAsASlash) {
  quillfen::core::Configuration::resetForTests();
  LevelNumberView view;
  for (auto* one : {view.n1.get(), view.n10.get(), view.n11.get()}) {
    SCOPED_TRACE(one->name());
    const auto& px = *static_cast<platform::Bitmap*>(one->getChildAt(0))->bitmapData();
    // The first digit lies in the left 20 pixels of the picture.
    std::vector<std::pair<int, int>> rows = rowsOf(px, 20);
    int top = -1, bottom = -1;
    for (int y = 0; y < int(rows.size()); ++y)
      if (rows[y].first >= 0) {
        if (top < 0) top = y;
        bottom = y;
      }
    ASSERT_GT(bottom - top, 18) << "a digit as tall as the others";
    auto widthWithinCell = [&](int y) { return rows[y].second - rows[y].first + 1; };
    // A slash is one stroke wide on every row; the foot is wide at the bottom and the flag widens
    // the top, while the middle stays one stroke.
    const int middle = widthWithinCell((top + bottom) / 2);
    EXPECT_LE(middle, 6);
    EXPECT_GE(widthWithinCell(bottom - 1), middle + 5) << "a foot";
    EXPECT_GE(widthWithinCell(top + 4), middle + 2) << "a flag";
  }
}

}  // namespace
