// Help: the help screen, opened by How to play? on either options screen. Its document HelpScreen,
// built from the menu package, shows a parchment sheet with one short paragraph on how to play a
// room (the line "mHelpText" in the font "help"), Back, which closes the screen (the options screen
// beneath shows again), and Walkthroughs, which opens the walkthrough selection on top of it. Both
// controls click, act and bounce (registerButton). The screen keeps no state.
#pragma once
#include <memory>

#include "quillfen/view/ViewManager.h"

class HelpScreen;

namespace quillfen::view {

class Help : public ViewManager {
 public:
  explicit Help(menu::Menu& menu);

  const std::shared_ptr<HelpScreen>& screen() const { return _screen; }

 protected:
  void build() override;

 private:
  std::shared_ptr<HelpScreen> _screen;
};

}  // namespace quillfen::view
