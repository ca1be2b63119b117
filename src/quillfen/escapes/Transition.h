// Transition: the engine's one front to the runtime's tweener and scheduler (those of
// platform::Runtime::current()), with the fixed durations of every engine animation.
//
// Every duration getter reads Configuration::animationEnabled when it is called: 0 while animation
// is off, the value below while it is on (seconds). A duration of 0 sets the end values and runs the
// completion before the call returns, so with animation off every engine transition is synchronous.
//
//   durationSceneZoom 1, durationSceneFade 2, durationSceneZoomFade 0.5, durationFirstScene 2,
//   durationSceneFadeBack 0.5, durationItemPickup 0.5, durationItemPickupBlink 0.4,
//   durationItemRemove 0.5
//
// Tweens are SafeActuator tweens (they never touch visibility), eased exponentially out.
// - to: tweens the named properties from their current values; replaces running tweens of the same
//   properties of that object (those end without completion).
// - delay: duration 0 or less runs callback at once; otherwise a one-shot timer after duration s.
//   With a group, the timer belongs to it (cancelled with the group).
// - apply: sets values at once, ending running tweens of those properties without completion.
// - stop: ends every running tween of the object now: end values applied, completions run.
// - blink: with duration 0 or less (or repeat below 1) only onComplete runs and nothing changes;
//   otherwise a linear tween to the properties that plays forward and back, repeat times, each leg
//   lasting duration, ending where it began; onComplete runs after the last leg.
// Without a runtime (never the case in the application) everything completes at once, with one trace
// line for a timed request.
#pragma once
#include <functional>

#include "platform/time/Scheduler.h"
#include "platform/tween/Tweener.h"

namespace quillfen::escapes {

class Transition {
 public:
  static double durationSceneZoom();
  static double durationSceneFade();
  static double durationSceneZoomFade();
  static double durationFirstScene();
  static double durationSceneFadeBack();
  static double durationItemPickup();
  static double durationItemPickupBlink();
  static double durationItemRemove();

  static void to(platform::DisplayObject* object, double duration, const platform::TweenProps& properties,
                 std::function<void()> onComplete = {});
  // Returns the timer's id, or 0 when callback ran at once.
  static platform::Scheduler::TimerId delay(double duration, std::function<void()> callback,
                                            platform::TimerGroup* group = nullptr);
  static void apply(platform::DisplayObject* object, const platform::TweenProps& properties);
  static void stop(platform::DisplayObject* object);
  static void blink(platform::DisplayObject* object, double duration, const platform::TweenProps& properties,
                    int repeat = 1, std::function<void()> onComplete = {});
};

}  // namespace quillfen::escapes
