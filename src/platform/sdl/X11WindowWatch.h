// X11WindowWatch: keeps the loss of the game's window, or of the whole display, from killing the
// game with an error on X11. Xlib's own handlers end the process at once, with status 1, on any X
// error (a window destroyed under the game gives BadWindow at the next call that names it) and on
// a broken connection to the display; the game would end as if it had crashed, or, when nothing
// names the window any more, run on without one.
//
// arm() puts the watch's handlers in place; it comes before SDL starts its video, so that SDL's
// own handler passes errors on to the watch and SDL puts the watch back (not Xlib's handler) when
// it closes its display connections. watch() then names the window (when it is an X11 window;
// otherwise the watch stands down). From then on:
// - the window's DestroyNotify (SDL hands X events on as SDL_SYSWMEVENT, which watch() switches
//   on; the loop passes each event to inspect()), or an X error about the window, marks the window
//   lost, with one trace line; lost() tells the window loop, which ends run() as a close does.
//   Once the window is lost every X error is ignored, since the game is closing; before that,
//   other X errors go to the handler installed before, as they did without the watch.
// - a broken connection to the display cannot be survived by any Xlib client: the watch writes one
//   trace line and ends the process with status 0. The progress record is already on the disk then
//   (it is written at every change), so this is the same end as a close.
// One watch at a time; uninstall() (also the destructor), after SDL has closed its video, puts the
// previous handlers back.
#pragma once

struct SDL_Window;

namespace platform {

class X11WindowWatch {
 public:
  X11WindowWatch() = default;
  ~X11WindowWatch() { uninstall(); }
  X11WindowWatch(const X11WindowWatch&) = delete;
  X11WindowWatch& operator=(const X11WindowWatch&) = delete;

  void arm();
  // True when the window is an X11 window and is watched from now on.
  bool watch(SDL_Window* window);
  void uninstall();
  bool watching() const;
  // Looks at one SDL event (an SDL_Event) for the window's end.
  void inspect(const void* sdlEvent);
  bool lost() const;

 private:
  bool _armed = false;
};

}  // namespace platform
