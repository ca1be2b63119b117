// NotEnoughDiamondsEvent: "notEnoughDiamonds", raised on a room by a level that wants the shell to
// say that more rubies are needed. It carries nothing and does not travel up the display tree.
#pragma once
#include <string>

#include "platform/events/Event.h"

namespace quillfen::escapes {

class NotEnoughDiamondsEvent : public platform::Event {
 public:
  static inline const std::string NOT_ENOUGH_DIAMONDS = "notEnoughDiamonds";

  NotEnoughDiamondsEvent() : Event(NOT_ENOUGH_DIAMONDS, false) {}
};

}  // namespace quillfen::escapes
