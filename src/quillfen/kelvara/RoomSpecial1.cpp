/*
 * Wires a whole level in one constructor: the scenes are created first, then taps, locks and
 * puzzles are bound to their objects. Progress runs through the items: one call turns a found
 * object into an item, and another call asks for that item as its predicate, which sets the order
 * of play across the scenes. Where a thing shows in two scenes, a follower list lets the picture
 * in the wide view go along with the one in the close-up. The templates at the top turn typed
 * lists into the lists that the Room calls take.
 */
#include "quillfen/kelvara/RoomSpecial1.h"

#include <utility>
#include <vector>

#include "RoomSpecial1Cave.h"
#include "RoomSpecial1CaveLadders.h"
#include "RoomSpecial1CaveMagicSquare.h"
#include "RoomSpecial1CaveOtherSide.h"
#include "RoomSpecial1CaveRock.h"
#include "RoomSpecial1Clearing.h"
#include "RoomSpecial1ClearingCorner.h"
#include "RoomSpecial1ClearingDoor.h"
#include "RoomSpecial1ClearingSubmarine.h"
#include "RoomSpecial1ClearingTerminal.h"
#include "RoomSpecial1ClearingWater.h"
#include "RoomSpecial1Items.h"
#include "RoomSpecial1Vault.h"
#include "RoomSpecial1VaultChest.h"
#include "RoomSpecial1VaultLeftGate.h"
#include "RoomSpecial1VaultRightGate.h"
#include "SoundsCommon.h"
#include "SoundsRoomSpecial.h"

