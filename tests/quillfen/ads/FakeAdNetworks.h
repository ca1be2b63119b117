// Scripted advert networks: they record what they are asked and raise a notification only when the
// test says so (loaded(), failed(), closed(), start(), finish()), holding the ad while it dispatches.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdNetworks.h"

namespace adtest {

class FakeBanner : public platform::BannerAd, public std::enable_shared_from_this<FakeBanner> {
 public:
  FakeBanner(std::string unit, platform::BannerSize s) : unitId(std::move(unit)), size(s) {}
  std::string unitId;
  platform::BannerSize size;
  // Width and creative start equal, so no width change is due until a test makes them differ. A
  // position of -1 means that it has not been set.
  int w = 320, h = 50, creative = 320, px = -1, py = -1;
  int loads = 0, shows = 0, removes = 0, widthSets = 0, moves = 0;
  bool isShown = false;

  void load() override { ++loads; }
  int width() const override { return w; }
  int height() const override { return h; }
  int creativeWidth() const override { return creative; }
  // Stores the width as well as counting the call, so that code which centres the banner
  // afterwards reads the new value.
  void setWidth(int p) override {
    w = p;
    ++widthSets;
  }
  int x() const override { return px; }
  int y() const override { return py; }
  void setX(int p) override {
    px = p;
    // Counted for x alone: a placement sets both x and y and so adds one move, not two.
    ++moves;
  }
  void setY(int p) override { py = p; }
  void show() override {
    ++shows;
    isShown = true;
  }
  // Taking the banner off the screen does not end it. The network still holds it, so a test can go
  // on raising its notifications.
  void remove() override {
    ++removes;
    isShown = false;
  }
  bool shown() const override { return isShown; }

  void loaded() { raise(platform::AdEvent::LOADED); }
  void failed(const std::string& why) { raise(platform::AdEvent::LOAD_FAILED, why); }

 private:
  void raise(const std::string& type, const std::string& text = {}) {
    // A listener may let go of its reference to the ad during the dispatch. This extra reference
    // keeps the object alive until dispatchEvent has returned. It needs an ad owned by a
    // shared_ptr, as the network's make_shared gives.
    auto keep = shared_from_this();
    dispatchEvent(platform::AdEvent(type, text));
  }
};

// Has counters but no shown flag. Neither show() nor load() raises anything, so a test decides the
// order of loaded, failed and closed, even an order such as loaded after closed.
class FakeInterstitial : public platform::InterstitialAd, public std::enable_shared_from_this<FakeInterstitial> {
 public:
  explicit FakeInterstitial(std::string unit) : unitId(std::move(unit)) {}
  std::string unitId;
  int loads = 0, shows = 0;
  void load() override { ++loads; }
  void show() override { ++shows; }
  void loaded() { raise(platform::AdEvent::LOADED); }
  void failed(const std::string& why) { raise(platform::AdEvent::LOAD_FAILED, why); }
  void closed() { raise(platform::AdEvent::CLOSED); }

 private:
  void raise(const std::string& type, const std::string& text = {}) {
    // Needed here for the same reason as in the banner: failing or closing makes the owner drop
    // the request while the event is still being dispatched.
    auto keep = shared_from_this();
    dispatchEvent(platform::AdEvent(type, text));
  }
};

class FakeBannerNetwork : public platform::BannerAdNetwork {
 public:
  // Ads are stored in the order they were asked for, so index 0 is the first request, and the size
  // shows how many requests were made.
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;  // the network keeps every ad it made
  std::shared_ptr<platform::BannerAd> createBanner(const std::string& unitId, platform::BannerSize size) override {
    banners.push_back(std::make_shared<FakeBanner>(unitId, size));
    return banners.back();
  }
  std::shared_ptr<platform::InterstitialAd> createInterstitial(const std::string& unitId) override {
    interstitials.push_back(std::make_shared<FakeInterstitial>(unitId));
    return interstitials.back();
  }
};

class FakeVideoNetwork : public platform::VideoAdNetwork {
 public:
  // Support must be set before the advert object is built, while availability can be changed
  // later, since it is asked when an interstitial is wanted.
  bool supported = true, available = false;
  // One entry for each init call, holding its whole id list, so both the number of calls and their
  // ids can be checked.
  std::vector<std::vector<std::string>> inits;
  std::vector<bool> soundCalls;
  int shows = 0;
  bool isSupported() const override { return supported; }
  void init(const std::vector<std::string>& ids) override { inits.push_back(ids); }
  void setSoundEnabled(bool enabled) override { soundCalls.push_back(enabled); }
  bool isAvailable() const override { return available; }
  void show() override { ++shows; }
  // Unlike the ads, the network takes no extra reference to itself, so the caller must hold it
  // through the dispatch, as the test fixture does.
  void start() { dispatchEvent(platform::AdEvent(platform::AdEvent::VIDEO_STARTED)); }
  void finish() { dispatchEvent(platform::AdEvent(platform::AdEvent::VIDEO_FINISHED)); }
};

}  // namespace adtest
