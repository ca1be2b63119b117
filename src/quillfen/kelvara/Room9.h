// Room9: level 9, a wooden hall. The table's four dials, set to the figures of the banner on the
// gallery, open its drawer on the key, and the key opens the door; a tap on the open door finishes
// the room with "roomFinished". The banner hangs rolled up, held by a wedged stick: under the rug
// before the armchair a loose floorboard hides a box whose lid is a picture of sixteen turning
// tiles; set right, the box gives up an ivory owl. The forked stick by the chair and the glove from
// the seats make a slingshot, the owl is its shot, and seen through the binoculars from the seats
// the gallery's stick is knocked out, so the banner drops. Ruby 8 lies on the chair.
//
// The constructor does all the work, in this order: the room without a narrator; the banks
// SoundsRoom9 then SoundsCommon; the scenes Room9Balcony, Room9Chair, Room9Door, Room9Items,
// Room9Main, Room9PuzzleBox, Room9Seats, Room9Table; the two item combinations, the taps with the
// follower lists assigned along the way, the ruby, the tile puzzle and the dials; startRoom with
// Room9Main. A level package without some picture builds all the same (that object draws nothing).
// GameMain registers the class as "quillfen.kelvara::Room9".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room9 : public escapes::Room {
 public:
  explicit Room9(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
