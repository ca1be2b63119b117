// HintMarker ("#marker"): the pulsing pointer of the tutorial. It has no picture of its own (the
// game's skin dresses every object named "#marker") and takes no taps, itself or its children.
//
// It stands at the centre of its reference, which is the target's hit area when the target has one
// and the target otherwise: x = reference x + reference width / 2, likewise y, in the coordinates of
// the reference's parent, as that parent's topmost child. It is placed when it is made and again after
// every setting of enabled (visibility and followers as for every InteractiveSprite): each time it is
// added on top of the reference's parent again, or, when the reference has no parent (or the target
// is gone), taken out of the display tree. It starts hidden.
// Shown and hidden through the room, it raises <doc>.#marker.show / .hide like any scene object.
#pragma once
#include <memory>

#include "quillfen/export/objects/InteractiveSprite.h"

namespace quillfen::escapes {

class HintMarker : public exports::InteractiveSprite {
 public:
  static inline const char* const NAME = "#marker";

  // Makes a marker for target and places it (a marker must be owned by a shared pointer to be
  // added to its place, so it is made only here).
  static std::shared_ptr<HintMarker> create(const std::shared_ptr<platform::DisplayObject>& target);

  void setEnabled(bool value) override;
  platform::DisplayObject* target() const { return _target.lock().get(); }

 private:
  explicit HintMarker(const std::shared_ptr<platform::DisplayObject>& target);
  std::weak_ptr<platform::DisplayObject> _target;
  void syncHintMarkerPosition();
};

}  // namespace quillfen::escapes
