// Room12: level 12, the deck of a steamer with its lifeboat hung from two davits. The floor gives
// the bottle of spirit, a coin and (under the board that breaks at a tap) a gear; the lifeboat's
// planks give the cloth, the boat hook and ruby 11. Spirit and cloth make a soaked cloth that
// cleans the deck house window, behind which a notice shows the first davit's three symbols; the
// coin wakes the coin viewer, through which a tower shows the hours of the first davit's clock
// padlock. The padlock opened, the gear fitted and the three drums set, the left side of the boat
// goes down; the boat hook breaks the second davit's padlock, and four lamps all green let the
// right side down. With both sides down the flags come into the boat; their line, made fast on the
// boat's mast, finishes the room with "roomFinished" when tapped.
//
// The constructor does all the work, in this order: the room without a narrator panel; the banks
// SoundsRoom12 then SoundsCommon; the ten scenes in name order (Room12Binocular ... Room12Window);
// the follower lists; the taps, the two locks and the four gears; the ruby; startRoom(Room12Main).
// Whichever davit is finished second lowers the whole boat. The padlock's solving tap closes its
// own close-up. A level package without some picture builds all the same (that object draws
// nothing). GameMain registers the class as "quillfen.kelvara::Room12".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room12 : public escapes::Room {
 public:
  explicit Room12(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
