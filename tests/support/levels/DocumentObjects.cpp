/*
 * Flattens a built document depth first, appending each sprite before its own descendants.
 */
#include "DocumentObjects.h"

#include <string>

namespace levels {

void objectsOf(platform::Container& parent, std::vector<quillfen::exports::InteractiveSprite*>& out) {
  for (const auto& child : parent.children()) {
    auto* sprite = dynamic_cast<quillfen::exports::InteractiveSprite*>(child.get());
    if (!sprite) continue;  // a picture's own bitmap
    const std::string& name = sprite->name();
    // Skipping here also leaves out whatever sits inside the hit area.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, "_area") == 0) continue;
    out.push_back(sprite);
    objectsOf(*sprite, out);
  }
}

}  // namespace levels
