/*
 * Pairs the two networks in the struct's field order, video before banner.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/ads/SimulatedAdNetwork.h"

namespace platform {

AdNetworks AdNetworks::desktop() {
  return {std::make_shared<UnsupportedVideoAdNetwork>(), std::make_shared<SimulatedAdNetwork>()};
}

}  // namespace platform
