#include "quillfen/kelvara/Room8.h"

#include <utility>
#include <vector>

#include "Room8Car.h"
#include "Room8Elephant.h"
#include "Room8Fountain.h"
#include "Room8Globe.h"
#include "Room8Items.h"
#include "Room8Main.h"
#include "Room8Shelf.h"
#include "Room8Stand.h"
#include "Room8StandPuzzle.h"
#include "Room8Table.h"
#include "Room8Terrace.h"
#include "SoundsCommon.h"
#include "SoundsRoom8.h"
#include "quillfen/kelvara/GameMain.h"

namespace quillfen::kelvara {

Room8::Room8(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom8>(), std::make_shared<SoundsCommon>()});

  auto car = createScene<Room8Car>();
  auto elephant = createScene<Room8Elephant>();
  auto fountain = createScene<Room8Fountain>();
  auto globe = createScene<Room8Globe>();
  auto main = createScene<Room8Main>();
  auto shelf = createScene<Room8Shelf>();
  auto stand = createScene<Room8Stand>();
  auto standPuzzle = createScene<Room8StandPuzzle>();
  auto table = createScene<Room8Table>();
  auto terrace = createScene<Room8Terrace>();
  auto items = createScene<Room8Items>();

  actionCombination(items->jar, items->knife, items->peanuts);

  // The courtyard's six close-ups, every one opaque, and the way out.
  actionMove(main->carZoom, car);
  actionMove(main->shelf, shelf);
  actionMove(main->table, table);
  actionMove(main->stand, stand);
  actionMove(main->elephant, elephant);
  actionMove(main->fountainZoom, fountain);
  actionExit(main->carReady);

  // The car is finished once axle, wheel and capped filler are all on it: its close-up closes and
  // the finished car takes the place of the car and its parts in the courtyard.
  const Predicate carAssembled =
      predicateMultiple({car->bar, car->wheel, car->fuelOpeningClosed}, &Room::predicateEnabled);
  const Action completeCar = actionMultiple(
      {actionPopScene(), actionToggle({main->carZoom, main->car, main->carReady, main->bar, main->wheel,
                                       main->fuelOpeningClosed})},
      carAssembled);

  car->bar->setFollowers({main->bar.get(), car->placeWheel.get()});
  actionFlip(car->placeBar, car->bar, predicateItem(items->bar));
  car->wheel->setFollowers({main->wheel.get()});
  actionFlip(car->placeWheel, car->wheel, predicateItem(items->wheel), completeCar);
  car->fuelOpeningClosed->setFollowers({main->fuelOpeningClosed.get()});
  actionFlip(car->fuelOpening, car->fuelOpeningClosed, predicateItem(items->bucketOil), completeCar);

  // The elephant goes over to the peanuts and frees the ladder; the bucket by it.
  elephant->elephantMoved->setFollowers({main->elephantMoved.get(), elephant->climb.get()});
  actionFlip(elephant->placeJar, elephant->elephantMoved, predicateItem(items->peanuts));
  elephant->bucket->setFollowers({main->bucket.get()});
  actionTake(elephant->bucket, items->bucket);
  actionMove(elephant->climb, terrace);

  // The fountain: the oil stain for the bucket, and ruby 7, which a replay hides quietly.
  actionTake(fountain->oilStain, items->bucketOil, predicateItem(items->bucket));
  actionDiamondWasFoundBefore(GameMain::DIAMOND_8, actionDisable({fountain->diamond}));
  actionRemove(fountain->diamond, actionDiamondFound(GameMain::DIAMOND_8, fountain->diamond));

  shelf->jar->setFollowers({main->jar.get()});
  actionTake(shelf->jar, items->jar);

  // The stand: its dial panel, and the wheel once the glass is open.
  actionMove(stand->puzzle, standPuzzle);
  stand->takeWheel->setFollowers({stand->wheel.get()});
  actionTake(stand->takeWheel, items->wheel);
  actionCombinationLock(std::vector<Object>(standPuzzle->lockCollection.begin(), standPuzzle->lockCollection.end()),
                        {standPuzzle->lock1_cCollection, standPuzzle->lock2_cCollection,
                         standPuzzle->lock3_cCollection, standPuzzle->lock4_cCollection},
                        actionMultiple({actionPopScene(), actionToggle({stand->glassHole, stand->puzzleSolved,
                                                                        stand->puzzle, stand->takeWheel})}));

  // The table: the knife, and the map, which shows the courtyard's plan whenever it is selected.
  actionTake(table->knife, items->knife);
  actionTake(table->map, items->map);
  actionShowZoom(items->map, globe);

  terrace->bar->setFollowers({elephant->bar.get()});
  actionTake(terrace->bar, items->bar);

  startRoom(main);
}

}  // namespace quillfen::kelvara
