// RoomSpecial1: the secret level (number 666), behind the ruby door. It plays in three places:
// the cave (a boulder with a torch, a stone and a slot for a sword; ladders with a pickaxe head and
// a rope; a magic square of six stone digits; the far side of a chasm with rubble before a stone
// door, reached by a weighted rope thrown into two holes), the clearing behind that door (a
// terminal of four sliders, a bronze door with eight colour pins under mud, a corner with a bucket
// of rocks and a magnet, the water, and a submarine that surfaces when the terminal is set), and
// the vault behind the bronze door (two picture gates that each light a lamp, a gate lifted by a
// button, a sword, a place for a box and a chest with three dials). The open hatch of the submarine
// finishes the room with "roomFinished". The level hides no ruby.
//
// The constructor does all the work, in this order: the room without a narrator panel; the banks
// SoundsRoomSpecial then SoundsCommon; the sixteen documents; the three item combinations; the taps,
// locks, puzzles and followers; startRoom(RoomSpecial1Cave).
//
// The rubble before the cave door shrinks in three cuts of the pickaxe. The door's key place lies
// under the rubble and is partly free before the last cut, so the door may be opened first; the
// last cut then shows the key place again only while the door is still shut, so a used key place
// never comes back over the open door. GameMain registers the class as
// "quillfen.kelvara::RoomSpecial1".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class RoomSpecial1 : public escapes::Room {
 public:
  explicit RoomSpecial1(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
