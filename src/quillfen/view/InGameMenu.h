// InGameMenu: the layer of controls inside every room, its document OverlayView, built from the menu
// package (loaded before any room can start, so the overlay is ready at once for every room, whatever
// the room's own package holds): the ruby counter at the top left, which shows how
// many of the fifteen rubies the progress record holds, and the help and menu buttons at the top right
// of the scene area. The level flow lays its view into the room as the room's topmost child.
//
// Buttons (click, action, bounce), each opening a new screen on the menu root above the room: help ->
// the walkthrough offer Watch for this level; menu -> InGameOptions; the counter -> DiamondsTease.
//
// syncDiamonds() shows exactly the counter picture of the record's ruby count (buttonDiamonds_number1
// for none ... buttonDiamonds_number16 for fifteen). diamondAnimation(x, y) plays the found-ruby
// animation from (x, y) in the overlay's (the room's) coordinates: the ruby flies to the counter in
// 1 s (exponential ease-out) and fades out in the next 0.5 s, while the three shines over the counter
// turn (linearly, +180, -360 and +270 degrees from random starts in 4 s) and glow up to 0.4, 0.3 and
// 0.5 and back in 2 + 2 s; after 4 s shines and flyer hide. A new animation ends a running one first
// (its end values taken). It always plays in full, whatever the animation switch says; while it
// plays, the shines and the flyer lie over the counter and take the taps that land on them.
#pragma once
#include <memory>

#include "quillfen/view/ViewManager.h"

class OverlayView;

namespace quillfen::view {

class InGameMenu : public ViewManager {
 public:
  static constexpr double FLIGHT_SECONDS = 1;
  static constexpr double FLYER_FADE_SECONDS = 0.5;
  static constexpr double SHINE_TURN_SECONDS = 4;
  static constexpr double SHINE_GLOW_SECONDS = 2;

  InGameMenu(menu::Menu& menu, int level);

  int level() const { return _level; }
  const std::shared_ptr<OverlayView>& overlay() const { return _overlay; }

  void syncDiamonds();
  void diamondAnimation(double originX, double originY);

 protected:
  void build() override;

 private:
  int _level;
  std::shared_ptr<OverlayView> _overlay;
};

}  // namespace quillfen::view
