// Room8: level 8, a courtyard. The knife and the map lie on the garden table, the jar of peanuts
// on the wall shelf; knife and jar together give the peanuts, which draw the elephant over to its
// trough and free the ladder to the terrace, where the car's axle bar lies. The bucket by the
// elephant scoops up the oil spilt by the fountain, where ruby 7 glints in the water. The four
// dials of the stand, set as the map shows them, open its glass case on the car's front wheel.
// Axle bar, then wheel, and the oil in any order finish the car, which closes its close-up and
// takes the car's place in the courtyard; a tap on it finishes the room with "roomFinished".
//
// The constructor does all the work, in this order: the room without a narrator; the banks
// SoundsRoom8 then SoundsCommon; the scenes Room8Car, Room8Elephant, Room8Fountain, Room8Globe,
// Room8Main, Room8Shelf, Room8Stand, Room8StandPuzzle, Room8Table, Room8Terrace, Room8Items; the
// jar and knife combination, the six close-ups and the exit, the car, the elephant, the fountain
// and its ruby, the shelf, the stand and its dials, the table and the map's viewer, the terrace,
// with each follower list assigned right before the first tap wired on its object; startRoom with
// Room8Main. A level package without some picture builds all the same (that object draws nothing).
// GameMain registers the class as "quillfen.kelvara::Room8".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room8 : public escapes::Room {
 public:
  explicit Room8(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
