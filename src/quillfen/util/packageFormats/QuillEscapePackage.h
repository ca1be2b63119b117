// QuillEscapePackage: an image pack file (".qep", see ImagePackReader) as an asset package; its
// pictures are numbered 0 .. N-1.
//
// load(path) first drops whatever the package held, then reads the whole file at once and throws
// what the reader throws, before anything is decoded: PackageError(PackageError::CANT_READ) for a
// file that is not an image pack, EndOfFileError for one shorter than its sizes promise,
// PackageError for one that cannot be opened, and PackageError naming the file when the colour and
// mask headers state more than MAX_PIXELS pixels in all. Then every picture decodes side by side on worker
// threads: picture i is its decoded colour part, or MaskedBitmapData(colour, mask) when it has a
// mask. "complete" follows once, from the frame loop after the last picture is decoded, whatever
// order they finish in; a pack of no pictures completes too (at the next frame). A picture whose
// colour or mask does not decode stays empty: besides the decoder's own line, one trace line per
// pack names the empty pictures.
//
// createBitmap(id) takes the index as decimal digits (createBitmap(3) or "3") and gives a Bitmap
// that shares the stored pixels with every other Bitmap of that index. Any other id, and every id
// before "complete", gives a Bitmap without pixels. The stored pictures are marked package-owned,
// so disposing them elsewhere does nothing; dispose() releases them all (every Bitmap made from
// them goes blank) and stops decoding that is still under way.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/BitmapData.h"
#include "quillfen/util/packageFormats/IPackage.h"
#include "quillfen/util/packageFormats/ParallelDecoder.h"

namespace quillfen::util {

class QuillEscapePackage : public IPackage {
 public:
  QuillEscapePackage() = default;
  ~QuillEscapePackage() override = default;

  using IPackage::createBitmap;
  std::shared_ptr<platform::Bitmap> createBitmap(const std::string& assetId) override;
  void dispose() override;
  void load(const std::string& path) override;

  // The most pixels the colour and mask parts of one pack may state in all.
  static constexpr std::uint64_t MAX_PIXELS = 48ull << 20;

  // The number of stored pictures (0 until "complete").
  std::size_t size() const { return _pictures.size(); }

 private:
  std::vector<std::shared_ptr<platform::BitmapData>> _pictures;
  ParallelDecoder _decoder;
};

}  // namespace quillfen::util
