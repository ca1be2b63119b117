// Walkthroughs: the walkthrough selection, three levels a page, each opening its video screen.
// For now a plain screen (PlainScreen) with its caption "mWalkthroughs" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view::walkthroughs {

class Walkthroughs : public view::PlainScreen {
 public:
  explicit Walkthroughs(menu::Menu& menu) : PlainScreen(menu, "mWalkthroughs") {}
};

}  // namespace quillfen::view::walkthroughs
