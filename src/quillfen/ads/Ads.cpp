/*
 * Writes one fixed trace line per advert request and keeps no state between calls.
 */
#include "quillfen/ads/Ads.h"

#include "platform/system/Trace.h"

namespace quillfen::ads {

void Ads::showBanner() { platform::trace("showBanner"); }
void Ads::hideBanner() { platform::trace("hideBanner"); }
void Ads::showInterstitial() { platform::trace("showInterstitial"); }

}  // namespace quillfen::ads
