/*
 * Runs a Runtime in an SDL window. The constructor builds window, renderer and backend in order
 * and stops at the first failure, leaving ok() false. run() then repeats one cycle: handleEvent()
 * queues pointer and key input for the runtime and notes quitting, visibility and repaint needs in
 * flags, the viewport is fitted, the runtime advances one frame, and the stage is drawn if those
 * flags or DisplayChanges call for it. Input goes through queueInput() rather than straight to the
 * stage.
 */
#include "platform/sdl/SdlApplication.h"

#include <SDL.h>

#include <cstring>

#include "platform/Runtime.h"
#include "platform/display/DisplayChanges.h"
#include "platform/input/InputEvents.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlLanguages.h"
#include "platform/system/Trace.h"

namespace platform {

// Letters, digits and F1 to F12 are mapped by their distance from the first of the range, so the
// matching runs in keys must stay consecutive: SDLK_c lies 2 after SDLK_a and gives keys::A + 2.
// Left and right modifiers share one code, as do the two Enter keys. The result 0 means no code,
// and handleEvent() drops such keys.
int keyCodeFromSdl(std::int32_t k) {
  if (k >= SDLK_a && k <= SDLK_z) return keys::A + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return keys::DIGIT_0 + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return keys::F1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE: return keys::BACKSPACE;
    case SDLK_TAB: return keys::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keys::ENTER;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return keys::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return keys::CONTROL;
    case SDLK_ESCAPE: return keys::ESCAPE;
    case SDLK_SPACE: return keys::SPACE;
    case SDLK_PAGEUP: return keys::PAGE_UP;
    case SDLK_PAGEDOWN: return keys::PAGE_DOWN;
    case SDLK_END: return keys::END;
    case SDLK_HOME: return keys::HOME;
    case SDLK_LEFT: return keys::LEFT;
    case SDLK_UP: return keys::UP;
    case SDLK_RIGHT: return keys::RIGHT;
    case SDLK_DOWN: return keys::DOWN;
    case SDLK_INSERT: return keys::INSERT;
    case SDLK_DELETE: return keys::DELETE;
    default: return 0;
  }
}

SdlApplication::SdlApplication(Runtime& rt, std::string title) : SdlApplication(rt, std::move(title), Options{}) {}

