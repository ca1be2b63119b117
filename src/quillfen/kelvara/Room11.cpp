#include "quillfen/kelvara/Room11.h"

#include <utility>
#include <vector>

#include "Room11Anchor.h"
#include "Room11Cabin.h"
#include "Room11CargoPuzzle.h"
#include "Room11Crane.h"
#include "Room11Crates.h"
#include "Room11Items.h"
#include "Room11Main.h"
#include "Room11PuzzleBox.h"
#include "Room11ShipSide.h"
#include "SoundsCommon.h"
#include "SoundsRoom11.h"

namespace quillfen::kelvara {

namespace {
constexpr int kRuby = 10;
}  // namespace

Room11::Room11(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom11>(), std::make_shared<SoundsCommon>()});

  auto anchor = createScene<Room11Anchor>();
  auto cabin = createScene<Room11Cabin>();
  auto cargo = createScene<Room11CargoPuzzle>();
  auto crane = createScene<Room11Crane>();
  auto crates = createScene<Room11Crates>();
  auto items = createScene<Room11Items>();
  auto main = createScene<Room11Main>();
  auto box = createScene<Room11PuzzleBox>();
  auto ship = createScene<Room11ShipSide>();

  // The hold is entered only until its crates are in order.
  const auto cargoPuzzleUnsolved = createStateBoolean(true);
  const Action finishCargoPuzzle =
      actionMultiple({actionPopScene(), actionToggle({crane->craneHandle, crane->crateBox, cargoPuzzleUnsolved})});
  const Action openPuzzleBox =
      actionToggle({box->puzzleBoxOpen, box->key, box->lock1, box->lock2, box->lock3, box->lock4});

  actionCombination(items->net, items->rope, items->netWithRope);

  // The harbour's four close-ups.
  actionMove(main->cabin, cabin);
  actionMove(main->crates, crates);
  actionMove(main->anchorZoom, ship);
  actionMove(main->crane, crane);

  // The dark place under the quay: the lantern shows the crowbar, the brush uncovers the code.
  anchor->light->setFollowers({anchor->crowbar.get()});
  actionFlip(anchor->darkness, anchor->light, predicateItem(items->lantern));
  actionTake(anchor->crowbar, items->crowbar);
  actionFlip(anchor->moss, nullptr, predicateItem(items->brush));

  // The cabin: the net outside, the lantern and the crank behind the locked door.
  cabin->doorOpen->setFollowers({cabin->lanternPickup.get(), cabin->craneHandle.get()});
  cabin->lanternPickup->setFollowers({cabin->lantern.get()});
  actionTake(cabin->net, items->net);
  actionFlip(cabin->doorClosed, cabin->doorOpen, predicateItem(items->key));
  actionTake(cabin->lanternPickup, items->lantern);
  actionTake(cabin->craneHandle, items->craneHandle);

  // The cargo hold, 4 by 4 crates.
  actionSwapPuzzle(cargo->swapPuzzle, cargo->marker, 4, 4, {}, finishCargoPuzzle);

  // The crane: the hammer, the crank on the winch, the way down to the hold, the lifted crate.
  crane->crateBox->setFollowers({main->crateBox.get()});
  actionTake(crane->hammer, items->hammer);
  actionFlip(crane->placeCrane, crane->craneHandle, predicateItem(items->craneHandle));
  actionFlip(crane->crateBox, crane->crateBoxOpen, predicateItem(items->crowbar));
  actionMove(crane->craneHandle, cargo, predicateEnabled(cargoPuzzleUnsolved));
  actionExit(crane->crateBoxOpen);
  actionDiamondWasFoundBefore(kRuby, actionDisable({crane->ruby}));
  actionRemove(crane->ruby, actionDiamondFound(kRuby, crane->ruby));

  // The quay: the rope on the crate, the brush in it, the net cast into the sea for the box.
  crates->crateOpen->setFollowers({crates->brush.get()});
  crates->puzzleBox->setFollowers({crates->water.get()});
  actionTake(crates->rope, items->rope);
  actionFlip(crates->crateClosed, crates->crateOpen);
  actionTake(crates->brush, items->brush);
  actionFlip(crates->sea, crates->puzzleBox, predicateItem(items->netWithRope));
  actionMove(crates->puzzleBox, box, {}, true);

  // The puzzle box over the quay: four drums, then the key.
  box->key->setFollowers({crates->key.get()});
  box->puzzleBoxOpen->setFollowers({crates->puzzleBoxOpen.get()});
  actionCombinationLock(std::vector<Object>(box->lockCollection.begin(), box->lockCollection.end()),
                        {box->lock1_lCollection, box->lock2_lCollection, box->lock3_lCollection, box->lock4_lCollection},
                        openPuzzleBox);
  actionTake(box->key, items->key);

  // The ship's side: the hammer lets the anchor down, its chain leads to the dark place.
  ship->anchor->setFollowers({main->anchor.get()});
  ship->anchorDown->setFollowers({main->anchorDown.get()});
  actionFlip(ship->anchor, ship->anchorDown, predicateItem(items->hammer));
  actionMove(ship->anchorDown, anchor);

  startRoom(main);
}

}  // namespace quillfen::kelvara
