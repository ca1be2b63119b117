// PlainScreen: the simplest screen of the menu side, its document BlankScreen from the menu package:
// the full-screen background, a caption (a language key) and a Back button that takes the screen
// off the menu root. Optionally it also shows "Main Menu": either clearing the root before a new
// title screen (leaving a room), or laying a new title screen on top (the room stays beneath until
// the next launch). No screen of the game needs it now; it stays as the smallest complete screen
// for checking the screen base.
#pragma once
#include <memory>
#include <string>

#include "quillfen/view/ViewManager.h"

class BlankScreen;

namespace quillfen::view {

class PlainScreen : public ViewManager {
 public:
  enum class MainMenu { None, ClearRoot, OnTop };

  PlainScreen(menu::Menu& menu, std::string captionKey, MainMenu mainMenu = MainMenu::None);

  const std::shared_ptr<BlankScreen>& screen() const { return _screen; }
  const std::string& captionKey() const { return _captionKey; }

 protected:
  void build() override;

 private:
  std::string _captionKey;
  MainMenu _mainMenu;
  std::shared_ptr<BlankScreen> _screen;
};

}  // namespace quillfen::view
