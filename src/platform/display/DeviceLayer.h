// DeviceLayer: what lies over the whole device screen above the stage, in device pixels, outside the
// stage's show-all scaling and its letterbox borders. On a phone the native views of an advert
// network float there; on the desktop the simulated advert network draws its banner into it. It
// takes no input: pointer input goes to the stage as always.
//
// There is one layer per process. The renderers (the window's and the offscreen one) draw it after
// the stage, with the identity transform, when they end a frame.
#pragma once
#include "platform/display/Container.h"

namespace platform {

class RenderBackend;

class DeviceLayer {
 public:
  // The layer's root; its children are placed in device pixels.
  static Container& root();
  // Draws the layer over the whole target.
  static void render(RenderBackend& backend);
};

}  // namespace platform
