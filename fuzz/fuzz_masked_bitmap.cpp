// Masked pictures from colour and mask pictures of any sizes (up to 64 x 64, or absent): the size
// follows the colour, else the mask; inside the overlap the alpha is the mask's red and the colour
// channels are the colour's; outside it the pixel is the colour's (or white) unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "quillfen/util/packageFormats/MaskedBitmapData.h"

using platform::BitmapData;
using quillfen::util::MaskedBitmapData;

namespace {
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint8_t byte() { return at < size ? data[at++] : 0; }
};

// A picture of the reader's next sizes and pixels; null for a side of 0.
std::shared_ptr<BitmapData> pictureFrom(Reader& r) {
  const int w = r.byte() % 65, h = r.byte() % 65;
  if (w == 0 || h == 0) return nullptr;
  std::vector<std::uint32_t> px(std::size_t(w) * h);
  for (auto& p : px) p = platform::argb(r.byte(), r.byte(), r.byte(), r.byte());
  return std::make_shared<BitmapData>(w, h, std::move(px));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceTraceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader r{data, size};
  auto color = pictureFrom(r);
  auto mask = pictureFrom(r);
  MaskedBitmapData m(color.get(), mask.get());
  const BitmapData* sizer = color ? color.get() : mask.get();
  FUZZ_CHECK(m.width() == (sizer ? sizer->width() : 0));
  FUZZ_CHECK(m.height() == (sizer ? sizer->height() : 0));
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) {
      const std::uint32_t base = color ? color->getPixel32(x, y) : 0xFFFFFFFFu;
      const bool masked = mask && x < mask->width() && y < mask->height();
      const std::uint32_t alpha = masked ? platform::redOf(mask->getPixel32(x, y)) : platform::alphaOf(base);
      FUZZ_CHECK(m.getPixel32(x, y) == ((base & 0x00FFFFFFu) | (alpha << 24)));
    }
  return 0;
}
