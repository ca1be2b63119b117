// OffscreenRenderer: a software SDL renderer drawing into an ARGB8888 surface, with no window and no
// video subsystem. Tests and screenshots draw a stage with it through the same SdlRenderBackend the
// window uses, then read pixels back or save them as PNG.
//
// render() clears to the stage colour, gives the stage a viewport of this renderer's size (show-all
// letterboxing) and draws one frame. Pixels are 0xAARRGGBB; reads outside the surface give 0.
// When the surface or renderer cannot be made, ok() is false, nothing draws and pixels read 0.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/BitmapData.h"
#include "platform/sdl/SdlRenderBackend.h"

struct SDL_Surface;

namespace platform {

class Runtime;
class Stage;

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ok() const { return _renderer != nullptr; }
  int width() const { return _width; }
  int height() const { return _height; }

  SdlRenderBackend& backend();
  void render(Stage& stage);
  std::uint32_t pixel(int x, int y) const;
  bool savePng(const std::string& path) const;  // false and a trace line on failure
  std::shared_ptr<BitmapData> snapshot() const;

 private:
  int _width, _height;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderBackend> _backend;
};

// Runs one frame of the runtime and saves the stage, drawn at w x h, as a PNG.
// False and a trace line when the picture cannot be made or written.
bool renderScreenshot(Runtime& rt, const std::string& pngPath, int w = 960, int h = 640);

}  // namespace platform
