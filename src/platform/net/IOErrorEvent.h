// The event of a failed load ("ioError"): carries the error text for the trace log.
#pragma once
#include <string>

#include "platform/events/Event.h"

namespace platform {

class IOErrorEvent : public Event {
 public:
  IOErrorEvent(std::string type, std::string text, bool bubbles = false)
      : Event(std::move(type), bubbles), _text(std::move(text)) {}
  const std::string& text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace platform
