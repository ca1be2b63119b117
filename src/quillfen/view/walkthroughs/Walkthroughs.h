// Walkthroughs: the walkthrough selection, its document WalkthroughsScreen from the menu package:
// three level buttons a page (page p: levels 3p - 2 to 3p, pages 1 to Levels::maximumPages()),
// each wearing the video badge, and the page arrows where there is a page to go to. It always opens
// at page 1.
//
// A button shows its level as available when the record has it available (finished or not), else
// disabled (grey); only an available one takes taps, and a tap opens the video screen of the level
// the button shows at that moment (WalkthroughVideo) on top. A disabled one takes no tap at all: no
// click, no bounce, and nothing beneath it reacts either.
//
// The top row is chosen once, when the screen is built: with rubies still missing, Back and Bonus
// (Google Play, App Store) or More Games (Amazon); with all fifteen found, Back, Secret Room (the
// secret level's video) and Bonus or More Games the same way. Back closes the screen; Bonus and
// More Games open their screens on top.
#pragma once
#include <memory>
#include <vector>

#include "quillfen/view/ViewManager.h"

class WalkthroughsScreen;

namespace quillfen::view::level {
class LevelButton;
}

namespace quillfen::view::walkthroughs {

class Walkthroughs : public ViewManager {
 public:
  static constexpr int SECRET_LEVEL = 666;

  explicit Walkthroughs(menu::Menu& menu);

  int page() const { return _page; }
  void moveToPage(int page);
  const std::vector<std::shared_ptr<level::LevelButton>>& levelButtons() const { return _walkthroughLevelButtons; }
  const std::shared_ptr<WalkthroughsScreen>& screen() const { return _screen; }

 protected:
  void build() override;

 private:
  int _page = 0;
  std::vector<std::shared_ptr<level::LevelButton>> _walkthroughLevelButtons;
  std::shared_ptr<WalkthroughsScreen> _screen;

  void openVideo(int level);
};

}  // namespace quillfen::view::walkthroughs