// Each early return leaves _renderer null, which is what ok() tests. The members set so far tell
// the destructor what there is to free.
SdlApplication::SdlApplication(Runtime& rt, std::string title, Options options) : _rt(rt), _options(options) {
  // The watch is armed before SDL video starts; it is given the window further down, once a
  // renderer and backend exist.
  _watch.arm();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    trace(std::string("Cannot start SDL video: ") + SDL_GetError());
    return;
  }
  // Remembered so that the destructor balances this start with exactly one SDL_QuitSubSystem(),
  // and makes none when the start failed.
  _sdlInit = true;
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, _options.width), std::max(1, _options.height),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    trace(std::string("Cannot open a window: ") + SDL_GetError());
    return;
  }
  // Headless video drivers have no graphics card: their GL is itself a software rasteriser.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool headless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  bool trySoftwareOnly = _options.forceSoftware || headless;
  if (!trySoftwareOnly)
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Reached both when the accelerated renderer failed and when it was never tried; only the first
  // case leaves a trace line.
  if (!_renderer) {
    if (!trySoftwareOnly) trace(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    // The window's own framebuffer then needs no GL either.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!_renderer) {
    trace(std::string("Cannot make a renderer: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info;
  // The flags of the renderer actually obtained decide this, not which call made it, since SDL may
  // answer either request in its own way.
  if (SDL_GetRendererInfo(_renderer, &info) == 0) {
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  _backend = std::make_unique<SdlRenderBackend>(_renderer);
  _watch.watch(_window);
  _arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  _hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  _rt.setClipboard(std::make_shared<SdlClipboard>());
  _rt.setPreferredLanguages(sdlPreferredLanguages());
  // Sets the viewport before run() is called, so the stage already has the drawable's size when
  // the constructor returns.
  updateViewport();
}

// The order matters. The backend destroys its textures through the renderer, so it goes first; the
// renderer goes before its window, and the subsystems close last. Each handle is checked because
// the constructor may have stopped halfway.
SdlApplication::~SdlApplication() {
  _backend.reset();
  if (_hand) SDL_FreeCursor(_hand);
  if (_arrow) SDL_FreeCursor(_arrow);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_sdlInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // Only now: a window already lost still draws X errors while it is taken down.
  _watch.uninstall();
}

// SDL reports the mouse in window units, while the stage viewport is in drawable pixels. With a
// window 960 wide and a drawable 1920 wide the factor is 2, so x = 100 becomes 200. A window size
// of 0 gives factor 1 instead of a division by zero.
Point SdlApplication::toDrawable(int x, int y) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  SDL_GetRendererOutputSize(_renderer, &dw, &dh);
  double sx = ww > 0 ? double(dw) / ww : 1, sy = wh > 0 ? double(dh) / wh : 1;
  return {x * sx, y * sy};
}

// Polled on each turn of the loop, so a resize event needs no handling of its own beyond the
// repaint. A failed query or an empty size keeps the last viewport, and setViewport() runs only
// when the size differs.
void SdlApplication::updateViewport() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
  Stage& stage = _rt.stage();
  if (w != stage.viewportWidth() || h != stage.viewportHeight()) stage.setViewport(w, h);
}

// _handShown holds the last choice, so SDL is called only when the wish changes. A cursor that
// could not be made is null and leaves the present one showing.
void SdlApplication::updateCursor() {
  bool want = _rt.stage().handCursorWanted();
  if (want == _handShown) return;
  _handShown = want;
  if (SDL_Cursor* c = want ? _hand : _arrow) SDL_SetCursor(c);
}

// The pointer must lead to an SDL_Event; it is untyped because the header does not include SDL.
// The queued closures copy the position or key code, since run() reuses the same event object for
// the next event, but they hold the runtime by reference.
void SdlApplication::handleEvent(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  Runtime& rt = _rt;
  _watch.inspect(raw);
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      _quit = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other buttons, such as the middle one, are ignored for both press and release.
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
      bool secondary = e.button.button == SDL_BUTTON_RIGHT;
      Point p = toDrawable(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        rt.queueInput([&rt, p, secondary] { rt.stage().pointerDown(p, secondary); });
      else
        rt.queueInput([&rt, p, secondary] { rt.stage().pointerUp(p, secondary); });
      break;
    }
    case SDL_MOUSEMOTION: {
      Point p = toDrawable(e.motion.x, e.motion.y);
      rt.queueInput([&rt, p] { rt.stage().pointerMove(p); });
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int code = keyCodeFromSdl(e.key.keysym.sym);
      if (code == 0) break;
      if (e.type == SDL_KEYDOWN)
        rt.queueInput([&rt, code] { rt.stage().keyDown(code); });
      else
        rt.queueInput([&rt, code] { rt.stage().keyUp(code); });
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          rt.setActive(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          rt.setActive(false);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          _hidden = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // Drawing was skipped while hidden, so the picture must be renewed even if the display
          // tree has not changed since.
          _hidden = false;
          _repaint = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          _repaint = true;
          break;
        // The game's only window asked to close: the same end as quitting.
        case SDL_WINDOWEVENT_CLOSE:
          _quit = true;
          break;
        default:
          break;
      }
      break;
    // The runtime hears of the background at once: a phone may stop the loop right after.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      rt.setActive(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      rt.setActive(true);
      break;
    // The textures were lost with the device. Dropping the handles makes the next draw of each
    // picture upload it again from its BitmapData.
    case SDL_RENDER_DEVICE_RESET:
      _backend->dropTextures();
      break;
    default:
      break;
  }
}

// May be called again after it ends: _quit is cleared on entry and the frame limit counts from
// this call. With 100 frames already run and a limit of 5, it ends when _frames reaches 105.
void SdlApplication::run() {
  if (!ok()) return;
  _quit = false;
  std::uint64_t start = _frames;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  SDL_DisplayMode mode;
  // A 144 Hz display gives about 6.94 ms per frame. When the rate is unknown, _periodMs keeps its
  // value.
  if (SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0) _periodMs = 1000.0 / mode.refresh_rate;
  while (!_quit) {
    // Taken before the events are handled, so their cost counts against the frame's period too.
    const Uint64 began = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(&e);
    // Checked once the events are drained and before anything below uses the window again.
    if (_watch.lost()) _quit = true;
    if (_quit) break;
    updateViewport();
    _rt.frame();
    // Lowered whether or not this frame draws: a hidden window catches up with one frame when shown.
    const bool changed = DisplayChanges::take();
    if (!_hidden && (changed || _repaint)) {
      _backend->beginFrame(_rt.stage());
      _rt.stage().renderFrame(*_backend);
      _backend->endFrame();
      SDL_RenderPresent(_renderer);
      _repaint = false;
      ++_drawn;
    }
    updateCursor();
    ++_frames;
    // Frames that drew nothing count as well. Leaving here skips the wait after the last frame.
    if (_options.frameLimit > 0 && _frames - start >= std::uint64_t(_options.frameLimit)) break;
    if (_options.paced) {
      // Sleep out the rest of the period (whatever the renderer claims about vsync), waking for input.
      const double spent = double(SDL_GetPerformanceCounter() - began) * 1000.0 / double(frequency);
      // Cut down to whole milliseconds: a period of 16.67 with 4.2 spent waits 12 ms, and less
      // than 1 ms left does not wait at all.
      const int wait = int(_periodMs - spent);
      // The wait takes the event off the queue, so it must be handled here or it would be lost.
      // Any others are drained at the top of the next turn.
      if (wait > 0 && SDL_WaitEventTimeout(&e, wait)) handleEvent(&e);
    }
  }
}

}  // namespace platform
