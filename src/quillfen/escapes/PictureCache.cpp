/*
 * Keeps one painted picture per key in a table for the whole process. A factory made here calls
 * picture, which paints on the first request and afterwards hands out the same shared object.
 */
#include "quillfen/escapes/PictureCache.h"

#include <map>

#include "platform/media/BitmapData.h"
#include "quillfen/util/packageFormats/MaskedBitmapData.h"

namespace quillfen::escapes {
namespace {

std::map<std::string, std::shared_ptr<platform::BitmapData>>& pictures() {
  static std::map<std::string, std::shared_ptr<platform::BitmapData>> table;
  return table;
}

}  // namespace

std::shared_ptr<platform::BitmapData> PictureCache::picture(const std::string& key,
                                                            const exports::PictureFactory& color,
                                                            const exports::PictureFactory& mask) {
  auto& table = pictures();
  // The key alone decides: on a hit color and mask are not run, so two different pictures must
  // never share a key.
  if (auto found = table.find(key); found != table.end()) return found->second;
  std::shared_ptr<platform::BitmapData> colorPixels = color ? color() : nullptr;
  std::shared_ptr<platform::BitmapData> maskPixels = mask ? mask() : nullptr;
  std::shared_ptr<platform::BitmapData> painted = colorPixels;
  if (maskPixels) painted = std::make_shared<util::MaskedBitmapData>(colorPixels.get(), maskPixels.get());
  // A null result is not stored, so the next request for the key tries again.
  if (!painted) return nullptr;
  painted->setPackageOwned(true);
  table.emplace(key, painted);
  return painted;
}

exports::PictureFactory PictureCache::factory(std::string key, exports::PictureFactory color,
                                              exports::PictureFactory mask) {
  return [key = std::move(key), color = std::move(color), mask = std::move(mask)] {
    return picture(key, color, mask);
  };
}

// Empties the table; pictures still held elsewhere live on through their shared pointers.
void PictureCache::clearForTests() { pictures().clear(); }

}  // namespace quillfen::escapes
