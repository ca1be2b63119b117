// The desktop's banner and interstitial network: no real adverts, only their timing, so that the
// game's advert flow runs unchanged on a machine without an advert service.
//
// An ad "loads" loadDelayMs after load() (on the current runtime's scheduler) and then raises
// AdEvent::LOADED, or AdEvent::LOAD_FAILED with the text "no fill (simulated)" when the network is
// in Fail mode. Banners have the network's usual sizes in device pixels (Standard 320 x 50, medium
// rectangle 300 x 250, leaderboard 728 x 90, wide skyscraper 160 x 600) and a creative as wide as
// the banner. A shown banner looks like a real network's test banner: a plain white strip of its
// size labelled "Test Ad", drawn on the DeviceLayer at its x, y in device pixels until it is removed
// (or dropped); it writes one trace line when it is shown and when it is removed. An interstitial
// draws nothing: it writes one trace line when shown and raises AdEvent::CLOSED closeDelayMs later,
// as if the user had come back at once. Without a runtime, load() writes a trace line and nothing
// follows. An ad dropped by everyone before its timer runs raises nothing.
//
// modeFromEnvironment(): BRINDLEMOOR_ADS=fail or =off gives Fail, anything else (or nothing) Fill.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerAdNetwork.h"

namespace platform {

class SimulatedAdNetwork : public BannerAdNetwork {
 public:
  enum class Mode { Fill, Fail };
  static Mode modeFromEnvironment();

  explicit SimulatedAdNetwork(Mode mode = modeFromEnvironment(), double loadDelayMs = 500, double closeDelayMs = 500);

  std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;

  Mode mode() const { return _mode; }

 private:
  Mode _mode;
  double _loadDelayMs, _closeDelayMs;
};

}  // namespace platform
