// Room10: level 10, a wooden workroom with a loft above it (Room10Main). The ladder to the loft has
// two rungs missing: the pipes from the gear drive and from beside the teddy bear mend it. In the
// loft lie the window pole and one half of the pliers; a crow guards the knife and the golden egg
// until the pole opens the window. The knife cuts the bear open on a note (an item shown as a zoom)
// that draws the key profile; the egg, pressed once the belt drives the gears, becomes a golden
// plate, which clamped in the vice is cut with the joined pliers by setting six pins to the
// profile. The key opens the door, and a tap on the open door finishes the room with
// "roomFinished". Ruby 9 lies at the gear drive.
//
// The constructor does all the work, in this order: the room without a narrator panel; the banks
// SoundsRoom10 then SoundsCommon; the eleven scenes in name order; the taps, the pins, the
// followers and the ruby; startRoom(Room10Main). Setting the last pin pops the cutting scene from
// inside that tap; the tap's "used" message follows with the cutting scene's name. GameMain
// registers the class as "quillfen.kelvara::Room10".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room10 : public escapes::Room {
 public:
  explicit Room10(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
