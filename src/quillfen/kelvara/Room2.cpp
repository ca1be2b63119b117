#include "quillfen/kelvara/Room2.h"

#include <utility>
#include <vector>

#include "Room2Door.h"
#include "Room2Floor.h"
#include "Room2Items.h"
#include "Room2Main.h"
#include "Room2Suitcase.h"
#include "Room2Table.h"
#include "Room2Window.h"
#include "SoundsCommon.h"
#include "SoundsRoom2.h"

namespace quillfen::kelvara {

Room2::Room2(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom2>(), std::make_shared<SoundsCommon>()});

  auto floor = createScene<Room2Floor>();
  auto suitcase = createScene<Room2Suitcase>();
  auto items = createScene<Room2Items>();
  auto main = createScene<Room2Main>();
  auto table = createScene<Room2Table>();
  auto window = createScene<Room2Window>();
  auto door = createScene<Room2Door>();

  // Selecting either item while the other is selected lashes them into one tool.
  actionCombination(items->hammer, items->knife, items->knifeWithHammer);

  // The room's five places.
  actionMove(main->floor, floor);
  actionMove(main->suitcase, suitcase);
  actionMove(main->table, table);
  actionMove(main->window, window);
  actionMove(main->doors, door);
  actionTake(main->staff, items->staff);

  // The floor: the hammer, and ruby 1, which a replay hides quietly at room start.
  actionTake(floor->hammer, items->hammer);
  actionDiamondWasFoundBefore(1, actionDisable({floor->diamond}));
  actionRemove(floor->diamond, actionDiamondFound(1, floor->diamond));

  // The suitcase: four symbol wheels; the answer opens it and shows the knife.
  actionCombinationLock(std::vector<Object>(suitcase->lockCollection.begin(), suitcase->lockCollection.end()),
                        {suitcase->lock1_sCollection, suitcase->lock2_sCollection, suitcase->lock3_sCollection,
                         suitcase->lock4_sCollection},
                        actionToggle({suitcase->suitcaseOpen, suitcase->knife, main->suitcaseOpen}), "Combination");
  actionTake(suitcase->knife, items->knife);

  // The table top: four blows with the tool, which stays selected; then the tool is spent.
  actionTake(table->key, items->key);
  actionFlipMultiple(table->crackCollection, predicateItemMultiUse(items->knifeWithHammer),
                     actionRemoveItem(items->knifeWithHammer));

  // The door opens to the key; the open door is the way out.
  actionFlip(door->closedDoor, door->openDoor, predicateItem(items->key));
  actionExit(door->openDoor);

  // The staff hooks the shutters' ring and brings them down.
  actionFlip(window->shutters, window->shuttersDown, predicateItem(items->staff));

  // The room's own pictures follow their close-ups.
  floor->hammer->setFollowers({main->hammer.get()});
  floor->diamond->setFollowers({main->ruby.get()});
  table->crack4->setFollowers({table->hole.get(), table->key.get(), main->hole.get()});
  door->openDoor->setFollowers({main->openDoor.get()});
  door->closedDoor->setFollowers({main->closedDoor.get()});
  window->shuttersDown->setFollowers({main->shuttersDown.get()});

  startRoom(main);
}

}  // namespace quillfen::kelvara
