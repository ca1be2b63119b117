// ZoomRecord: where a scene lies while it is zoomed: centerX and centerY hold (in spite of their
// names) the position of the scene's top-left corner in the scene stack's coordinates, with a scale
// and an alpha. The default record is the identity (0, 0, scale 1, opaque).
//
// makeCenteredRecord(centerX, centerY, scale, sceneWidth, sceneHeight) shows the scene enlarged by
// scale with its point (centerX, centerY) in the middle of a sceneWidth x sceneHeight view, moved back
// inside where that would uncover an edge of the view:
//   x = clamp(sceneWidth / 2 - centerX * scale, (1 - scale) * sceneWidth, 0), likewise y; alpha 1.
#pragma once

#include "platform/tween/Tweener.h"

namespace quillfen::escapes {

class ZoomRecord {
 public:
  double centerX = 0, centerY = 0, scale = 1, alpha = 1;

  constexpr ZoomRecord(double centerX = 0, double centerY = 0, double scale = 1, double alpha = 1)
      : centerX(centerX), centerY(centerY), scale(scale), alpha(alpha) {}

  static ZoomRecord makeCenteredRecord(double centerX, double centerY, double scale, double sceneWidth,
                                       double sceneHeight);

  // The record as tween end values: x, y, scaleX = scaleY = scale, alpha.
  platform::TweenProps displayProperties() const;

  static const ZoomRecord& identity();

  bool operator==(const ZoomRecord&) const = default;
};

}  // namespace quillfen::escapes
