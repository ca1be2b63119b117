/*
 * Builds the tutorial as a chain of callbacks, set up in the constructor and driven afterwards by
 * taps and one timer. A narrator line group carries a follow-up that toggles flags and markers;
 * those flags open the next move, pickup or lock, whose own callback starts the next group. The
 * local flags are the shared state: predicates read them, and toggles flip them rather than set
 * them. A step that ran twice would therefore undo itself, so one-time steps are guarded by a
 * "NotShown" flag, by a pickup that happens once, or by switching the back button off.
 */
#include "quillfen/kelvara/Room1.h"

#include <utility>
#include <vector>

#include "Room1Bag.h"
#include "Room1Boxes.h"
#include "Room1Door.h"
#include "Room1Items.h"
#include "Room1Main.h"
#include "Room1Trunk.h"
#include "SoundsCommon.h"
#include "SoundsRoom1.h"
#include "quillfen/escapes/HintMarker.h"

namespace quillfen::kelvara {

using escapes::HintMarker;

Room1::Room1(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), true) {
  setSoundHandlers({std::make_shared<SoundsRoom1>(), std::make_shared<SoundsCommon>()});

  auto bag = createScene<Room1Bag>();
  auto boxes = createScene<Room1Boxes>();
  auto door = createScene<Room1Door>();
  auto items = createScene<Room1Items>();
  auto main = createScene<Room1Main>();
  auto trunk = createScene<Room1Trunk>();

  sceneStack().setBackButtonEnabled(false);
  // Returns an action with the wanted state fixed inside it, so backButton(false) can be placed in
  // a list now and switch the button off only when that list runs.
  const auto backButton = [this](bool enabled) -> Action {
    return [this, enabled] { sceneStack().setBackButtonEnabled(enabled); };
  };

  // Hint markers: each stands at the centre of its target and is kept for the room's life (a marker
  // whose target has left the display tree has no parent of its own).
  const auto marker = [this](const std::shared_ptr<platform::DisplayObject>& target) {
    auto m = HintMarker::create(target);
    keep(m);
    return m;
  };
  auto markerMainTrunk = marker(main->trunk);
  auto markerMainDoor = marker(main->door);
  auto markerMainBoxes = marker(main->boxes);
  auto markerTrunkDrill = marker(trunk->drill);
  auto markerTrunkTip = marker(trunk->tip);
  auto markerInventoryDrill = marker(items->drill);
  auto markerInventoryTip = marker(items->tip);
  auto markerBoxBag = marker(boxes->bagClosed);
  auto markerBoxBagOpen = marker(boxes->bagOpen);
  auto markerDoorOpen = marker(door->doorOpen);

  // State flags; on means enabled.
  auto exitEnabled = createStateBoolean(false);
  auto boxesAccessible = createStateBoolean(false);
  auto boxesNotShown = createStateBoolean(true);
  auto doorAccessible = createStateBoolean(false);
  auto doorNotShown = createStateBoolean(true);
  // On only from the end of the first crates visit until the drill and tip are joined. It is
  // toggled exactly twice, so the boot cannot be entered again afterwards.
  auto trunkAccessible = createStateBoolean(false);
  auto trunkNotShown = createStateBoolean(true);
  // Marks the stretch between joining the drill and opening the bag. While it is on, a visit to
  // the crates gets the "open the bag" lines instead of the first-visit lines.
  auto boxesWithDrill = createStateBoolean(false);
  auto rubyNotShown = createStateBoolean(true);
  auto rubyPickupable = createStateBoolean(false);
  // Serves two purposes: it lets the wheels count as a solution, and it tells the bag close-up
  // which lines to play. It goes on after the door lines and off again when the lock is solved.
  auto combinationLockEnabled = createStateBoolean(false);

  // The narrator's line groups, from the last to the first, so that each follow-up can name a later
  // group. All groups but Introduction and BoxesBag end on a line that does not wait.
  const Action outro = actionActorDeliverLines("kelvaraTutorialOutro", false, actionToggle({exitEnabled, markerDoorOpen}));
  const Action doorWithKey = actionActorDeliverLines("kelvaraTutorialDoorWithKey", false);
  const Action bagBack = actionActorDeliverLines("kelvaraTutorialBagBack", false);
  const Action bagOpen = actionActorDeliverLines("kelvaraTutorialBagOpen", false);
  const Action bagWithCode = actionActorDeliverLines("kelvaraTutorialBagWithCode", false);
  const Action doorLines = actionActorDeliverLines("kelvaraTutorialDoor", false, actionToggle({combinationLockEnabled}));
  // Gives back the button that boxesOpenBag took away and opens the way to the wagon door. Nothing
  // else sets doorAccessible, so the level cannot go on until the ruby has been taken.
  const Action bagBox = actionActorDeliverLines(
      "kelvaraTutorialBagBox", false, actionMultiple({actionToggle({markerMainDoor, doorAccessible}), backButton(true)}));
  const Action bagRuby = actionActorDeliverLines("kelvaraTutorialBagRuby", false,
                                                 actionToggle({markerBoxBagOpen, rubyNotShown, rubyPickupable}));
  const Action boxesOpened = actionActorDeliverLines("kelvaraTutorialBoxesOpened", false,
                                                     actionToggle({markerBoxBag, markerBoxBagOpen, boxesWithDrill}));
  // With the back button off, the player has to open the bag before leaving. Leaving and coming
  // back with boxesWithDrill still on would toggle markerMainBoxes a second time and turn it on
  // again.
  const Action boxesOpenBag = actionActorDeliverLines("kelvaraTutorialBoxesOpenBag", false,
                                                      actionMultiple({actionToggle({markerBoxBag}), backButton(false)}));
  // Undoes the two inventory markers that trunkItemsCombine toggled, and toggles markerMainBoxes a
  // third time: on after the introduction, off at the first visit, on again here.
  const Action trunkFinished = actionActorDeliverLines(
      "kelvaraTutorialTrunkFinished", false,
      actionMultiple({actionToggle({markerInventoryDrill, markerInventoryTip, boxesWithDrill, markerMainBoxes, trunkAccessible}),
                      backButton(true)}));
  const Action trunkItemsCombine = actionActorDeliverLines("kelvaraTutorialTrunkItemsCombine", false,
                                                           actionToggle({markerInventoryDrill, markerInventoryTip}));
  const Action trunkItems = actionActorDeliverLines(
      "kelvaraTutorialTrunkItems", false,
      actionMultiple({actionToggle({markerTrunkDrill, markerTrunkTip}), backButton(false)}));
  const Action boxesBagGoToCar = actionActorDeliverLines(
      "kelvaraTutorialBoxesBagGoToCar", false,
      actionMultiple({actionToggle({markerMainTrunk, trunkAccessible}), backButton(true)}));
  const Action boxesBag = actionActorDeliverLines("kelvaraTutorialBoxesBag", true, boxesBagGoToCar);
  const Action boxesLines = actionActorDeliverLines("kelvaraTutorialBoxes", false);
  const Action introduction = actionActorDeliverLines(
      "kelvaraTutorialIntroduction", true,
      actionMultiple({actionToggle({boxesAccessible, markerMainBoxes}), boxesLines}));

  // Selecting either item while the other is selected joins them.
  actionCombination(items->drill, items->tip, items->drillWithTip, trunkFinished);

  // The hub's three places.
  actionMove(main->trunk, trunk, predicateEnabled(trunkAccessible), false,
             actionGate(predicateEnabled(trunkNotShown),
                        actionMultiple({actionToggle({trunkNotShown, markerMainTrunk}), trunkItems}), {}));
  // The key is tested first, so a visit with it plays doorWithKey even though doorNotShown is long
  // off. A visit without the key after the first one plays nothing.
  actionMove(main->door, door, predicateEnabled(doorAccessible), false,
             actionGate(predicateInInventory(items->key), actionMultiple({backButton(false), doorWithKey}),
                        actionGate(predicateEnabled(doorNotShown),
                                   actionMultiple({actionToggle({doorNotShown, markerMainDoor}), doorLines}), {})));
  // boxesWithDrill has to be tested before boxesNotShown: by the second visit boxesNotShown is
  // off, and that branch alone would stay silent.
  actionMove(main->boxes, boxes, predicateEnabled(boxesAccessible), false,
             actionGate(predicateEnabled(boxesWithDrill),
                        actionMultiple({actionToggle({markerMainBoxes}), boxesOpenBag}),
                        actionGate(predicateEnabled(boxesNotShown),
                                   actionMultiple({actionToggle({boxesNotShown, markerMainBoxes}), boxesBag}), {})));

  // The strongbox in the bag: three wheels; the solution opens the box over them and shows the key.
  actionCombinationLock(std::vector<Object>(bag->lockCollection.begin(), bag->lockCollection.end()),
                        {bag->lock1_lCollection, bag->lock2_lCollection, bag->lock3_lCollection},
                        actionMultiple({actionToggle({bag->boxOpen, bag->key, combinationLockEnabled, bag->lock1,
                                                      bag->lock2, bag->lock3}),
                                        bagOpen}),
                        "Combination", predicateEnabled(combinationLockEnabled));
  actionTake(bag->key, items->key, {}, bagBack);
  actionRemove(bag->ruby, actionMultiple({actionDiamondFound(0, bag->ruby), bagBox}), predicateEnabled(rubyPickupable));

  // The bag on the crates, and the wagon door.
  actionFlip(boxes->bagClosed, boxes->bagOpen, predicateItem(items->drillWithTip), boxesOpened);
  // Three cases by flag: lock enabled plays bagWithCode, ruby lines not yet played plays bagRuby,
  // otherwise silence. For example, going back in after taking the ruby but before seeing the door
  // finds both flags off and plays nothing.
  actionMove(boxes->bagOpen, bag, {}, true,
             actionGate(predicateEnabled(combinationLockEnabled), bagWithCode,
                        actionGate(predicateEnabled(rubyNotShown), bagRuby, {})));
  actionFlip(door->doorClosed, door->doorOpen, predicateItem(items->key), outro);
  actionExit(door->doorOpen, predicateEnabled(exitEnabled));

  // The boot: once both things are taken, the narrator explains joining them.
  const Predicate bootEmpty = predicateMultiple({trunk->drill, trunk->tip}, &Room::predicateDisabled);
  // Both pickups carry the same bootEmpty gate because they can be taken in either order. The
  // first take finds the other object still enabled and stays silent; the second starts
  // trunkItemsCombine.
  actionTake(trunk->drill, items->drill, {},
             actionMultiple({actionToggle({markerTrunkDrill}), actionGate(bootEmpty, trunkItemsCombine, {})}));
  actionTake(trunk->tip, items->tip, {},
             actionMultiple({actionToggle({markerTrunkTip}), actionGate(bootEmpty, trunkItemsCombine, {})}));

  // The hub's bag follows the bag of the boxes close-up.
  boxes->bagClosed->setFollowers({main->bagClosed.get()});
  boxes->bagOpen->setFollowers({main->bagOpen.get()});
  // ... and its wagon door opens with the door of the close-up.
  door->doorOpen->setFollowers({main->doorOpen.get()});

  startRoom(main);
  // actionTemporal only builds an action; the trailing call runs it and starts the timer. Until
  // the introduction's follow-up runs, all three hub places stay closed, since their access flags
  // start off.
  actionTemporal(1, introduction)();
}

}  // namespace quillfen::kelvara
