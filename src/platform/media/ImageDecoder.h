// Picture decoding from encoded bytes (PNG, JPEG), through a decoder the platform installs.
//
// decodeImage() never throws: bytes that cannot be decoded, pictures over the size limit and a
// missing decoder all give nullptr and one trace line. The desktop installs the SDL_image decoder
// at start-up; tests may install their own. decodeImage() may be called from several threads at
// once when the installed decoder allows it (the SDL_image one does); setImageDecoder() may not run
// while any decoding is under way.
//
// imageHeaderSize() reads the width and height from a PNG or JPEG header without decoding, so a
// decoder can refuse a huge picture before it allocates anything.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/media/BitmapData.h"

namespace platform {

// The largest width and height a decoded picture may have.
inline constexpr int kMaxImageSide = 8192;

using ImageDecoderFn = std::function<std::shared_ptr<BitmapData>(const std::string& bytes)>;

std::shared_ptr<BitmapData> decodeImage(const std::string& bytes);
// Installs the decoder decodeImage() uses; an empty function removes it. Returns the previous one.
ImageDecoderFn setImageDecoder(ImageDecoderFn decoder);

enum class ImageFormat { Unknown, Png, Jpeg };
ImageFormat imageFormatOf(const std::string& bytes);

// The size stated in a PNG (IHDR) or JPEG (first SOFn marker) header; false when the header is
// missing, truncated or not one of those formats.
bool imageHeaderSize(const std::string& bytes, int& width, int& height);

}  // namespace platform
