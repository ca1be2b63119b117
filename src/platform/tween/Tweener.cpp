/*
 * Animates display objects by storing, for each tween, a start and an end value per property and
 * computing the current value from the clock. Tweener::to() first takes the properties away from
 * older tweens, then reads the start values and registers the tween; update() advances the
 * registered ones. Natural ends and stops both go through finish(), which sets the final values
 * before running the completion. Completions may start or stop tweens, so loops that run them work
 * on copies of the active list.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Container.h"
#include "platform/time/Clock.h"

namespace platform {

// At p = 0.5 this gives 1 - 2^-5 = 0.96875. At p = 1 the formula would stop at about 0.999, hence
// the explicit 1.
double easeExpoOut(double p) { return p >= 1 ? 1 : 1 - std::pow(2.0, -10 * p); }
double easeLinear(double p) { return p >= 1 ? 1 : p; }

double getTweenProperty(const DisplayObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::X: return o.x();
    case TweenProperty::Y: return o.y();
    case TweenProperty::ScaleX: return o.scaleX();
    case TweenProperty::ScaleY: return o.scaleY();
    case TweenProperty::Alpha: return o.alpha();
    case TweenProperty::Rotation: return o.rotation();
  }
  return 0;
}

void setTweenProperty(DisplayObject& o, TweenProperty p, double v) {
  switch (p) {
    case TweenProperty::X: o.setX(v); break;
    case TweenProperty::Y: o.setY(v); break;
    case TweenProperty::ScaleX: o.setScaleX(v); break;
    case TweenProperty::ScaleY: o.setScaleY(v); break;
    case TweenProperty::Alpha: o.setAlpha(v); break;
    case TweenProperty::Rotation: o.setRotation(v); break;
  }
}

namespace {
// Links the members of TweenProps to the enum. A new property needs a line here as well as in the
// getter and setter above, or tweens would ignore it.
template <typename F>
void forEachProp(const TweenProps& p, F&& f) {
  if (p.x) f(TweenProperty::X, *p.x);
  if (p.y) f(TweenProperty::Y, *p.y);
  if (p.scaleX) f(TweenProperty::ScaleX, *p.scaleX);
  if (p.scaleY) f(TweenProperty::ScaleY, *p.scaleY);
  if (p.alpha) f(TweenProperty::Alpha, *p.alpha);
  if (p.rotation) f(TweenProperty::Rotation, *p.rotation);
}
bool hasProp(const TweenProps& p, TweenProperty q) {
  bool found = false;
  forEachProp(p, [&](TweenProperty r, double) { found |= r == q; });
  return found;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
Tween& Tween::onComplete(std::function<void()> fn) {
  // Lets a caller attach a completion to the result of to() even when a zero duration has already
  // ended the tween. A tween that ended by being replaced counts as finished here too.
  if (_finished) {
    if (fn) fn();
    return *this;
  }
  _onComplete = std::move(fn);
  return *this;
}

Tween& Tween::repeat(int n) { _repeat = n; return *this; }
Tween& Tween::reflect(bool on) { _reflect = on; return *this; }
// A null ease selects the default, so applyAt() can call _ease unchecked.
Tween& Tween::ease(Ease e) { _ease = e ? e : easeExpoOut; return *this; }
Tween& Tween::autoVisible(bool on) {
  _autoVisible = on;
  // Shows the target at once when its alpha is heading above 0, so a fade from 0 to 1 is visible
  // while it runs. Hiding waits for applyFinal().
  if (on && !_finished)
    if (DisplayObject* t = liveTarget())
      for (auto& c : _channels)
        if (c.property == TweenProperty::Alpha && c.end > 0) t->setVisible(true);
  return *this;
}

// Returns null once a shared target has been destroyed. A target not owned by a shared_ptr gives
// no such sign: its raw pointer is returned as it is, so it must outlive its tweens or have them
// stopped first.
DisplayObject* Tween::liveTarget() const {
  if (_tracked) return _weak.expired() ? nullptr : _target;
  return _target;
}

void Tween::applyAt(double p, bool backwards) {
  DisplayObject* t = liveTarget();
  if (!t) return;
  double e = _ease(p);
  for (auto& c : _channels) {
    // A backward leg swaps the ends but eases in the same way, fast at first: for x from 0 to 100
    // with the default ease, halfway back is 100 - 96.875 = 3.125.
    double from = backwards ? c.end : c.start, to = backwards ? c.start : c.end;
    setTweenProperty(*t, c.property, from + (to - from) * e);
  }
}

void Tween::applyFinal() {
  DisplayObject* t = liveTarget();
  if (!t) return;
  int legs = totalLegs();
  // With reflect, repeat(1) makes 2 legs and ends on the start values, while repeat(2) makes 3 and
  // ends on the end values. An endless tween has -1 legs and, when stopped, takes the end values.
  bool endsOnStart = _reflect && legs > 0 && legs % 2 == 0;
  for (auto& c : _channels) {
    double v = endsOnStart ? c.start : c.end;
    setTweenProperty(*t, c.property, v);
    if (_autoVisible && c.property == TweenProperty::Alpha && v <= 0) t->setVisible(false);
  }
}

// ---------------------------------------------------------------------------------------------
Tweener::~Tweener() {
  for (auto& t : _active) t->_owner = nullptr;
}

std::shared_ptr<Tween> Tweener::to(DisplayObject* target, double seconds, const TweenProps& end,
                                   std::function<void()> onComplete) {
  auto t = std::shared_ptr<Tween>(new Tween());
  t->_owner = this;
  t->_target = target;
  if (target) {
    t->_weak = target->weak_from_this();
    // An object without a shared owner yields an empty weak pointer, which must not be mistaken
    // for a destroyed target later.
    t->_tracked = !t->_weak.expired();
  }
  t->_startMs = _clock.nowMs();
  t->_durationMs = seconds > 0 ? seconds * 1000 : 0;
  t->_order = ++_nextOrder;
  // Without a target there is nothing to animate, but the completion still runs, so a chain of
  // steps goes on.
  if (!target) {
    t->_finished = true;
    if (onComplete) onComplete();
    return t;
  }
  // Comes before the new tween is registered, so it cannot strip the new tween's own channels. The
  // start values read next are wherever the old tween left the object.
  removeChannels(target, end);
  forEachProp(end, [&](TweenProperty p, double v) {
    t->_channels.push_back({p, getTweenProperty(*target, p), v});
  });
  // Such a tween never enters _active, which keeps the division by the duration in update() free
  // of zero.
  if (t->_durationMs <= 0) {
    t->applyFinal();
    t->_finished = true;
    if (onComplete) onComplete();
    return t;
  }
  t->_onComplete = std::move(onComplete);
  _active.push_back(t);
  return t;
}

void Tweener::apply(DisplayObject* target, const TweenProps& values) {
  if (!target) return;
  removeChannels(target, values);
  forEachProp(values, [&](TweenProperty p, double v) { setTweenProperty(*target, p, v); });
}

// Takes only the named properties: a tween of x and y that loses x carries on with y and its
// original timing.
void Tweener::removeChannels(DisplayObject* target, const TweenProps& props) {
  std::vector<const Tween*> emptied;
  for (auto& t : _active) {
    if (t->_target != target || t->_finished) continue;
    std::erase_if(t->_channels, [&](const Tween::Channel& c) { return hasProp(props, c.property); });
    if (t->_channels.empty()) {
      t->_finished = true;  // replaced: no completion
      // Collected first because unregister() erases from _active, which the loop is still walking.
      emptied.push_back(t.get());
    }
  }
  for (auto* t : emptied) unregister(t);
}

void Tweener::unregister(const Tween* t) {
  std::erase_if(_active, [&](const std::shared_ptr<Tween>& a) { return a.get() == t; });
}

// t must not refer to an element of _active, since unregister() shifts and erases those; callers
// pass elements of their own copies.
void Tweener::finish(const std::shared_ptr<Tween>& t, bool complete) {
  if (t->_finished) return;
  t->applyFinal();
  // Marked and unregistered before the completion runs, so a completion that stops the same target
  // cannot finish this tween twice.
  t->_finished = true;
  unregister(t.get());
  if (complete && t->liveTarget()) {
    // Moved out so that the callback stays alive during its own call and the finished tween no
    // longer holds what it captured.
    auto fn = std::move(t->_onComplete);
    t->_onComplete = nullptr;
    if (fn) fn();
  }
}

void Tweener::stop(DisplayObject* target, bool complete) {
  if (!target) return;
  std::vector<std::shared_ptr<Tween>> mine;
  for (auto& t : _active)
    if (t->_target == target) mine.push_back(t);
  for (auto& t : mine) finish(t, complete);
}

// Walks up from each live target through its parents until it meets root. A null root matches
// nothing.
void Tweener::stopWithin(const DisplayObject* root, bool complete) {
  std::vector<std::shared_ptr<Tween>> mine;
  for (auto& t : _active) {
    DisplayObject* target = t->liveTarget();
    for (const DisplayObject* o = target; o; o = o->parent())
      if (o == root) {
        mine.push_back(t);
        break;
      }
  }
  for (auto& t : mine) finish(t, complete);
}

void Tweener::stopAll(bool complete) {
  auto all = _active;
  for (auto& t : all) finish(t, complete);
}

bool Tweener::isTweening(const DisplayObject* target) const {
  return std::any_of(_active.begin(), _active.end(), [&](const auto& t) { return t->_target == target; });
}

void Tweener::update(const std::function<void(std::exception_ptr)>& onError) {
  double now = _clock.nowMs();
  auto snapshot = _active;
  for (auto& t : snapshot) {
    // A completion run earlier in this pass may have ended this tween.
    if (t->_finished) continue;
    if (!t->liveTarget()) {
      t->_finished = true;
      unregister(t.get());
      continue;
    }
    double elapsed = now - t->_startMs;
    int legs = t->totalLegs();
    // Counts legs as a fraction: with 200 ms a leg, 250 ms gives 1.25, so the second leg is a
    // quarter done and, with reflect, runs backwards. With repeat(2) the tween finishes at 3.0,
    // after 600 ms.
    double legsDone = elapsed / t->_durationMs;
    // Endless tweens have a negative leg count and never finish here.
    if (legs >= 0 && legsDone >= legs) {
      if (!onError) {
        finish(t, true);
        continue;
      }
      try {
        finish(t, true);
      } catch (...) {
        onError(std::current_exception());
      }
      continue;
    }
    double leg = std::floor(legsDone);
    double p = legsDone - leg;
    bool backwards = t->_reflect && (static_cast<long long>(leg) % 2 == 1);
    t->applyAt(p, backwards);
  }
}

}  // namespace platform
