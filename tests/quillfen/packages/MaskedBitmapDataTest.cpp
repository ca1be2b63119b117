// A colour picture and a mask picture make one transparent picture.
#include <gtest/gtest.h>

#include <optional>

#include "PackageFixture.h"
#include "quillfen/util/packageFormats/MaskedBitmapData.h"

using namespace packages_test;
using quillfen::util::MaskedBitmapData;

namespace {
// One row of the parameterised test. Only the widths are tested when the pictures are built, so
// colorW 0 or maskW 0 stands for a null picture whatever the height says.
struct MaskCase {
  const char* name;
  int colorW, colorH;  // 0 x 0: no colour picture
  int maskW, maskH;    // 0 x 0: no mask
  int expectW, expectH;
  bool traces;
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

// Colour pixels carry their own (to be replaced) alpha; mask pixels carry a red that differs from
// their own alpha, green and blue, so a wrong channel shows.
std::uint32_t colorAt(int x, int y) { return platform::argb(0x30 + x, 0x10 * x, 0x20 + y, 0x40 + x + y); }
// The red is wrapped to eight bits, which gives neighbouring pixels clearly different alphas: (1,
// 0) has 97, (2, 1) has 194 + 31 = 225, and (3, 0) has 291 & 255 = 35.
std::uint32_t maskAt(int x, int y) { return platform::argb(0x11, (x * 97 + y * 31) & 255, 0x22, 0x33); }
}  // namespace

class MaskedBitmapDataCases : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedBitmapDataCases, TakesTheColourAndTheMaskRedAsAlpha) {
  const MaskCase& c = GetParam();
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the previous one goes back as soon as the picture is
  // built. Otherwise a later trace would reach a vector that has gone out of scope.
  auto previous = platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
  auto color = c.colorW ? picture(c.colorW, c.colorH, colorAt) : nullptr;
  auto mask = c.maskW ? picture(c.maskW, c.maskH, maskAt) : nullptr;
  MaskedBitmapData m(color.get(), mask.get());
  platform::setTraceSink(previous);

  ASSERT_EQ(m.width(), c.expectW);
  ASSERT_EQ(m.height(), c.expectH);
  EXPECT_TRUE(m.transparent());
  // Only two pictures of different sizes are expected to trace. A missing colour or mask is an
  // ordinary case and stays silent.
  EXPECT_EQ(!lines.empty(), c.traces);
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) {
      const std::uint32_t base = color ? colorAt(x, y) : 0xFFFFFFFFu;  // starts white
      const bool masked = mask && x < c.maskW && y < c.maskH;
      // Outside the overlap the colour's own alpha must survive. With the 2 x 1 mask, (1, 0) takes
      // the mask red 97, while (3, 0) lies beyond it and keeps 0x30 + 3 = 0x33.
      const std::uint32_t alpha = masked ? platform::redOf(maskAt(x, y)) : platform::alphaOf(base);
      EXPECT_EQ(m.getPixel32(x, y), (base & 0x00FFFFFFu) | (alpha << 24)) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskedBitmapDataCases,
    ::testing::Values(MaskCase{"ColourAndMask", 4, 3, 4, 3, 4, 3, false},
                      MaskCase{"MaskOnlyIsWhite", 0, 0, 3, 2, 3, 2, false},
                      MaskCase{"ColourOnlyIsACopy", 3, 2, 0, 0, 3, 2, false},
                      MaskCase{"SmallerMaskMasksTheOverlap", 4, 3, 2, 1, 4, 3, true},
                      MaskCase{"LargerMaskIsCutToTheColour", 2, 2, 5, 4, 2, 2, true},
                      MaskCase{"Neither", 0, 0, 0, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MaskedBitmapData, BlackIsTransparentWhiteOpaqueGreyPartly) {
  auto color = picture(3, 1, [](int, int) { return 0xFF123456u; });
  // Static, so that the lambda below can read the table without capturing it.
  static const std::uint32_t kMask[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF808080u};
  auto mask = picture(3, 1, [](int x, int) { return kMask[x]; });
  MaskedBitmapData m(color.get(), mask.get());
  EXPECT_EQ(m.getPixel32(0, 0), 0x00123456u);
  EXPECT_EQ(m.getPixel32(1, 0), 0xFF123456u);
  EXPECT_EQ(m.getPixel32(2, 0), 0x80123456u);
}
