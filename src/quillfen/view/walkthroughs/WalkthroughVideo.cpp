/*
 * Turns a level number into a checked video link and offers it as a button that opens it or in a
 * web view laid over the stage, depending on the platform. The link is worked out first in build,
 * since both ways use it. The web view is made only when the screen reaches the stage, and Close
 * and the destructor share one teardown.
 */
#include "quillfen/view/walkthroughs/WalkthroughVideo.h"

#include "documents/WalkthroughVideoScreen.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/system/Trace.h"
#include "platform/web/WebView.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/util/Platform.h"

namespace quillfen::view::walkthroughs {

WalkthroughVideo::WalkthroughVideo(menu::Menu& menu, int level) : ViewManager(menu), _level(level) {}

WalkthroughVideo::~WalkthroughVideo() { disposeVideoView(); }

// Plain ASCII ranges keep the test independent of the locale. An empty id fails on length, so a
// level without one gets no link.
bool WalkthroughVideo::isVideoId(const std::string& id) {
  if (id.size() != 11) return false;
  for (char c : id) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string WalkthroughVideo::videoLinkForLevel(int level) {
  const std::string id = ads::Publisher::videoIdForLevel(level);
  return isVideoId(id) ? VIDEO_EMBED_ADDRESS + id : std::string();
}

void WalkthroughVideo::build() {
  _videoLink = videoLinkForLevel(_level);
  if (_videoLink.empty()) platform::trace("WalkthroughVideo: level " + std::to_string(_level) + " has no walkthrough video");

  _screen = std::make_shared<WalkthroughVideoScreen>(menu().menuPackage());
  WalkthroughVideoScreen& s = *_screen;
  // This pointer is only compared with the event's target, never followed.
  const platform::DisplayObject* view = _screen.get();
  // The listener sits on a document this object owns, so a shared pointer would form a cycle. The
  // object must already have a shared owner when build runs, or this pointer is empty.
  std::weak_ptr<ViewManager> self = weak_from_this();
  s.addEventListener(platform::events::ADDED_TO_STAGE, [self, view](platform::Event& e) {
    if (e.target() != view) return;
    if (auto screen = std::static_pointer_cast<WalkthroughVideo>(self.lock())) screen->onAddedToStage();
  });

  registerButton(s.closeButton, [this] { onCloseButtonClick(); });
  registerButton(s.watchVideoButton, actionOpenLink(_videoLink));
  s.watchVideoButton->setVisible(util::Platform::isAndroid() && !_videoLink.empty());

  if (!util::Platform::isAmazon() && ads::Publisher::ads) ads::Publisher::ads->showInterstitial();
  _view = _screen;
}

void WalkthroughVideo::onAddedToStage() {
  // The _videoView test keeps a screen that reaches the stage again from opening a second web
  // view.
  if (!util::Platform::isAppStore() || _videoView || _videoLink.empty()) return;
  platform::Stage* stage = _screen->stage();
  if (!stage) return;
  _videoView = platform::WebView::create();
  if (!_videoView) return;
  _videoView->attach(*stage);
  _videoView->setViewport(VIDEO_VIEWPORT);
  _videoView->loadUrl(_videoLink);
}

void WalkthroughVideo::onCloseButtonClick() {
  removeMyView();
  disposeVideoView();
}

void WalkthroughVideo::disposeVideoView() {
  if (!_videoView) return;
  // Moving the pointer out first leaves the member empty, so a repeated call, such as the
  // destructor's after Close, returns at once, while the local keeps the web view alive through
  // the teardown.
  std::shared_ptr<platform::WebView> view = std::move(_videoView);
  _videoView.reset();
  view->clearViewport();
  view->detach();
  view->dispose();
}

}  // namespace quillfen::view::walkthroughs
