// The advert object of the store builds: a banner centred on the bottom edge of the device screen,
// and full-screen interstitials that prefer a video advert.
//
// Construction sets up the video network when the device supports it (application id
// Publisher::videoAdAppId(), advert sound on): while a video advert plays the "Music" group is at
// volume 0, and when it ends the group goes to 1 or 0 as the stored music switch says (not back to
// whatever it was before). The "Sound" group is never touched.
//
// showBanner() makes a standard banner for Publisher::bannerAdUnitId() and loads it; on its first
// load it takes the creative's width when that differs, is placed at x = (screen width - width) / 2
// (truncated), y = screen height - height, in device pixels of the stage's viewport, and shown. A
// failed load writes "onBannerLoadFailed <reason>" and shows nothing; should the same banner load
// later, it is placed and shown then. A second showBanner() takes the earlier banner off the screen
// first. hideBanner() removes and forgets the banner.
//
// showInterstitial() shows an available video advert, otherwise starts a request of its own for a
// banner-network interstitial (Publisher::interstitialAdUnitId()) that is shown once it has loaded
// and dropped when it fails (one trace line) or is closed. Requests are independent; nothing is
// preloaded. Notifications that arrive after this object is gone, or for a banner it no longer
// holds, change nothing. Missing networks count as unsupported. Nothing here throws.
#pragma once
#include <memory>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "quillfen/ads/Ads.h"

namespace quillfen::ads {

class AdsGooglePlay : public Ads {
 public:
  explicit AdsGooglePlay(const std::shared_ptr<platform::Stage>& stage,
                         platform::AdNetworks networks = platform::AdNetworks::desktop());
  ~AdsGooglePlay() override;
  AdsGooglePlay(const AdsGooglePlay&) = delete;
  AdsGooglePlay& operator=(const AdsGooglePlay&) = delete;

  void showBanner() override;
  void hideBanner() override;
  void showInterstitial() override;

  const std::shared_ptr<platform::BannerAd>& banner() const { return _banner; }
  // Interstitial requests that have neither failed nor been closed.
  std::size_t pendingInterstitials() const { return _interstitials.size(); }

 private:
  std::weak_ptr<platform::Stage> _stage;
  platform::AdNetworks _networks;
  bool _videoSupported = false;
  std::vector<platform::EventDispatcher::ListenerId> _videoListeners;
  std::shared_ptr<platform::BannerAd> _banner;
  platform::EventDispatcher::ListenerId _bannerLoaded = 0, _bannerFailed = 0;
  std::vector<std::shared_ptr<platform::InterstitialAd>> _interstitials;
  // Alive as long as this object; handlers check it before touching anything.
  std::shared_ptr<int> _life = std::make_shared<int>(0);

  void onBannerLoad();
  void forgetBanner();
  void dropInterstitial(const platform::InterstitialAd* ad);
  bool holds(const platform::InterstitialAd* ad) const;
  static void setMusicVolume(double volume);
};

}  // namespace quillfen::ads
