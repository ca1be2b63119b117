/*
 * Keeps a pointer centred over a target it refers to only weakly, so the marker never prolongs the
 * target's life. Placement is worked out afresh on creation and on each enabled change, hiding
 * included, so a target that moves in between is followed only at the next change.
 */
#include "quillfen/escapes/HintMarker.h"

namespace quillfen::escapes {

HintMarker::HintMarker(const std::shared_ptr<platform::DisplayObject>& target) : _target(target) {
  setVisible(false);
  setMouseEnabled(false);
  setMouseChildren(false);
  setName(NAME);
}

std::shared_ptr<HintMarker> HintMarker::create(const std::shared_ptr<platform::DisplayObject>& target) {
  std::shared_ptr<HintMarker> marker(new HintMarker(target));
  marker->syncHintMarkerPosition();
  return marker;
}

void HintMarker::setEnabled(bool value) {
  InteractiveSprite::setEnabled(value);
  syncHintMarkerPosition();
}

void HintMarker::syncHintMarkerPosition() {
  // Taking the marker out of its parent must not end it while it is being placed.
  auto self = std::static_pointer_cast<HintMarker>(shared_from_this());
  auto target = _target.lock();
  platform::DisplayObject* reference = target ? (target->hitArea() ? target->hitArea() : target.get()) : nullptr;
  // A reference at (100, 40) measuring 60 x 20 puts the marker at (130, 50).
  if (reference) setPosition(reference->x() + reference->width() / 2, reference->y() + reference->height() / 2);
  if (reference && reference->parent()) {
    reference->parent()->addChild(self);
  } else if (parent()) {
    parent()->removeChild(this);
  }
}

}  // namespace quillfen::escapes
