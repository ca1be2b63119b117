// PictureCache: the compiled-in pictures of the engine's own views (the item column, the level
// plate), painted once per process and shared by every room made afterwards.
//
// picture(key, color, mask) gives the picture of key: on the first request it paints color (and
// mask, when given, combined with it as a masked picture), marks the result package-owned so that
// no document that shows it releases its pixels, and keeps it; later requests give the same
// picture. The key must name everything the painting depends on (sizes included). Pictures are
// never changed after painting: objects that show them change only their own display properties.
// Not thread-safe: rooms are built on the event thread.
#pragma once
#include <memory>
#include <string>

#include "quillfen/export/ExporterSupport.h"

namespace quillfen::escapes {

class PictureCache {
 public:
  static std::shared_ptr<platform::BitmapData> picture(const std::string& key, const exports::PictureFactory& color,
                                                       const exports::PictureFactory& mask = {});
  // A factory for the builder calls that gives the cached picture of key.
  static exports::PictureFactory factory(std::string key, exports::PictureFactory color,
                                         exports::PictureFactory mask = {});
  static void clearForTests();
};

}  // namespace quillfen::escapes
