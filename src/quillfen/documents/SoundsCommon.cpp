/*
 * Fills the bank once, at construction: recordings are registered, then message patterns are tied
 * to them through the same name constants, so both lists must change together.
 */
#include "quillfen/documents/SoundsCommon.h"

SoundsCommon::SoundsCommon() {
  registerSound(LEVEL_COMPLETE);
  registerSound(DIAMOND_PICKUP);
  registerSound(PICK_UP_ITEM);
  registerSound(PICK_UP_ITEM_2);
  registerSound(ITEM_SELECT);

  defineSounds("room.exit.roomFinished", {LEVEL_COMPLETE});
  defineSounds("$.{diamond|ruby}.hide", {DIAMOND_PICKUP});
  defineSounds("Inventory.add.$", {PICK_UP_ITEM, PICK_UP_ITEM_2});
  defineSounds("Inventory.deselect.$", {ITEM_SELECT});
  defineSounds("Inventory.select.$", {ITEM_SELECT});
}
