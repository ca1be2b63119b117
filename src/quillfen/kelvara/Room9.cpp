#include "quillfen/kelvara/Room9.h"

#include <utility>
#include <vector>

#include "Room9Balcony.h"
#include "Room9Chair.h"
#include "Room9Door.h"
#include "Room9Items.h"
#include "Room9Main.h"
#include "Room9PuzzleBox.h"
#include "Room9Seats.h"
#include "Room9Table.h"
#include "SoundsCommon.h"
#include "SoundsRoom9.h"
#include "quillfen/kelvara/GameMain.h"

namespace quillfen::kelvara {

Room9::Room9(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom9>(), std::make_shared<SoundsCommon>()});

  auto balcony = createScene<Room9Balcony>();
  auto chair = createScene<Room9Chair>();
  auto door = createScene<Room9Door>();
  auto items = createScene<Room9Items>();
  auto main = createScene<Room9Main>();
  auto puzzleBox = createScene<Room9PuzzleBox>();
  auto seats = createScene<Room9Seats>();
  auto table = createScene<Room9Table>();

  // The slingshot: the forked stick with the glove's leather, then the owl as its shot.
  actionCombination(items->wood, items->glove, items->slingshot);
  actionCombination(items->slingshot, items->figurine, items->slingshotLoaded);

  // The close-ups of the hall; the gallery is too far off without the binoculars, which stay.
  actionMove(main->balcony, balcony, predicateItemMultiUse(items->binoculars));
  actionMove(main->door, door);
  actionMove(main->chair, chair);
  actionMove(main->table, table);
  actionMove(main->seats, seats);
  // The parts of the seats that lie inside the chair's spot lead to the seats.
  actionRedirect(main->seatsAlternative1, main->seats);
  actionRedirect(main->seatsAlternative2, main->seats);

  seats->glove->setFollowers({main->glove.get()});
  seats->binoculars->setFollowers({main->binoculars.get()});
  actionTake(seats->glove, items->glove);
  actionTake(seats->binoculars, items->binoculars);

  // The door, and the way out.
  door->closedDoor->setFollowers({main->closedDoor.get()});
  door->openDoor->setFollowers({main->openDoor.get()});
  actionFlip(door->closedDoor, door->openDoor, predicateItem(items->key));
  actionExit(door->openDoor);

  // The loaded slingshot knocks the gallery's stick out, and the banner drops.
  balcony->stick->setFollowers({main->stick.get()});
  balcony->stickDown->setFollowers({main->stickDown.get()});
  actionFlip(balcony->stick, balcony->stickDown, predicateItem(items->slingshotLoaded));

  // The rug, then the loose board under it, then the box in the hole, over the chair scene.
  chair->carpet->setFollowers({main->carpet.get()});
  chair->looseBoard->setFollowers({main->looseBoard.get()});
  actionFlipMultiple({chair->carpet, chair->looseBoard, chair->opening});
  actionMove(chair->opening, puzzleBox, {}, true);
  chair->wood->setFollowers({main->wood.get()});
  actionTake(chair->wood, items->wood);

  actionDiamondWasFoundBefore(GameMain::DIAMOND_9, actionDisable({chair->ruby}));
  actionRemove(chair->ruby, actionDiamondFound(GameMain::DIAMOND_9, chair->ruby));

  // The box lid: sixteen tiles set upright open it on the owl.
  puzzleBox->figurine->setFollowers({chair->pearl.get()});
  puzzleBox->rotationPuzzle->setFollowers({chair->closedPuzzle.get()});
  actionRotationPuzzle(puzzleBox->rotationPuzzle, 4, 4, actionToggle({puzzleBox->rotationPuzzle, puzzleBox->figurine}));
  actionTake(puzzleBox->figurine, items->figurine);

  // The dials: 1, 8, 3, 7 open the drawer on the key; the drawer in the hall follows.
  table->opening->setFollowers({main->opening.get()});
  std::vector<std::vector<Sprite>> dialStates = {table->lock1_sCollection, table->lock2_sCollection,
                                                 table->lock3_sCollection, table->lock4_sCollection};
  actionCombinationLock(std::vector<Object>(table->lockCollection.begin(), table->lockCollection.end()), dialStates,
                        actionToggle({table->key, table->opening}));
  actionTake(table->key, items->key);

  startRoom(main);
}

}  // namespace quillfen::kelvara
