/*
 * Builds the hub by tying each button of its document to an action inherited from ViewManager,
 * then hands the document over as _view.
 */
#include "quillfen/view/Bonus.h"

#include "documents/BonusScreen.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/view/MoreGames.h"
#include "quillfen/view/SecretRoom.h"
#include "quillfen/view/walkthroughs/Walkthroughs.h"

namespace quillfen::view {

Bonus::Bonus(menu::Menu& menu) : ViewManager(menu) {}

Bonus::~Bonus() = default;

void Bonus::build() {
  _screen = std::make_shared<BonusScreen>(menu().menuPackage());
  BonusScreen& s = *_screen;
  registerButton(s.backButton, [this] { removeMyView(); });
  registerButton(s.moreGamesButton, actionAddNewView<MoreGames>());
  registerButton(s.walkthroughsButton, actionAddNewView<walkthroughs::Walkthroughs>());
  // The store link is fetched here, while the screen is built, and not again at each tap.
  registerButton(s.rateNowButton, actionOpenLink(ads::Publisher::rateGameLink()));
  registerButton(s.secretButton, actionAddNewView<SecretRoom>());
  _view = _screen;
}

}  // namespace quillfen::view
