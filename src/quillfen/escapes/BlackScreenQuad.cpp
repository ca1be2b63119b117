/*
 * Puts one bitmap in each cover over a picture kept in a function-local static; a disposed picture
 * is replaced on the next request, since a shared pointer alone does not show it still holds
 * pixels.
 */
#include "quillfen/escapes/BlackScreenQuad.h"

#include "platform/display/Bitmap.h"
#include "quillfen/core/Configuration.h"

namespace quillfen::escapes {

BlackScreenQuad::BlackScreenQuad() { addChild(std::make_shared<platform::Bitmap>(picture())); }

const std::shared_ptr<platform::BitmapData>& BlackScreenQuad::picture() {
  static std::shared_ptr<platform::BitmapData> black;
  if (!black || black->disposed())
    black = std::make_shared<platform::BitmapData>(core::Configuration::gameWidth(), core::Configuration::sceneHeight,
                                                   false, 0xFF000000);
  return black;
}

}  // namespace quillfen::escapes
