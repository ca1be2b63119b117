// MenuOptions: the options screen of the title screen (see Options). Its bottom row holds one
// centred Rate Now, which opens the game's store page (Publisher::rateGameLink); Main Menu and the
// side-by-side Rate Now are hidden.
#pragma once
#include "quillfen/view/options/Options.h"

namespace quillfen::view::options {

class MenuOptions : public Options {
 public:
  explicit MenuOptions(menu::Menu& menu) : Options(menu) {}

 protected:
  void build() override;
};

}  // namespace quillfen::view::options
