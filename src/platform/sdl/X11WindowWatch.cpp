/*
 * The X error handler and inspect() both report through markLost() into one heap-allocated
 * Watched, reached by gWatched, and lost() reads the flag back. The order is arm(), watch(),
 * inspect() for each event, then uninstall(). While no window is named, errors pass straight to
 * the saved handlers. Without SDL's X11 driver the methods are stubs and watch() returns false.
 */
#include "platform/sdl/X11WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/Trace.h"

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib's handlers carry no user data: the one watch lives here.
struct Watched {
  ::Window window = 0;  // 0 until watch() names it
  bool lost = false;
  XErrorHandler previous = nullptr;
  XIOErrorHandler previousIo = nullptr;
};
Watched* gWatched = nullptr;

void markLost(Watched& w, const std::string& why) {
  if (!w.lost) trace("The game window is gone (" + why + "); the game closes");
  w.lost = true;
}

int onXError(Display* display, XErrorEvent* error) {
  Watched* w = gWatched;
  if (!w) return 0;
  if (w->window && (w->lost || error->resourceid == w->window)) {
    markLost(*w, "X error " + std::to_string(int(error->error_code)));
    return 0;
  }
  return w->previous ? w->previous(display, error) : 0;
}

int onXIoError(Display* display) {
  Watched* w = gWatched;
  if (w && w->window) {
    trace("The connection to the display is gone; the game ends");
    // _Exit() runs no destructors or atexit handlers and need not flush stdio, so the open output
    // streams are flushed first. Returning instead would let Xlib end the process itself.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return w && w->previousIo ? w->previousIo(display) : 0;
}

}  // namespace

void X11WindowWatch::arm() {
  if (_armed || gWatched) return;
  auto* w = new Watched;
  gWatched = w;
  w->previous = XSetErrorHandler(&onXError);
  w->previousIo = XSetIOErrorHandler(&onXIoError);
  _armed = true;
}

bool X11WindowWatch::watch(SDL_Window* window) {
  if (!_armed) return false;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo() reads the caller's SDL version from this field and fails when it is not
  // filled in.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    uninstall();
    return false;
  }
  gWatched->window = info.info.x11.window;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

bool X11WindowWatch::watching() const { return _armed && gWatched && gWatched->window; }

void X11WindowWatch::inspect(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  if (!watching() || e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == gWatched->window) markLost(*gWatched, "destroyed");
}

void X11WindowWatch::uninstall() {
  if (!_armed) return;
  _armed = false;
  Watched* w = gWatched;
  // Cleared before the old handlers go back, so an error arriving in between finds no watch and
  // returns 0 instead of reaching a Watched that is about to be deleted.
  gWatched = nullptr;
  if (!w) return;
  if (w->window && SDL_WasInit(SDL_INIT_EVENTS)) SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
  XSetErrorHandler(w->previous);
  XSetIOErrorHandler(w->previousIo);
  delete w;
}

bool X11WindowWatch::lost() const { return watching() && gWatched->lost; }

#else

void X11WindowWatch::arm() {}
bool X11WindowWatch::watch(SDL_Window*) { return false; }
void X11WindowWatch::uninstall() { _armed = false; }
bool X11WindowWatch::watching() const { return false; }
void X11WindowWatch::inspect(const void*) {}
bool X11WindowWatch::lost() const { return false; }

#endif

}  // namespace platform
