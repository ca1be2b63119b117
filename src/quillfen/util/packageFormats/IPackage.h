// IPackage: a file of pictures that is loaded once and then hands out pictures by asset id.
//
// Protocol: make the package, listen for "complete" (platform::events::COMPLETE), call load(path)
// with a path that Platform::resolvePath gave, and only after "complete" call createBitmap(id);
// dispose() when the owner is done. "complete" comes at most once per load, always from the frame
// loop and never inside load(). A package whose file cannot be used says so in the way its kind
// documents (an exception out of load, or an "ioError" event).
//
// createBitmap never fails: an id the package does not hold, or a picture that could not be
// decoded, gives a Bitmap without pixels (bitmapData() is null).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/events/EventDispatcher.h"

namespace quillfen::util {

class IPackage : public platform::EventDispatcher {
 public:
  // A new picture object showing the package's picture for assetId.
  virtual std::shared_ptr<platform::Bitmap> createBitmap(const std::string& assetId) = 0;
  // Numbered pictures (image packs) by their index.
  std::shared_ptr<platform::Bitmap> createBitmap(std::int64_t index) { return createBitmap(std::to_string(index)); }
  // Releases what the package holds; pending decoding stops and "complete" does not follow.
  virtual void dispose() = 0;
  // Starts loading the file at path.
  virtual void load(const std::string& path) = 0;
};

}  // namespace quillfen::util
