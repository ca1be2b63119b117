/*
 * Adds the in-room bottom row to the shared options screen, after the base build has made the
 * document.
 */
#include "quillfen/view/options/InGameOptions.h"

#include "documents/OptionsScreen.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/view/Cover.h"

namespace quillfen::view::options {

void InGameOptions::build() {
  Options::build();
  OptionsScreen& s = *_screen;
  // Clearing comes first in the list; a title screen added before it would be cleared too.
  registerButton(s.mainMenuButton, actionMultiple({[this] { removeAllViews(); }, actionAddNewView<Cover>()}));
  registerButton(s.rateNowButton, actionOpenLink(ads::Publisher::rateGameLink()));
  s.rateNowCenterButton->setVisible(false);
}

}  // namespace quillfen::view::options
