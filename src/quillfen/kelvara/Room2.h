// Room2: level 2, a locked room with five places. The staff from the back wall brings the window's
// shutters down (painted on them: the answer of the suitcase's lock); the floor holds a hammer and
// ruby 1; the suitcase on the shelf opens with four symbol wheels set to that answer and holds a
// knife; hammer and knife join into one tool, four blows of which break the table top to show the
// key; the key opens the sliding door, and a tap on the open door finishes the room with
// "roomFinished". No narrator, no hint markers, no state flags.
//
// The constructor does all the work, in this order: the room without a narrator; the banks
// SoundsRoom2 then SoundsCommon; the scenes Room2Floor, Room2Suitcase, Room2Items, Room2Main,
// Room2Table, Room2Window, Room2Door; the item combination hammer + knife; the taps, the followers
// and the ruby (with its found-before callback, which hides the ruby quietly on a replay); and
// startRoom(Room2Main). A level package without some picture builds all the same (that object
// draws nothing). GameMain registers the class as "quillfen.kelvara::Room2".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room2 : public escapes::Room {
 public:
  explicit Room2(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
