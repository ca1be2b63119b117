/*
 * Passes tweens and immediate values on to the caller's tweener, which does the work. The one
 * thing added is on the tween path, where automatic visibility is turned off on the tween before
 * it is returned.
 */
#include "quillfen/util/SafeActuator.h"

namespace quillfen::util {

std::shared_ptr<platform::Tween> SafeActuator::tween(platform::Tweener& tweener, platform::DisplayObject* target,
                                                     double seconds, const platform::TweenProps& end,
                                                     std::function<void()> onComplete) {
  auto t = tweener.to(target, seconds, end, std::move(onComplete));
  t->autoVisible(false);
  return t;
}

void SafeActuator::apply(platform::Tweener& tweener, platform::DisplayObject* target,
                         const platform::TweenProps& values) {
  tweener.apply(target, values);
}

}  // namespace quillfen::util
