/*
 * Keeps an ordered list of shared children, each with a plain pointer back to its parent, and
 * carries events, bounds, hits and drawing down the tree. The list and the parent pointers change
 * together, and listeners run in the middle of adding and removing, so the code checks the state
 * again after dispatching. refreshHitCache() collects the regions by which hitTest() skips
 * children, and render() passes each child a state combined from those above it.
 */
#include "platform/display/Container.h"
#include "platform/display/DisplayChanges.h"

#include <algorithm>

#include "platform/display/RenderBackend.h"
#include "platform/display/Stage.h"

namespace platform {

Container::Container() = default;

Container::~Container() {
  // Others may still hold a child, whose parent pointer would otherwise dangle.
  for (auto& c : _children) c->setParentInternal(nullptr);
}

DisplayObject* Container::addChild(Ptr child) { return addChildAt(std::move(child), -1); }

DisplayObject* Container::addChildAt(Ptr child, int index) {
  if (!child) return nullptr;
  DisplayObject* raw = child.get();
  if (Container* old = child->parent()) {
    if (old == this) {
      // Moving within this container: take it out first, as any other re-parenting does.
      int at = getChildIndex(raw);
      // Taking the child out shifts the later ones down by one. With children a, b, c,
      // addChildAt(a, 2) turns 2 into 1, and a lands before c: b, a, c.
      if (index > at) --index;
    }
    old->removeChild(raw);
  }
  // Checked only now, since the removal and its listeners may have shortened the list. A negative
  // or too large index appends.
  if (index < 0 || index > int(_children.size())) index = int(_children.size());
  _children.insert(_children.begin() + index, child);
  DisplayChanges::mark();
  child->setParentInternal(this);
  child->dispatchEvent(Event(events::ADDED, true));
  // A listener of ADDED may have moved the child elsewhere; the container that took it has then
  // seen to the stage event itself.
  if (stage() && child->parent() == this) dispatchStageEvent(raw, events::ADDED_TO_STAGE);
  return raw;
}

Container::Ptr Container::removeChild(DisplayObject* child) {
  int index = getChildIndex(child);
  if (index < 0) return nullptr;
  return removeChildAt(index);
}

Container::Ptr Container::removeChildAt(int index) {
  if (index < 0 || index >= int(_children.size())) return nullptr;
  Ptr child = _children[index];
  // Both events go out while the child still has its parent and its place in the list, so
  // listeners can look at where it was.
  child->dispatchEvent(Event(events::REMOVED, true));
  if (stage()) dispatchStageEvent(child.get(), events::REMOVED_FROM_STAGE);
  // A listener may have moved the child already.
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it != _children.end()) {
    _children.erase(it);
    DisplayChanges::mark();
    child->setParentInternal(nullptr);
  }
  return child;
}

void Container::removeChildren() {
  while (!_children.empty()) removeChildAt(int(_children.size()) - 1);
}

DisplayObject* Container::getChildAt(int index) const {
  if (index < 0 || index >= int(_children.size())) return nullptr;
  return _children[index].get();
}

Container::Ptr Container::childPtr(int index) const {
  if (index < 0 || index >= int(_children.size())) return nullptr;
  return _children[index];
}

// Looks at direct children only and returns the first in paint order when names repeat.
DisplayObject* Container::getChildByName(const std::string& name) const {
  for (auto& c : _children)
    if (c->name() == name) return c.get();
  return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (_children[i].get() == child) return int(i);
  return -1;
}

void Container::setChildIndex(DisplayObject* child, int index) {
  int at = getChildIndex(child);
  if (at < 0) return;
  // The list may hold the only reference, so the erase would destroy the child without this one.
  // No events are raised, and the index counts after the erase: with a, b, c, setChildIndex(a, 2)
  // gives b, c, a.
  Ptr keep = _children[at];
  _children.erase(_children.begin() + at);
  index = std::clamp(index, 0, int(_children.size()));
  _children.insert(_children.begin() + index, keep);
  if (index != at) DisplayChanges::mark();
}

bool Container::contains(const DisplayObject* o) const {
  for (; o; o = o->parent())
    if (o == this) return true;
  return false;
}

void Container::dispatchStageEvent(DisplayObject* o, const char* type) {
  // Holds the object through its own dispatch and the walk over its children, as a listener may
  // drop it. A parent hears the event before its children.
  auto keep = o->weak_from_this().lock();
  o->dispatchEvent(Event(type, false));
  if (auto* c = dynamic_cast<Container*>(o)) {
    auto kids = c->_children;  // a listener may change the list
    for (auto& k : kids) dispatchStageEvent(k.get(), type);
  }
}

