/*
 * Wires two ways out of the prompt, then adds the narrator on top.
 */
#include "quillfen/view/Rate.h"

#include "documents/RateScreen.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/menu/Menu.h"

namespace quillfen::view {

Rate::Rate(menu::Menu& menu) : NarratorScreen(menu) {}

Rate::~Rate() = default;

void Rate::build() {
  _screen = std::make_shared<RateScreen>(menu().menuPackage());
  RateScreen& s = *_screen;
  // The prompt may end before the link opens, since the link action carries its own copy of the
  // address and needs no screen.
  registerButton(s.rateButton,
                 actionMultiple({[this] { removeMyView(); }, actionOpenLink(ads::Publisher::rateGameLink())}));
  registerButton(s.skipButton, [this] { removeMyView(); });
  addNarrator(s, NARRATOR_KEY);
  _view = _screen;
}

}  // namespace quillfen::view
