/*
 * Draws bitmaps and flat shapes as triangles through an SDL renderer, with a cache of textures
 * keyed by bitmap id. beginFrame() comes first: it advances the frame count that dates cache
 * entries, trims the cache, clears the target and clips to the stage; endFrame() lifts that clip
 * and draws DeviceLayer on top. drawBitmap() gets its texture from textureFor(), which uploads
 * again when the bitmap's version has changed, while rectangles and ellipses end in fillPolygon().
 * The renderer is borrowed and must outlive this object, whose destructor destroys textures.
 */
#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/DeviceLayer.h"
#include "platform/display/Stage.h"
#include "platform/system/Trace.h"

namespace platform {
namespace {
// SDL's MUL adds source times target to target times (1 - source alpha) and does not weight the
// source by its alpha. Multiply sources must therefore be premultiplied; a transparent pixel then
// is 0 and leaves the target as it was.
SDL_BlendMode sdlBlend(BlendMode b) {
  switch (b) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Normal: break;
  }
  return SDL_BLENDMODE_BLEND;
}

// Rounds to nearest, so 0.5 becomes 128. An opacity below about 0.002 becomes 0, and the callers
// then draw nothing.
Uint8 alphaByte(double alpha) { return Uint8(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)); }

// Adding 127 before the division rounds to nearest: a channel of 200 at alpha 128 gives 25727 /
// 255 = 100. Alpha itself is kept, and opaque pixels come out unchanged.
std::uint32_t premultiply(std::uint32_t p) {
  unsigned a = alphaOf(p);
  auto mul = [a](unsigned c) { return (c * a + 127) / 255; };
  return (p & 0xFF000000u) | (mul(redOf(p)) << 16) | (mul(greenOf(p)) << 8) | mul(blueOf(p));
}

// Averages f x f blocks of the source (alpha-weighted, so transparent pixels do not darken edges).
std::vector<std::uint32_t> scaleDown(const BitmapData& src, int f, int tw, int th) {
  std::vector<std::uint32_t> out(std::size_t(tw) * th);
  const std::uint32_t* s = src.data();
  int w = src.width(), h = src.height();
  for (int ty = 0; ty < th; ++ty) {
    for (int tx = 0; tx < tw; ++tx) {
      std::uint64_t sa = 0, sr = 0, sg = 0, sb = 0, n = 0;
      // Blocks at the right and bottom edges may be cut short. With width 5 and f = 2 the third
      // block covers only x = 4, and n counts just the pixels really read.
      for (int y = ty * f; y < std::min(h, ty * f + f); ++y) {
        for (int x = tx * f; x < std::min(w, tx * f + f); ++x) {
          std::uint32_t p = s[std::size_t(y) * w + x];
          unsigned a = alphaOf(p);
          sa += a;
          sr += std::uint64_t(redOf(p)) * a;
          sg += std::uint64_t(greenOf(p)) * a;
          sb += std::uint64_t(blueOf(p)) * a;
          ++n;
        }
      }
      std::uint32_t v = 0;
      // One opaque pixel of red 255 beside one transparent pixel gives alpha 255 / 2 = 127 and red
      // still 255. A block that is wholly transparent stays 0, which also avoids dividing by sa =
      // 0.
      if (sa > 0)
        v = argb(int(sa / std::max<std::uint64_t>(n, 1)), int(sr / sa), int(sg / sa), int(sb / sa));
      out[std::size_t(ty) * tw + tx] = v;
    }
  }
  return out;
}

SDL_Vertex vertex(const Point& p, SDL_Color c, float u, float v) {
  SDL_Vertex out;
  out.position = {float(p.x), float(p.y)};
  out.color = c;
  out.tex_coord = {u, v};
  return out;
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : _renderer(renderer) {
  SDL_RendererInfo info;
  if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) {
    // One limit serves both sides, so the smaller is taken. A side reported as 0 is unknown, and
    // the other then stands for both.
    int w = info.max_texture_width, h = info.max_texture_height;
    if (w > 0 && h > 0) _rendererMax = std::min(w, h);
    else if (w > 0 || h > 0) _rendererMax = std::max(w, h);
  }
}

SdlRenderBackend::~SdlRenderBackend() { dropTextures(); }

// Takes off _bytes just what upload() added, so the slot's width and height must still be those of
// its texture. Resetting the slot also forgets the blend and scale modes noted for the old
// texture.
void SdlRenderBackend::release(Texture& slot) {
  if (slot.texture) {
    SDL_DestroyTexture(slot.texture);
    _bytes -= std::uint64_t(slot.width) * slot.height * 4;
  }
  slot = Texture{};
}

