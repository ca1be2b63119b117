// WalkthroughVideo: the walkthrough video screen of one level (1 to 15, or 666 for the secret
// level), its document WalkthroughVideoScreen from the menu package.
//
// The video's link is VIDEO_EMBED_ADDRESS followed by the level's video id (Publisher); an id that is
// not 11 characters of letters, digits, '-' and '_' (levels without a video, unknown levels) gives
// no link: one trace line, and the screen offers only Close.
//
// Building the screen asks Publisher::ads for an interstitial, every time, except on Amazon. On
// Android stores (Google Play, Amazon) Watch opens the link outside the application (Utility::
// openLink); elsewhere Watch is hidden. On the App Store, once the view reaches the stage, a web
// view (platform::WebView) is laid over the stage at VIDEO_VIEWPORT and loads the link; a build
// without web views shows nothing there (one trace line).
//
// Close takes the screen's view off the menu root and then clears, detaches and disposes the web
// view. closeButton is public through screen(): an opener may register a further action on it,
// which runs after the screen's own Close. Should the screen end some other way (the root cleared),
// its web view is disposed all the same, so no browser is left over the game.
#pragma once
#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "quillfen/view/ViewManager.h"

class WalkthroughVideoScreen;

namespace platform {
class WebView;
}

namespace quillfen::view::walkthroughs {

class WalkthroughVideo : public ViewManager {
 public:
  // The video service's embed address, a setting of the build; the video id follows it.
  static inline const std::string VIDEO_EMBED_ADDRESS = "https://www.youtube.com/embed/";
  // Where the App Store build shows the video, in stage coordinates.
  static constexpr platform::Rect VIDEO_VIEWPORT{0, 0, 830, 545};

  WalkthroughVideo(menu::Menu& menu, int level);
  ~WalkthroughVideo() override;

  int level() const { return _level; }
  // "" when the level has no valid video id.
  const std::string& videoLink() const { return _videoLink; }
  const std::shared_ptr<WalkthroughVideoScreen>& screen() const { return _screen; }
  // The web view on show (App Store only), or nullptr.
  const std::shared_ptr<platform::WebView>& videoView() const { return _videoView; }

  // Whether id is a video id: exactly 11 of [A-Za-z0-9_-].
  static bool isVideoId(const std::string& id);
  // The link of a level's video, "" when it has none.
  static std::string videoLinkForLevel(int level);

 protected:
  void build() override;

 private:
  int _level;
  std::string _videoLink;
  std::shared_ptr<WalkthroughVideoScreen> _screen;
  std::shared_ptr<platform::WebView> _videoView;

  void onAddedToStage();
  void onCloseButtonClick();
  void disposeVideoView();
};

}  // namespace quillfen::view::walkthroughs
