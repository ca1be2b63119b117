// SecretRoom: the ruby door: the rubies found so far, and with all fifteen the way into the secret level.
// For now a plain screen (PlainScreen) with its caption "mSecretRoom" and a Back button.
#pragma once
#include "quillfen/view/PlainScreen.h"

namespace quillfen::view {

class SecretRoom : public PlainScreen {
 public:
  explicit SecretRoom(menu::Menu& menu) : PlainScreen(menu, "mSecretRoom") {}
};

}  // namespace quillfen::view
