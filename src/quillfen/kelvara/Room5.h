// Room5: level 5, a kitchen with mice. Eight close-ups from the kitchen: the shelf (scissors, sieve,
// ruby 4), the wall (fork, ladle, ruby 5), the table (cheese, and a loaf that hides a cup), the
// table's drawer (levered open with the fork: a knife), the flour sack (cut with the scissors,
// sifted with the sieve: the cabinet key), the cabinet (two arrangements: four plate stacks that
// only tidy up, and a row of cups with one missing whose solution opens a niche with a pot), the
// mice's corner (pot and ladle make a trap, the cheese springs it, the door key can be taken) and
// the back door, whose open door finishes the room with "roomFinished".
//
// The constructor does all the work, in this order: the room without a narrator; the banks
// SoundsRoom5 then SoundsCommon; the scenes Room5Main, Room5Cabinet, Room5Door, Room5Drawer,
// Room5Flour, Room5Mice, Room5Shelf, Room5Table, Room5Wall, Room5Items; the item combination ladle +
// pot; the taps scene by scene (each ruby's found-before callback just before its tap); the
// followers; startRoom(Room5Main). Both arrangements are dealt at random at construction, on every
// visit. A level package without some picture builds all the same (that object draws nothing).
// GameMain registers the class as "quillfen.kelvara::Room5".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room5 : public escapes::Room {
 public:
  explicit Room5(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
