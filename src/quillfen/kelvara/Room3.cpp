#include "quillfen/kelvara/Room3.h"

#include <memory>
#include <utility>
#include <vector>

#include "Room3Coal.h"
#include "Room3Firebox.h"
#include "Room3FireboxDoor.h"
#include "Room3Items.h"
#include "Room3Main.h"
#include "Room3Pipes.h"
#include "Room3Seat.h"
#include "SoundsCommon.h"
#include "SoundsRoom3.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "quillfen/escapes/RotationPuzzle.h"
#include "quillfen/escapes/events/GameplayEvent.h"

namespace quillfen::kelvara {

namespace {

void showWheelOnFireboxDoor(escapes::Room& room, Room3Firebox& firebox, Room3FireboxDoor& fireboxDoor,
                            const escapes::RotationPuzzle& wheel) {
  // The firebox close-up shows the wheel's quarters as they stand: copies of the quarter pictures,
  // laid into the wheel's recess on the door (same place, scaled to it) and turned like the quarters
  // each time a scene comes and goes, which is how the player gets back to the firebox.
  constexpr double kWheelX = 235, kWheelY = 88, kWheelSize = 280;
  auto copy = std::make_shared<platform::Container>();
  copy->setName("valvesOnDoor");
  copy->setMouseEnabled(false);
  copy->setMouseChildren(false);
  const double scale = fireboxDoor.valves->laidOutWidth() > 0 ? kWheelSize / fireboxDoor.valves->laidOutWidth() : 1;
  copy->setPosition(kWheelX, kWheelY);
  copy->setScaleX(scale);
  copy->setScaleY(scale);
  std::vector<std::pair<platform::DisplayObject*, const exports::InteractiveSprite*>> quarters;
  for (const escapes::Room::Sprite& piece : wheel.pieces()) {
    auto* picture = dynamic_cast<platform::Bitmap*>(piece->numChildren() ? piece->getChildAt(0) : nullptr);
    if (!picture) continue;
    auto holder = std::make_shared<platform::Container>();
    holder->setPosition(piece->x(), piece->y());
    auto shown = std::make_shared<platform::Bitmap>(picture->bitmapData());
    shown->setPosition(picture->x(), picture->y());
    holder->addChild(shown);
    quarters.emplace_back(holder.get(), piece.get());
    copy->addChild(holder);
  }
  // Above the painted door, below the tap zones and the open firebox.
  firebox.addChildAt(copy, 1);
  auto turn = [quarters] {
    for (const auto& [shown, piece] : quarters) shown->setRotation(piece->rotation());
  };
  turn();
  room.sceneStack().addEventListener(escapes::GameplayEvent::GAMEPLAY_CHANGE, [turn](platform::Event&) { turn(); });
}

}  // namespace

Room3::Room3(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom3>(), std::make_shared<SoundsCommon>()});

  auto main = createScene<Room3Main>();
  auto coal = createScene<Room3Coal>();
  auto firebox = createScene<Room3Firebox>();
  auto fireboxDoor = createScene<Room3FireboxDoor>();
  auto pipes = createScene<Room3Pipes>();
  auto seat = createScene<Room3Seat>();
  auto items = createScene<Room3Items>();

  // The cab's four places.
  actionMove(main->seat, seat);
  actionMove(main->coal, coal);
  actionMove(main->firebox, firebox);
  actionMove(main->pipes, pipes);

  // After the crash: the broken pipe forces the jammed door, and the open door is the way out.
  actionTake(main->brokenPipe, items->brokenPipe);
  actionFlip(main->doorStucked, main->doorOpen, predicateItem(items->brokenPipe));
  actionExit(main->doorOpen);

  // The sack: the ruby on it, the knife slits it, the shovel takes up the coal.
  actionRemove(coal->diamond, actionDiamondFound(2, coal->diamond));
  actionFlip(coal->coalBag, coal->coalBagOpen, predicateItem(items->knife));
  actionTake(coal->coal, items->shovelWithCoal, predicateItem(items->shovel));

  // The firebox: the shovel, the valve close-up, and the coal fed into the open fire, which crashes
  // the locomotive and closes every close-up for good.
  actionMove(firebox->valves, fireboxDoor);
  actionTake(firebox->shovel, items->shovel);
  actionUse(firebox->fireboxOpen, actionMultiple({actionDisable({main->firebox, main->sun, main->coal, main->pipes,
                                                                 main->seat}),
                                                  actionEnable({main->brokenPipe, main->doorStucked, main->flames}),
                                                  actionPopScene()}),
            predicateItem(items->shovelWithCoal));

  // The pipe panel's cover comes off with the turnscrew.
  actionFlip(pipes->screws, nullptr, predicateItem(items->turnscrew));

  // The seat.
  actionTake(seat->knife, items->knife);
  actionTake(seat->turnscrew, items->turnscrew);

  // What the cab shows of the close-ups. The coal in the sack leads the spilled coal, so slitting
  // the sack shows the slit sack in both scenes, the coal in it and the coal on the cab floor.
  coal->coal->setFollowers({main->coalFloor.get()});
  coal->coalBagOpen->setFollowers({main->coalBagOpen.get(), coal->coal.get()});
  firebox->shovel->setFollowers({main->shovel.get()});
  seat->knife->setFollowers({main->knife.get()});
  seat->turnscrew->setFollowers({main->turnscrew.get()});
  pipes->screws->setFollowers({main->screws.get()});

  // A ruby found on an earlier visit is gone from the sack.
  actionDiamondWasFoundBefore(2, actionDisable({coal->diamond}));

  // The valve wheel: set upright, it opens the firebox in both scenes and leaves its close-up.
  auto wheel =
      actionRotationPuzzle(fireboxDoor->valves, 2, 2,
                           actionMultiple({actionDisable({firebox->valves}), actionEnable({firebox->fireboxOpen}),
                                           actionEnable({main->fireboxOpen}), actionPopScene()}));
  showWheelOnFireboxDoor(*this, *firebox, *fireboxDoor, *wheel);

  // The pipe pieces, once the cover is off; in order they set the cab's pipes right.
  actionSwapInteraction(pipes->pipesCollection, pipes->marker, predicateDisabled(pipes->screws),
                        actionToggle({main->pipesFinish, main->pipesRandom}));

  startRoom(main);
}

}  // namespace quillfen::kelvara
