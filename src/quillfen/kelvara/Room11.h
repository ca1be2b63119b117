// Room11: level 11, a harbour at night. The net from the cabin wall, tied to the rope from the
// quay's crate, fishes a puzzle box out of the sea; its four drums, set to the code carved under the
// moss of the dark place below the quay, give the cabin key. Behind the cabin door hang the lantern
// and the crane's crank handle. The hammer from the crane knocks the wedge out of the ship's anchor,
// whose chain leads down to the dark place: the brush scrubs its moss off the code, the lantern
// shows a crowbar. With the handle on the crane's winch a tap on it leads to the cargo hold, whose
// sixteen crates are put in order by swapping two at a time; the crane then lifts the banded crate
// out, the crowbar forces it open, and a tap on the open crate finishes the room with
// "roomFinished". Ruby 10 lies by the crane, out of the lifted crate's way, as does the hammer, so
// neither is lost when the cargo is set in order first.
//
// The constructor does all the work, in this order: the room without a narrator panel; the banks
// SoundsRoom11 then SoundsCommon; the scenes Room11Anchor, Room11Cabin, Room11CargoPuzzle,
// Room11Crane, Room11Crates, Room11Items, Room11Main, Room11PuzzleBox, Room11ShipSide; the item
// combination, the taps, the cargo puzzle, the box lock and the ruby, with the follower lists
// assigned along the way; startRoom with Room11Main. The cargo hold is entered only while its flag
// (a StateBoolean) is set; solving it pops the hold from inside the solving tap, hides the handle,
// shows the crate and clears the flag, in that order. A level package without some picture builds
// all the same (that object draws nothing). GameMain registers the class as
// "quillfen.kelvara::Room11".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room11 : public escapes::Room {
 public:
  explicit Room11(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
