// Pixel data of a picture: width x height RGBA pixels (straight alpha, 8 bits each, stored as
// uint32 0xAARRGGBB), kept on the CPU. Renderers upload it lazily and re-upload when version() moves.
// dispose() releases the pixels; a disposed picture has size 0 and draws nothing. A picture marked
// package-owned is shared by everything its asset package handed out: dispose() leaves it alone
// until the package clears the mark, so only the package releases it.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
};

enum class Channel { Red, Green, Blue, Alpha };

// Leaves new elements unset: for storage that is written in full at once (decoded pictures).
template <class T>
struct UnsetAllocator : std::allocator<T> {
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

class BitmapData {
 public:
  // The pixel storage; Pixels(n) is not filled (the writer sets every pixel), Pixels(n, v) is.
  using Pixels = std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>>;

  // A transparent picture, or one filled with fillArgb.
  BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0);
  BitmapData(int width, int height, Pixels pixels);
  BitmapData(int width, int height, const std::vector<std::uint32_t>& pixels);

  int width() const { return _width; }
  int height() const { return _height; }
  bool transparent() const { return _transparent; }
  bool disposed() const { return _disposed; }
  // Unique per BitmapData object; with version() it keys renderer caches.
  std::uint64_t id() const { return _id; }
  std::uint64_t version() const { return _version; }

  std::uint32_t getPixel32(int x, int y) const;  // 0 outside the picture
  void setPixel32(int x, int y, std::uint32_t argb);
  const std::uint32_t* data() const { return _pixels.data(); }
  std::uint32_t* mutableData() {
    changed();
    return _pixels.data();
  }
  // Marks the pixels as changed after writes through mutableData() that outlive that call.
  void touch() { changed(); }

  void fillRect(const IntRect& rect, std::uint32_t argb);
  // Copies the source rectangle to destX/destY. Without a mask the copy replaces the pixels;
  // with mergeAlpha the source is blended over the destination.
  void copyPixels(const BitmapData& source, const IntRect& sourceRect, int destX, int destY,
                  bool mergeAlpha = false);
  // Copies one channel of source into one channel of this picture (overlapping area only).
  void copyChannel(const BitmapData& source, const IntRect& sourceRect, int destX, int destY,
                   Channel sourceChannel, Channel destChannel);
  std::shared_ptr<BitmapData> clone() const;
  void dispose();
  bool packageOwned() const { return _packageOwned; }
  void setPackageOwned(bool owned) { _packageOwned = owned; }

 private:
  void changed();
  int _width, _height;
  bool _transparent;
  bool _disposed = false;
  bool _packageOwned = false;
  std::uint64_t _id;
  std::uint64_t _version = 1;
  Pixels _pixels;
};

inline std::uint8_t alphaOf(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }
inline std::uint8_t redOf(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 16); }
inline std::uint8_t greenOf(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 8); }
inline std::uint8_t blueOf(std::uint32_t argb) { return static_cast<std::uint8_t>(argb); }
inline std::uint32_t argb(int a, int r, int g, int b) {
  return (std::uint32_t(a & 255) << 24) | (std::uint32_t(r & 255) << 16) | (std::uint32_t(g & 255) << 8) |
         std::uint32_t(b & 255);
}

}  // namespace platform
