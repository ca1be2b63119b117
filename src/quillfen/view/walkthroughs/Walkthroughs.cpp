/*
 * Builds a paged set of level buttons once and then reuses the same button objects for each page.
 * build() creates the screen document, binds its top row and arrows, and puts one button on every
 * position marker. It ends in moveToPage(), which decides what level and state each button
 * carries. A tap runs the handler stored at build time, which reads the button's current state and
 * level and passes the level to openVideo(). The button vector must therefore be filled before the
 * first page is set.
 */
#include "quillfen/view/walkthroughs/Walkthroughs.h"

#include "documents/LevelButtonView.h"
#include "documents/WalkthroughsScreen.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Levels.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"
#include "quillfen/view/Bonus.h"
#include "quillfen/view/MoreGames.h"
#include "quillfen/view/level/LevelButton.h"
#include "quillfen/view/walkthroughs/WalkthroughVideo.h"

namespace quillfen::view::walkthroughs {

using level::LevelButton;

Walkthroughs::Walkthroughs(menu::Menu& menu) : ViewManager(menu) {}

void Walkthroughs::build() {
  _screen = std::make_shared<WalkthroughsScreen>(menu().menuPackage());
  WalkthroughsScreen& s = *_screen;

  registerButton(s.backButton, [this] { removeMyView(); });
  registerButton(s.bonusButton, actionAddNewView<Bonus>());
  registerButton(s.moreGamesButton, actionAddNewView<MoreGames>());
  registerButton(s.backButtonSpecial, [this] { removeMyView(); });
  registerButton(s.secretRoomButtonSpecial, [this] { openVideo(SECRET_LEVEL); });
  registerButton(s.bonusButtonSpecial, actionAddNewView<Bonus>());
  registerButton(s.moreGamesButtonSpecial, actionAddNewView<MoreGames>());
  registerButton(s.leftButton, [this] { moveToPage(_page - 1); });
  registerButton(s.rightButton, [this] { moveToPage(_page + 1); });

  // Both top rows already have their handlers; visibility alone picks the one in use. On a
  // platform that is none of these three, neither Bonus nor More Games shows in either row.
  const bool bonusStore = util::Platform::isGooglePlay() || util::Platform::isAppStore();
  const bool amazon = util::Platform::isAmazon();
  const bool allRubies = save::Save::diamondsMissing() == 0;
  s.backButton->setVisible(!allRubies);
  s.bonusButton->setVisible(!allRubies && bonusStore);
  s.moreGamesButton->setVisible(!allRubies && amazon);
  s.backButtonSpecial->setVisible(allRubies);
  s.secretRoomButtonSpecial->setVisible(allRubies);
  s.bonusButtonSpecial->setVisible(allRubies && bonusStore);
  s.moreGamesButtonSpecial->setVisible(allRubies && amazon);

  for (const auto& marker : s.levelButtonPositionCollection) {
    auto button = std::make_shared<LevelButton>(menu().menuPackage());
    button->view()->video->setVisible(true);
    button->view()->setPosition(marker->x(), marker->y());
    s.addChild(button->view());
    _walkthroughLevelButtons.push_back(button);
    LevelButton* raw = button.get();  // the buttons live as long as this screen
    registerButton(button->view(), [this, raw] {
      if (raw->state() == LevelButton::STATE_AVAILABLE) openVideo(raw->level());
    });
  }

  _view = _screen;
  moveToPage(1);
}

void Walkthroughs::moveToPage(int page) {
  _page = page;
  // Levels count from 1, the index from 0. With three levels a page, page 2 gives first = 3, and
  // the buttons take levels 4, 5 and 6.
  const int first = (page - 1) * save::Levels::levelsPerPage();
  for (std::size_t i = 0; i < _walkthroughLevelButtons.size(); ++i) {
    LevelButton& button = *_walkthroughLevelButtons[i];
    const int level = first + int(i) + 1;
    const bool available = save::Save::isLevelAvailable(level);
    button.setLevel(level);
    button.setState(available ? LevelButton::STATE_AVAILABLE : LevelButton::STATE_DISABLED);
    // A grey button takes no tap at all, not even on its number group.
    button.view()->setMouseEnabled(available);
    button.view()->setMouseChildren(available);
  }
  // Hiding an arrow also keeps the range: the page is stored as given, so the hidden arrows are
  // what stop taps from leading below 1 or past the last page.
  _screen->leftButton->setVisible(page > 1);
  _screen->rightButton->setVisible(page < save::Levels::maximumPages());
}

void Walkthroughs::openVideo(int level) { addNewView(create<WalkthroughVideo>(menu(), level)->view()); }

}  // namespace quillfen::view::walkthroughs
