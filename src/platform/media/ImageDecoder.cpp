/*
 * Hands encoded pictures to one process-wide decoder function and turns a missing decoder or an
 * exception into a trace line and nullptr. Separately, it recognises PNG and JPEG by their leading
 * bytes and reads the size straight from the header, with no decoder needed. The decoder slot has
 * no lock, so replacing it must not overlap with decoding.
 */
#include "platform/media/ImageDecoder.h"

#include <exception>

#include "platform/system/Trace.h"

namespace platform {
namespace {
ImageDecoderFn& installed() {
  static ImageDecoderFn d;
  return d;
}

// Plain char may be signed; without the cast 0xFF could turn negative and spoil comparisons and
// shifts. None of these readers checks bounds, so callers test the size first.
unsigned byteAt(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }
unsigned be16(const std::string& s, std::size_t i) { return (byteAt(s, i) << 8) | byteAt(s, i + 1); }
std::uint32_t be32(const std::string& s, std::size_t i) { return (std::uint32_t(be16(s, i)) << 16) | be16(s, i + 2); }
}  // namespace

ImageDecoderFn setImageDecoder(ImageDecoderFn decoder) {
  ImageDecoderFn old = std::move(installed());
  installed() = std::move(decoder);
  return old;
}

std::shared_ptr<BitmapData> decodeImage(const std::string& bytes) {
  auto& d = installed();
  if (!d) {
    trace("Cannot decode a picture: no image decoder installed");
    return nullptr;
  }
  try {
    return d(bytes);
  } catch (const std::exception& e) {
    trace(std::string("Cannot decode a picture: ") + e.what());
  } catch (...) {
    trace("Cannot decode a picture: unknown error");
  }
  return nullptr;
}

ImageFormat imageFormatOf(const std::string& b) {
  static const char png[] = "\x89PNG\r\n\x1a\n";
  if (b.size() >= 8 && b.compare(0, 8, png, 8) == 0) return ImageFormat::Png;
  if (b.size() >= 3 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8 && byteAt(b, 2) == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

bool imageHeaderSize(const std::string& b, int& width, int& height) {
  switch (imageFormatOf(b)) {
    case ImageFormat::Png: {
      // Signature, then the IHDR chunk: length, "IHDR", width, height.
      if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return false;
      std::uint32_t w = be32(b, 16), h = be32(b, 20);
      // Larger values would not fit the int results.
      if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
      width = int(w);
      height = int(h);
      return true;
    }
    case ImageFormat::Jpeg: {
      // Skips the two-byte start marker; from here i stands on the 0xFF of a segment.
      std::size_t i = 2;
      while (i + 4 <= b.size()) {
        if (byteAt(b, i) != 0xFF) return false;
        unsigned marker = byteAt(b, i + 1);
        if (marker == 0xFF) {  // fill byte
          ++i;
          continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
          i += 2;
          continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan before any frame
        unsigned len = be16(b, i + 2);
        if (len < 2) return false;
        // C4, C8 and CC lie within the frame range but do not start a frame.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
          // Height and width follow the marker, the length and one precision byte, so the last
          // byte read is i + 8.
          if (i + 9 > b.size()) return false;
          height = int(be16(b, i + 5));
          width = int(be16(b, i + 7));
          return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20.
        i += 2 + len;
      }
      return false;
    }
    case ImageFormat::Unknown: break;
  }
  return false;
}

}  // namespace platform
