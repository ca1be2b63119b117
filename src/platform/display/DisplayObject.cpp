/*
 * Keeps the transform, look and event path of a node in the display tree. Setters of position,
 * scale and rotation raise _matrixDirty, and localMatrix() remakes the matrix and its inverse
 * together on the next read; matrices to the root are products along the parent chain. Hit testing
 * keeps a rectangle and a matrix per object, stamped with a DisplayChanges generation, and goes
 * back to the full computation once that number has moved on.
 */
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayChanges.h"

#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace platform {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

// An unchanged value returns early, since mark() would cause a redraw and outdate the hit caches.
void DisplayObject::setX(double v) {
  if (v == _x) return;
  _x = v;
  _matrixDirty = true;
  DisplayChanges::mark();
}
void DisplayObject::setY(double v) {
  if (v == _y) return;
  _y = v;
  _matrixDirty = true;
  DisplayChanges::mark();
}
void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}
void DisplayObject::setScaleX(double v) {
  if (v == _scaleX) return;
  _scaleX = v;
  _matrixDirty = true;
  DisplayChanges::mark();
}
void DisplayObject::setScaleY(double v) {
  if (v == _scaleY) return;
  _scaleY = v;
  _matrixDirty = true;
  DisplayChanges::mark();
}

// Folds the angle into (-180, 180]: 270 becomes -90, and -180 becomes 180. Comparing after folding
// makes a full turn no change.
void DisplayObject::setRotation(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  if (r == _rotation) return;
  _rotation = r;
  _matrixDirty = true;
  DisplayChanges::mark();
}

void DisplayObject::setAlpha(double a) {
  const double clamped = a < 0 ? 0 : (a > 1 ? 1 : a);
  if (clamped == _alpha) return;
  _alpha = clamped;
  DisplayChanges::mark();
}

void DisplayObject::setVisible(bool v) {
  if (v == _visible) return;
  _visible = v;
  DisplayChanges::mark();
}

void DisplayObject::setBlendMode(BlendMode b) {
  if (b == _blend) return;
  _blend = b;
  DisplayChanges::mark();
}

// Lists are not compared, so each call raises the version, even with equal filters.
void DisplayObject::setFilters(std::vector<Filter> f) {
  _filters = std::move(f);
  ++_filtersVersion;
  DisplayChanges::mark();
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->_parent) o = o->_parent;
  // Null when the topmost ancestor is not a Stage, as in a detached subtree.
  return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

DisplayObject* DisplayObject::root() {
  DisplayObject* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

const Matrix& DisplayObject::localMatrix() const {
  if (_matrixDirty) {
    // The displayed rotation goes through the virtual getter's base value.
    _matrix = Matrix::compose(_x, _y, _scaleX, _scaleY, _rotation);
    _inverse = _matrix.inverted();
    _matrixDirty = false;
  }
  return _matrix;
}

const Matrix& DisplayObject::inverseLocalMatrix() const {
  localMatrix();
  return _inverse;
}

Matrix DisplayObject::globalMatrix() const {
  Matrix m = localMatrix();
  for (const DisplayObject* p = _parent; p; p = p->_parent) m = p->localMatrix() * m;
  return m;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  // Both matrices run to the root, so the result is meaningful only when the two objects share one
  // root.
  Matrix toTarget = globalMatrix();
  if (targetSpace) toTarget = targetSpace->globalMatrix().inverted() * toTarget;
  return boundsUnder(toTarget);
}

double DisplayObject::width() const { return boundsUnder(localMatrix()).width; }
double DisplayObject::height() const { return boundsUnder(localMatrix()).height; }

void DisplayObject::setWidth(double w) {
  // Measured at scale 1, so the result replaces the old scale: unrotated content 50 wide set to
  // 100 gets scale 2. Content of no width keeps its scale, which avoids dividing by zero.
  double cur = boundsUnder(Matrix::compose(0, 0, 1, 1, _rotation)).width;
  if (cur > 0) setScaleX(w / cur);
}

void DisplayObject::setHeight(double h) {
  double cur = boundsUnder(Matrix::compose(0, 0, 1, 1, _rotation)).height;
  if (cur > 0) setScaleY(h / cur);
}

void DisplayObject::setHitArea(DisplayObject* area) {
  if (area == _hitArea) return;
  _hitArea = area;
  DisplayChanges::geometryChanged();
}

bool DisplayObject::testHitArea(const Point& global, HitResult& out) {
  if (!_hitArea) return false;
  Point p = _hitArea->inverseGlobalMatrix().apply(global);
  out = _hitArea->hitsGeometry(p) ? selfHit() : HitResult::miss();
  return true;
}

Rect DisplayObject::hitAreaRegion() const { return _hitArea->boundsUnder(_hitArea->globalMatrix()); }

void DisplayObject::storeHitCache(const Matrix& global, const Rect& region, std::uint64_t generation) {
  _hitGlobal = global;
  _hitInverseMade = false;
  // A little slack, so that rounding between this rectangle (made forwards, from local to root
  // coordinates) and the hit test's own mapping (backwards) never turns a hit away.
  const Rect& r = region;
  _hitRegion = r;
  // The slack grows with the coordinates, as rounding errors do: for (0, 0, 100, 50) it is 1e-7 *
  // 151, about 0.000015.
  _hitSlack = 1e-7 * (1 + std::abs(r.x) + std::abs(r.y) + std::abs(r.width) + std::abs(r.height));
  _hitGeneration = generation;
}

void DisplayObject::refreshHitCache(const Matrix& global, std::uint64_t generation) {
  Rect region;
  // An invisible object keeps the empty rectangle at the origin, so mayHit() turns nearly every
  // point away.
  if (visible()) region = _hitArea ? hitAreaRegion() : boundsUnder(global);
  storeHitCache(global, region, generation);
}

bool DisplayObject::mayHit(const Point& p) const {
  if (_hitGeneration != DisplayChanges::generation()) return true;
  const Rect& r = _hitRegion;
  const double s = _hitSlack;
  // Written so that a rectangle or point that is not a number lets the hit test decide.
  return !(p.x < r.x - s || p.y < r.y - s || p.x > r.right() + s || p.y > r.bottom() + s);
}

Matrix DisplayObject::inverseGlobalMatrix() const {
  if (_hitGeneration != DisplayChanges::generation()) return globalMatrix().inverted();
  // Made on the first request after a refresh, so objects that are never asked cost no inversion.
  if (!_hitInverseMade) {
    _hitInverse = _hitGlobal.inverted();
    _hitInverseMade = true;
  }
  return _hitInverse;
}

bool DisplayObject::dispatchEvent(Event& event) {
  event._target = this;
  if (!event.bubbles()) {
    auto keep = weak_from_this().lock();
    invokeListeners(event);
    return true;
  }
  // Hold the whole chain for the time of the dispatch: a listener may take objects out of the tree.
  std::vector<std::shared_ptr<DisplayObject>> chain;
  std::vector<DisplayObject*> raw;
  for (DisplayObject* o = this; o; o = o->_parent) {
    // lock() gives null for an object no shared_ptr owns; the raw list still reaches it. The path
    // is fixed here, before listeners run.
    chain.push_back(o->weak_from_this().lock());
    raw.push_back(o);
  }
  for (DisplayObject* o : raw) o->invokeListeners(event);
  return true;
}

}  // namespace platform