namespace quillfen::kelvara {

namespace {
// A vector of one handle type does not convert to a vector of another, so the elements are
// converted one by one; an empty list gives an empty result.
template <class T>
std::vector<escapes::Room::Object> asObjects(const std::vector<T>& list) {
  // The braces mean the range constructor as long as an iterator does not itself convert to
  // Object; if it did, they would build a list of two elements.
  return {list.begin(), list.end()};
}
template <class T>
std::vector<escapes::Room::Flippable> asFlippables(const std::vector<T>& list) {
  return {list.begin(), list.end()};
}
template <class T>
void append(std::vector<escapes::Room::Flippable>& to, const std::vector<T>& list) {
  to.insert(to.end(), list.begin(), list.end());
}
}  // namespace

// The package is moved into the base class, so the body must not use the parameter.
RoomSpecial1::RoomSpecial1(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoomSpecial>(), std::make_shared<SoundsCommon>()});

  auto cave = createScene<RoomSpecial1Cave>();
  auto ladders = createScene<RoomSpecial1CaveLadders>();
  auto square = createScene<RoomSpecial1CaveMagicSquare>();
  auto otherSide = createScene<RoomSpecial1CaveOtherSide>();
  auto rock = createScene<RoomSpecial1CaveRock>();
  auto clearing = createScene<RoomSpecial1Clearing>();
  auto corner = createScene<RoomSpecial1ClearingCorner>();
  auto clearingDoor = createScene<RoomSpecial1ClearingDoor>();
  auto submarine = createScene<RoomSpecial1ClearingSubmarine>();
  auto terminal = createScene<RoomSpecial1ClearingTerminal>();
  auto water = createScene<RoomSpecial1ClearingWater>();
  auto items = createScene<RoomSpecial1Items>();
  auto vault = createScene<RoomSpecial1Vault>();
  auto chest = createScene<RoomSpecial1VaultChest>();
  auto leftGate = createScene<RoomSpecial1VaultLeftGate>();
  auto rightGate = createScene<RoomSpecial1VaultRightGate>();

  // The parts of one item may lie in different scenes: the pickaxe head hangs at the ladders, its
  // handle lies on the far side.
  actionCombination(items->rope, items->stone, items->ropeStone);
  actionCombination(items->pickAxeTop, items->handle, items->pickaxe);
  actionCombination(items->magent, items->stick, items->magnetOnAStick);

  // The cave: the rock, the magic square, the ladders and, once the rope hangs, the far side.
  actionMove(cave->rock, rock);
  actionMove(cave->magicSquare, square);
  actionMove(cave->bridge, ladders);
  actionMove(cave->ropePlaced, otherSide);
  // The way across starts with the torch, which gets the rope; rope and stone make the item asked
  // for here, and the flip brings up the object that leads to the far side.
  actionFlip(cave->holes, cave->ropePlaced, predicateItem(items->ropeStone));

  // The ladders: the pickaxe head, and the rope burnt free with the torch.
  ladders->pickAxeTop->setFollowers({cave->pickAxeTop.get()});
  ladders->rope->setFollowers({cave->rope.get()});
  actionTake(ladders->pickAxeTop, items->pickAxeTop);
  actionTake(ladders->rope, items->rope, predicateItem(items->torch));

  // The magic square: 1 8 / 7 . 3 / . 9 4 around the fixed 6, 5 and 2 opens the drawer.
  actionCombinationLock(asObjects(square->lockCollection),
                        {square->lock1_sCollection, square->lock2_sCollection, square->lock3_sCollection,
                         square->lock4_sCollection, square->lock5_sCollection, square->lock6_sCollection},
                        actionToggle({square->puzzleSolved, square->doorKey}), "magicSquare");
  // The lock above switches this key on, and the key place on the far side asks for the item.
  actionTake(square->doorKey, items->doorKey);

  // The far side: the stone triangle, the handle, the rubble in three cuts and the key place.
  otherSide->rocks1->setFollowers({cave->rocks1.get()});
  otherSide->rocks2->setFollowers({cave->rocks2.get()});
  otherSide->rocks3->setFollowers({cave->rocks3.get()});
  otherSide->doorClosed->setFollowers({cave->doorClosed.get()});
  // The magnet and the stick both come from the clearing, which is entered through the door in
  // this same scene, so this piece has to be fetched on a way back. It later serves as the
  // terminal's fourth slider.
  actionTake(otherSide->puzzlePiece, items->puzzlePiece, predicateItem(items->magnetOnAStick));
  actionTake(otherSide->handle, items->handle);
  // The multi-use form keeps the pickaxe in hand from cut to cut; the last cut takes it away
  // explicitly.
  const Predicate withPickaxe = predicateItemMultiUse(items->pickaxe);
  // This chain covers two cuts, rocks1 to rocks2 and rocks2 to rocks3. The third is wired on its
  // own below, as it has no next picture and carries an extra action.
  actionFlipMultiple({otherSide->rocks1, otherSide->rocks2, otherSide->rocks3}, withPickaxe);
  actionFlip(otherSide->rocks3, nullptr, withPickaxe,
             actionMultiple({actionEnable({otherSide->placeKey}, predicateDisabled(otherSide->doorOpen)),
                             actionRemoveItem(items->pickaxe)}));
  // The flip swaps the key place for the open door, so the shut door has to be toggled separately;
  // its twin in the cave follows.
  actionFlip(otherSide->placeKey, otherSide->doorOpen, predicateItem(items->doorKey),
             actionToggle({otherSide->doorClosed}));
  actionMove(otherSide->doorOpen, clearing);

  // The rock: the torch, the stone, the sword in the slot and the box it frees.
  rock->torch->setFollowers({cave->torch.get()});
  rock->lockedBox->setFollowers({cave->lockedBox.get()});
  // The box follows the sword, so placing the sword is enough to bring the box up.
  rock->excalibur->setFollowers({cave->excalibur.get(), rock->lockedBox.get()});
  actionTake(rock->torch, items->torch);
  actionTake(rock->stone, items->stone);
  // The sword comes from the vault and the box goes back there, so the player returns to the cave
  // between the two halves of the vault's puzzle.
  actionFlip(rock->hole, rock->excalibur, predicateItem(items->excalibur), actionToggle({rock->rockPart}));
  actionTake(rock->lockedBox, items->lockedBox);

  // The clearing.
  actionMove(clearing->corner, corner);
  actionMove(clearing->terminal, terminal);
  actionMove(clearing->door, clearingDoor);
  actionMove(clearing->water, water);
  // The tap is wired from the start, but the terminal's lock is what toggles the submarine in the
  // clearing.
  actionMove(clearing->submarine, submarine);
  actionTake(clearing->stick, items->stick);

  // The corner: the rocks tipped out free the bucket; the magnet.
  corner->magnet->setFollowers({clearing->magent.get()});
  corner->bucket->setFollowers({clearing->bucket.get()});
  actionTake(corner->bucket, items->bucket, predicateEnabled(corner->rocksOutside));
  actionFlip(corner->rocksInside, corner->rocksOutside);
  actionTake(corner->magnet, items->magent);

  // The bronze door: the mud washed off, the eight pins, the valve that winds it open.
  actionFlip(clearingDoor->dirt, nullptr, predicateItem(items->bucketWithWater));
  clearingDoor->closedDoor->setFollowers({clearing->closedDoor.get()});
  clearingDoor->dirt->setFollowers({clearing->dirt.get()});
  clearingDoor->frame->setFollowers({clearing->puzzle.get()});
  // A toggle reverses each entry from its present state, so one list can hold both the parts that
  // go when the pins are right and the valve's place that comes.
  std::vector<Flippable> panel = {clearingDoor->puzzleBackground, clearingDoor->pins, clearingDoor->placeValve,
                                  clearingDoor->frame};
  append(panel, clearingDoor->pinCollection);
  // The last argument ties the lock to the mud being gone, so the pins depend on the bucket of
  // water first.
  actionCombinationLock(asObjects(clearingDoor->pinCollection),
                        {clearingDoor->pin1_colorCollection, clearingDoor->pin2_colorCollection,
                         clearingDoor->pin3_colorCollection, clearingDoor->pin4_colorCollection,
                         clearingDoor->pin5_colorCollection, clearingDoor->pin6_colorCollection,
                         clearingDoor->pin7_colorCollection, clearingDoor->pin8_colorCollection},
                        actionToggle(panel), "", predicateDisabled(clearingDoor->dirt));
  // The valve lies on the submarine, which the terminal brings up, so the terminal has to be
  // solved before the vault can be entered.
  actionFlip(clearingDoor->placeValve, clearingDoor->openDoor, predicateItem(items->valve),
             actionToggle({clearingDoor->closedDoor}));
  actionMove(clearingDoor->openDoor, vault);

  // The submarine: the hatch opened with the golden key is the way out; the valve on its deck.
  actionFlip(submarine->lock, submarine->submarineOpen, predicateItem(items->finalKey));
  actionTake(submarine->valve, items->valve);
  actionExit(submarine->submarineOpen);

  // The terminal: the fourth slider fitted, then 5 3 1 1 brings up the submarine.
  actionCombinationLock(asObjects(terminal->deviceCollection),
                        {terminal->device1_stateCollection, terminal->device2_stateCollection,
                         terminal->device3_stateCollection, terminal->device4_stateCollection},
                        actionMultiple({actionToggle({clearing->submarine}), actionPopScene()}), "terminalCombination",
                        predicateEnabled(terminal->device4));
  // The lock above requires this slider to be enabled, so the combination does not count until the
  // piece is fitted.
  actionFlip(terminal->placeDevice, terminal->device4, predicateItem(items->puzzlePiece));

  // The water fills the empty bucket.
  actionTake(water->water, items->bucketWithWater, predicateItem(items->bucket));

  // The vault: the picture gates, the chest, the sword behind the gate, the button and the box.
  actionMove(vault->leftPuzzle, leftGate);
  actionMove(vault->rightPuzzle, rightGate);
  actionMove(vault->chest, chest);
  // Holds a fact that no picture shows: whether the sword has been taken. Without it, reopening
  // the gate would bring the sword back.
  auto swordTaken = createStateBoolean(false);
  actionTake(vault->excalibur, items->excalibur, {}, actionEnable({swordTaken}));
  actionFlip(vault->placeButton, vault->button, predicateItem(items->button));
  // The branch is chosen at each press. With no box in place, the press toggles the open gate, the
  // box's place and, until it is taken, the sword, so a second press undoes the first. With the
  // box in place, the gate breaks, the box goes and the golden key appears.
  const Action gate = actionGate(
      predicateEnabled(vault->boxPlaced), actionToggle({vault->brokenGate, vault->boxPlaced, vault->finalKey}),
      actionMultiple({actionToggle({vault->openGate, vault->placeBox}),
                      actionToggle({vault->excalibur}, predicateDisabled(swordTaken))}));
  // Breaking the gate switches boxPlaced off again, so without the brokenGate check a further
  // press would run the ordinary opening branch. Both lamps must be lit as well, in whichever
  // order the picture gates were solved.
  actionUse(vault->button, gate,
            predicateAnd({predicateDisabled(vault->brokenGate),
                          predicateMultiple({vault->leftLamp, vault->rightLamp}, &Room::predicateEnabled)}));
  actionFlip(vault->placeBox, vault->boxPlaced, predicateItem(items->lockedBox));
  actionTake(vault->finalKey, items->finalKey);

  // The chest: the arrows on the wall, then the button inside.
  chest->chestClosed->setFollowers({vault->chestClosed.get()});
  // The dials are toggled along with the lid, so they leave with it while the button comes up.
  std::vector<Flippable> opened = {chest->chestClosed, chest->buttonInChest};
  append(opened, chest->lockCollection);
  actionCombinationLock(asObjects(chest->lockCollection),
                        {chest->lock1_hCollection, chest->lock2_hCollection, chest->lock3_hCollection},
                        actionToggle(opened), "ChestCombination");
  actionTake(chest->buttonInChest, items->button);

  // The picture gates: each lights its lamp in the vault.
  actionRotationPuzzle(leftGate->rotationPuzzle, 4, 4, actionToggle({vault->leftLamp, vault->leftSolved}));
  actionSwapPuzzle(rightGate->replacementPuzzle, rightGate->marker, 4, 4, {},
                   actionToggle({vault->rightLamp, vault->rightSolved}));

  // Comes last, when the wiring above is complete.
  startRoom(cave);
}

}  // namespace quillfen::kelvara
