/*
 * Walks a room's display tree scene by scene and fails for each bitmap without pixel data,
 * carrying on after a failure.
 */
#include "RoomPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"

namespace levels {

void expectEveryPictureDrawn(quillfen::escapes::Room& room) {
  // A std::function, because the lambda has to call itself by name. A bitmap is reported under the
  // path of the container that holds it.
  std::function<void(const platform::Container&, const std::string&)> visit = [&](const platform::Container& parent,
                                                                                   const std::string& path) {
    for (const auto& child : parent.children()) {
      if (const auto* bitmap = dynamic_cast<const platform::Bitmap*>(child.get())) {
        EXPECT_NE(bitmap->bitmapData(), nullptr) << path << " has no picture";
      } else if (const auto* container = dynamic_cast<const platform::Container*>(child.get())) {
        visit(*container, path + "." + child->name());
      }
    }
  };
  for (const auto& scene : room.scenes()) visit(*scene, scene->name());
}

}  // namespace levels
