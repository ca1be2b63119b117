// GameplayEvent: "gameplayChange", carrying one gameplay message, a dotted text such as
// "SceneStack.push.Room1Bag" or "Inventory.add.key". It is raised synchronously, in the middle of the
// step that causes it, on the part that raises it (room, scene stack, inventory), and does not
// travel up the display tree.
#pragma once
#include <string>

#include "platform/events/Event.h"

namespace quillfen::escapes {

class GameplayEvent : public platform::Event {
 public:
  static inline const std::string GAMEPLAY_CHANGE = "gameplayChange";

  explicit GameplayEvent(std::string message) : Event(GAMEPLAY_CHANGE, false), _message(std::move(message)) {}
  const std::string& message() const { return _message; }

 private:
  std::string _message;
};

}  // namespace quillfen::escapes
