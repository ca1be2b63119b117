// Room6: level 6, a study. Tobacco, string and a cane lie at the fireplace, a pipe on the writing
// table. The pipe filled with tobacco is lit at the fire (once), and its smoke breathed onto the
// mirror brings out the level's only clue: four symbols that set the four wheels of the table's
// drawer lock. The open drawer holds the small key of the window; outside the window hangs the
// door key, which only the cane with the string tied to it can fetch; the door key opens the door,
// and a tap on the open door finishes the room with "roomFinished". Ruby 6 stands by the mirror and
// is hidden silently on a replay after it was found.
//
// The constructor does all the work, in this order: the room without a narrator; the banks
// SoundsRoom6 then SoundsCommon; the scenes Room6Door, Room6Drawer, Room6Items, Room6Main,
// Room6Mantle, Room6Mirror, Room6Table, Room6Window, Room6WindowOutside; the combinations cane +
// string and pipe + tobacco; the taps, the followers, the drawer lock and the ruby; startRoom with
// Room6Main. A level package without some picture builds all the same (that object draws nothing).
// GameMain registers the class as "quillfen.kelvara::Room6".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room6 : public escapes::Room {
 public:
  explicit Room6(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
