// DiamondFoundEvent: "found", raised on a room when a ruby is found there for the first time. It
// carries the ruby id (0 to 14 in this game) and, when the ruby was tapped in a scene, the centre of
// the ruby object in the coordinates of its parent (its scene), where the shell starts the flying
// ruby. It does not travel up the display tree.
#pragma once
#include <optional>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/events/Event.h"

namespace quillfen::escapes {

class DiamondFoundEvent : public platform::Event {
 public:
  static inline const std::string FOUND = "found";

  explicit DiamondFoundEvent(int id, std::optional<platform::Point> location = std::nullopt)
      : Event(FOUND, false), _id(id), _location(location) {}

  int id() const { return _id; }
  const std::optional<platform::Point>& location() const { return _location; }

 private:
  int _id;
  std::optional<platform::Point> _location;
};

}  // namespace quillfen::escapes
