/*
 * Builds the level's bank in its constructor, registering each recording under the constant that
 * its pattern then uses.
 */
#include "quillfen/documents/SoundsRoom1.h"

SoundsRoom1::SoundsRoom1() {
  registerSound(CLICK);
  registerSound(WOODEN_CHEST_OPEN);
  registerSound(ACTOR_DIALOG_CLICK);
  registerSound(STONE_WALK);
  registerSound(PADLOCK_UNLOCK);
  registerSound(WOODEN_DOOR_OPEN_2);

  defineSounds("Room1Bag.lock$.used.$", {CLICK});
  defineSounds("Room1Bag.boxOpen.show", {WOODEN_CHEST_OPEN});
  // Actor::lineAction() raises this exact text, so both spellings must agree or the sound is lost.
  defineSounds("actor.show", {ACTOR_DIALOG_CLICK});
  defineSounds("SceneStack.$.$", {STONE_WALK});
  defineSounds("Room1Boxes.bagClosed.used.drillWithTip", {PADLOCK_UNLOCK});
  defineSounds("actor.used.$", {ACTOR_DIALOG_CLICK});
  defineSounds("Room1Door.doorClosed.used.key", {WOODEN_DOOR_OPEN_2});
}
