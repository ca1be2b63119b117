// SafeActuator: the engine's kind of tween, on the runtime's tweener. It never touches visibility
// (an object's visibility is its enabled state): an alpha that reaches 0 does not hide the object,
// and an alpha tweened up from 0 does not show it. Otherwise it is the tweener's plain tween: start
// values taken now, a new tween of a property replaces a running one of that property without its
// completion, and a duration of 0 or less sets the end values and runs onComplete before the call
// returns.
#pragma once
#include <functional>
#include <memory>

#include "platform/tween/Tweener.h"

namespace quillfen::util {

class SafeActuator {
 public:
  static std::shared_ptr<platform::Tween> tween(platform::Tweener& tweener, platform::DisplayObject* target,
                                                double seconds, const platform::TweenProps& end,
                                                std::function<void()> onComplete = {});
  // Sets the values at once, ending running tweens of those properties without completion.
  static void apply(platform::Tweener& tweener, platform::DisplayObject* target, const platform::TweenProps& values);
};

}  // namespace quillfen::util
