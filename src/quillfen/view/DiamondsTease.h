// DiamondsTease: the ruby collage, its document DiamondTeaseScreen from the menu package, opened
// from the ruby counter of the in-room overlay: a case of rubies laid out like the places of the
// ruby door, the rubies found so far in it, and the line "mDiamondMessage" (fifteen rubies reveal
// the secret room) below.
//
// Drawn once, at construction: ruby places 1 to n show for n rubies in the progress record (by
// count, not by which rubies). The case is the screen's one backdrop and takes every tap (the rubies
// and the line take none): a tap anywhere clicks, without moving anything, and closes the screen.
#pragma once
#include <memory>

#include "quillfen/view/ViewManager.h"

class DiamondTeaseScreen;

namespace quillfen::view {

class DiamondsTease : public ViewManager {
 public:
  explicit DiamondsTease(menu::Menu& menu);

  const std::shared_ptr<DiamondTeaseScreen>& screen() const { return _screen; }

 protected:
  void build() override;

 private:
  std::shared_ptr<DiamondTeaseScreen> _screen;
};

}  // namespace quillfen::view
