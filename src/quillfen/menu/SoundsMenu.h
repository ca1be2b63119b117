// SoundsMenu: the sound bank of the menu side's two effects. Its constructor registers
// "Menu_VaultOpen" (the ruby door opening) and then "Menu_ButtonClick" (the click of every control)
// with the sound manager, then defines the patterns "Vault.Open" and "Button.Click" for them. No room
// asks this bank: the screens play both sounds by name in the "Sound" group. A recording that cannot
// be had is traced by the bank base and nothing is registered for it.
#pragma once
#include <string>

#include "quillfen/export/ExporterSupportSound.h"

namespace quillfen::menu {

class SoundsMenu : public exports::ExporterSupportSound {
 public:
  static inline const std::string MENU_VAULT_OPEN = "Menu_VaultOpen";
  static inline const std::string MENU_BUTTON_CLICK = "Menu_ButtonClick";

  SoundsMenu();
};

}  // namespace quillfen::menu
