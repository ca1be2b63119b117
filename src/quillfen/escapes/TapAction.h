// TapAction: the callback of a tap builder (actionUse, actionRemove), which may take the tapped
// object. It is made from any callable without arguments, or taking exports::InteractiveSprite*
// (nullptr when the tapped object is another kind of container) or platform::DisplayObject*; calling
// it passes the tapped object when the callable wants it. An empty callable (an empty std::function,
// a null function pointer, nullptr) makes an empty TapAction, which does nothing when called.
#pragma once
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/display/DisplayObject.h"
#include "quillfen/export/objects/InteractiveSprite.h"
#include "quillfen/util/Utility.h"

namespace quillfen::escapes {

class TapAction {
 public:
  TapAction() = default;
  TapAction(std::nullptr_t) {}  // NOLINT: "no action"
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TapAction> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             (std::is_invocable_v<std::remove_cvref_t<F>&> ||
              std::is_invocable_v<std::remove_cvref_t<F>&, exports::InteractiveSprite*> ||
              std::is_invocable_v<std::remove_cvref_t<F>&, platform::DisplayObject*>))
  TapAction(F&& f) {  // NOLINT: any callable converts
    using Fn = std::remove_cvref_t<F>;
    if (util::detail::isEmptyCallable<Fn>(f)) return;
    _fn = [g = Fn(std::forward<F>(f))](platform::DisplayObject* area) mutable {
      if constexpr (std::is_invocable_v<Fn&, exports::InteractiveSprite*>)
        std::invoke(g, dynamic_cast<exports::InteractiveSprite*>(area));
      else if constexpr (std::is_invocable_v<Fn&, platform::DisplayObject*>)
        std::invoke(g, area);
      else
        std::invoke(g);
    };
  }

  explicit operator bool() const { return static_cast<bool>(_fn); }
  void operator()(platform::DisplayObject* area) const {
    if (_fn) _fn(area);
  }

 private:
  std::function<void(platform::DisplayObject*)> _fn;
};

}  // namespace quillfen::escapes
