// The two advert networks a build has: video, and banner plus interstitial. Either may be absent
// (null), which counts as a network that is not there.
//
// desktop(): what this machine offers: no video network (an UnsupportedVideoAdNetwork) and the
// SimulatedAdNetwork in the mode the environment asks for.
#pragma once
#include <memory>

#include "platform/ads/BannerAdNetwork.h"
#include "platform/ads/VideoAdNetwork.h"

namespace platform {

struct AdNetworks {
  std::shared_ptr<VideoAdNetwork> video;
  std::shared_ptr<BannerAdNetwork> banner;

  static AdNetworks desktop();
};

}  // namespace platform
