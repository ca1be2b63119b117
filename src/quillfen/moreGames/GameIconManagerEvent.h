// The event of the catalogue manager: SYNC ("sync") says that a synchronisation attempt with the
// server has ended with an answer (failed request, up to date, or a newer catalogue stored).
#pragma once
#include <string>

#include "platform/events/Event.h"

namespace quillfen::moreGames {

class GameIconManagerEvent : public platform::Event {
 public:
  static inline const std::string SYNC = "sync";

  explicit GameIconManagerEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : platform::Event(std::move(type), bubbles), _cancelable(cancelable) {}
  bool cancelable() const { return _cancelable; }

 private:
  bool _cancelable;
};

}  // namespace quillfen::moreGames
