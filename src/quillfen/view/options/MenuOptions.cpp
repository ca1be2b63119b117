/*
 * Fits the shared options screen to the title; the base build must run first because it creates
 * the document changed here.
 */
#include "quillfen/view/options/MenuOptions.h"

#include "documents/OptionsScreen.h"
#include "quillfen/ads/Publisher.h"

namespace quillfen::view::options {

void MenuOptions::build() {
  Options::build();
  OptionsScreen& s = *_screen;
  registerButton(s.rateNowCenterButton, actionOpenLink(ads::Publisher::rateGameLink()));
  s.mainMenuButton->setVisible(false);
  s.rateNowButton->setVisible(false);
}

}  // namespace quillfen::view::options
