// InGameOptions: the options screen opened from the in-room overlay, lying over the running room
// (see Options; a changed switch applies to the room at once, Back returns to it unchanged). Its
// bottom row holds Main Menu, which clears the menu root (the room and this screen included) and
// opens a new title screen, and Rate Now beside it, which opens the game's store page
// (Publisher::rateGameLink); the centred Rate Now is hidden. The room itself is disposed by the
// level flow when the next room starts.
#pragma once
#include "quillfen/view/options/Options.h"

namespace quillfen::view::options {

class InGameOptions : public Options {
 public:
  explicit InGameOptions(menu::Menu& menu) : Options(menu) {}

 protected:
  void build() override;
};

}  // namespace quillfen::view::options