// Clearing the entries also clears their failure marks, and _whiteFailed is lowered, so everything
// that could not be made before is tried again.
void SdlRenderBackend::dropTextures() {
  for (auto& [id, e] : _textures) {
    release(e.straight);
    release(e.premultiplied);
  }
  _textures.clear();
  if (_white) SDL_DestroyTexture(_white);
  _white = nullptr;
  _whiteFailed = false;
}

// The override can only lower a known renderer limit: 4096 against 2048 gives 2048. With no known
// limit the override stands alone, and upload() takes a result of 0 as no limit.
int SdlRenderBackend::maxTextureSize() const {
  if (_maxOverride > 0 && _rendererMax > 0) return std::min(_maxOverride, _rendererMax);
  return _maxOverride > 0 ? _maxOverride : _rendererMax;
}

void SdlRenderBackend::beginFrame(const Stage& stage) {
  ++_frame;
  // Purging happens before anything is drawn, so no texture goes while the frame is using it. Age
  // is counted in frames begun, not in time.
  if (_frame % 8 == 0 || _bytes > _budget) purge();
  _clips.clear();
  _frameClip = false;
  _clippedOut = false;
  SDL_RenderSetClipRect(_renderer, nullptr);
  std::uint32_t c = stage.color();
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255);
  SDL_RenderClear(_renderer);
  // Nothing is drawn over the letterbox borders.
  pushClip(stage.viewMatrix().applyRect({0, 0, stage.stageWidth(), stage.stageHeight()}));
  // Raised after the push, so that popClip() knows the bottom clip belongs to the frame.
  _frameClip = true;
}