// Starts from the container's own drawing and adds each child, hidden ones included; the clip
// rectangle does not narrow the result.
Rect Container::boundsUnder(const Matrix& m) const {
  Rect r = _graphics.boundsUnder(m);
  for (auto& c : _children) r = r.united(c->boundsUnder(m * c->localMatrix()));
  return r;
}

bool Container::hitsGeometry(const Point& local) const {
  if (_graphics.hits(local)) return true;
  for (auto& c : _children)
    if (c->hitsGeometry(c->inverseLocalMatrix().apply(local))) return true;
  return false;
}

void Container::refreshHitCache(const Matrix& global, std::uint64_t generation) {
  // Nothing below a hidden container takes taps; hit areas in there find their matrix themselves.
  if (!visible()) return storeHitCache(global, {}, generation);
  Rect region;
  for (auto& c : _children) {
    // Children go first because their fresh regions make up this one. Hidden children are
    // refreshed as well but add nothing to the region.
    c->refreshHitCache(global * c->localMatrix(), generation);
    if (c->visible()) region = region.united(c->_hitRegion);
  }
  // A hit area replaces the region of children and drawing instead of adding to it. The clip is
  // applied last and so limits either one.
  if (hitArea())
    region = hitAreaRegion();
  else
    region = region.united(_graphics.boundsUnder(global));
  if (_clip) region = region.intersected(global.applyRect(*_clip));
  storeHitCache(global, region, generation);
}

HitResult Container::hitTest(const Point& local, const Point& global) {
  if (!visible()) return HitResult::miss();
  if (_clip && !_clip->contains(local.x, local.y)) return HitResult::miss();
  HitResult byArea;
  if (testHitArea(global, byArea)) return byArea;

  bool geometry = false;
  // Goes from the last child to the first, because the one painted last lies on top.
  for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
    DisplayObject* c = it->get();
    if (!c->mayHit(global)) continue;
    // A Bitmap answers with propagate, so the search goes on below it: a sibling underneath that
    // returns Hit takes the tap, and if there is none this container does.
    HitResult r = c->hitTest(c->inverseLocalMatrix().apply(local), global);
    if (r.kind == HitResult::Miss) continue;
    if (!_mouseChildren) return selfHit();
    if (r.kind == HitResult::Hit) return r;
    geometry = true;  // a hit with no target of its own: look further down for a target
  }
  if (geometry || _graphics.hits(local)) return selfHit();
  return HitResult::miss();
}

void renderChild(DisplayObject& child, RenderBackend& backend, const RenderState& parent) {
  // An invisible or fully transparent child is skipped with its whole subtree.
  if (!child.visible() || child.alpha() <= 0) return;
  RenderState s;
  s.matrix = parent.matrix * child.localMatrix();
  // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. Normal as a child's blend mode
  // means taking over the parent's.
  s.alpha = parent.alpha * child.alpha();
  s.blend = child.blendMode() != BlendMode::Normal ? child.blendMode() : parent.blend;
  s.colorMatrix = parent.colorMatrix;
  child.render(backend, s);
}

void Container::render(RenderBackend& backend, const RenderState& state) {
  bool clipped = false;
  if (_clip) {
    backend.pushClip(state.matrix.applyRect(*_clip));
    clipped = true;
  }
  renderGraphics(_graphics, backend, state);
  // Colour matrices of this container apply to everything below it.
  const ColorMatrix* own = nullptr;
  for (const auto& f : filters())
    if (auto* cm = std::get_if<ColorMatrixFilter>(&f)) own = &cm->matrix;
  if (own) {
    RenderState s = state;
    if (state.colorMatrix) {
      s.combined = composeColorMatrix(*own, *state.colorMatrix);
      // Points into s itself, so s has to outlive the drawing of the children below.
      s.colorMatrix = &s.combined;
    } else {
      s.colorMatrix = own;
    }
    for (std::size_t i = 0; i < _children.size(); ++i) renderChild(*_children[i], backend, s);
  } else {
    for (std::size_t i = 0; i < _children.size(); ++i) renderChild(*_children[i], backend, state);
  }
  // Balances the push above, so the clip does not reach the siblings drawn next.
  if (clipped) backend.popClip();
}

}  // namespace platform
