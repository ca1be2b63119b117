/*
 * Turns a point of interest into a clamped scene offset, and a record into tween end values.
 */
#include "quillfen/escapes/ZoomRecord.h"

#include "quillfen/util/MathUtility.h"

namespace quillfen::escapes {

ZoomRecord ZoomRecord::makeCenteredRecord(double centerX, double centerY, double scale, double sceneWidth,
                                          double sceneHeight) {
  double x = sceneWidth / 2 - centerX * scale;
  double y = sceneHeight / 2 - centerY * scale;
  // With sceneWidth 800, scale 2 and centerX 100, x is 400 - 200 = 200, which the range -800 to 0
  // cuts to 0.
  x = util::MathUtility::clamp(x, (1 - scale) * sceneWidth, 0.0);
  y = util::MathUtility::clamp(y, (1 - scale) * sceneHeight, 0.0);
  return ZoomRecord(x, y, scale, 1);
}

platform::TweenProps ZoomRecord::displayProperties() const {
  return {.x = centerX, .y = centerY, .scaleX = scale, .scaleY = scale, .alpha = alpha};
}

const ZoomRecord& ZoomRecord::identity() {
  static const ZoomRecord kIdentity;
  return kIdentity;
}

}  // namespace quillfen::escapes
