// MenuBackground: the picture under everything at start-up, linked into the program: a dusk over
// the moor (a deep blue-green sky fading into dark heather and a band of dark wood at the foot),
// 960 x 640, opaque. create() gives a new smoothed Bitmap at the origin; the Bitmaps share one
// picture, painted when the first of them is made and released with the last. Nothing here fails.
#pragma once
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/media/BitmapData.h"

namespace quillfen::menu {

class MenuBackground {
 public:
  static constexpr int WIDTH = 960;
  static constexpr int HEIGHT = 640;

  static std::shared_ptr<platform::Bitmap> create();
  static std::shared_ptr<platform::BitmapData> picture();
};

}  // namespace quillfen::menu
