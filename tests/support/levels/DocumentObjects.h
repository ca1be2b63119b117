// The objects a generated document built, for tables that compare them with a level's description:
// in creation order, each group's members right after the group, hit areas (`<x>_area`) left out.
#pragma once
#include <vector>

#include "platform/display/Container.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace levels {

void objectsOf(platform::Container& parent, std::vector<quillfen::exports::InteractiveSprite*>& out);

}  // namespace levels
