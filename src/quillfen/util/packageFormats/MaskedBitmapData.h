// MaskedBitmapData: a transparent picture made from a colour picture and a separate mask picture.
//
// Its size is the colour picture's, or the mask's when there is no colour picture (0 x 0 without
// either). It starts opaque white, takes all four channels of the colour picture, and then the
// mask's red channel becomes its alpha: black in the mask is fully transparent, white fully opaque,
// greys partly transparent. A mask of another size than the colour picture is used where the two
// overlap (one trace line); the rest keeps the colour's own alpha. Safe to build on any thread.
#pragma once
#include "platform/media/BitmapData.h"

namespace quillfen::util {

class MaskedBitmapData : public platform::BitmapData {
 public:
  MaskedBitmapData(const platform::BitmapData* color, const platform::BitmapData* mask);
};

}  // namespace quillfen::util
