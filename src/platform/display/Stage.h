// Stage: the root of the display tree, with the 960 x 640 design size, the stage colour, and the
// "show all" scaling into a device viewport (proportions kept, centred, borders in stage colour).
//
// Pointer input arrives in device pixels, is mapped to stage coordinates, hit tested top-down and
// dispatched as bubbling MouseEvents to the object found (the stage itself when nothing else is):
// "mouseDown", "mouseUp" (at the object under the release, wherever the press began), "click" (when
// press and release hit the same object), "rightMouseDown"/"rightMouseUp", and "mouseOver"/"mouseOut"
// as the object under the pointer changes. Keyboard input goes to the stage as "keyDown"/"keyUp".
#pragma once
#include <memory>
#include "platform/display/DisplayChanges.h"

#include "platform/display/Container.h"

namespace platform {

class Stage : public Container {
 public:
  Stage(double width = 960, double height = 640);

  double stageWidth() const { return _w; }
  double stageHeight() const { return _h; }
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t rgb) {
    _color = rgb;
    DisplayChanges::mark();
  }

  // The device area the stage is shown in; sets the show-all transform.
  void setViewport(int deviceWidth, int deviceHeight);
  int viewportWidth() const { return _vw; }
  int viewportHeight() const { return _vh; }
  // Stage coordinates to device pixels, and back.
  const Matrix& viewMatrix() const { return _view; }
  Point deviceToStage(Point device) const { return _viewInverse.apply(device); }

  // The object that takes a tap at a stage point (the stage itself when no other does).
  DisplayObject* hitTestStage(Point stagePoint);

  // Input in device pixels.
  void pointerDown(Point device, bool secondary = false);
  void pointerUp(Point device, bool secondary = false);
  void pointerMove(Point device);
  void keyDown(int keyCode);
  void keyUp(int keyCode);
  // A primary press and release at a stage point (tests and scripted play).
  void tap(Point stagePoint);

  // Whether the object under the pointer, or an ancestor, wants the hand cursor.
  bool handCursorWanted() const;

  // Draws the whole tree with the view transform.
  void renderFrame(RenderBackend& backend);

 private:
  double _w, _h;
  std::uint32_t _color = 0x000000;
  int _vw, _vh;
  Matrix _view, _viewInverse;
  std::uint64_t _hitCacheGeneration = 0;  // when the children's hit caches were last remade
  std::weak_ptr<DisplayObject> _pressed, _hover;
  void dispatchPointer(const char* type, DisplayObject* target, Point stagePoint);
  void updateHover(DisplayObject* target, Point stagePoint);
  std::weak_ptr<DisplayObject> weakOf(DisplayObject* o);
};

}  // namespace platform
