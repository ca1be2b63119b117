// StateBoolean: an invisible on/off flag that level scripts pass to the room's enable, disable and
// toggle actions and to its enabled/disabled predicates like any other IFlippable. It is not a
// display object, and changing it raises no gameplay message. It never fails.
#pragma once

#include "quillfen/export/objects/IFlippable.h"

namespace quillfen::escapes {

class StateBoolean : public exports::IFlippable {
 public:
  explicit StateBoolean(bool enabled = false) : _enabled(enabled) {}

  bool enabled() const override { return _enabled; }
  void setEnabled(bool value) override { _enabled = value; }

 private:
  bool _enabled;
};

}  // namespace quillfen::escapes
