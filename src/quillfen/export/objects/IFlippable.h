// IFlippable: anything with an on/off state that the room's enable, disable and toggle actions and
// its enabled/disabled predicates work on. For a display object the state is its visibility; a
// state flag keeps it without showing anything. Setting the state never raises a message by itself.
#pragma once

namespace quillfen::exports {

class IFlippable {
 public:
  virtual ~IFlippable() = default;
  virtual bool enabled() const = 0;
  virtual void setEnabled(bool value) = 0;
};

}  // namespace quillfen::exports
