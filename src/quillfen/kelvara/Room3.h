// Room3: level 3, the cab of a steam locomotive. The driver's seat holds a knife and a turnscrew,
// the firebox close-up a shovel; the firebox door's valve wheel is a two by two rotation puzzle
// whose solution opens the firebox. The knife slits the coal sack, the shovel takes up the coal, and
// the coal fed into the open firebox crashes the locomotive: the four close-ups close for good and a
// broken pipe, a jammed door and flames appear. The pipe forces the door, and the open door finishes
// the room with "roomFinished". Behind a screwed cover four pipe pieces can be swapped into order,
// which only changes the pipes seen in the cab. Ruby 2 lies on the sack; found on an earlier visit,
// it is hidden at room start without a sound.
//
// The constructor does all the work, in this order: the room without a narrator; the banks
// SoundsRoom3 then SoundsCommon; the scenes Room3Main, Room3Coal, Room3Firebox, Room3FireboxDoor,
// Room3Pipes, Room3Seat, Room3Items; the taps, the followers, the ruby and the two puzzles; and
// startRoom(Room3Main). A level package without some picture builds all the same (that object draws
// nothing; the valve wheel then has quarters without pixels). GameMain registers the class as
// "quillfen.kelvara::Room3".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room3 : public escapes::Room {
 public:
  explicit Room3(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
