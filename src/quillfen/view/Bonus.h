// Bonus: the bonus hub, which gathers the extras of the menu side on one screen (document
// BonusScreen): More Games and Walkthroughs open their screens on top, Rate Now opens this game's
// store page outside the application (the current store's link; "-" on a platform that is no
// store, which the link opener refuses with a trace line), Secret Room opens the ruby door on top,
// and Back takes the hub off the menu root. The hub keeps no state: each opening builds a new one,
// and the screens it opens return to it with their Back.
#pragma once
#include <memory>

#include "quillfen/view/ViewManager.h"

class BonusScreen;

namespace quillfen::view {

class Bonus : public ViewManager {
 public:
  explicit Bonus(menu::Menu& menu);
  ~Bonus() override;

  const std::shared_ptr<BonusScreen>& screen() const { return _screen; }

 protected:
  void build() override;

 private:
  std::shared_ptr<BonusScreen> _screen;
};

}  // namespace quillfen::view
