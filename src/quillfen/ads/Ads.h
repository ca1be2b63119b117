// The advert interface the shell asks for adverts through: a banner at start-up, an interstitial
// when a walkthrough video screen opens. This default shows nothing: each operation writes its
// own name ("showBanner", "hideBanner", "showInterstitial") to the trace log and returns.
// Subclasses that talk to real advert networks override all three; none of them throws.
#pragma once

namespace quillfen::ads {

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void showBanner();
  virtual void hideBanner();
  virtual void showInterstitial();
};

}  // namespace quillfen::ads
