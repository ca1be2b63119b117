#include "quillfen/kelvara/Room7.h"

#include <utility>
#include <vector>

#include "Room7Bath.h"
#include "Room7Canister.h"
#include "Room7Door.h"
#include "Room7Fireplace.h"
#include "Room7Items.h"
#include "Room7Main.h"
#include "Room7Mirror.h"
#include "Room7MirrorPuzzle.h"
#include "Room7Pipes.h"
#include "SoundsCommon.h"
#include "SoundsRoom7.h"

namespace quillfen::kelvara {

Room7::Room7(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom7>(), std::make_shared<SoundsCommon>()});

  auto bath = createScene<Room7Bath>();
  auto canister = createScene<Room7Canister>();
  auto door = createScene<Room7Door>();
  auto fireplace = createScene<Room7Fireplace>();
  auto items = createScene<Room7Items>();
  auto main = createScene<Room7Main>();
  auto mirror = createScene<Room7Mirror>();
  auto mirrorPuzzle = createScene<Room7MirrorPuzzle>();
  auto pipes = createScene<Room7Pipes>();

  // The room's six close-ups, every one opaque.
  actionMove(main->bath, bath);
  actionMove(main->canister, canister);
  actionMove(main->doors, door);
  actionMove(main->fireplace, fireplace);
  actionMove(main->mirror, mirror);
  actionMove(main->pipes, pipes);

  // The bath: the fluid on its shelf, and the key once the bath has filled.
  bath->cleaningFluid->setFollowers({main->cleaningFluid.get()});
  actionTake(bath->cleaningFluid, items->cleaningFluid);
  actionTake(bath->key, items->key);

  // The canister: the fluid eats its bung, and the pipe inside shows with the open mouth.
  canister->canisterOpen->setFollowers({main->canisterOpen.get(), canister->pipe.get()});
  actionTake(canister->pipe, items->pipe);
  actionFlip(canister->canister, canister->canisterOpen, predicateItem(items->cleaningFluid));

  // The door, and the way out.
  door->closedDoor->setFollowers({main->closedDoor.get()});
  door->openDoor->setFollowers({main->openDoor.get()});
  actionFlip(door->closedDoor, door->openDoor, predicateItem(items->key));
  actionExit(door->openDoor);

  fireplace->poker->setFollowers({main->poker.get()});
  actionTake(fireplace->poker, items->poker);

  // The mirror breaks to the poker; the tiles lie behind it.
  mirror->brokenMirror->setFollowers({main->brokenMirror.get()});
  actionFlip(mirror->mirror, mirror->brokenMirror, predicateItem(items->poker));
  actionMove(mirror->brokenMirror, mirrorPuzzle);

  // The tiles: each tap lights a tile or puts it out; the right four lit open the wall, and the
  // valve in the opening shows in all three scenes through the followers.
  mirrorPuzzle->valve->setFollowers({main->valve.get(), mirror->valve.get()});
  mirrorPuzzle->opening->setFollowers({mirrorPuzzle->valve.get(), main->opening.get(), mirror->opening.get()});
  std::vector<std::vector<Sprite>> tileStates;
  for (const auto* states :
       {&mirrorPuzzle->b1_uCollection, &mirrorPuzzle->b2_uCollection, &mirrorPuzzle->b3_uCollection,
        &mirrorPuzzle->b4_uCollection, &mirrorPuzzle->b5_uCollection, &mirrorPuzzle->b6_uCollection,
        &mirrorPuzzle->b7_uCollection, &mirrorPuzzle->b8_uCollection, &mirrorPuzzle->b9_uCollection,
        &mirrorPuzzle->b10_uCollection, &mirrorPuzzle->b11_uCollection, &mirrorPuzzle->b12_uCollection,
        &mirrorPuzzle->b13_uCollection, &mirrorPuzzle->b14_uCollection, &mirrorPuzzle->b15_uCollection,
        &mirrorPuzzle->b16_uCollection, &mirrorPuzzle->b17_uCollection, &mirrorPuzzle->b18_uCollection,
        &mirrorPuzzle->b19_uCollection, &mirrorPuzzle->b20_uCollection, &mirrorPuzzle->b21_uCollection,
        &mirrorPuzzle->b22_uCollection, &mirrorPuzzle->b23_uCollection, &mirrorPuzzle->b24_uCollection})
    tileStates.push_back(*states);
  actionCombinationLock(std::vector<Object>(mirrorPuzzle->bCollection.begin(), mirrorPuzzle->bCollection.end()),
                        tileStates, actionToggle({mirrorPuzzle->opening}));
  actionTake(mirrorPuzzle->valve, items->valve);

  // Water comes once both the valve sits on the inlet and the pipe run is whole, with whichever of
  // the two comes second.
  const Action releaseWater = actionToggle({main->water, bath->water, bath->key},
                                           predicateAnd({predicateEnabled(pipes->valve),
                                                         predicateDisabled(main->pipesRandom)}));
  actionFlip(pipes->hole, pipes->valve, predicateItem(items->valve), releaseWater);
  actionFlip(pipes->brokenPipe, nullptr, predicateItem(items->pipe));
  actionRotationPuzzle(pipes->pipesPuzzle, 6, 3, actionMultiple({actionToggle({main->pipesRandom}), releaseWater}));

  startRoom(main);
}

}  // namespace quillfen::kelvara
