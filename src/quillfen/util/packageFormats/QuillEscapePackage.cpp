/*
 * Turns an image pack into bitmaps in two stages. load() reads the file and checks the stated
 * sizes on the calling thread, then hands one decode job per picture to _decoder, whose callback
 * fills _pictures and sends COMPLETE on the event thread. The jobs touch only the bytes they
 * captured, so _pictures needs no lock. createBitmap() looks up what the callback stored.
 */
#include "quillfen/util/packageFormats/QuillEscapePackage.h"

#include <optional>

#include "platform/events/Event.h"
#include "platform/media/ImageDecoder.h"
#include "platform/system/Trace.h"
#include "quillfen/util/packageFormats/ImagePackReader.h"
#include "quillfen/util/packageFormats/MaskedBitmapData.h"
#include "quillfen/util/packageFormats/PackageError.h"

namespace quillfen::util {
namespace {
// A picture index written as decimal digits; nothing for any other text.
std::optional<std::size_t> indexOf(const std::string& id) {
  // Nine digits give at most 999999999, so the value cannot overflow even a 32-bit size_t; "007"
  // is accepted and gives 7.
  if (id.empty() || id.size() > 9) return std::nullopt;
  std::size_t value = 0;
  for (char c : id) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + std::size_t(c - '0');
  }
  return value;
}

// Null stands for a failure of either part, so a picture whose mask fails is not shown unmasked;
// an empty mask string means there is no mask.
std::shared_ptr<platform::BitmapData> decodePicture(const std::string& image, const std::string& mask) {
  auto color = platform::decodeImage(image);
  if (!color || mask.empty()) return color;
  auto alpha = platform::decodeImage(mask);
  if (!alpha) return nullptr;
  return std::make_shared<MaskedBitmapData>(color.get(), alpha.get());
}
}  // namespace

void QuillEscapePackage::load(const std::string& path) {
  dispose();
  std::vector<ImagePackReader::Picture> parts = ImagePackReader::readFile(path);
  // What the headers state is checked before anything is decoded (parts without a readable header
  // are left to the decoder, which refuses them).
  std::uint64_t pixels = 0;
  for (const auto& part : parts)
    for (const std::string* bytes : {&part.image, &part.mask}) {
      int width = 0, height = 0;
      // Each side is widened before the product, since 65536 x 65536 would overflow int.
      if (platform::imageHeaderSize(*bytes, width, height) && width > 0 && height > 0)
        pixels += std::uint64_t(width) * std::uint64_t(height);
    }
  // A 4096 x 4096 picture with a mask of that size counts 33554432 and passes the limit of
  // 50331648; two such pictures do not.
  if (pixels > MAX_PIXELS)
    throw PackageError("Image pack " + path + ": the pictures state " + std::to_string(pixels) + " pixels, more than " +
                       std::to_string(MAX_PIXELS));
  std::vector<ParallelDecoder::Job> jobs;
  std::vector<std::size_t> weights;
  jobs.reserve(parts.size());
  weights.reserve(parts.size());
  for (auto& part : parts) {
    // The weight has to be taken before the next statement moves the strings away.
    weights.push_back(part.image.size() + part.mask.size());
    jobs.push_back([image = std::move(part.image), mask = std::move(part.mask)] { return decodePicture(image, mask); });
  }
  parts.clear();
  // The plain this holds because destroying the member _decoder cancels the run, so the callback
  // cannot outlive the package.
  _decoder.start(std::move(jobs), [this, path](std::vector<ParallelDecoder::Result> pictures) {
    std::string empty;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      if (pictures[i])
        pictures[i]->setPackageOwned(true);
      else
        empty += (empty.empty() ? "" : ", ") + std::to_string(i);
    }
    if (!empty.empty()) platform::trace("Image pack " + path + ": pictures left empty: " + empty);
    // Stored before COMPLETE goes out, so that a listener can call createBitmap() at once; failed
    // pictures stay as null entries to keep the later indices right.
    _pictures = std::move(pictures);
    dispatchEvent(platform::Event(platform::events::COMPLETE));
  }, weights);
}

std::shared_ptr<platform::Bitmap> QuillEscapePackage::createBitmap(const std::string& assetId) {
  auto index = indexOf(assetId);
  if (!index || *index >= _pictures.size()) return std::make_shared<platform::Bitmap>();
  return std::make_shared<platform::Bitmap>(_pictures[*index]);
}

void QuillEscapePackage::dispose() {
  // Cancelling comes first, or a run still under way would refill the list after it was emptied.
  _decoder.cancel();
  for (auto& picture : _pictures) {
    if (!picture) continue;
    // The mark has to be lifted first, because dispose() does nothing on a package-owned picture.
    picture->setPackageOwned(false);
    picture->dispose();
  }
  _pictures.clear();
}

}  // namespace quillfen::util
