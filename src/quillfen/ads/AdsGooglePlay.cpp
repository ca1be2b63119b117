/*
 * Keeps one banner at a time and a list of interstitial requests, and silences the music while a
 * video advert plays. Requests finish asynchronously: each subscribes its listeners first and
 * calls load() last, and the listeners do the rest when the network reports. Every listener tests
 * a weak reference to _life before it uses the object, and the load listeners also check that
 * their advert is still the one held.
 */
#include "quillfen/ads/AdsGooglePlay.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/ads/AdEvent.h"
#include "platform/sound/SoundManager.h"
#include "platform/system/Trace.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/save/Save.h"

namespace quillfen::ads {

using platform::AdEvent;
using platform::Event;

namespace {
// Gives an empty text for an event that is not an AdEvent. The static string lets the function
// return a reference in both cases; the other reference lives only as long as the event.
const std::string& textOf(const Event& e) {
  static const std::string none;
  auto* ad = dynamic_cast<const AdEvent*>(&e);
  return ad ? ad->text() : none;
}
}  // namespace

AdsGooglePlay::AdsGooglePlay(const std::shared_ptr<platform::Stage>& stage, platform::AdNetworks networks)
    : _stage(stage), _networks(std::move(networks)) {
  auto& video = _networks.video;
  // Leaving here keeps _videoSupported false, which is also what lets showInterstitial() use the
  // video pointer without a null test.
  if (!video || !video->isSupported()) return;
  _videoSupported = true;
  video->init({Publisher::videoAdAppId()});
  video->setSoundEnabled(true);
  std::weak_ptr<int> life = _life;
  _videoListeners.push_back(video->addEventListener(AdEvent::VIDEO_STARTED, [life](Event&) {
    if (!life.expired()) setMusicVolume(0);
  }));
  _videoListeners.push_back(video->addEventListener(AdEvent::VIDEO_FINISHED, [life](Event&) {
    // The music switch is read when the advert ends, so a change made during playback counts.
    if (!life.expired()) setMusicVolume(save::Save::isMusicEnabled() ? 1 : 0);
  }));
}

// Listeners are taken off while the networks are still held. _life is the last member declared and
// so the first destroyed, which makes remaining handlers see it expired.
AdsGooglePlay::~AdsGooglePlay() {
  if (_networks.video)
    for (auto id : _videoListeners) _networks.video->removeEventListener(id);
  forgetBanner();
  for (auto& ad : _interstitials) ad->removeAllEventListeners();
}

void AdsGooglePlay::setMusicVolume(double volume) {
  // Without a current runtime the volume change is skipped.
  if (auto* rt = platform::Runtime::currentOrNull()) rt->sound().setGroupVolume(core::Configuration::musicGroup, volume);
}

// Drops the subscriptions and the reference but does not take the banner off the screen; callers
// that want that call remove() first.
void AdsGooglePlay::forgetBanner() {
  if (!_banner) return;
  _banner->removeEventListener(_bannerLoaded);
  _banner->removeEventListener(_bannerFailed);
  _bannerLoaded = _bannerFailed = 0;
  _banner.reset();
}

void AdsGooglePlay::showBanner() {
  if (_banner) {
    // An earlier banner would otherwise stay on the screen with nobody to remove it.
    _banner->remove();
    forgetBanner();
  }
  if (!_networks.banner) {
    platform::trace("No banner advert network");
    return;
  }
  _banner = _networks.banner->createBanner(Publisher::bannerAdUnitId(), platform::BannerSize::Standard);
  if (!_banner) return;
  std::weak_ptr<int> life = _life;
  std::weak_ptr<platform::BannerAd> weakBanner = _banner;
  // The banner stores these listeners, so they hold it weakly; a shared pointer would make it keep
  // itself alive. The test of life comes before _banner is read, because that read goes through
  // this.
  auto current = [this, life, weakBanner] {
    auto b = weakBanner.lock();
    return !life.expired() && b && b == _banner;
  };
  _bannerLoaded = _banner->addEventListener(AdEvent::LOADED, [this, current](Event&) {
    if (current()) onBannerLoad();
  });
  _bannerFailed = _banner->addEventListener(AdEvent::LOAD_FAILED, [current](Event& e) {
    if (current()) platform::trace("onBannerLoadFailed " + textOf(e));
  });
  // Loading starts after both subscriptions, so even a result reported inside load() is heard.
  _banner->load();
}

void AdsGooglePlay::onBannerLoad() {
  // Later refreshes of the banner must not move it.
  _banner->removeEventListener(_bannerLoaded);
  // Zero stands for no subscription, so forgetBanner() does not pass on the spent id later.
  _bannerLoaded = 0;
  // The width must be settled before placing, since the centring reads it back: a 320 wide banner
  // on a 1080 by 1920 viewport gets x = (1080 - 320) / 2 = 380.
  if (_banner->width() != _banner->creativeWidth()) _banner->setWidth(_banner->creativeWidth());
  int screenWidth = 0, screenHeight = 0;
  if (auto stage = _stage.lock()) {
    screenWidth = stage->viewportWidth();
    screenHeight = stage->viewportHeight();
  }
  _banner->setX((screenWidth - _banner->width()) / 2);
  _banner->setY(screenHeight - _banner->height());
  _banner->show();
}

void AdsGooglePlay::hideBanner() {
  if (!_banner) return;
  _banner->remove();
  forgetBanner();
}

bool AdsGooglePlay::holds(const platform::InterstitialAd* ad) const {
  return std::any_of(_interstitials.begin(), _interstitials.end(), [ad](const auto& held) { return held.get() == ad; });
}

// Dropping an advert that is no longer listed does nothing, so a late CLOSED needs no holds()
// test.
void AdsGooglePlay::dropInterstitial(const platform::InterstitialAd* ad) {
  std::erase_if(_interstitials, [ad](const auto& held) { return held.get() == ad; });
}

void AdsGooglePlay::showInterstitial() {
  if (_videoSupported && _networks.video->isAvailable()) {
    // The music falls silent and comes back through the video network's notifications.
    _networks.video->show();
    _networks.video->setSoundEnabled(true);
    return;
  }
  if (!_networks.banner) {
    platform::trace("No banner advert network");
    return;
  }
  auto ad = _networks.banner->createInterstitial(Publisher::interstitialAdUnitId());
  if (!ad) return;
  _interstitials.push_back(ad);
  // The raw pointer serves only as an identity to compare with the list. Capturing the shared
  // pointer in the advert's own listeners would keep it alive after it was dropped.
  const platform::InterstitialAd* key = ad.get();
  std::weak_ptr<int> life = _life;
  ad->addEventListener(AdEvent::LOADED, [this, life, key](Event&) {
    if (life.expired() || !holds(key)) return;
    for (auto& held : _interstitials)
      if (held.get() == key) {
        // show() may report CLOSED before it returns, which erases the entry from the list. The
        // copy keeps the advert alive through the call, and the break avoids stepping on through a
        // changed vector.
        auto keep = held;
        keep->show();
        break;
      }
  });
  ad->addEventListener(AdEvent::LOAD_FAILED, [this, life, key](Event& e) {
    if (life.expired() || !holds(key)) return;
    platform::trace("onInterstitialLoadFailed " + textOf(e));
    dropInterstitial(key);
  });
  ad->addEventListener(AdEvent::CLOSED, [this, life, key](Event&) {
    if (!life.expired()) dropInterstitial(key);
  });
  ad->load();
}

}  // namespace quillfen::ads
