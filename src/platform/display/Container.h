// Container: a display object with ordered children (painted first to last, so later children lie
// on top), an optional vector drawing under them and an optional clip rectangle.
//
// mouseChildren off: taps that land on any child are taken by this container itself.
// The clip rectangle (local coordinates) limits both drawing and hit testing of the subtree.
// addChild of an object that already has a parent (this one included) first removes it there, so
// "removed" and "added" are raised again.
#pragma once
#include <memory>
#include "platform/display/DisplayChanges.h"
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

class Container : public DisplayObject {
 public:
  Container();
  ~Container() override;

  using Ptr = std::shared_ptr<DisplayObject>;

  DisplayObject* addChild(Ptr child);
  DisplayObject* addChildAt(Ptr child, int index);
  // Removes and returns the child; nullptr when it is not a child of this container.
  Ptr removeChild(DisplayObject* child);
  Ptr removeChildAt(int index);
  void removeChildren();
  int numChildren() const { return int(_children.size()); }
  DisplayObject* getChildAt(int index) const;
  Ptr childPtr(int index) const;
  DisplayObject* getChildByName(const std::string& name) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  void setChildIndex(DisplayObject* child, int index);
  bool contains(const DisplayObject* o) const;  // o is this or lies below this
  const std::vector<Ptr>& children() const { return _children; }

  bool mouseChildren() const { return _mouseChildren; }
  void setMouseChildren(bool v) { _mouseChildren = v; }

  Graphics& graphics() { return _graphics; }
  const Graphics& graphics() const { return _graphics; }

  const std::optional<Rect>& clipRect() const { return _clip; }
  void setClipRect(std::optional<Rect> r) {
    _clip = r;
    DisplayChanges::mark();
  }

  Rect boundsUnder(const Matrix& m) const override;
  HitResult hitTest(const Point& local, const Point& global) override;
  bool hitsGeometry(const Point& local) const override;
  void refreshHitCache(const Matrix& global, std::uint64_t generation) override;
  void render(RenderBackend& backend, const RenderState& state) override;

 private:
  std::vector<Ptr> _children;
  bool _mouseChildren = true;
  Graphics _graphics;
  std::optional<Rect> _clip;
  void dispatchStageEvent(DisplayObject* o, const char* type);
};

// Draws one object and its subtree (used by Container and by the stage's frame).
void renderChild(DisplayObject& child, RenderBackend& backend, const RenderState& parentState);

}  // namespace platform
