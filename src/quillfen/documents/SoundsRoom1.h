// SoundsRoom1: the sound bank of level 1, asked before SoundsCommon.
//
// The constructor registers six recordings with the sound manager, in this order: Common_Click,
// Common_WoodenChestOpen, Room1_ActorDialogClick, Common_StoneWalk, Room1_PadlockUnlock,
// Common_WoodenDoorOpen2 (the Common_ ones are this bank's own copies under the shared names). Then
// it defines its patterns, first match winning:
//   Room1Bag.lock$.used.$                   -> Common_Click           (every tap on a wheel, turning or not)
//   Room1Bag.boxOpen.show                   -> Common_WoodenChestOpen (the strongbox opens)
//   actor.show                              -> Room1_ActorDialogClick (the narrator's panel appears)
//   SceneStack.$.$                          -> Common_StoneWalk       (every push and pop)
//   Room1Boxes.bagClosed.used.drillWithTip  -> Room1_PadlockUnlock    (drilling the bag's padlock)
//   actor.used.$                            -> Room1_ActorDialogClick (every finished narrator line)
//   Room1Door.doorClosed.used.key           -> Common_WoodenDoorOpen2 (the key opens the wagon door)
// Everything else goes on to SoundsCommon. Without a runtime the recordings are not registered (one
// trace line each); the patterns are defined all the same.
#pragma once
#include <string>

#include "quillfen/export/ExporterSupportSound.h"

class SoundsRoom1 : public quillfen::exports::ExporterSupportSound {
 public:
  static inline const std::string CLICK = "Common_Click";
  static inline const std::string WOODEN_CHEST_OPEN = "Common_WoodenChestOpen";
  static inline const std::string ACTOR_DIALOG_CLICK = "Room1_ActorDialogClick";
  static inline const std::string STONE_WALK = "Common_StoneWalk";
  static inline const std::string PADLOCK_UNLOCK = "Room1_PadlockUnlock";
  static inline const std::string WOODEN_DOOR_OPEN_2 = "Common_WoodenDoorOpen2";

  SoundsRoom1();
};
