// Finish: the finish screen over the last room played; Main Menu lays a new title screen on top.
// For now a plain screen (PlainScreen) with its caption "mWellDone2" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view {

class Finish : public PlainScreen {
 public:
  explicit Finish(menu::Menu& menu) : PlainScreen(menu, "mWellDone2", MainMenu::OnTop) {}
};

}  // namespace quillfen::view
