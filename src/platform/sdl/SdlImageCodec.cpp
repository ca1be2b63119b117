/*
 * Converts between encoded pictures and BitmapData. Decoding passes a row of checks, cheapest
 * first: the format, the size stated in the header, then the limit, and only then does SDL_image
 * decode. The surface is converted to ARGB8888 by a direct route or, failing that, a general one.
 * Each failure frees the surfaces held at that point and leaves one trace line. Saving wraps the
 * bitmap's pixels in a surface without copying them.
 */
#include "platform/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/media/ImageDecoder.h"
#include "platform/system/Trace.h"

namespace platform {
namespace {
std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// SDL_image starts its format loaders on first use without a lock: start them once, up front.
void startLoaders() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// SDL keeps per-thread data (its error text) that it frees only for threads it started itself;
// a worker thread that decoded frees SDL's share when it ends.
struct ThreadCleanup {
  ~ThreadCleanup() { SDL_TLSCleanup(); }
};
// The first call on a thread creates the object, whose destructor runs as that thread ends;
// further calls on the same thread add nothing.
void cleanUpWhenThreadEnds() {
  static thread_local ThreadCleanup cleanup;
  (void)cleanup;
}
}  // namespace

std::shared_ptr<BitmapData> decodeImageWithSdl(const std::string& bytes) {
  ImageFormat format = imageFormatOf(bytes);
  if (format == ImageFormat::Unknown) {
    trace("Cannot decode a picture of " + std::to_string(bytes.size()) + " bytes: not PNG or JPEG");
    return nullptr;
  }
  int hw = 0, hh = 0;
  if (!imageHeaderSize(bytes, hw, hh)) {
    trace("Cannot decode a picture: its header is damaged or truncated");
    return nullptr;
  }
  if (hw <= 0 || hh <= 0 || hw > kMaxImageSide || hh > kMaxImageSide) {
    trace("Refusing a picture of " + sizeText(hw, hh) + ": the limit is " + sizeText(kMaxImageSide, kMaxImageSide));
    return nullptr;
  }
  startLoaders();
  cleanUpWhenThreadEnds();
  // The stream reads straight from bytes without a copy, so bytes must stay unchanged until the
  // load below is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) {
    trace(std::string("Cannot decode a picture: ") + SDL_GetError());
    return nullptr;
  }
  // The 1 hands the stream to SDL_image, which closes it on failure too, so it must not be closed
  // here.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, format == ImageFormat::Png ? "PNG" : "JPG");
  if (!loaded) {
    trace(std::string("Cannot decode a picture: ") + IMG_GetError());
    return nullptr;
  }
  // The loader's own size is what the allocation below uses, so it is held to the same limit as
  // the header's.
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxImageSide || loaded->h > kMaxImageSide) {
    trace("Refusing a picture of " + sizeText(loaded->w, loaded->h) + ": the limit is " +
          sizeText(kMaxImageSide, kMaxImageSide));
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  const int w = loaded->w, h = loaded->h;
  // The decoded surface is converted straight into the picture's own pixels, which nothing
  // fills first. Pictures with a palette or a colour key take SDL's general conversion (it turns
  // the key into transparency) and one more copy.
  BitmapData::Pixels pixels(std::size_t(w) * h);
  // Stays false if the direct route is unsuitable, the surface cannot be locked or the conversion
  // fails; all three lead to the general route.
  bool converted = false;
  if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded)) {
    const bool locked = SDL_MUSTLOCK(loaded) ? SDL_LockSurface(loaded) == 0 : true;
    if (locked) {
      // The target rows are packed without gaps, 4 bytes a pixel: a picture 3 wide has rows of 12
      // bytes. The source keeps its own pitch.
      converted = SDL_ConvertPixels(w, h, loaded->format->format, loaded->pixels, loaded->pitch,
                                    SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
      if (SDL_MUSTLOCK(loaded)) SDL_UnlockSurface(loaded);
    }
  }
  if (!converted) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
      trace(std::string("Cannot convert a picture: ") + SDL_GetError());
      SDL_FreeSurface(loaded);
      return nullptr;
    }
    const bool locked = SDL_MUSTLOCK(argb) ? SDL_LockSurface(argb) == 0 : true;
    if (locked) {
      // Copied row by row because the surface's pitch may be larger than w * 4.
      for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch;
        const auto* src = reinterpret_cast<const std::uint32_t*>(row);
        std::copy(src, src + w, &pixels[std::size_t(y) * w]);
      }
      if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
      converted = true;
    }
    SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(loaded);
  // Reached when the converted surface could not be locked, so pixels holds no usable picture.
  if (!converted) {
    trace("Cannot read a decoded picture");
    return nullptr;
  }
  return std::make_shared<BitmapData>(w, h, std::move(pixels));
}

void installSdlImageDecoder() {
  startLoaders();
  setImageDecoder(decodeImageWithSdl);
}

// The surface only borrows the bitmap's pixels: the const_cast is there because SDL takes a
// non-const pointer, saving just reads them, and freeing the surface leaves them alone. The bitmap
// must not change during the call.
bool savePng(const BitmapData& bitmap, const std::string& path) {
  if (bitmap.width() <= 0 || bitmap.height() <= 0) {
    trace("Cannot save " + path + ": the picture is empty");
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(bitmap.data()), bitmap.width(),
                                                      bitmap.height(), 32, bitmap.width() * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    trace("Cannot save " + path + ": " + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) trace("Cannot save " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform
