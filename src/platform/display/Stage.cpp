/*
 * Fits the stage into the device area, finds the object under a pointer and sends it events, and
 * starts the drawing of a frame. Pointer input is mapped through _viewInverse, hit tested, then
 * dispatched, with the hovered and pressed objects held weakly between calls. For the stage itself
 * an empty weak pointer is stored.
 */
#include "platform/display/Stage.h"
#include "platform/display/DisplayChanges.h"

#include "platform/display/RenderBackend.h"
#include "platform/input/InputEvents.h"

namespace platform {

Stage::Stage(double width, double height) : _w(width), _h(height), _vw(int(width)), _vh(int(height)) {
  setName("stage");
}

void Stage::setViewport(int dw, int dh) {
  _vw = dw;
  _vh = dh;
  DisplayChanges::mark();
  // For 960 x 640 in 1920 x 1080 the scale is min(2, 1.6875) = 1.6875, leaving 150 pixels at each
  // side.
  double s = std::min(dw / _w, dh / _h);
  // A viewport of no size would give a matrix without an inverse.
  if (s <= 0) s = 1;
  _view = Matrix::compose((dw - _w * s) / 2, (dh - _h * s) / 2, s, s, 0);
  _viewInverse = _view.inverted();
  // Sent last, so listeners see the new matrices.
  dispatchEvent(Event(events::RESIZE));
}

DisplayObject* Stage::hitTestStage(Point p) {
  // The stage's own transform is the identity in stage coordinates.
  const std::uint64_t generation = DisplayChanges::generation();
  // The number was read before the refresh; if laying out a text moves it on, the caches count as
  // outdated and the next call remakes them.
  if (_hitCacheGeneration != generation) {
    _hitCacheGeneration = generation;
    for (auto& c : children()) c->refreshHitCache(c->localMatrix(), generation);
  }
  auto& kids = children();
  // Backwards, because renderFrame() draws later children on top.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    DisplayObject* c = it->get();
    if (!c->mayHit(p)) continue;
    HitResult h = c->hitTest(c->inverseLocalMatrix().apply(p), p);
    if (h.kind == HitResult::Hit) return h.target;
  }
  return this;
}

std::weak_ptr<DisplayObject> Stage::weakOf(DisplayObject* o) {
  if (!o || o == this) return {};
  return o->weak_from_this();
}

void Stage::dispatchPointer(const char* type, DisplayObject* target, Point p) {
  if (!target) target = this;
  MouseEvent e(type, p);
  target->dispatchEvent(e);
}

void Stage::updateHover(DisplayObject* target, Point p) {
  auto old = _hover.lock();
  DisplayObject* oldRaw = old ? old.get() : nullptr;
  DisplayObject* now = target == this ? nullptr : target;
  if (oldRaw == now) return;
  // Stored before the events go out, so a listener that causes another pointer call finds the new
  // state.
  _hover = weakOf(now);
  if (oldRaw) dispatchPointer(events::MOUSE_OUT, oldRaw, p);
  if (now) dispatchPointer(events::MOUSE_OVER, now, p);
}

void Stage::pointerDown(Point device, bool secondary) {
  Point p = deviceToStage(device);
  DisplayObject* target = hitTestStage(p);
  // Holds the target, as a mouseOver or mouseOut listener may release it before the press is
  // dispatched.
  auto keep = target == this ? nullptr : target->weak_from_this().lock();
  updateHover(target, p);
  if (!secondary) _pressed = weakOf(target);
  dispatchPointer(secondary ? events::RIGHT_MOUSE_DOWN : events::MOUSE_DOWN, target, p);
}

void Stage::pointerUp(Point device, bool secondary) {
  Point p = deviceToStage(device);
  DisplayObject* target = hitTestStage(p);
  auto keep = target == this ? nullptr : target->weak_from_this().lock();
  dispatchPointer(secondary ? events::RIGHT_MOUSE_UP : events::MOUSE_UP, target, p);
  // A secondary release leaves a pending primary press alone.
  if (secondary) return;
  auto pressed = _pressed.lock();
  _pressed.reset();
  DisplayObject* pressedRaw = pressed ? pressed.get() : this;
  // The release's handlers may have removed the target from the stage; a click needs it there.
  if (pressedRaw == target && (target == this || target->stage() == this)) dispatchPointer(events::CLICK, target, p);
}

void Stage::pointerMove(Point device) {
  Point p = deviceToStage(device);
  DisplayObject* target = hitTestStage(p);
  auto keep = target == this ? nullptr : target->weak_from_this().lock();
  updateHover(target, p);
  dispatchPointer(events::MOUSE_MOVE, target, p);
}

void Stage::tap(Point stagePoint) {
  // Mapped to device pixels so that the tap takes the same path as real input.
  Point d = _view.apply(stagePoint);
  pointerDown(d);
  pointerUp(d);
}

void Stage::keyDown(int keyCode) {
  KeyboardEvent e(events::KEY_DOWN, keyCode);
  dispatchEvent(e);
}

void Stage::keyUp(int keyCode) {
  KeyboardEvent e(events::KEY_UP, keyCode);
  dispatchEvent(e);
}

bool Stage::handCursorWanted() const {
  auto h = _hover.lock();
  for (DisplayObject* o = h.get(); o; o = o->parent())
    if (o->buttonMode()) return true;
  return false;
}

void Stage::renderFrame(RenderBackend& backend) {
  RenderState s;
  s.matrix = _view;
  for (std::size_t i = 0; i < children().size(); ++i) renderChild(*children()[i], backend, s);
}

}  // namespace platform
