/*
 * Builds the picture inside its constructor, laying the colour pixels over an opaque white ground
 * and then replacing their alpha with the mask's red.
 */
#include "quillfen/util/packageFormats/MaskedBitmapData.h"

#include <string>

#include "platform/system/Trace.h"

namespace quillfen::util {
namespace {
// The colour picture decides the size when both are given; the null tests let either be absent.
int widthOf(const platform::BitmapData* color, const platform::BitmapData* mask) {
  return color ? color->width() : mask ? mask->width() : 0;
}
int heightOf(const platform::BitmapData* color, const platform::BitmapData* mask) {
  return color ? color->height() : mask ? mask->height() : 0;
}
std::string sizeText(const platform::BitmapData& b) {
  return std::to_string(b.width()) + "x" + std::to_string(b.height());
}
}  // namespace

MaskedBitmapData::MaskedBitmapData(const platform::BitmapData* color, const platform::BitmapData* mask)
    : BitmapData(widthOf(color, mask), heightOf(color, mask), true, 0xFFFFFFFFu) {
  const platform::IntRect all{0, 0, width(), height()};
  if (color) copyPixels(*color, all, 0, 0);
  if (!mask) return;
  if (color && (mask->width() != color->width() || mask->height() != color->height()))
    platform::trace("Mask of " + sizeText(*mask) + " for a picture of " + sizeText(*color) +
                    ": only the overlap is masked");
  // Has to follow copyPixels, which would otherwise overwrite the alpha set here. Without a colour
  // picture the result is white with the mask as its alpha.
  copyChannel(*mask, all, 0, 0, platform::Channel::Red, platform::Channel::Alpha);
}

}  // namespace quillfen::util
