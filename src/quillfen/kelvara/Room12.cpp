#include "quillfen/kelvara/Room12.h"

#include <utility>
#include <vector>

#include "Room12Binocular.h"
#include "Room12BinocularZoom.h"
#include "Room12Crane1.h"
#include "Room12Crane1Locker.h"
#include "Room12Crane2.h"
#include "Room12Floor.h"
#include "Room12Items.h"
#include "Room12Lifeboat.h"
#include "Room12Main.h"
#include "Room12Window.h"
#include "SoundsCommon.h"
#include "SoundsRoom12.h"
#include "quillfen/kelvara/GameMain.h"

namespace quillfen::kelvara {

namespace {
template <class T>
std::vector<escapes::Room::Object> asObjects(const std::vector<T>& list) {
  return {list.begin(), list.end()};
}
}  // namespace

Room12::Room12(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom12>(), std::make_shared<SoundsCommon>()});

  auto binocular = createScene<Room12Binocular>();
  auto zoom = createScene<Room12BinocularZoom>();
  auto crane1 = createScene<Room12Crane1>();
  auto locker = createScene<Room12Crane1Locker>();
  auto crane2 = createScene<Room12Crane2>();
  auto floor = createScene<Room12Floor>();
  auto items = createScene<Room12Items>();
  auto lifeboat = createScene<Room12Lifeboat>();
  auto main = createScene<Room12Main>();
  auto window = createScene<Room12Window>();

  // What the main scene shows of the close-ups follows them.
  crane1->missingGear->setFollowers({crane1->shapes1.get()});
  std::vector<exports::IFlippable*> gears;
  for (const auto& gear : crane2->gearCollection) gears.push_back(gear.get());
  crane2->padLockBroken->setFollowers(gears);
  floor->bottle->setFollowers({main->alcohol.get()});
  floor->plank->setFollowers({main->plank.get()});
  lifeboat->cloth->setFollowers({main->cloth.get()});
  lifeboat->pole->setFollowers({main->pole.get()});
  lifeboat->boatLeft->setFollowers({main->boatLeft.get()});
  lifeboat->boatRight->setFollowers({main->boatRight.get()});
  lifeboat->boatUp->setFollowers({main->boatUp.get()});
  lifeboat->flagsDown->setFollowers({main->flagsDown.get()});
  lifeboat->rope->setFollowers({main->rope.get()});
  lifeboat->flagsRope->setFollowers({main->flagsRope.get()});
  window->dirt->setFollowers({main->dirt.get()});

  // The lifeboat: the first davit finished lowers its own side, the second the whole boat, and
  // with it the flags come down into the boat.
  const Action lowerBoatFully =
      actionMultiple({actionDisable({lifeboat->boatLeft, lifeboat->boatRight, lifeboat->boatUp}),
                      actionToggle({lifeboat->flagsDown, lifeboat->flagsUp})});
  const Action lowerLeftSide = actionGate(predicateDisabled(lifeboat->boatUp), lowerBoatFully,
                                          actionToggle({lifeboat->boatLeft, lifeboat->boatUp}));
  const Action lowerRightSide = actionGate(predicateDisabled(lifeboat->boatUp), lowerBoatFully,
                                           actionToggle({lifeboat->boatRight, lifeboat->boatUp}));
  // The padlock's last dial closes the padlock close-up and opens the first davit's housing.
  const Action openCrane1Door =
      actionMultiple({actionPopScene(), actionToggle({crane1->doorClosed, crane1->placeGear, main->padLock1})});
  // The second davit lets its side down once all four lamps are green.
  const Predicate allGearsOff = predicateMultiple(
      {crane2->gear1Off, crane2->gear2Off, crane2->gear3Off, crane2->gear4Off}, &Room::predicateEnabled);
  const Action finishGearPuzzle = actionMultiple(
      {actionToggle({crane2->gear1, crane2->gear2, crane2->gear3, crane2->gear4, main->finishedCrane2}), lowerRightSide},
      allGearsOff);
  const Predicate crane2DoorOpen = predicateDisabled(crane2->doorClosed);

  actionCombination(items->bottle, items->cloth, items->clothAlcohol);
  actionMove(main->binocular, binocular);
  actionMove(main->crane1, crane1);
  actionMove(main->crane2, crane2);
  actionMove(main->lifeBoat, lifeboat);
  actionMove(main->floor, floor);
  actionMove(main->window, window);

  // The coin viewer: the coin opens its shutters for good.
  actionMove(binocular->view, zoom);
  actionFlip(binocular->coin, binocular->workingBinocular, predicateItem(items->coin), actionToggle({zoom->off}));

  // The first davit: the padlock close-up, the gear, the three drums.
  actionMove(crane1->doorClosed, locker);
  actionFlip(crane1->placeGear, crane1->missingGear, predicateItem(items->gear));
  actionCombinationLock(asObjects(crane1->shapesCollection),
                        {crane1->shapes1_pCollection, crane1->shapes2_rCollection, crane1->shapes3_sCollection},
                        lowerLeftSide, "CombinationGears", predicateEnabled(crane1->missingGear));
  actionCombinationLock(asObjects(locker->numberCollection),
                        {locker->number1_sCollection, locker->number2_sCollection, locker->number3_sCollection},
                        openCrane1Door, "CombinationPadlock");

  // The second davit: the boat hook breaks its padlock; each gear switches its own lamp and its
  // neighbours'.
  actionFlip(crane2->doorClosed, crane2->padLockBroken, predicateItem(items->pole), actionToggle({main->padLock2}));
  actionUse(crane2->gear1, actionToggle({crane2->gear1Off, crane2->gear2Off}), crane2DoorOpen, finishGearPuzzle);
  actionUse(crane2->gear2, actionToggle({crane2->gear2Off, crane2->gear3Off}), crane2DoorOpen, finishGearPuzzle);
  actionUse(crane2->gear3, actionToggle({crane2->gear3Off, crane2->gear4Off, crane2->gear2Off}), crane2DoorOpen,
            finishGearPuzzle);
  actionUse(crane2->gear4, actionToggle({crane2->gear4Off, crane2->gear3Off}), crane2DoorOpen, finishGearPuzzle);

  // The floor: the bottle, the board over the gear, the coin.
  actionTake(floor->bottle, items->bottle);
  actionFlip(floor->plank, floor->gear);
  actionTake(floor->coin, items->coin);
  actionTake(floor->gear, items->gear);

  // The lifeboat: the cloth, the boat hook, the flags on their line, the way out.
  actionTake(lifeboat->cloth, items->cloth);
  actionTake(lifeboat->pole, items->pole);
  actionTake(lifeboat->flagsDown, items->flagsRope, {}, actionToggle({lifeboat->rope}));
  actionFlip(lifeboat->flagsRopePlace, lifeboat->flagsRope, predicateItem(items->flagsRope));
  actionExit(lifeboat->flagsRope);
  actionDiamondWasFoundBefore(GameMain::DIAMOND_12, actionDisable({lifeboat->ruby}));
  actionRemove(lifeboat->ruby, actionDiamondFound(GameMain::DIAMOND_12, lifeboat->ruby));

  // The window, wiped with the soaked cloth.
  actionFlip(window->dirt, nullptr, predicateItem(items->clothAlcohol));

  startRoom(main);
}

}  // namespace quillfen::kelvara
