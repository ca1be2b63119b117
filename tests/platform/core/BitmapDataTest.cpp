/*
 * Checks copying, filling and disposal of BitmapData and the arithmetic of ColorMatrix. Pixels are
 * 0xAARRGGBB words, and the pictures are a few pixels wide so that each result can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include "platform/media/BitmapData.h"
#include "platform/media/ColorMatrix.h"

using namespace platform;

TEST(BitmapData, CopyPixelsClipsToBothPicturesAndCanMergeAlpha) {
  BitmapData src(4, 4, true, 0xFFFF0000);
  BitmapData dst(4, 4, true, 0x00000000);
  // The source ends at 3, so the 4x4 rectangle shrinks to 2x2; its column 2 would land at x = -1
  // and is dropped.
  dst.copyPixels(src, {2, 2, 4, 4}, -1, 1);  // only src (3,2)..(3,3) lands at (0,1)..(0,2)
  EXPECT_EQ(dst.getPixel32(0, 1), 0xFFFF0000u);
  EXPECT_EQ(dst.getPixel32(0, 2), 0xFFFF0000u);
  EXPECT_EQ(dst.getPixel32(1, 1), 0u);
  EXPECT_EQ(dst.getPixel32(0, 0), 0u);

  BitmapData half(1, 1, true, 0x800000FF);  // half-transparent blue
  BitmapData base(1, 1, true, 0xFFFF0000);
  base.copyPixels(half, {0, 0, 1, 1}, 0, 0, true);
  std::uint32_t p = base.getPixel32(0, 0);
  EXPECT_EQ(alphaOf(p), 255);
  // Alpha 0x80 is 128/255, about 0.502: blue gives 128 and leaves 127 of the red. The tolerance
  // allows for rounding.
  EXPECT_NEAR(redOf(p), 127, 2);
  EXPECT_NEAR(blueOf(p), 128, 2);
  // Without merging, the source pixel replaces the old one, alpha included.
  base.copyPixels(half, {0, 0, 1, 1}, 0, 0, false);
  EXPECT_EQ(base.getPixel32(0, 0), 0x800000FFu);
}

TEST(BitmapData, CopyChannelMovesOneChannelAndVersionsMove) {
  BitmapData mask(2, 1, true, 0);
  mask.setPixel32(0, 0, 0xFF400000);  // red 0x40
  mask.setPixel32(1, 0, 0xFFFF0000);
  BitmapData pic(2, 1, true, 0xFF00FF00);
  auto v = pic.version();
  pic.copyChannel(mask, {0, 0, 2, 1}, 0, 0, Channel::Red, Channel::Alpha);
  EXPECT_GT(pic.version(), v);
  // The mask's red 0x40 becomes the alpha; the picture's own green stays.
  EXPECT_EQ(pic.getPixel32(0, 0), 0x4000FF00u);
  EXPECT_EQ(pic.getPixel32(1, 0), 0xFF00FF00u);
}

TEST(BitmapData, OpaquePicturesStayOpaqueAndDisposeReleasesPixels) {
  BitmapData opaque(2, 2, false, 0x00123456);
  EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF123456u);
  // A clear fill turns into opaque black, since the alpha is forced to 0xFF.
  opaque.fillRect({0, 0, 1, 1}, 0x00000000);
  EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF000000u);
  opaque.dispose();
  EXPECT_TRUE(opaque.disposed());
  EXPECT_EQ(opaque.width(), 0);
  EXPECT_EQ(opaque.getPixel32(0, 0), 0u);
  // Four pixels are needed and three given.
  EXPECT_THROW(BitmapData(2, 2, std::vector<std::uint32_t>(3)), std::invalid_argument);
}

TEST(ColorMatrix, AppliesAndComposes) {
  EXPECT_EQ(ColorMatrix::identity().apply(0x80102030), 0x80102030u);
  EXPECT_EQ(ColorMatrix::brightness(300).apply(0xFF000000), 0xFFFFFFFFu);  // clamped
  std::uint32_t grey = ColorMatrix::saturation(0).apply(0xFFFF0000);
  EXPECT_EQ(redOf(grey), greenOf(grey));
  EXPECT_EQ(greenOf(grey), blueOf(grey));
  // The first argument is applied first: brightness, then saturation.
  ColorMatrix both = composeColorMatrix(ColorMatrix::brightness(10), ColorMatrix::saturation(0));
  EXPECT_EQ(both.apply(0xFF204060), ColorMatrix::saturation(0).apply(ColorMatrix::brightness(10).apply(0xFF204060)));
}