// With _frameClip lowered, DeviceLayer starts from an empty stack and may pop every clip it
// pushes. Whatever it leaves behind is cleared afterwards.
void SdlRenderBackend::endFrame() {
  _clips.clear();
  _frameClip = false;
  _clippedOut = false;
  SDL_RenderSetClipRect(_renderer, nullptr);
  // What floats over the device screen goes over everything, the letterbox borders included.
  DeviceLayer::render(*this);
  _clips.clear();
  _clippedOut = false;
  SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderBackend::purge() {
  // Over the budget, whatever the last frame did not draw goes at once.
  std::uint64_t keep = _bytes > _budget ? 1 : std::uint64_t(_purgeAfter);
  // With keep = 1 at frame 10, an entry last used in frame 9 stays and one from frame 8 goes.
  // Textures drawn in the last frame therefore stay even if they alone exceed the budget.
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (_frame - it->second.lastUsed > keep) {
      release(it->second.straight);
      release(it->second.premultiplied);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

// Fills the slot from the bitmap's present pixels, scaled down or premultiplied as needed. A
// failure is stored with the bitmap's version, so textureFor() does not try, and trace, again
// until the picture changes or its entry is dropped.
bool SdlRenderBackend::upload(const BitmapData& bitmap, bool premultiplied, Entry& entry, Texture& slot) {
  int w = bitmap.width(), h = bitmap.height();
  int tw = w, th = h, factor = 1;
  int limit = maxTextureSize();
  if (limit > 0 && (w > limit || h > limit)) {
    // Rounded up so that both sides fit. For 5000x3000 and a limit of 2048 the factor is 7047 /
    // 2048 = 3, giving a texture of 1667x1000.
    factor = (std::max(w, h) + limit - 1) / limit;
    tw = (w + factor - 1) / factor;
    th = (h + factor - 1) / factor;
    if (!entry.tracedScale) {
      trace("Picture " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the texture limit of " +
            std::to_string(limit) + "; drawn scaled down to " + std::to_string(tw) + "x" + std::to_string(th));
      entry.tracedScale = true;
    }
  }
  // Stays empty when the bitmap's own pixels can be uploaded as they are. Scaling comes before
  // premultiplying because scaleDown() expects straight alpha.
  std::vector<std::uint32_t> converted;
  const std::uint32_t* pixels = bitmap.data();
  if (factor > 1) {
    converted = scaleDown(bitmap, factor, tw, th);
    pixels = converted.data();
  }
  if (premultiplied) {
    if (converted.empty()) converted.assign(bitmap.data(), bitmap.data() + std::size_t(w) * h);
    for (auto& p : converted) p = premultiply(p);
    pixels = converted.data();
  }
  // A texture of the same size is reused and only its pixels are replaced.
  if (slot.texture && (slot.width != tw || slot.height != th)) release(slot);
  if (!slot.texture) {
    slot.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!slot.texture) {
      trace("Cannot make a " + std::to_string(tw) + "x" + std::to_string(th) + " texture: " + SDL_GetError());
      entry.failed = true;
      entry.failedVersion = bitmap.version();
      return false;
    }
    slot.width = tw;
    slot.height = th;
    _bytes += std::uint64_t(tw) * th * 4;
  }
  if (SDL_UpdateTexture(slot.texture, nullptr, pixels, tw * 4) != 0) {
    trace(std::string("Cannot upload a picture: ") + SDL_GetError());
    // Destroys the texture, so that one without the right pixels is never drawn.
    release(slot);
    entry.failed = true;
    entry.failedVersion = bitmap.version();
    return false;
  }
  slot.version = bitmap.version();
  entry.failed = false;
  ++_uploads;
  return true;
}

// Finds or creates the bitmap's entry and marks it as used in this frame, even if no texture
// results. The straight and premultiplied forms have separate slots but share one failure mark.
// slotOut points into the cache and serves only until the entry is purged or dropped.
SDL_Texture* SdlRenderBackend::textureFor(const BitmapData& bitmap, bool premultiplied, Texture*& slotOut) {
  Entry& entry = _textures[bitmap.id()];
  entry.lastUsed = _frame;
  Texture& slot = premultiplied ? entry.premultiplied : entry.straight;
  slotOut = &slot;
  if (slot.texture && slot.version == bitmap.version()) return slot.texture;
  if (entry.failed && entry.failedVersion == bitmap.version()) return nullptr;
  return upload(bitmap, premultiplied, entry, slot) ? slot.texture : nullptr;
}

void SdlRenderBackend::drawBitmap(const BitmapData& bitmap, const Matrix& m, double alpha, BlendMode blend,
                                  bool smoothing) {
  if (_clippedOut || bitmap.disposed() || bitmap.width() <= 0 || bitmap.height() <= 0) return;
  Uint8 a = alphaByte(alpha);
  if (a == 0) return;
  bool premultiplied = blend == BlendMode::Multiply;
  Texture* slot = nullptr;
  SDL_Texture* tex = textureFor(bitmap, premultiplied, slot);
  if (!tex) return;
  int mode = int(sdlBlend(blend));
  // The slot remembers the mode last set on its texture, so SDL is called only on a change; the
  // scale mode below works alike.
  if (slot->blend != mode) {
    SDL_SetTextureBlendMode(tex, SDL_BlendMode(mode));
    slot->blend = mode;
  }
  int scale = smoothing ? int(SDL_ScaleModeLinear) : int(SDL_ScaleModeNearest);
  if (slot->scale != scale) {
    SDL_SetTextureScaleMode(tex, SDL_ScaleMode(scale));
    slot->scale = scale;
  }
  // A multiply picture is premultiplied, so the opacity scales its colour as well.
  SDL_Color c = premultiplied ? SDL_Color{a, a, a, a} : SDL_Color{255, 255, 255, a};
  // The corners use the bitmap's size, not the texture's, and the texture coordinates run from 0
  // to 1. A picture that was scaled down for upload thus still covers its full area.
  double w = bitmap.width(), h = bitmap.height();
  SDL_Vertex v[4] = {vertex(m.apply(0, 0), c, 0, 0), vertex(m.apply(w, 0), c, 1, 0),
                     vertex(m.apply(w, h), c, 1, 1), vertex(m.apply(0, h), c, 0, 1)};
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, tex, v, 4, indices, 6);
}

// The triangles all start at points[0], so the outline must be convex or wholly visible from that
// point. With closed set, points[0] is a centre and the remaining points form a rim around it.
void SdlRenderBackend::fillPolygon(const Matrix& m, const Point* points, int count, bool closed, std::uint32_t rgb,
                                   double alpha, BlendMode blend) {
  Uint8 a = alphaByte(alpha);
  if (_clippedOut || a == 0 || count < 3) return;
  Uint8 r = Uint8(rgb >> 16), g = Uint8(rgb >> 8), b = Uint8(rgb);
  if (blend == BlendMode::Multiply) {
    auto mul = [a](Uint8 ch) { return Uint8((unsigned(ch) * a + 127) / 255); };
    r = mul(r);
    g = mul(g);
    b = mul(b);
  }
  SDL_Color c{r, g, b, a};
  // Texture coordinates span the points' bounding box (they matter only for the white texture).
  double l = points[0].x, t = points[0].y, rr = l, bb = t;
  for (int i = 1; i < count; ++i) {
    l = std::min(l, points[i].x);
    t = std::min(t, points[i].y);
    rr = std::max(rr, points[i].x);
    bb = std::max(bb, points[i].y);
  }
  // An outline with no width or height divides by 1 instead of 0.
  double sw = rr > l ? rr - l : 1, sh = bb > t ? bb - t : 1;
  std::vector<SDL_Vertex> v;
  v.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i)
    v.push_back(vertex(m.apply(points[i]), c, float((points[i].x - l) / sw), float((points[i].y - t) / sh)));
  // A fan around the first point.
  std::vector<int> idx;
  idx.reserve(std::size_t(count) * 3);
  // Four points give the triangles 0,1,2 and 0,2,3. For a centre with 16 rim points, the closed
  // case below adds 0,16,1 to join the last rim point to the first.
  for (int i = 1; i + 1 < count; ++i) idx.insert(idx.end(), {0, i, i + 1});
  if (closed) idx.insert(idx.end(), {0, count - 1, 1});
  SDL_Texture* tex = nullptr;
  if (blend != BlendMode::Normal) {
    // Untextured geometry does not add or multiply on every renderer (the software one fills
    // axis-aligned quads with plain blending); a white texture tinted by the vertices does.
    tex = whiteTexture();
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, sdlBlend(blend));
  } else {
    // Geometry without a texture takes its blend mode from the renderer's draw state.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(_renderer, tex, v.data(), count, idx.data(), int(idx.size()));
}

