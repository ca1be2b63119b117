/*
 * Fills the ruby case once from the progress record while the screen is built; a tap on the close
 * area removes it.
 */
#include "quillfen/view/DiamondsTease.h"

#include "documents/DiamondTeaseScreen.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Save.h"

namespace quillfen::view {

DiamondsTease::DiamondsTease(menu::Menu& menu) : ViewManager(menu) {}

void DiamondsTease::build() {
  _screen = std::make_shared<DiamondTeaseScreen>(menu().menuPackage());
  DiamondTeaseScreen& s = *_screen;
  registerArea(s.close, [this] { removeMyView(); });
  const int collected = save::Save::diamondsCollected();
  // With 3 rubies collected, entries 0, 1 and 2 are enabled and the rest disabled.
  for (std::size_t i = 0; i < s.diamondCollection.size(); ++i) s.diamondCollection[i]->setEnabled(int(i) < collected);
  _view = _screen;
}

}  // namespace quillfen::view
