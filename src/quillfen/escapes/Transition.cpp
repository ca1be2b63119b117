/*
 * Runs timed property changes and callbacks on the current runtime, and finishes them on the spot
 * when there is none. The duration getters feed these calls and drop to 0 when animation is off,
 * which turns a timed request into an immediate one. The runtime is looked up again in each call
 * and no state is kept here, so callers must allow for a completion that runs before the call
 * returns.
 */
#include "quillfen/escapes/Transition.h"

#include "platform/Runtime.h"
#include "platform/display/DisplayObject.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/util/SafeActuator.h"

namespace quillfen::escapes {
namespace {
double animated(double seconds) { return core::Configuration::animationEnabled ? seconds : 0; }

// Writes only the properties that hold a value; the others keep what the object has.
void setNow(platform::DisplayObject& o, const platform::TweenProps& p) {
  using platform::TweenProperty;
  if (p.x) platform::setTweenProperty(o, TweenProperty::X, *p.x);
  if (p.y) platform::setTweenProperty(o, TweenProperty::Y, *p.y);
  if (p.scaleX) platform::setTweenProperty(o, TweenProperty::ScaleX, *p.scaleX);
  if (p.scaleY) platform::setTweenProperty(o, TweenProperty::ScaleY, *p.scaleY);
  if (p.alpha) platform::setTweenProperty(o, TweenProperty::Alpha, *p.alpha);
  if (p.rotation) platform::setTweenProperty(o, TweenProperty::Rotation, *p.rotation);
}
}  // namespace

double Transition::durationSceneZoom() { return animated(1); }
double Transition::durationSceneFade() { return animated(2); }
double Transition::durationSceneZoomFade() { return animated(0.5); }
double Transition::durationFirstScene() { return animated(2); }
double Transition::durationSceneFadeBack() { return animated(0.5); }
double Transition::durationItemPickup() { return animated(0.5); }
double Transition::durationItemPickupBlink() { return animated(0.4); }
double Transition::durationItemRemove() { return animated(0.5); }

void Transition::to(platform::DisplayObject* object, double duration, const platform::TweenProps& properties,
                    std::function<void()> onComplete) {
  platform::Runtime* rt = platform::Runtime::currentOrNull();
  if (!rt) {
    if (duration > 0) platform::trace("Transition::to without a runtime: ends at once");
    // End values go in before the completion, so onComplete sees the object in its final state.
    if (object) setNow(*object, properties);
    if (onComplete) onComplete();
    return;
  }
  util::SafeActuator::tween(rt->tweener(), object, duration, properties, std::move(onComplete));
}

platform::Scheduler::TimerId Transition::delay(double duration, std::function<void()> callback,
                                               platform::TimerGroup* group) {
  // An empty callback schedules nothing, so 0 means that no timer exists, not that something ran.
  if (!callback) return 0;
  platform::Runtime* rt = platform::Runtime::currentOrNull();
  if (duration <= 0 || !rt) {
    if (duration > 0) platform::trace("Transition::delay without a runtime: runs at once");
    callback();
    return 0;
  }
  // Durations are in seconds and timers in milliseconds: 0.5 becomes 500.
  if (group) return group->setTimeout(duration * 1000, std::move(callback));
  return rt->scheduler().setTimeout(duration * 1000, std::move(callback));
}

void Transition::apply(platform::DisplayObject* object, const platform::TweenProps& properties) {
  if (!object) return;
  if (platform::Runtime* rt = platform::Runtime::currentOrNull())
    util::SafeActuator::apply(rt->tweener(), object, properties);
  else
    setNow(*object, properties);
}

void Transition::stop(platform::DisplayObject* object) {
  if (!object) return;
  if (platform::Runtime* rt = platform::Runtime::currentOrNull()) rt->tweener().stop(object, true);
}

void Transition::blink(platform::DisplayObject* object, double duration, const platform::TweenProps& properties,
                       int repeat, std::function<void()> onComplete) {
  platform::Runtime* rt = platform::Runtime::currentOrNull();
  // Unlike to, this early way out leaves the properties untouched, because a blink ends where it
  // began.
  if (duration <= 0 || repeat < 1 || !object || !rt) {
    if (onComplete) onComplete();
    return;
  }
  auto t = util::SafeActuator::tween(rt->tweener(), object, duration, properties, std::move(onComplete));
  // The first leg is not counted as a repeat: repeat 3 gives 5 further legs, six in all, or 2.4 s
  // at 0.4 s each. The odd number makes the last leg a backward one, which brings the starting
  // values back.
  t->linear().repeat(2 * repeat - 1).reflect(true);
}

}  // namespace quillfen::escapes
