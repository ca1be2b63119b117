// Watch: the walkthrough offer of a level (1 to 15, or 666), opened by the help button of the
// in-room overlay. For now a plain screen (PlainScreen) with its caption "mWalkthroughs" and a Back
// button; level() names the level it was opened for.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view {

class Watch : public PlainScreen {
 public:
  Watch(menu::Menu& menu, int level) : PlainScreen(menu, "mWalkthroughs"), _level(level) {}
  int level() const { return _level; }

 private:
  int _level;
};

}  // namespace quillfen::view
