#include "quillfen/kelvara/Room14.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "Room14Door.h"
#include "Room14Engine.h"
#include "Room14Helm.h"
#include "Room14Items.h"
#include "Room14LeftWorkbench.h"
#include "Room14Main.h"
#include "Room14Navigation.h"
#include "Room14RightWorkbench.h"
#include "Room14ScopeZoom.h"
#include "SoundsCommon.h"
#include "SoundsRoom14.h"

namespace quillfen::kelvara {

namespace {
constexpr int kRuby = 14;

template <class T>
std::vector<escapes::Room::Object> asObjects(const std::vector<T>& list) {
  return {list.begin(), list.end()};
}
template <class T>
std::vector<escapes::Room::Flippable> asFlippables(const std::vector<T>& list) {
  return {list.begin(), list.end()};
}
}  // namespace

Room14::Room14(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom14>(), std::make_shared<SoundsCommon>()});

  auto door = createScene<Room14Door>();
  auto engine = createScene<Room14Engine>();
  auto helm = createScene<Room14Helm>();
  auto items = createScene<Room14Items>();
  auto left = createScene<Room14LeftWorkbench>();
  auto main = createScene<Room14Main>();
  auto navigation = createScene<Room14Navigation>();
  auto right = createScene<Room14RightWorkbench>();
  auto zoom = createScene<Room14ScopeZoom>();

  // The two gauges read the second valve of each group: the left one the left column (1 to 3), the
  // right one the right column (4 to 6). Mark 1 is the top of a gauge, mark 11 its foot; a reading
  // of r shows mark 10 - r. The markers are set directly, so the gauges stay silent.
  Room14Engine* e = engine.get();
  const Action showValveState = [e] {
    int leftReading = 0, rightReading = 0;
    if (e->valves1_valve2->visible()) leftReading += 2;
    if (e->valves2_valve2->visible()) leftReading += 3;
    if (e->valves3_valve2->visible()) leftReading += -1;
    if (e->valves4_valve2->visible()) rightReading += 2;
    if (e->valves5_valve2->visible()) rightReading += 3;
    if (e->valves6_valve2->visible()) rightReading += 2;
    const auto show = [](const std::vector<Sprite>& markers, int reading) {
      for (const auto& m : markers) m->setEnabled(false);
      const auto index = static_cast<std::ptrdiff_t>(markers.size()) - 1 - (reading + 1);
      if (index >= 0 && index < static_cast<std::ptrdiff_t>(markers.size()))
        markers[static_cast<std::size_t>(index)]->setEnabled(true);
    };
    show(e->markers_leftMarkerCollection, leftReading);
    show(e->markers_rightMarkerCollection, rightReading);
  };

  // The cabin: the sky's glow on the helm, the scope's zoom and the six close-ups.
  main->sky->setFollowers({helm->sky.get()});
  actionShowZoom(items->scope, zoom);
  actionMove(main->door, door);
  actionMove(main->leftWorkbench, left);
  actionMove(main->rightWorkbench, right);
  actionMove(main->engineHole, engine, predicateItemMultiUse(items->gloves));
  actionRedirect(main->engine, main->engineHole);
  actionMove(main->helm, helm);
  actionMove(main->navigation, navigation);

  // The door: the knife to take, the way out once the ship has arrived.
  door->knife->setFollowers({main->knife.get()});
  door->openDoor->setFollowers({main->openDoor.get()});
  door->closedDoor->setFollowers({main->closedDoor.get()});
  actionTake(door->knife, items->knife);
  actionExit(door->openDoor);

  // The engine: two tools, the spare valve, and the six valves read by the gauges. Each valve
  // group turns first and updates the gauges second.
  actionTake(engine->screwdriver, items->screwdriver);
  actionTake(engine->wrench, items->wrench);
  actionFlip(engine->missingValve, engine->valves6, predicateItem(items->valve), showValveState);
  actionCombinationLock(asObjects(engine->valvesCollection),
                        {engine->valves1_valveCollection, engine->valves2_valveCollection,
                         engine->valves3_valveCollection, engine->valves4_valveCollection,
                         engine->valves5_valveCollection, engine->valves6_valveCollection},
                        actionToggle({engine->closed, engine->wrench}), "valveCombinations",
                        predicateDisabled(engine->missingValve));
  for (const auto& group : engine->valvesCollection)
    actionUse(group, showValveState, predicateDisabled(engine->missingValve));

  // The helm: the key wakes the tiles; the route brings the ship to the palace and opens the door.
  actionFlip(helm->keyHole, helm->keyInserted, predicateItem(items->key), actionToggle(asFlippables(helm->nCollection)));
  const std::vector<std::vector<Sprite>> tileStates = {
      helm->n1_stateCollection, helm->n2_stateCollection, helm->n3_stateCollection, helm->n4_stateCollection, helm->n5_stateCollection, helm->n6_stateCollection, helm->n7_stateCollection, helm->n8_stateCollection, helm->n9_stateCollection, helm->n10_stateCollection, helm->n11_stateCollection, helm->n12_stateCollection, helm->n13_stateCollection, helm->n14_stateCollection, helm->n15_stateCollection, helm->n16_stateCollection, helm->n17_stateCollection, helm->n18_stateCollection, helm->n19_stateCollection, helm->n20_stateCollection, helm->n21_stateCollection, helm->n22_stateCollection, helm->n23_stateCollection, helm->n24_stateCollection, helm->n25_stateCollection};
  actionCombinationLock(asObjects(helm->nCollection), tileStates,
                        actionToggle({main->sky, main->palace, door->openDoor, door->closedDoor}), "helmCombination");

  // The left workbench: the ruby, the leather cover, the valve and the four bolts over the key.
  actionTake(left->key, items->key);
  actionTake(left->valve, items->valve);
  actionDiamondWasFoundBefore(kRuby, actionDisable({left->ruby}));
  actionRemove(left->ruby, actionDiamondFound(kRuby, left->ruby));
  std::vector<Flippable> underCover = {left->valve};
  for (const auto& screw : left->screwCollection) underCover.push_back(screw);
  actionRemove(left->leatherCover, actionEnable(underCover), predicateItem(items->knife));
  const Predicate wereAllScrewsRemoved =
      predicateMultiple(asFlippables(left->screwCollection), &Room::predicateDisabled);
  const Action allScrewsRemoved = actionMultiple(
      {actionRemoveItem(items->wrench), actionToggle({left->key, left->woodCover})}, wereAllScrewsRemoved);
  for (const auto& screw : left->screwCollection)
    actionRemove(screw, allScrewsRemoved, predicateItemMultiUse(items->wrench));

  // The chart table: three dials bring up the lens holder.
  actionCombinationLock(asObjects(navigation->lockCollection),
                        {navigation->lock1_sCollection, navigation->lock2_sCollection, navigation->lock3_sCollection},
                        actionToggle({navigation->placeLens}), "Combination");
  actionFlip(navigation->placeLens, navigation->lensePlaced, predicateItem(items->lens));

  // The right workbench.
  right->scope->setFollowers({main->scope.get()});
  right->gloves->setFollowers({main->gloves.get()});
  actionTake(right->scope, items->scope);
  actionTake(right->gloves, items->gloves);

  // The scope: two bolts hold the lens; taking it closes the zoom and leaves the scope behind.
  const Action screwsRemoved =
      actionMultiple({actionToggle({zoom->lensPickup}), actionRemoveItem(items->screwdriver)},
                     predicateMultiple({zoom->leftScrew, zoom->rightScrew}, &Room::predicateDisabled));
  actionRemove(zoom->leftScrew, screwsRemoved, predicateItemMultiUse(items->screwdriver));
  actionRemove(zoom->rightScrew, screwsRemoved, predicateItemMultiUse(items->screwdriver));
  actionTake(zoom->lensPickup, items->lens, {},
             actionMultiple({actionToggle({zoom->lens}), actionPopScene(), actionRemoveItem(items->scope)}));

  startRoom(main);
}

}  // namespace quillfen::kelvara
