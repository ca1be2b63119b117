#include "quillfen/kelvara/Room10.h"

#include <utility>
#include <vector>

#include "Room10Cutting.h"
#include "Room10Desk.h"
#include "Room10Device.h"
#include "Room10Door.h"
#include "Room10GearsAndBelt.h"
#include "Room10Items.h"
#include "Room10Ladders.h"
#include "Room10Main.h"
#include "Room10PaperZoom.h"
#include "Room10Toy.h"
#include "Room10UpperPart.h"
#include "SoundsCommon.h"
#include "SoundsRoom10.h"
#include "quillfen/kelvara/GameMain.h"

namespace quillfen::kelvara {

namespace {
template <class T>
std::vector<escapes::Room::Object> asObjects(const std::vector<T>& list) {
  return {list.begin(), list.end()};
}
}  // namespace

Room10::Room10(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom10>(), std::make_shared<SoundsCommon>()});

  auto cutting = createScene<Room10Cutting>();
  auto desk = createScene<Room10Desk>();
  auto device = createScene<Room10Device>();
  auto door = createScene<Room10Door>();
  auto gears = createScene<Room10GearsAndBelt>();
  auto items = createScene<Room10Items>();
  auto ladders = createScene<Room10Ladders>();
  auto main = createScene<Room10Main>();
  auto paperZoom = createScene<Room10PaperZoom>();
  auto toy = createScene<Room10Toy>();
  auto upper = createScene<Room10UpperPart>();

  // What the close-ups change shows in the main scene too.
  desk->belt->setFollowers({main->belt.get()});
  desk->plate->setFollowers({main->plate.get()});
  desk->key->setFollowers({main->key.get()});
  device->eggPlaced->setFollowers({main->eggPlaced.get()});
  device->platePickup->setFollowers({main->platePickup.get()});
  door->doorClosed->setFollowers({main->doorClosed.get()});
  door->doorOpen->setFollowers({main->doorOpen.get()});
  door->pliers1->setFollowers({main->pliers1.get()});
  gears->beltPlaced->setFollowers({main->beltPlaced.get()});
  gears->pipe1->setFollowers({main->pipe1.get()});
  ladders->ladderPart1->setFollowers({main->ladderPart1.get()});
  ladders->ladderPart2->setFollowers({main->ladderPart2.get()});
  toy->pipe2->setFollowers({main->pipe2.get()});
  toy->note->setFollowers({main->note.get()});
  // Opening the bear shows the note inside it, silently.
  toy->teddyOpen->setFollowers({main->teddyOpen.get(), toy->note.get()});
  upper->knife->setFollowers({main->knife.get()});
  upper->egg->setFollowers({main->egg.get()});
  upper->pole->setFollowers({main->pole.get()});
  upper->pliers2->setFollowers({main->pliers2.get()});
  upper->bird->setFollowers({main->bird.get()});

  const Predicate ladderMended = predicateMultiple({ladders->ladderPart1, ladders->ladderPart2}, &Room::predicateEnabled);
  const Predicate pipeSelected = predicateAnyOfItems({items->pipe1, items->pipe2});

  // The note and the pliers.
  actionShowZoom(items->paper, paperZoom);
  actionCombination(items->pliers1, items->pliers2, items->pliers);

  // The main scene: six close-ups, the loft once the ladder is mended, and the window.
  actionMove(main->teddy, toy);
  actionMove(main->desk, desk);
  actionMove(main->device, device);
  actionMove(main->door, door);
  actionMove(main->gearsAndBelt, gears);
  actionMove(main->ladder, ladders);
  actionMove(main->upper, upper, ladderMended);
  actionFlip(main->windowClosed, main->windowOpen, predicateItem(items->pole), actionToggle({upper->bird}));

  // The pins: set with the pliers held, they cut the plate into the key and close the scene.
  actionCombinationLock(asObjects(cutting->pinCollection),
                        {cutting->pin1_sCollection, cutting->pin2_sCollection, cutting->pin3_sCollection,
                         cutting->pin4_sCollection, cutting->pin5_sCollection, cutting->pin6_sCollection},
                        actionMultiple({actionPopScene(), actionToggle({desk->key, desk->plate}),
                                        actionRemoveItem(items->pliers)}),
                        "Combination", predicateItemMultiUse(items->pliers));

  // The workbench.
  actionFlip(desk->vice, desk->plate, predicateItem(items->plate));
  actionTake(desk->belt, items->belt);
  actionMove(desk->plate, cutting);
  actionTake(desk->key, items->key);

  // The press: the egg in the mould and the belt on the gears, then the lever.
  actionFlip(device->hole, device->eggPlaced, predicateItem(items->egg));
  actionTake(device->platePickup, items->plate);
  actionUse(device->handle, actionToggle({device->eggPlaced, device->platePickup, device->handleMoved}),
            predicateMultiple({device->eggPlaced, gears->beltPlaced}, &Room::predicateEnabled));

  // The door.
  actionFlip(door->doorClosed, door->doorOpen, predicateItem(items->key));
  actionTake(door->pliers1, items->pliers1);
  actionExit(door->doorOpen);

  // The gear drive and the ruby.
  actionFlip(gears->placeBelt, gears->beltPlaced, predicateItem(items->belt));
  actionTake(gears->pipe1, items->pipe1);
  actionDiamondWasFoundBefore(GameMain::DIAMOND_10, actionDisable({gears->ruby}));
  actionRemove(gears->ruby, actionDiamondFound(GameMain::DIAMOND_10, gears->ruby));

  // The ladder: either pipe in either gap.
  actionFlip(ladders->ladderHole1, ladders->ladderPart1, pipeSelected);
  actionFlip(ladders->ladderHole2, ladders->ladderPart2, pipeSelected);
  actionMove(ladders->ladder, upper, ladderMended);

  // The teddy bear.
  actionTake(toy->pipe2, items->pipe2);
  actionTake(toy->note, items->paper);
  actionFlip(toy->stiching, toy->teddyOpen, predicateItem(items->knife));

  // The loft: the knife and the egg only once the crow is gone.
  actionTake(upper->knife, items->knife, predicateDisabled(upper->bird));
  actionTake(upper->egg, items->egg, predicateDisabled(upper->bird));
  actionTake(upper->pole, items->pole);
  actionTake(upper->pliers2, items->pliers2);

  startRoom(main);
}

}  // namespace quillfen::kelvara
