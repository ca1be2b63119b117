#include "quillfen/kelvara/Room5.h"

#include <utility>

#include "Room5Cabinet.h"
#include "Room5Door.h"
#include "Room5Drawer.h"
#include "Room5Flour.h"
#include "Room5Items.h"
#include "Room5Main.h"
#include "Room5Mice.h"
#include "Room5Shelf.h"
#include "Room5Table.h"
#include "Room5Wall.h"
#include "SoundsCommon.h"
#include "SoundsRoom5.h"

namespace quillfen::kelvara {

Room5::Room5(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom5>(), std::make_shared<SoundsCommon>()});

  auto main = createScene<Room5Main>();
  auto cabinet = createScene<Room5Cabinet>();
  auto door = createScene<Room5Door>();
  auto drawer = createScene<Room5Drawer>();
  auto flour = createScene<Room5Flour>();
  auto mice = createScene<Room5Mice>();
  auto shelf = createScene<Room5Shelf>();
  auto table = createScene<Room5Table>();
  auto wall = createScene<Room5Wall>();
  auto items = createScene<Room5Items>();

  // Selecting either while the other is selected makes the trap.
  actionCombination(items->ladle, items->pot, items->potWithLadle);

  // The kitchen's eight places.
  actionMove(main->cabinet, cabinet);
  actionMove(main->door, door);
  actionMove(main->drawer, drawer);
  actionMove(main->flour, flour);
  actionMove(main->mice, mice);
  actionMove(main->shelf, shelf);
  actionMove(main->table, table);
  actionMove(main->wall, wall);

  // The cabinet: the key opens it on the plates, three cups and the empty place. The plates only
  // tidy up; the cups, once the missing one is back, open the niche with the pot.
  actionFlip(cabinet->keyhole, cabinet->doorOpen, predicateItem(items->cabinetKey));
  actionSwapInteraction(cabinet->platesCollection, cabinet->platesMarker);
  actionFlip(cabinet->missingCup, cabinet->cups1, predicateItem(items->cup));
  actionSwapInteraction(cabinet->cupsCollection, cabinet->cupsMarker, predicateDisabled(cabinet->missingCup),
                        actionToggle({cabinet->holeOpen, cabinet->pot}));
  actionTake(cabinet->pot, items->pot);

  // The back door: the door key opens it, the open door is the way out.
  actionFlip(door->doorClosed, door->doorOpen, predicateItem(items->doorKey));
  actionExit(door->doorOpen);

  // The stuck drawer, levered out with the fork.
  actionFlip(drawer->drawerClosed, drawer->drawerOpen, predicateItem(items->fork));
  actionTake(drawer->knife, items->knife);

  // The flour sack: cut open, then sifted for the cabinet key.
  actionFlip(flour->flourBag, flour->flourBagOpen, predicateItem(items->scissors));
  actionUse(flour->flourBagOpen, actionAddItem(items->cabinetKey), predicateItem(items->sieve));

  // The mice: the trap is set down, baited with the cheese, and the key is free.
  actionFlip(mice->placePotWithLadle, mice->potWithLadle, predicateItem(items->potWithLadle));
  actionFlip(mice->potWithLadle, mice->mouseTrapped, predicateItem(items->cheese));
  actionTake(mice->keyPickup, items->doorKey);

  // The shelf, with ruby 4.
  actionTake(shelf->scissors, items->scissors);
  actionTake(shelf->sieve, items->sieve);
  actionDiamondWasFoundBefore(4, actionDisable({shelf->diamond}));
  actionRemove(shelf->diamond, actionDiamondFound(4, shelf->diamond));

  // The table: the cheese, and the loaf that hides the cup.
  actionTake(table->cheese, items->cheese);
  actionFlip(table->bread, table->breadSliced, predicateItem(items->knife));
  actionTake(table->cup, items->cup);

  // The wall, with ruby 5.
  actionTake(wall->fork, items->fork);
  actionTake(wall->ladle, items->ladle);
  actionDiamondWasFoundBefore(5, actionDisable({wall->diamond}));
  actionRemove(wall->diamond, actionDiamondFound(5, wall->diamond));

  // What the kitchen shows follows the close-ups.
  cabinet->doorOpen->setFollowers({main->cabinetOpen.get(), cabinet->plates1.get(), cabinet->plates2.get(),
                                   cabinet->plates3.get(), cabinet->plates4.get(), cabinet->missingCup.get(),
                                   cabinet->cups2.get(), cabinet->cups3.get(), cabinet->cups4.get()});
  door->doorOpen->setFollowers({main->doorOpen.get()});
  drawer->drawerOpen->setFollowers({main->drawerOpen.get(), drawer->knife.get()});
  flour->flourBagOpen->setFollowers({main->flourBagOpen.get()});
  mice->potWithLadle->setFollowers({mice->mice.get(), main->potWithLadle.get()});
  mice->mouseTrapped->setFollowers({mice->keyPickup.get(), main->mouseTrapped.get()});
  mice->keyPickup->setFollowers({mice->key.get()});
  shelf->scissors->setFollowers({main->scissors.get()});
  shelf->sieve->setFollowers({main->sieve.get()});
  table->cheese->setFollowers({main->cheese.get()});
  table->breadSliced->setFollowers({main->breadSliced.get(), table->cup.get()});
  wall->fork->setFollowers({main->fork.get()});
  wall->ladle->setFollowers({main->ladle.get()});

  startRoom(main);
}

}  // namespace quillfen::kelvara
