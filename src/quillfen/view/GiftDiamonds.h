// GiftDiamonds: the offer of the missing rubies, from a room that asks for more rubies or from the
// ruby door (no room). For now a plain screen (PlainScreen) with its caption "mDiamondMessage" and a
// Back button; room() is the room it was opened for, held weakly (none once that room is gone).
#pragma once
#include <memory>

#include "quillfen/view/PlainScreen.h"

namespace quillfen::escapes {
class Room;
}

namespace quillfen::view {

class GiftDiamonds : public PlainScreen {
 public:
  static inline const std::string DIAMONDS_TAKEN = "diamondsTaken";

  explicit GiftDiamonds(menu::Menu& menu, const std::shared_ptr<escapes::Room>& room = nullptr)
      : PlainScreen(menu, "mDiamondMessage"), _room(room) {}
  std::shared_ptr<escapes::Room> room() const { return _room.lock(); }

 private:
  std::weak_ptr<escapes::Room> _room;
};

}  // namespace quillfen::view
