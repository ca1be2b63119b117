// GiftDiamonds: the gift of rubies, its document GiftDiamondsScreen from the menu package: the
// narrator offers the rubies still missing, from a room that asks for more rubies or from the ruby
// door (no room).
//
// A narrator screen: the dim backdrop that takes taps, Take on the large plate, Later on the small
// one (both click and bounce), and the narrator's line "kelvaraFeedbackGift". Later closes the
// screen and records nothing. Take grants, in this order: the screen closes; with a room, every
// ruby id 0 to 14 that the record lacks is reported through the room's actionDiamondFound without a
// place (the level flow saves it and counts it on the overlay, no flight; the room hides the ruby
// in its scenes and records it); the record then gets every ruby still missing; last the screen
// sends the plain event "diamondsTaken" (DIAMONDS_TAKEN). The room is held weakly: a room that is
// gone by the time of Take is skipped and the record alone is completed.
#pragma once
#include <memory>
#include <string>

#include "quillfen/view/NarratorScreen.h"

class GiftDiamondsScreen;

namespace quillfen::escapes {
class Room;
}

namespace quillfen::view {

class GiftDiamonds : public NarratorScreen {
 public:
  static inline const std::string DIAMONDS_TAKEN = "diamondsTaken";
  static inline const std::string LINE_KEY = "kelvaraFeedbackGift";

  explicit GiftDiamonds(menu::Menu& menu, const std::shared_ptr<escapes::Room>& room = nullptr);

  std::shared_ptr<escapes::Room> room() const { return _room.lock(); }
  const std::shared_ptr<GiftDiamondsScreen>& screen() const { return _screen; }

  // What Take does (see above).
  void grant();

 protected:
  void build() override;

 private:
  std::weak_ptr<escapes::Room> _room;
  std::shared_ptr<GiftDiamondsScreen> _screen;
};

}  // namespace quillfen::view
