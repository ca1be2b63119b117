// A notification of an advert network: an advert loaded, failed to load, was closed, or a video
// advert started or finished. text() is the notification's text form (for a failure, why it
// failed), ready for the trace log.
#pragma once
#include <string>

#include "platform/events/Event.h"

namespace platform {

class AdEvent : public Event {
 public:
  static inline const std::string LOADED = "adLoaded";
  static inline const std::string LOAD_FAILED = "adLoadFailed";
  static inline const std::string CLOSED = "adClosed";
  static inline const std::string VIDEO_STARTED = "videoAdStarted";
  static inline const std::string VIDEO_FINISHED = "videoAdFinished";

  explicit AdEvent(std::string type, std::string text = {}) : Event(std::move(type)), _text(std::move(text)) {}
  const std::string& text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace platform
