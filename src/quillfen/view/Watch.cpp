/*
 * Offers the level's video and opens it above the offer.
 */
#include "quillfen/view/Watch.h"

#include "documents/WalkthroughVideoScreen.h"
#include "documents/WatchScreen.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/view/walkthroughs/WalkthroughVideo.h"

namespace quillfen::view {

Watch::Watch(menu::Menu& menu, int level) : NarratorScreen(menu), _level(level) {}

void Watch::build() {
  _screen = std::make_shared<WatchScreen>(menu().menuPackage());
  registerButton(_screen->laterButton, [this] { removeMyView(); });
  registerButton(_screen->watchButton, [this] { watch(); });
  addNarrator(*_screen, "feedbackWatch");
  _view = _screen;
}

void Watch::watch() {
  auto video = create<walkthroughs::WalkthroughVideo>(menu(), _level);
  // Registered through this offer, so the handler locks the offer rather than the video screen. It
  // is added after create() has built the video screen, and so follows the handlers wired there.
  registerButton(video->screen()->closeButton, [this] { removeMyView(); });
  addNewView(video->view());
}

}  // namespace quillfen::view
