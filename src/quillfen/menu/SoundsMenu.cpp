/*
 * Registers the two menu effects first, then defines one pattern on top of each.
 */
#include "quillfen/menu/SoundsMenu.h"

namespace quillfen::menu {

SoundsMenu::SoundsMenu() {
  registerSound(MENU_VAULT_OPEN);
  registerSound(MENU_BUTTON_CLICK);
  defineSounds("Vault.Open", {MENU_VAULT_OPEN});
  defineSounds("Button.Click", {MENU_BUTTON_CLICK});
}

}  // namespace quillfen::menu
