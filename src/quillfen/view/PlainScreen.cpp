/*
 * Builds a captioned page with Back and, depending on the mode, a button that leads to a new
 * Cover.
 */
#include "quillfen/view/PlainScreen.h"

#include "documents/BlankScreen.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/view/Cover.h"

namespace quillfen::view {

PlainScreen::PlainScreen(menu::Menu& menu, std::string captionKey, MainMenu mainMenu)
    : ViewManager(menu), _captionKey(std::move(captionKey)), _mainMenu(mainMenu) {}

// Both Main Menu variants end this screen before the Cover is made; that works because the release
// handler holds the screen until every action has run.
void PlainScreen::build() {
  _screen = std::make_shared<BlankScreen>(menu().menuPackage());
  _screen->caption->setText(_captionKey);
  registerButton(_screen->backButton, [this] { removeMyView(); });
  _screen->mainMenuButton->setVisible(_mainMenu != MainMenu::None);
  if (_mainMenu == MainMenu::ClearRoot)
    registerButton(_screen->mainMenuButton, actionMultiple({[this] { removeAllViews(); }, actionAddNewView<Cover>()}));
  else if (_mainMenu == MainMenu::OnTop)
    registerButton(_screen->mainMenuButton, actionMultiple({[this] { removeMyView(); }, actionAddNewView<Cover>()}));
  _view = _screen;
}

}  // namespace quillfen::view
