// What the walkthrough scenarios share: a banner network that records the interstitials asked of
// it, a web view that records what it is told (installed as the web view factory while it lives),
// and small look-ups into the screens on the menu root.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ShellApp.h"
#include "documents/LevelButtonView.h"
#include "documents/WalkthroughsScreen.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/display/Stage.h"
#include "platform/web/WebView.h"

namespace shelltest {

// Banners that never load, and interstitials that record their unit id and loads.
class RecordingBannerNetwork : public platform::BannerAdNetwork {
 public:
  struct Interstitial : platform::InterstitialAd {
    int loads = 0;
    void load() override { ++loads; }
    void show() override {}
  };
  struct Banner : platform::BannerAd {
    void load() override {}
    int width() const override { return 320; }
    int height() const override { return 50; }
    int creativeWidth() const override { return 320; }
    void setWidth(int) override {}
    int x() const override { return 0; }
    int y() const override { return 0; }
    void setX(int) override {}
    void setY(int) override {}
    void show() override {}
    void remove() override {}
    bool shown() const override { return false; }
  };

  std::shared_ptr<platform::BannerAd> createBanner(const std::string&, platform::BannerSize) override {
    return std::make_shared<Banner>();
  }
  std::shared_ptr<platform::InterstitialAd> createInterstitial(const std::string& unitId) override {
    unitIds.push_back(unitId);
    auto ad = std::make_shared<Interstitial>();
    interstitials.push_back(ad);
    return ad;
  }

  // How many interstitials were asked for and started loading.
  int requests() const {
    int n = 0;
    for (const auto& ad : interstitials) n += ad->loads;
    return n;
  }

  std::vector<std::string> unitIds;
  std::vector<std::shared_ptr<Interstitial>> interstitials;
};

inline ShellApp::Options withRecordingAds(const std::shared_ptr<RecordingBannerNetwork>& network,
                                          std::vector<std::string> languages = {"en-GB"}) {
  ShellApp::Options options;
  options.languages = std::move(languages);
  options.adNetworks.video = std::make_shared<platform::UnsupportedVideoAdNetwork>();
  options.adNetworks.banner = network;
  return options;
}

// A web view that writes down every call, in order ("attach", "viewport 0,0,830,545", "load <url>",
// "clearViewport", "detach", "dispose"). While a Recorder lives, every web view the game makes is
// one of its own.
class RecordingWebView : public platform::WebView {
 public:
  void attach(platform::Stage& s) override {
    stage = &s;
    calls.push_back("attach");
  }
  void detach() override {
    stage = nullptr;
    calls.push_back("detach");
  }
  void setViewport(const platform::Rect& r) override {
    calls.push_back("viewport " + num(r.x) + "," + num(r.y) + "," + num(r.width) + "," + num(r.height));
  }
  void clearViewport() override { calls.push_back("clearViewport"); }
  void loadUrl(const std::string& url) override { calls.push_back("load " + url); }
  void dispose() override { calls.push_back("dispose"); }

  std::vector<std::string> calls;
  platform::Stage* stage = nullptr;

  struct Recorder {
    std::vector<std::shared_ptr<RecordingWebView>> made;
    Recorder() {
      platform::WebView::setFactory([this] {
        auto view = std::make_shared<RecordingWebView>();
        made.push_back(view);
        return view;
      });
    }
    ~Recorder() { platform::WebView::setFactory({}); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
  };

 private:
  static std::string num(double v) { return std::to_string(static_cast<long long>(v)); }
};

// The level buttons of a walkthrough selection, by slot.
inline std::vector<LevelButtonView*> levelButtonsOf(WalkthroughsScreen& screen) {
  std::vector<LevelButtonView*> buttons;
  for (const auto& child : screen.children())
    if (auto* b = dynamic_cast<LevelButtonView*>(child.get())) buttons.push_back(b);
  return buttons;
}

// The centre of an object in stage coordinates.
inline platform::Point stageCentre(const platform::DisplayObject& o) {
  const platform::Rect b = o.getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace shelltest
