// Room13: level 13, the clock room. The room (Room13Main) leads to the corner, the door with its
// three rune locks, the clock works and, up the ladder, the ceiling hatch and the loft with three
// bell stands. The corner gives the wind-up crank, the door the spare gear; in the works the crank
// moves the gear train off the binoculars and the spare gear turns the big gear off the hatch key;
// the two loose gears set upright change the clock. The stands free the three rune keys: three
// clock hands on the left (which also frees the blue lens), six star dials in the middle, four
// number wheels on the right. The binoculars, selected, open as a zoom over the current scene;
// their red, yellow and blue lenses swing in and out, and the set of lenses in front tints the
// view and shows the hint painted for it in the scene beneath. Rubies 12 (loft) and 13 (corner);
// a tap on the open door finishes the room with "roomFinished".
//
// The constructor does all the work, in this order: the room without a narrator panel; the banks
// SoundsRoom13 then SoundsCommon; the eleven scenes in name order; the lens view actions; the taps,
// puzzles, followers and rubies; startRoom(Room13Main). A level package without some picture
// builds all the same (that object draws nothing). GameMain registers the class as
// "quillfen.kelvara::Room13".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room13 : public escapes::Room {
 public:
  explicit Room13(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
