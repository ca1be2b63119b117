// BlackScreenQuad: an opaque black cover of the scene area and the item column (gameWidth x
// sceneHeight of Configuration, 960 x 540, at (0, 0)). All covers show one shared picture, made on
// first use. It takes taps wherever it lies, so whatever it covers cannot be tapped; the shell lays
// one over a freshly shown room and fades it out.
#pragma once
#include <memory>

#include "platform/display/Container.h"
#include "platform/media/BitmapData.h"

namespace quillfen::escapes {

class BlackScreenQuad : public platform::Container {
 public:
  BlackScreenQuad();

  static const std::shared_ptr<platform::BitmapData>& picture();
};

}  // namespace quillfen::escapes
