// SdlApplication: the desktop shell around a Runtime. It owns SDL's video and event subsystems, a
// resizable window (960 x 640 at start, high-DPI aware) and a renderer (accelerated with vsync,
// falling back to software; software alone on headless video drivers), and runs the loop:
//   SDL events -> runtime input; one Runtime::frame(); drawn through SdlRenderBackend and presented
//   only when the display tree changed (DisplayChanges) or the window needs repainting; then it
//   sleeps until the next frame is due at the display's rate, waking at once for input. So a still
//   screen draws nothing and costs next to nothing, while timers, tweens and downloads go on being
//   served every frame. Pacing never trusts a renderer's vsync claim: a frame that comes back early
//   waits out the rest of its period. A hidden or minimised window draws nothing.
//
// Input: the left mouse button is the primary pointer, the right one the secondary; motion moves
// the pointer; coordinates are scaled from window units to drawable pixels. Keys go to the stage
// as keyDown/keyUp with the game's key codes (keyCodeFromSdl; unmapped keys are dropped). Window
// focus and the application's foreground/background switch the runtime's active state. The hand
// cursor shows while the stage wants it. SDL_QUIT, a close request of the window, requestQuit() or
// the frame limit end run(). So does the loss of the window on X11 (destroyed under the game): an
// X11WindowWatch keeps Xlib from ending the process and tells the loop, which then ends as for a
// close; a lost display ends the process with status 0 (see X11WindowWatch).
// The stage viewport follows the drawable size (show-all letterboxing, borders in stage colour).
//
// On success the constructor installs SdlClipboard and the SDL preferred languages into the
// runtime (set other services afterwards to override). When SDL, the window or every renderer
// fails, ok() is false (one trace line says why) and run() returns at once.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/X11WindowWatch.h"

struct SDL_Window;
struct SDL_Cursor;

namespace platform {

class Runtime;

// The game's key code for an SDL key code (platform::keys), 0 for keys the game has no code for.
int keyCodeFromSdl(std::int32_t sdlKeycode);

class SdlApplication {
 public:
  struct Options {
    int width = 960, height = 640;  // the window's size at start
    int frameLimit = 0;             // run() ends after this many frames (0: no limit)
    bool paced = true;              // frames come at most at the display's rate (60 per second when unknown)
    bool forceSoftware = false;     // skip the accelerated renderer (always skipped on the
                                    // headless "offscreen" and "dummy" video drivers)
  };

  SdlApplication(Runtime& runtime, std::string title);
  SdlApplication(Runtime& runtime, std::string title, Options options);
  ~SdlApplication();
  SdlApplication(const SdlApplication&) = delete;
  SdlApplication& operator=(const SdlApplication&) = delete;

  bool ok() const { return _renderer != nullptr; }
  void run();
  void requestQuit() { _quit = true; }
  // Ends run() after this many more frames (0: no limit).
  void setFrameLimit(int frames) { _options.frameLimit = frames; }

  bool softwareRenderer() const { return _software; }
  SdlRenderBackend* backend() { return _backend.get(); }
  std::uint64_t framesRun() const { return _frames; }
  // Frames that were drawn and presented: only those in which something changed.
  std::uint64_t framesDrawn() const { return _drawn; }

 private:
  Runtime& _rt;
  Options _options;
  bool _sdlInit = false;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderBackend> _backend;
  X11WindowWatch _watch;
  bool _software = false;
  SDL_Cursor* _arrow = nullptr;
  SDL_Cursor* _hand = nullptr;
  bool _handShown = false;
  bool _quit = false;
  std::uint64_t _frames = 0, _drawn = 0;
  bool _hidden = false;      // minimised or hidden: nothing is drawn
  bool _repaint = true;      // the window lost its picture (shown again, exposed, resized)
  double _periodMs = 1000.0 / 60;

  void handleEvent(const void* sdlEvent);
  void updateViewport();
  void updateCursor();
  Point toDrawable(int windowX, int windowY) const;
};

}  // namespace platform
