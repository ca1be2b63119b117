// InGameOptions: the options inside a room; Main Menu leaves the room for a new title screen.
// For now a plain screen (PlainScreen) with its caption "mOptions" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view::options {

class InGameOptions : public view::PlainScreen {
 public:
  explicit InGameOptions(menu::Menu& menu) : PlainScreen(menu, "mOptions", MainMenu::ClearRoot) {}
};

}  // namespace quillfen::view::options
