// Room14: level 14, aboard a flying ship. The cabin hub (Room14Main) leads to the door, the two
// workbenches, the engine (entered only with the gloves selected; a tap on the boiler goes to its
// opening), the helm and the chart table. The knife cuts the leather cover of the left workbench
// open on a spare valve and a panel held by four bolts; the valve, fitted in the engine, completes
// six valves whose two gauges must both read mark 6 to open the tool locker. Its wrench frees the
// key under the panel, the key wakes the helm's 5 x 5 tiles, and lighting the tiles of the route
// brings the ship to the palace and opens the door. A side branch unscrews the lens of the scope
// (shown as a zoom when the scope item is selected) and sets it on the chart table once its three
// dials read the number engraved on the scope. Ruby 14 lies on the left workbench, and a tap on
// the open door finishes the room with "roomFinished".
//
// The constructor does all the work, in this order: the room without a narrator panel; the banks
// SoundsRoom14 then SoundsCommon; the nine scenes in name order; the taps, locks, followers and
// the ruby; startRoom(Room14Main). The gauges are set directly on their markers (no gameplay
// messages, no sound). A level package without some picture builds all the same (that object
// draws nothing). GameMain registers the class as "quillfen.kelvara::Room14".
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"

namespace quillfen::util {
class IPackage;
}

namespace quillfen::kelvara {

class Room14 : public escapes::Room {
 public:
  explicit Room14(std::shared_ptr<util::IPackage> packageBacking);
};

}  // namespace quillfen::kelvara
