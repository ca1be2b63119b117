// The SDL_image picture codec: PNG and JPEG decoding from bytes into BitmapData (0xAARRGGBB,
// straight alpha), and PNG writing.
//
// decodeImageWithSdl() refuses other formats, headers that state a size over kMaxImageSide on
// either side (read from the header, before anything is decoded, and checked again on the decoded
// surface before conversion), and bytes that do not decode: nullptr and one trace line each.
// installSdlImageDecoder() makes it the decoder behind platform::decodeImage() and sets up PNG and
// JPEG loading on the calling thread; from then on decodeImageWithSdl() may run on several threads
// at once (each call uses only its own libpng/libjpeg state and SDL surfaces).
#pragma once
#include <memory>
#include <string>

#include "platform/media/BitmapData.h"

namespace platform {

std::shared_ptr<BitmapData> decodeImageWithSdl(const std::string& bytes);
void installSdlImageDecoder();

// Writes the picture as PNG (with its alpha). False and a trace line on failure.
bool savePng(const BitmapData& bitmap, const std::string& path);

}  // namespace platform
