/*
 * Draws a stage into a memory surface through SDL's software renderer, so no window is needed.
 * render() runs one backend frame, after which pixel(), snapshot() and savePng() read the surface
 * directly. renderScreenshot() ties these together for a single picture.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/system/Trace.h"

namespace platform {

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)) {
  _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!_surface) {
    trace(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
  } else {
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) trace(std::string("Cannot make a software renderer: ") + SDL_GetError());
  }
  // Made even without a renderer, so backend() has an object to return; render() then does
  // nothing.
  _backend = std::make_unique<SdlRenderBackend>(_renderer);
}

OffscreenRenderer::~OffscreenRenderer() {
  _backend.reset();  // its textures belong to the renderer
  // The renderer draws into the surface, so it goes first.
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

SdlRenderBackend& OffscreenRenderer::backend() { return *_backend; }

void OffscreenRenderer::render(Stage& stage) {
  if (!_renderer) return;
  // The stage keeps this viewport afterwards.
  if (stage.viewportWidth() != _width || stage.viewportHeight() != _height) stage.setViewport(_width, _height);
  _backend->beginFrame(stage);
  stage.renderFrame(*_backend);
  _backend->endFrame();
  // SDL may batch drawing commands; without the flush the surface could still lack some of them
  // when it is read.
  SDL_RenderFlush(_renderer);
}

std::uint32_t OffscreenRenderer::pixel(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  // The pitch is in bytes and may exceed 4 x width, so rows are found by byte offset before
  // reading 32-bit pixels.
  const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + std::size_t(y) * _surface->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

std::shared_ptr<BitmapData> OffscreenRenderer::snapshot() const {
  // Without a surface the result is a blank picture of the requested size, not null.
  if (!_surface) return std::make_shared<BitmapData>(_width, _height, false, 0);
  BitmapData::Pixels pixels(std::size_t(_width) * _height);
  for (int y = 0; y < _height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + std::size_t(y) * _surface->pitch;
    // Copied row by row, because the target has no padding between rows.
    std::copy_n(reinterpret_cast<const std::uint32_t*>(row), _width, &pixels[std::size_t(y) * _width]);
  }
  return std::make_shared<BitmapData>(_width, _height, std::move(pixels));
}

bool OffscreenRenderer::savePng(const std::string& path) const {
  if (!_surface) {
    trace("Cannot save " + path + ": no offscreen picture");
    return false;
  }
  // The qualifier is needed, as the member of the same name hides the free function.
  return platform::savePng(*snapshot(), path);
}

bool renderScreenshot(Runtime& rt, const std::string& pngPath, int w, int h) {
  // Advances the runtime by one frame before the stage is drawn.
  rt.frame();
  OffscreenRenderer out(w, h);
  if (!out.ok()) {
    trace("Cannot take a screenshot: no offscreen renderer");
    return false;
  }
  out.render(rt.stage());
  return out.savePng(pngPath);
}

}  // namespace platform
