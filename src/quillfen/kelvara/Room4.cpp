#include "quillfen/kelvara/Room4.h"

#include <utility>

#include "Room4Corner.h"
#include "Room4Door.h"
#include "Room4Items.h"
#include "Room4Main.h"
#include "Room4Opening.h"
#include "Room4Sewers.h"
#include "SoundsCommon.h"
#include "SoundsRoom4.h"

namespace quillfen::kelvara {

Room4::Room4(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom4>(), std::make_shared<SoundsCommon>()});

  auto corner = createScene<Room4Corner>();
  auto door = createScene<Room4Door>();
  auto items = createScene<Room4Items>();
  auto main = createScene<Room4Main>();
  auto opening = createScene<Room4Opening>();
  auto sewers = createScene<Room4Sewers>();

  // Rags tied to the board, then soaked with the gin.
  actionCombination(items->board, items->rags, items->ragBoard);
  actionCombination(items->ragBoard, items->bottle, items->ragBoardWet);

  // The street's three places.
  actionMove(main->door, door);
  actionMove(main->opening, opening);
  actionMove(main->corner, corner);

  // The corner: the bottle and the dagger.
  actionTake(corner->gin, items->bottle);
  actionTake(corner->dagger, items->dagger);

  // The door: the lantern lights the soaked rags; ruby 3 in the bricks, hidden quietly on a replay.
  actionTake(door->light, items->torch, predicateItem(items->ragBoardWet));
  actionDiamondWasFoundBefore(3, actionDisable({door->ruby}));
  actionRemove(door->ruby, actionDiamondFound(3, door->ruby));
  // Each screw comes out with the screwdriver, which stays selected; the board comes only when
  // both are out, and costs the screwdriver.
  actionRemove(door->screwLeft, nullptr, predicateItemMultiUse(items->screwdriver));
  actionRemove(door->screwRight, nullptr, predicateItemMultiUse(items->screwdriver));
  actionTake(door->board, items->board,
             predicateAnd({predicateDisabled(door->screwLeft), predicateDisabled(door->screwRight),
                           predicateItem(items->screwdriver)}));
  actionFlip(door->closedDoor, door->openDoor, predicateItem(items->key));
  actionExit(door->openDoor);

  // The manhole: three levers with the dagger slide the cover aside; then the dagger is done with
  // and the open shaft leads down.
  actionTake(opening->screwdriver, items->screwdriver);
  actionMove(opening->opening, sewers);
  actionFlipMultiple(opening->coverCollection, predicateItemMultiUse(items->dagger),
                     actionMultiple({actionRemoveItem(items->dagger), actionToggle({opening->opening})}));

  // The sewer: the rags lie in the shaft's light; the torch lifts the darkness and shows the key.
  actionTake(sewers->rags, items->rags);
  actionTake(sewers->key, items->key);
  actionRemove(sewers->darkness, actionToggle({sewers->key, sewers->light}), predicateItem(items->torch));

  // The street's pictures follow their close-ups.
  corner->gin->setFollowers({main->gin.get()});
  corner->dagger->setFollowers({main->dagger.get()});
  door->screwLeft->setFollowers({main->screwLeft.get()});
  door->screwRight->setFollowers({main->screwRight.get()});
  door->board->setFollowers({main->board.get()});
  door->closedDoor->setFollowers({main->closedDoor.get()});
  door->openDoor->setFollowers({main->openDoor.get()});
  opening->screwdriver->setFollowers({main->screwdriver.get()});
  opening->cover1->setFollowers({main->cover1.get()});
  opening->cover2->setFollowers({main->cover2.get()});
  opening->cover3->setFollowers({main->cover3.get()});
  opening->cover4->setFollowers({main->cover4.get()});

  startRoom(main);
}

}  // namespace quillfen::kelvara
