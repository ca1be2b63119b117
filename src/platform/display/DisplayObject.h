// DisplayObject: a node of the display tree.
//
// Holds position, scale, rotation (degrees, clockwise; virtual so subclasses may remember their own
// value), alpha (0..1, multiplied down the tree), visibility, blend mode, filters, the tap switches
// (mouseEnabled: takes taps itself; buttonMode: shows a hand cursor) and an optional hit area.
// Its parent is a raw back pointer; children are owned by their Container.
//
// Events: pointer events ("mouseDown", "mouseUp", "click", "rightMouseUp", "mouseOver", "mouseOut")
// and "added"/"removed" bubble from the target up through its ancestors; "addedToStage" and
// "removedFromStage" go to every object of a subtree that joins or leaves the stage.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"
#include "platform/media/Filters.h"

namespace platform {

class Container;
class Stage;
class RenderBackend;
struct RenderState;

enum class BlendMode { Normal, Add, Multiply };

// The outcome of a hit test below some object: nothing there, a target that takes the tap, or
// geometry that was hit but belongs to no target of its own (the tap goes to an ancestor).
struct HitResult {
  enum Kind { Miss, Hit, Propagate };
  Kind kind = Miss;
  class DisplayObject* target = nullptr;
  static HitResult miss() { return {}; }
  static HitResult propagate() { return {Propagate, nullptr}; }
  static HitResult hit(DisplayObject* t) { return {Hit, t}; }
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  const std::string& name() const { return _name; }
  void setName(std::string n) { _name = std::move(n); }

  double x() const { return _x; }
  double y() const { return _y; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  double scaleX() const { return _scaleX; }
  double scaleY() const { return _scaleY; }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) { setScaleX(v); setScaleY(v); }
  // Rotation in degrees. The base class normalises to -180..180 as displayed.
  virtual double rotation() const { return _rotation; }
  virtual void setRotation(double degrees);
  double alpha() const { return _alpha; }
  void setAlpha(double a);
  bool visible() const { return _visible; }
  void setVisible(bool v);
  BlendMode blendMode() const { return _blend; }
  void setBlendMode(BlendMode b);
  const std::vector<Filter>& filters() const { return _filters; }
  void setFilters(std::vector<Filter> f);
  // Increments whenever filters change; leaves key their filter caches with it.
  std::uint64_t filtersVersion() const { return _filtersVersion; }

  // Tap switches.
  bool mouseEnabled() const { return _mouseEnabled; }
  void setMouseEnabled(bool v) { _mouseEnabled = v; }
  bool buttonMode() const { return _buttonMode; }
  void setButtonMode(bool v) { _buttonMode = v; }
  // Another object whose geometry decides where this one takes taps (not owned). The hit area
  // works also while it is invisible; this object's own geometry then no longer counts.
  DisplayObject* hitArea() const { return _hitArea; }
  void setHitArea(DisplayObject* area);

  Container* parent() const { return _parent; }
  Stage* stage() const;
  // The topmost ancestor (this object when it has no parent).
  DisplayObject* root();

  // Transforms.
  const Matrix& localMatrix() const;
  const Matrix& inverseLocalMatrix() const;
  Matrix globalMatrix() const;  // local to the root's coordinates
  Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
  Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }

  // Bounds of this object's content (invisible children included) in the coordinates of
  // targetSpace; nullptr means the root's coordinates.
  Rect getBounds(const DisplayObject* targetSpace) const;
  // The content bounds transformed by m (m maps this object's local space to the target space).
  virtual Rect boundsUnder(const Matrix& m) const = 0;
  // Width and height of the bounds in the parent's coordinates; setting them scales the object.
  double width() const;
  double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // Hit testing. local is the point in this object's coordinates, global in the root's.
  virtual HitResult hitTest(const Point& local, const Point& global) = 0;
  // Whether the point (local coordinates) lies on this object's own drawn geometry or on any
  // geometry below it, ignoring visibility, tap switches and hit areas. Used for hit areas.
  virtual bool hitsGeometry(const Point& local) const = 0;

  // What the stage's hit test keeps per object between changes of the tree: the inverse of the
  // matrix to root coordinates, and the rectangle in root coordinates outside which hitTest()
  // can only miss. Both hold while DisplayChanges::generation() stays at the generation they were
  // made for. refreshHitCache(global, generation) remakes them for this object and everything
  // below it; global is this object's matrix to the root, generation the one read before the
  // refresh began (laying out a text may move it on: the caches are then not current).
  virtual void refreshHitCache(const Matrix& global, std::uint64_t generation);
  // False only when the cached rectangle is current and the point (root coordinates) lies outside.
  bool mayHit(const Point& global) const;
  // The inverse of globalMatrix(): the cached one while it is current.
  Matrix inverseGlobalMatrix() const;

  // Drawing: the renderer calls this with the concatenated transform, alpha and inherited state.
  virtual void render(RenderBackend& backend, const RenderState& state) = 0;

  bool dispatchEvent(Event& event) override;
  using EventDispatcher::dispatchEvent;

 protected:
  void setParentInternal(Container* p) { _parent = p; }
  friend class Container;
  void invalidateMatrix() { _matrixDirty = true; }
  // Result for a hit on this object's own geometry.
  HitResult selfHit() { return _mouseEnabled ? HitResult::hit(this) : HitResult::propagate(); }
  // Tests the hit area, when there is one: true and a result when it decided.
  bool testHitArea(const Point& global, HitResult& out);
  // Where the hit area can be hit, in root coordinates (its content bounds: hit areas work while
  // invisible).
  Rect hitAreaRegion() const;
  void storeHitCache(const Matrix& global, const Rect& region, std::uint64_t generation);

 private:
  std::string _name;
  double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
  bool _visible = true;
  BlendMode _blend = BlendMode::Normal;
  std::vector<Filter> _filters;
  std::uint64_t _filtersVersion = 0;
  bool _mouseEnabled = true;
  bool _buttonMode = false;
  DisplayObject* _hitArea = nullptr;
  Container* _parent = nullptr;
  mutable bool _matrixDirty = true;
  mutable Matrix _matrix, _inverse;
  Matrix _hitGlobal;
  mutable Matrix _hitInverse;  // of _hitGlobal, made when first asked for
  mutable bool _hitInverseMade = false;
  Rect _hitRegion;
  double _hitSlack = 0;
  std::uint64_t _hitGeneration = 0;
};

// What the renderer passes down the tree.
struct RenderState {
  Matrix matrix;                     // local to device pixels
  double alpha = 1;                  // concatenated alpha
  BlendMode blend = BlendMode::Normal;  // the nearest non-normal blend mode on the way down
  const ColorMatrix* colorMatrix = nullptr;  // the combined colour matrix inherited from ancestors
  ColorMatrix combined;              // storage for a combination made on the way down
};

}  // namespace platform
