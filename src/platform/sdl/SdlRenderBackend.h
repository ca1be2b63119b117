// SdlRenderBackend: draws the display tree on an SDL_Renderer (window or software surface).
//
// Each picture is two textured triangles through its full affine matrix (rotation, scale and
// nesting all work); the vertex colour carries the concatenated alpha. Blend modes map to SDL's:
// Normal -> BLEND, Add -> ADD, Multiply -> MUL (multiply pictures use a premultiplied copy of the
// texture so that partial alpha fades the tint exactly). Smoothing picks linear or nearest
// sampling. Filled rectangles are two triangles, ellipses a triangle fan. Clip rectangles nest by
// intersection and are restored on pop.
//
// Textures are made lazily per BitmapData (keyed by its id), uploaded again when its version moves,
// and dropped once unused for purgeAfterFrames() frames (at once when texture memory is over the
// budget), so pictures that are gone do not keep their textures. A picture larger than the renderer's texture limit is drawn from a scaled-down
// copy (one trace line per picture); a texture that cannot be made is skipped with one trace line.
//
// Frames: call beginFrame(stage) before the stage draws (it clears the target to the stage colour
// and clips drawing to the stage's area, so the letterbox borders stay in that colour) and
// endFrame() after (it draws the DeviceLayer over the whole target, borders included). The renderer is not owned and must outlive this object.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/display/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Stage;

class SdlRenderBackend : public RenderBackend {
 public:
  explicit SdlRenderBackend(SDL_Renderer* renderer);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  SDL_Renderer* renderer() const { return _renderer; }

  void beginFrame(const Stage& stage);
  void endFrame();

  void drawBitmap(const BitmapData& bitmap, const Matrix& m, double alpha, BlendMode blend, bool smoothing) override;
  void fillRect(const Rect& r, const Matrix& m, std::uint32_t rgb, double alpha, BlendMode blend) override;
  void fillEllipse(const Rect& r, const Matrix& m, std::uint32_t rgb, double alpha, BlendMode blend) override;
  void pushClip(const Rect& deviceRect) override;
  void popClip() override;

  // Frames a texture may stay unused before it is released (at least 1).
  int purgeAfterFrames() const { return _purgeAfter; }
  void setPurgeAfterFrames(int frames) { _purgeAfter = frames < 1 ? 1 : frames; }
  // Texture memory above which textures unused in the last frame are released at once.
  void setTextureBudget(std::uint64_t bytes) { _budget = bytes; }
  std::uint64_t textureBytes() const { return _bytes; }
  // Caps the texture size below the renderer's own limit (0: the renderer's limit only).
  void setMaxTextureSize(int pixels) { _maxOverride = pixels; }
  int maxTextureSize() const;  // 0 when there is no limit
  // Releases every texture (after the renderer lost them, e.g. a device reset); remade on demand.
  void dropTextures();

  // Bookkeeping for tests and diagnostics.
  std::size_t textureCount() const { return _textures.size(); }
  std::uint64_t uploadCount() const { return _uploads; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0, height = 0;  // the texture's size (smaller than the picture when scaled down)
    int blend = -1, scale = -1;
  };
  struct Entry {
    Texture straight, premultiplied;
    std::uint64_t lastUsed = 0;
    bool failed = false;  // traced once; not tried again until the picture changes
    std::uint64_t failedVersion = 0;
    bool tracedScale = false;
  };
  struct Clip {
    int x, y, w, h;
    bool empty;
  };

  SDL_Renderer* _renderer;
  int _rendererMax = 0;
  int _maxOverride = 0;
  int _purgeAfter = 90;
  std::uint64_t _budget = std::uint64_t(256) << 20;
  std::uint64_t _bytes = 0;
  std::uint64_t _frame = 0;
  std::uint64_t _uploads = 0;
  std::unordered_map<std::uint64_t, Entry> _textures;
  std::vector<Clip> _clips;
  bool _frameClip = false;
  bool _clippedOut = false;
  SDL_Texture* _white = nullptr;  // 1 x 1 white, for fills that add or multiply
  bool _whiteFailed = false;

  SDL_Texture* textureFor(const BitmapData& bitmap, bool premultiplied, Texture*& slot);
  bool upload(const BitmapData& bitmap, bool premultiplied, Entry& entry, Texture& slot);
  SDL_Texture* whiteTexture();
  void applyClip();
  void purge();
  void release(Texture& slot);
  void fillPolygon(const Matrix& m, const Point* points, int count, bool fan, std::uint32_t rgb, double alpha,
                   BlendMode blend);
};

}  // namespace platform
