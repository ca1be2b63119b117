#include "quillfen/kelvara/Room15.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "Room15Carpet.h"
#include "Room15Checkers.h"
#include "Room15Desk.h"
#include "Room15Door.h"
#include "Room15Items.h"
#include "Room15Main.h"
#include "Room15Mirror.h"
#include "Room15Throne.h"
#include "Room15Tree.h"
#include "SoundsCommon.h"
#include "SoundsRoom15.h"
#include "quillfen/util/Utility.h"

namespace quillfen::kelvara {

namespace {
template <class T>
std::vector<escapes::Room::Object> asObjects(const std::vector<T>& list) {
  return {list.begin(), list.end()};
}
}  // namespace

Room15::Room15(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom15>(), std::make_shared<SoundsCommon>()});

  auto items = createScene<Room15Items>();
  auto main = createScene<Room15Main>();
  auto carpet = createScene<Room15Carpet>();
  auto checkers = createScene<Room15Checkers>();
  auto desk = createScene<Room15Desk>();
  auto door = createScene<Room15Door>();
  auto mirror = createScene<Room15Mirror>();
  auto throne = createScene<Room15Throne>();
  auto tree = createScene<Room15Tree>();

  actionCombination(items->unsharpenedPencil, items->pencilSharpener, items->pencil);

  // Pieces tapped in order: a piece lights only when every piece before it is lit and it is not
  // lit yet; any other tap changes nothing (nothing goes out). The last one runs onSolved.
  const auto tryToSelect = [this](const std::vector<Sprite>& array, const std::vector<Sprite>& highlights,
                                  const Action& onSolved, std::size_t index) -> Action {
    return [this, array, highlights, onSolved, index] {
      bool inOrder = true;
      for (std::size_t k = 0; k < index && inOrder; ++k) inOrder = highlights[k]->enabled();
      if (!inOrder || highlights[index]->enabled()) return;
      actionEnable({highlights[index]})();
      if (index == array.size() - 1) util::Utility::execute(onSolved);
    };
  };
  const auto customActionSequentialPuzzle = [this, &tryToSelect](const std::vector<Sprite>& array,
                                                                 const std::vector<Sprite>& highlights,
                                                                 const Action& onSolved, const Predicate& predicate) {
    for (std::size_t i = 0; i < array.size(); ++i)
      actionUse(array[i], tryToSelect(array, highlights, onSolved, i), predicate);
  };

  // The hall: six ways into the close-ups.
  actionMove(main->carpetZoom, carpet);
  actionMove(main->mirror, mirror);
  actionMove(main->door, door);
  actionMove(main->throne, throne);
  actionMove(main->tree, tree);
  actionMove(main->desk, desk);

  // The carpet: pulled aside it bares the amethyst (and the carved order of the pieces).
  carpet->carpetMoved->setFollowers({main->carpetMoved.get(), carpet->amethyst.get()});
  carpet->pencilSharpener->setFollowers({main->pencilSharpener.get()});
  carpet->amethyst->setFollowers({main->amethyst.get()});
  actionFlip(carpet->carpet, carpet->carpetMoved);
  actionTake(carpet->amethyst, items->gem3);
  actionTake(carpet->pencilSharpener, items->pencilSharpener);

  // The checkers board: the black checker first, then the six pieces in order open the drawer.
  checkers->checkersOpen->setFollowers({desk->checkersOpen.get()});
  checkers->sapphire->setFollowers({desk->sapphire.get()});
  std::vector<Flippable> opened = {checkers->checkersOpen, checkers->sapphire};
  for (const auto& h : checkers->orderHighlightCollection) opened.push_back(h);
  customActionSequentialPuzzle(
      checkers->orderCollection, checkers->orderHighlightCollection, actionToggle(opened),
      predicateAnd({predicateEnabled(checkers->piecePlaced), predicateDisabled(checkers->checkersOpen)}));
  actionFlip(checkers->missingPiece, checkers->piecePlaced, predicateItem(items->checker));
  actionTake(checkers->sapphire, items->gem4);

  // The desk: the board, the pencil, the sheet and the key under it.
  actionMove(desk->checkers, checkers);
  actionTake(desk->unsharpenedPencil, items->unsharpenedPencil);
  actionFlip(desk->paperEmpty, desk->paperScribbled, predicateItem(items->pencil));
  actionTake(desk->paperScribbled, items->paperScribbled, {}, actionToggle({desk->mirrorKey}));
  actionTake(desk->mirrorKey, items->mirrorKey);

  // The door: the final key opens it; the emerald beside it needs the tweezers.
  door->doorOpen->setFollowers({main->doorOpen.get()});
  door->emerald->setFollowers({main->emerald.get()});
  actionFlip(door->doorClosed, door->doorOpen, predicateItem(items->finalKey));
  actionTake(door->emerald, items->gem2, predicateItem(items->tweezers));
  actionExit(door->doorOpen);

  // The mirror cabinet: its key opens it on the tweezers, the checker and the mirror.
  mirror->paperPlaced->setFollowers({main->paperPlaced.get()});
  mirror->mirrorOpen->setFollowers(
      {main->mirrorOpen.get(), mirror->tweezers.get(), mirror->checker.get(), mirror->mirror.get()});
  actionFlip(mirror->mirrorClosed, mirror->mirrorOpen, predicateItem(items->mirrorKey));
  actionTake(mirror->tweezers, items->tweezers);
  actionTake(mirror->checker, items->checker);
  actionFlip(mirror->mirror, mirror->paperPlaced, predicateItem(items->paperScribbled));

  // The throne: four dials; solved, the lid goes with the two middle dials and bares the topaz.
  throne->topaz->setFollowers({main->topaz.get()});
  throne->compartmentClosed->setFollowers({main->compartmentClosed.get()});
  actionCombinationLock(asObjects(throne->lockCollection),
                        {throne->lock1_sCollection, throne->lock2_sCollection, throne->lock3_sCollection,
                         throne->lock4_sCollection},
                        actionToggle({throne->compartmentClosed, throne->topaz, throne->lock2, throne->lock3}));
  actionTake(throne->topaz, items->gem1);

  // The gem tree: each gem in the setting of its colour opens the trunk on the final key.
  tree->finalKey->setFollowers({main->finalKey.get()});
  tree->treeSolved->setFollowers({main->treeSolved.get()});
  actionExchangePuzzle(asObjects(tree->gemsCollection),
                       {tree->gems1_gemCollection, tree->gems2_gemCollection, tree->gems3_gemCollection,
                        tree->gems4_gemCollection},
                       items->gemCollection, actionToggle({tree->finalKey, tree->treeSolved}));
  actionTake(tree->finalKey, items->finalKey);

  startRoom(main);
}

}  // namespace quillfen::kelvara
