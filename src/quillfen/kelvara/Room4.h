// Room4: level 4, a back street at night in the rain, with four places: a door barred by a board
// that two screws hold (a lantern burns beside it and ruby 3 lies in the bricks), a rubbish corner
// with a gin bottle and a dagger, a manhole with a screwdriver beside it, and the dark sewer below
// the manhole. The dagger levers the cover aside in three moves and then leaves the item column;
// the screwdriver takes out both screws and is spent on the board; board, rags and gin make a
// soaked rag board that the lantern lights into a torch; the torch shows the key in the sewer, and
// the key opens the door. A tap on the open door finishes the room with "roomFinished".
//
// The constructor does all the work, in this order: the room without a narrator; the banks
// SoundsRoom4 then SoundsCommon; the scenes Room4Corner, Room4Door, Room4Items, Room4Main,
// Room4Opening, Room4Sewers; the combinations board + rags and ragBoard + bottle; the taps, the
// followers and the ruby (a found-before callback that quietly hides it on a replay); and
// startRoom(Room4Main). A tap whose condition fails changes nothing and keeps the selected item.
// A level package without some picture builds all the same (that object draws nothing). GameMain
// registers the class for level 4.
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room4 : public escapes::Room {
 public:
  explicit Room4(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
