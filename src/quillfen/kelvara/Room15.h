// Room15: level 15, the throne room, the last of the numbered levels. The hall (Room15Main) leads
// to the carpet, the mirror cabinet, the door, the throne, the gem tree and the desk (and from the
// desk to its checkers board). Pulling the carpet aside bares an amethyst and the order of the
// checkers pieces carved in the floor; the blunt pencil, sharpened, rubs a backwards code out of a
// blank sheet, under which lies the cabinet key; the cabinet holds tweezers, a black checker and a
// mirror in which the sheet reads the right way round. The tweezers free the emerald by the door,
// the checker completes the board, whose six pieces tapped in order open its drawer on a sapphire,
// and the code on the throne's four dials opens a compartment with a topaz. The four gems set each
// in its own setting of the tree open the trunk on the final key, which opens the door; a tap on
// the open door finishes the room with "roomFinished". The level hides no ruby.
//
// The constructor does all the work, in this order: the room without a narrator panel; the banks
// SoundsRoom15 then SoundsCommon; the nine scenes (items, hall, then the close-ups in name order);
// the pencil combination; the taps, locks and followers, close-up by close-up; startRoom(Room15Main).
// No puzzle starts at random. A level package without some picture builds all the same (that
// object draws nothing). GameMain registers the class as "quillfen.kelvara::Room15".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room15 : public escapes::Room {
 public:
  explicit Room15(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
