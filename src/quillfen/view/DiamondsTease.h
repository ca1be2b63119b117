// DiamondsTease: the ruby collage: the rubies found so far; any tap closes it.
// For now a plain screen (PlainScreen) with its caption "mDiamondMessage" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view {

class DiamondsTease : public PlainScreen {
 public:
  explicit DiamondsTease(menu::Menu& menu) : PlainScreen(menu, "mDiamondMessage") {}
};

}  // namespace quillfen::view
