// The banner and interstitial advert network: makes banners and interstitials for unit ids.
// Creating an ad never fails; a unit id the network does not know makes an ad whose load fails.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"

namespace platform {

class BannerAdNetwork {
 public:
  virtual ~BannerAdNetwork() = default;
  virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
};

}  // namespace platform
