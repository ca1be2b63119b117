// Room1: level 1, the tutorial, and the only level with the narrator panel. An outdoor depot with
// three places: the car's boot (a drill and a drill bit to take and join), a stack of crates with an
// enemy operative's bag (drilled open: a ruby, and a strongbox shut by three wheels) and a freight
// wagon whose door shows the code and opens with the key from the box. Invisible state flags and
// pulsing hint markers let only the next step of the tutorial happen; the narrator talks the player
// through every step. Ruby 0 lies in the bag on every visit (no found-before callback), and a tap
// on the open door finishes the room with "roomFinished".
//
// The constructor does all the work, in this order: the room with its narrator panel; the banks
// SoundsRoom1 then SoundsCommon; the scenes Room1Bag, Room1Boxes, Room1Door, Room1Items, Room1Main,
// Room1Trunk; back button off; ten hint markers, then eleven flags; the seventeen narrator line
// groups, built from the last to the first (their keys are resolved now, in the active language);
// the item combination drill + tip; the taps, the followers and the ruby; startRoom(Room1Main); and
// a one-second timer that starts the narrator's introduction. A level package without some
// picture builds all the same (that object draws nothing). GameMain registers the class as
// "quillfen.kelvara::Room1".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room1 : public escapes::Room {
 public:
  explicit Room1(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
