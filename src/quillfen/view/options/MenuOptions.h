// MenuOptions: the options of the title screen: sounds, music, animation, help, walkthroughs, rating.
// For now a plain screen (PlainScreen) with its caption "mOptions" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view::options {

class MenuOptions : public view::PlainScreen {
 public:
  explicit MenuOptions(menu::Menu& menu) : PlainScreen(menu, "mOptions") {}
};

}  // namespace quillfen::view::options
