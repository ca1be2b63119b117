// Bonus: the bonus hub: more games, walkthroughs, the rating link and the ruby door.
// For now a plain screen (PlainScreen) with its caption "mBonus" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view {

class Bonus : public PlainScreen {
 public:
  explicit Bonus(menu::Menu& menu) : PlainScreen(menu, "mBonus") {}
};

}  // namespace quillfen::view
