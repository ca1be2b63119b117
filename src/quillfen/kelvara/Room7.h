// Room7: level 7, a bath room. The poker from the fireplace breaks the mirror, behind which a grid
// of 24 stone tiles hides the valve: lit so that the lit letters spell the word over the fireplace,
// the wall opens on it. The cleaning fluid from the bath's shelf eats the bung of the canister,
// which holds a new length of pipe; put in place of the cracked one, it frees the 18 turning pieces
// of the wall pipes. With the pipes set right and the valve on the inlet (in either order) the bath
// fills, exactly once, and the door key shows in the water; the key opens the door, and a tap on the
// open door finishes the room with "roomFinished". The level hides no ruby.
//
// The constructor does all the work, in this order: the room without a narrator; the banks
// SoundsRoom7 then SoundsCommon; the scenes Room7Bath, Room7Canister, Room7Door, Room7Fireplace,
// Room7Items, Room7Main, Room7Mirror, Room7MirrorPuzzle, Room7Pipes; the taps, with the follower
// lists assigned along the way; the tile lock and the pipe puzzle; startRoom with Room7Main. A level
// package without some picture builds all the same (that object draws nothing).
// GameMain registers the class as "quillfen.kelvara::Room7".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room7 : public escapes::Room {
 public:
  explicit Room7(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
