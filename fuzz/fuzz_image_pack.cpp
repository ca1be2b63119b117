// Image pack bytes: the reader either refuses them with its own errors or gives parts that the
// writer turns back into the same bytes (less anything after the last part); it never reads past
// the input. Each part's picture header is probed as the decoder would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/media/ImageDecoder.h"
#include "quillfen/util/packageFormats/ImagePackReader.h"
#include "quillfen/util/packageFormats/ImagePackWriter.h"
#include "quillfen/util/packageFormats/PackageError.h"

using quillfen::util::ImagePackReader;
using quillfen::util::ImagePackWriter;
using quillfen::util::PackageError;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceTraceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<ImagePackReader::Picture> pictures;
  try {
    pictures = ImagePackReader::parse(bytes);
  } catch (const PackageError&) {
    return 0;
  }
  const std::string again = ImagePackWriter::encode(pictures);
  FUZZ_CHECK(again.size() <= bytes.size());
  FUZZ_CHECK(bytes.compare(0, again.size(), again) == 0);
  for (const auto& p : pictures)
    for (const std::string* part : {&p.image, &p.mask}) {
      int w = 0, h = 0;
      if (platform::imageHeaderSize(*part, w, h)) FUZZ_CHECK(w >= 0 && h >= 0);
    }
  return 0;
}
