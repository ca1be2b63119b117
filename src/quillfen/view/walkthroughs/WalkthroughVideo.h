// WalkthroughVideo: the video screen of one level (1 to 15, or 666).
// For now a plain screen (PlainScreen) with its caption "mWatch" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view::walkthroughs {

class WalkthroughVideo : public view::PlainScreen {
 public:
  WalkthroughVideo(menu::Menu& menu, int level) : PlainScreen(menu, "mWatch"), _level(level) {}
  int level() const { return _level; }

 private:
  int _level;
};

}  // namespace quillfen::view::walkthroughs
