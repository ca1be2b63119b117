/*
 * Holds the layer's root, made on first use, and draws its children.
 */
#include "platform/display/DeviceLayer.h"

#include <memory>

#include "platform/display/RenderBackend.h"

namespace platform {

Container& DeviceLayer::root() {
  static const std::shared_ptr<Container> layer = std::make_shared<Container>();
  return *layer;
}

void DeviceLayer::render(RenderBackend& backend) {
  Container& layer = root();
  if (layer.numChildren() == 0) return;
  RenderState state;
  // Children are drawn directly, so the root's own position, alpha and clip have no effect.
  for (const auto& child : layer.children()) renderChild(*child, backend, state);
}

}  // namespace platform
