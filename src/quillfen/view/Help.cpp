/*
 * Ties the help document's two buttons to closing this screen and to opening the walkthrough
 * selection above it.
 */
#include "quillfen/view/Help.h"

#include "documents/HelpScreen.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/view/walkthroughs/Walkthroughs.h"

namespace quillfen::view {

Help::Help(menu::Menu& menu) : ViewManager(menu) {}

void Help::build() {
  _screen = std::make_shared<HelpScreen>(menu().menuPackage());
  registerButton(_screen->backButton, [this] { removeMyView(); });
  registerButton(_screen->walkthroughsButton, actionAddNewView<walkthroughs::Walkthroughs>());
  _view = _screen;
}

}  // namespace quillfen::view
