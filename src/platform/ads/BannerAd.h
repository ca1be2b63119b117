// One banner of a banner advert network, positioned in device pixels (not in stage coordinates).
//
// load() asks the network for a creative and returns at once; the outcome arrives later on the
// event thread as AdEvent::LOADED or AdEvent::LOAD_FAILED (with the reason as text), never inside
// load(). A network may refresh a shown banner and send LOADED again. width()/height() are the
// banner's size on screen, creativeWidth() the width of the creative that was loaded (0 before
// the first LOADED). show() puts the banner on screen, remove() takes it off for good; neither
// raises anything. Networks keep an ad alive while they dispatch its notifications, so a listener
// may let go of the ad from inside one.
#pragma once
#include "platform/events/EventDispatcher.h"

namespace platform {

// The sizes a banner network offers; Standard is its usual phone banner (320 x 50 points).
enum class BannerSize { Standard, MediumRectangle, Leaderboard, WideSkyscraper };

class BannerAd : public EventDispatcher {
 public:
  virtual void load() = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual int creativeWidth() const = 0;
  virtual void setWidth(int pixels) = 0;
  virtual int x() const = 0;
  virtual int y() const = 0;
  virtual void setX(int pixels) = 0;
  virtual void setY(int pixels) = 0;
  virtual void show() = 0;
  virtual void remove() = 0;
  virtual bool shown() const = 0;
};

}  // namespace platform
