// SoundsCommon: the sound bank every room asks second, after its level's own bank. It answers for
// what all levels share: leaving a level through its exit, a ruby disappearing from a scene, and
// items entering the item column, being selected and deselected.
//
// The constructor registers the five recordings with the sound manager under their names, in this
// order: Common_LevelComplete, Common_DiamondPickup, Common_PickUpItem, Common_PickUpItem2,
// Common_ItemSelect. Registering again (every room makes its own bank) keeps each name standing for
// the same recording. Then it defines its patterns, first match winning:
//   room.exit.roomFinished   -> Common_LevelComplete
//   $.{diamond|ruby}.hide    -> Common_DiamondPickup   (an object named exactly diamond or ruby)
//   Inventory.add.$          -> Common_PickUpItem or Common_PickUpItem2, picked at random
//   Inventory.deselect.$     -> Common_ItemSelect
//   Inventory.select.$       -> Common_ItemSelect
// Removed items, narrator lines and scene changes are not answered here. Without a runtime the
// recordings are not registered (one trace line each); the patterns are defined all the same.
#pragma once
#include <string>

#include "quillfen/export/ExporterSupportSound.h"

class SoundsCommon : public quillfen::exports::ExporterSupportSound {
 public:
  static inline const std::string LEVEL_COMPLETE = "Common_LevelComplete";
  static inline const std::string DIAMOND_PICKUP = "Common_DiamondPickup";
  static inline const std::string PICK_UP_ITEM = "Common_PickUpItem";
  static inline const std::string PICK_UP_ITEM_2 = "Common_PickUpItem2";
  static inline const std::string ITEM_SELECT = "Common_ItemSelect";

  SoundsCommon();
};
