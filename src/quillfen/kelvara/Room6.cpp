#include "quillfen/kelvara/Room6.h"

#include <utility>
#include <vector>

#include "Room6Door.h"
#include "Room6Drawer.h"
#include "Room6Items.h"
#include "Room6Main.h"
#include "Room6Mantle.h"
#include "Room6Mirror.h"
#include "Room6Table.h"
#include "Room6Window.h"
#include "Room6WindowOutside.h"
#include "SoundsCommon.h"
#include "SoundsRoom6.h"

namespace quillfen::kelvara {

namespace {
constexpr int kRuby = 6;
}

Room6::Room6(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom6>(), std::make_shared<SoundsCommon>()});

  auto door = createScene<Room6Door>();
  auto drawer = createScene<Room6Drawer>();
  auto items = createScene<Room6Items>();
  auto main = createScene<Room6Main>();
  auto mantle = createScene<Room6Mantle>();
  auto mirror = createScene<Room6Mirror>();
  auto table = createScene<Room6Table>();
  auto window = createScene<Room6Window>();
  auto outside = createScene<Room6WindowOutside>();

  // Either item may be selected first.
  actionCombination(items->cane, items->string, items->caneLine);
  actionCombination(items->pipe, items->tobacco, items->filledPipe);

  // The study's six close-ups.
  actionMove(main->door, door);
  actionMove(main->window, window);
  actionMove(main->table, table);
  actionMove(main->drawer, drawer);
  actionMove(main->mirror, mirror);
  actionMove(main->mantle, mantle);

  // The drawer: four wheels of nine symbols; the answer pulls the drawer open in both scenes.
  actionCombinationLock(std::vector<Object>(drawer->lockCollection.begin(), drawer->lockCollection.end()),
                        {drawer->lock1_sCollection, drawer->lock2_sCollection, drawer->lock3_sCollection,
                         drawer->lock4_sCollection},
                        actionToggle({drawer->openDrawer, drawer->smallKey, main->openDrawer}), "Combination");
  actionTake(drawer->smallKey, items->windowKey);

  // The fireplace: three things to take, and the fire that lights one filled pipe.
  actionTake(mantle->tobacco, items->tobacco);
  actionTake(mantle->string, items->string);
  actionTake(mantle->cane, items->cane);
  actionTake(mantle->fire, items->smokingPipe, predicateItem(items->filledPipe));

  // The mirror: the smoke brings out the message; the ruby beside it.
  actionFlip(mirror->mirror, mirror->message, predicateItem(items->smokingPipe));
  actionDiamondWasFoundBefore(kRuby, actionDisable({mirror->ruby}));
  actionRemove(mirror->ruby, actionDiamondFound(kRuby, mirror->ruby));

  actionTake(table->pipe, items->pipe);

  // The window opens to the small key; the key outside comes only on the cane line.
  actionFlip(window->closedWindow, window->openWindow, predicateItem(items->windowKey),
             actionToggle({main->closedWindow, main->openWindow}));
  actionMove(window->openWindow, outside);
  actionTake(outside->key, items->doorKey, predicateItem(items->caneLine));

  // The door, and the way out.
  actionFlip(door->closedDoor, door->openDoor, predicateItem(items->doorKey),
             actionToggle({main->closedDoor, main->openDoor}));
  actionExit(door->openDoor);

  // The hub's pictures follow their close-ups.
  mantle->tobacco->setFollowers({main->tobacco.get()});
  mantle->cane->setFollowers({main->cane.get()});
  mirror->message->setFollowers({main->message.get()});
  mirror->ruby->setFollowers({main->ruby.get()});
  table->pipe->setFollowers({main->pipe.get()});

  startRoom(main);
}

}  // namespace quillfen::kelvara
