// Rate: the rating prompt laid over level 4 at its start.
// For now a plain screen (PlainScreen) with its caption "mRateNow" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view {

class Rate : public PlainScreen {
 public:
  explicit Rate(menu::Menu& menu) : PlainScreen(menu, "mRateNow") {}
};

}  // namespace quillfen::view