// Made on first need and kept. After a failure it returns null without another try until
// dropTextures().
SDL_Texture* SdlRenderBackend::whiteTexture() {
  if (_white || _whiteFailed) return _white;
  _white = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  std::uint32_t white = 0xFFFFFFFFu;
  if (!_white || SDL_UpdateTexture(_white, nullptr, &white, 4) != 0) {
    trace(std::string("Cannot make the fill texture: ") + SDL_GetError());
    if (_white) SDL_DestroyTexture(_white);
    _white = nullptr;
    _whiteFailed = true;
  }
  return _white;
}

void SdlRenderBackend::fillRect(const Rect& r, const Matrix& m, std::uint32_t rgb, double alpha, BlendMode blend) {
  if (r.empty()) return;
  Point p[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
  fillPolygon(m, p, 4, false, rgb, alpha, blend);
}

void SdlRenderBackend::fillEllipse(const Rect& r, const Matrix& m, std::uint32_t rgb, double alpha, BlendMode blend) {
  if (r.empty()) return;
  double rx = r.width / 2, ry = r.height / 2;
  // Enough rim points that the edge looks round at the drawn size.
  double deviceRadius = std::sqrt(std::abs(m.a * m.d - m.b * m.c)) * std::max(rx, ry);
  int n = std::clamp(int(std::ceil(2 * M_PI * deviceRadius / 3)), 16, 256);
  std::vector<Point> p;
  p.reserve(std::size_t(n) + 1);
  p.push_back({r.x + rx, r.y + ry});
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    p.push_back({r.x + rx + rx * std::cos(t), r.y + ry + ry * std::sin(t)});
  }
  fillPolygon(m, p.data(), int(p.size()), true, rgb, alpha, blend);
}

void SdlRenderBackend::pushClip(const Rect& d) {
  Clip c;
  c.x = int(std::lround(d.x));
  c.y = int(std::lround(d.y));
  c.w = int(std::lround(d.right())) - c.x;
  c.h = int(std::lround(d.bottom())) - c.y;
  c.empty = c.w <= 0 || c.h <= 0;
  if (!_clips.empty()) {
    const Clip& top = _clips.back();
    int l = std::max(c.x, top.x), t = std::max(c.y, top.y);
    int r = std::min(c.x + c.w, top.x + top.w), b = std::min(c.y + c.h, top.y + top.h);
    c = {l, t, r - l, b - t, top.empty || c.empty || r <= l || b <= t};
  }
  _clips.push_back(c);
  applyClip();
}

void SdlRenderBackend::popClip() {
  // The frame's own clip stays until endFrame().
  if (_clips.empty() || (_frameClip && _clips.size() == 1)) return;
  _clips.pop_back();
  applyClip();
}

void SdlRenderBackend::applyClip() {
  if (_clips.empty()) {
    _clippedOut = false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const Clip& c = _clips.back();
  _clippedOut = c.empty;
  if (c.empty) return;
  SDL_Rect r{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(_renderer, &r);
}

}  // namespace platform
