// One full-screen advert of a banner advert network.
//
// load() returns at once; AdEvent::LOADED or AdEvent::LOAD_FAILED (with the reason as text) follows
// later on the event thread. show() after LOADED puts the advert over the application; when the
// user comes back from it, AdEvent::CLOSED is raised. Networks keep an ad alive while they
// dispatch its notifications, so a listener may let go of the ad from inside one.
#pragma once
#include "platform/events/EventDispatcher.h"

namespace platform {

class InterstitialAd : public EventDispatcher {
 public:
  virtual void load() = 0;
  virtual void show() = 0;
};

}  // namespace platform
