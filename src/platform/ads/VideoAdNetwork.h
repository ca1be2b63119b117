// The video advert network.
//
// isSupported() says whether the network exists on this device; when it does not, every other
// operation does nothing. init() is given the application ids once, before anything else.
// isAvailable() tells whether an advert can be shown right now; show() shows it, and the network
// then raises AdEvent::VIDEO_STARTED and, once the player is back, AdEvent::VIDEO_FINISHED, on the
// event thread. setSoundEnabled() switches the adverts' own sound.
#pragma once
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace platform {

class VideoAdNetwork : public EventDispatcher {
 public:
  virtual bool isSupported() const = 0;
  virtual void init(const std::vector<std::string>& applicationIds) = 0;
  virtual void setSoundEnabled(bool enabled) = 0;
  virtual bool isAvailable() const = 0;
  virtual void show() = 0;
};

// The video network of a device that has none: not supported, never available, raises nothing.
class UnsupportedVideoAdNetwork : public VideoAdNetwork {
 public:
  bool isSupported() const override { return false; }
  void init(const std::vector<std::string>&) override {}
  void setSoundEnabled(bool) override {}
  bool isAvailable() const override { return false; }
  void show() override {}
};

}  // namespace platform
