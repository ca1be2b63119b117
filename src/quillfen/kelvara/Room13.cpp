/*
 * Wires a puzzle room together: the constructor runs once and leaves behind actions that fire
 * later, on the player's taps. Progress lives mainly in which sprites are enabled, and an action
 * bound in one scene may show or hide sprites in another. Where two scenes picture the same thing,
 * the puzzle changes one leading sprite and a follower mirrors it. The main chain runs in a loop:
 * the door's gear leads to the hatch key in the works, the hatch to the loft, and the loft's
 * stands to the three keys that open the door.
 */
#include "quillfen/kelvara/Room13.h"

#include <memory>
#include <utility>
#include <vector>

#include "Room13Binoculars.h"
#include "Room13Corner.h"
#include "Room13Door.h"
#include "Room13Items.h"
#include "Room13Main.h"
#include "Room13Mechanism.h"
#include "Room13StandLeft.h"
#include "Room13StandMiddle.h"
#include "Room13StandRight.h"
#include "Room13Upstairs.h"
#include "Room13UpstairsDoor.h"
#include "SoundsCommon.h"
#include "SoundsRoom13.h"
#include "quillfen/escapes/Series.h"

namespace quillfen::kelvara {

namespace {
// Each ruby number goes both into the check for an earlier find and into the record of a new one;
// the two uses must agree, or a ruby already found would show again.
constexpr int kLoftRuby = 12;
constexpr int kCornerRuby = 13;

// Copies the list into a vector of Object, element by element and in the same order. The copy is
// needed because a vector of T does not convert to a vector of Object, even where T itself does.
template <class T>
std::vector<escapes::Room::Object> asObjects(const std::vector<T>& list) {
  return {list.begin(), list.end()};
}
// The same conversion for calls that take Flippable; the door's keys go through it to be tested
// together.
template <class T>
std::vector<escapes::Room::Flippable> asFlippables(const std::vector<T>& list) {
  return {list.begin(), list.end()};
}
}  // namespace

// The parameter is moved into the base class, so the body must not use packageBacking.
Room13::Room13(std::shared_ptr<util::IPackage> packageBacking) : Room(std::move(packageBacking), false) {
  setSoundHandlers({std::make_shared<SoundsRoom13>(), std::make_shared<SoundsCommon>()});

  auto binoculars = createScene<Room13Binoculars>();
  auto corner = createScene<Room13Corner>();
  auto door = createScene<Room13Door>();
  auto items = createScene<Room13Items>();
  auto main = createScene<Room13Main>();
  auto mechanism = createScene<Room13Mechanism>();
  auto standLeft = createScene<Room13StandLeft>();
  auto standMiddle = createScene<Room13StandMiddle>();
  auto standRight = createScene<Room13StandRight>();
  auto upstairs = createScene<Room13Upstairs>();
  auto upstairsDoor = createScene<Room13UpstairsDoor>();

  // The lens view: every tint and hint hidden, then the one set that the lenses in front call for.
  // The sets are tried from three lenses down to one, so exactly one tint shows while any lens is in.
  const Action clearLensView =
      actionDisable({main->red, main->blue1, main->blue2, main->yellow, corner->blue, standRight->hintOrange,
                     binoculars->blackTint, binoculars->greenTint, binoculars->orangeTint, binoculars->purpleTint,
                     binoculars->redTint, binoculars->yellowTint, binoculars->blueTint});
  // Builds a condition that holds while every listed lens is in. It says nothing of the lenses
  // left out of the list, which is why the order of the rows below matters.
  const auto lensesIn = [this](const std::vector<Flippable>& lenses) {
    return predicateMultiple(lenses, &Room::predicateEnabled);
  };
  const Sprite& redIn = binoculars->redLensIn;
  const Sprite& yellowIn = binoculars->yellowLensIn;
  const Sprite& blueIn = binoculars->blueLensIn;
  // With red and yellow in, the first two rows fail for want of blue and the third shows
  // orangeTint and hintOrange. The red row would match as well, so moving the single lenses up
  // would hide the mixed colours. With no lens in, no row matches and the view stays cleared. Blue
  // alone also depends on the clock: blue2 once clockChanged is enabled, blue1 before.
  const Action showLensView = actionGateMapping({
      {lensesIn({redIn, blueIn, yellowIn}), actionEnable({binoculars->blackTint})},
      {lensesIn({blueIn, yellowIn}), actionEnable({binoculars->greenTint})},
      {lensesIn({redIn, yellowIn}), actionEnable({binoculars->orangeTint, standRight->hintOrange})},
      {lensesIn({redIn, blueIn}), actionEnable({binoculars->purpleTint})},
      {predicateEnabled(redIn), actionEnable({binoculars->redTint, main->red})},
      {predicateEnabled(yellowIn), actionEnable({binoculars->yellowTint, main->yellow})},
      {predicateEnabled(blueIn),
       actionGate(predicateEnabled(main->clockChanged),
                  actionEnable({binoculars->blueTint, corner->blue, main->blue2}),
                  actionEnable({binoculars->blueTint, corner->blue, main->blue1}))},
  });
  // Clearing must come first: the other way round it would wipe the set just shown, and without it
  // the tint of the previous lenses would stay on.
  const Action updateLensView = actionMultiple({clearLensView, showLensView});

  // The binoculars: three lenses that swing in and out, the blue one once it is in its holder.
  actionFlip(binoculars->redLensOut, binoculars->redLensIn, {}, updateLensView);
  // Swinging a lens out needs the update too: from red and blue, taking red out changes purpleTint
  // to blueTint.
  actionFlip(binoculars->redLensIn, binoculars->redLensOut, {}, updateLensView);
  actionFlip(binoculars->yellowLensOut, binoculars->yellowLensIn, {}, updateLensView);
  actionFlip(binoculars->yellowLensIn, binoculars->yellowLensOut, {}, updateLensView);
  actionFlip(binoculars->blueLensOut, binoculars->blueLensIn, {}, updateLensView);
  actionFlip(binoculars->blueLensIn, binoculars->blueLensOut, {}, updateLensView);
  // The lens lands in its out position, so the set of lenses in front is unchanged and no update
  // is passed.
  actionFlip(binoculars->blueLensEmpty, binoculars->blueLensOut, predicateItem(items->blueLens));
  // The hints belong to main, corner and standRight, not to the zoom, so they have to be cleared
  // when it closes or they would remain in those scenes.
  actionShowZoom(items->binocular, binoculars, updateLensView, clearLensView);
  // With these followers the gear puzzle toggles only main's two clocks, and the works show the
  // same one.
  main->clockNormal->setFollowers({mechanism->clockNormal.get()});
  main->clockChanged->setFollowers({mechanism->clockChanged.get()});

  // The clock room's close-ups.
  actionMove(main->ladder, upstairsDoor);
  actionMove(main->door, door);
  actionMove(main->corner, corner);
  actionMove(main->mechanism, mechanism);

  // The corner: the crank and a ruby.
  actionTake(corner->windUp, items->windUp);
  actionDiamondWasFoundBefore(kCornerRuby, actionDisable({corner->ruby}));
  actionRemove(corner->ruby, actionDiamondFound(kCornerRuby, corner->ruby));
  door->openedDoor->setFollowers({main->openedDoor.get()});

  // The door: each lock takes the key with its rune; the third key opens the door.
  const Action openDoorWhenAllKeys =
      actionToggle({door->openedDoor}, predicateMultiple(asFlippables(door->keyCollection), &Room::predicateEnabled));
  // The check runs after each key goes in, so the locks can be filled in any order: after one or
  // two keys it fails, after the third it toggles the door open. No action here turns a key back
  // into a lock, so the toggle is not reached again.
  actionFlip(door->lock1, door->key1, predicateItem(items->key1), openDoorWhenAllKeys);
  actionFlip(door->lock2, door->key2, predicateItem(items->key2), openDoorWhenAllKeys);
  actionFlip(door->lock3, door->key3, predicateItem(items->key3), openDoorWhenAllKeys);
  actionTake(door->gear, items->gear);
  // The exit is bound to the close-up's door, not to its follower in main.
  actionExit(door->openedDoor);

  // The works: the crank and the spare gear in their places, the loose gears, the key behind the big
  // gear and the binoculars behind the gear train.
  actionFlip(mechanism->windUpSlot, mechanism->windUp, predicateItem(items->windUp));
  actionFlip(mechanism->windupGearSlot, mechanism->windupGear, predicateItem(items->gear));
  actionRotationInteraction(mechanism->rotatingGearCollection, 8, {},
                            actionToggle({main->clockChanged, main->clockNormal}));
  actionTake(mechanism->key, items->key);
  // Starts false and is flipped by the same toggle that moves the gear, so the first tap passes
  // and later ones are refused. Without it a second tap would move the gear back and toggle the
  // key again, bringing back one already taken.
  auto windupGearTurned = createStateBoolean(false);
  actionUse(mechanism->windupGear,
            actionToggle({mechanism->gear, mechanism->gearMoved, mechanism->key, windupGearTurned}),
            predicateDisabled(windupGearTurned));
  // Each tap on the crank steps this series on by one. The local pointer ends with the constructor
  // while the taps come later, so the series is handed to keep.
  auto movingGears = std::make_shared<escapes::Series>("movingGears", mechanism->movingGearCollection, nullptr, false);
  keep(movingGears);
  actionUse(mechanism->windUp, actionSeriesNext(movingGears));
  // Taking the binoculars is refused until the series has reached movingGear3.
  actionTake(mechanism->binocular, items->binocular, predicateEnabled(mechanism->movingGear3));
  standLeft->hammerOn->setFollowers({upstairs->panelLeftSolved.get()});

  // The stands: hands, star dials and number wheels, each freeing its key.
  actionRotationInteraction(standLeft->handCollection, 12, {},
                            actionToggle({standLeft->hammerOn, standLeft->key1, standLeft->blueLens}));
  actionTake(standLeft->blueLens, items->blueLens);
  // The sprite is numbered by its stand, the item by the lock it fits: key1 of the left stand
  // becomes items->key2, for door->lock2. The middle stand is the reverse, its key2 becoming
  // items->key1.
  actionTake(standLeft->key1, items->key2);
  standMiddle->hammerOn->setFollowers({upstairs->panelMiddleSolved.get()});
  // The first list gives the dials to tap, the second the star sprites of each dial, in dial
  // order. Solving it also shows the loft panel as solved, through the follower of hammerOn.
  actionCombinationLock(asObjects(standMiddle->starsCollection),
                        {standMiddle->stars1_starCollection, standMiddle->stars2_starCollection,
                         standMiddle->stars3_starCollection, standMiddle->stars4_starCollection,
                         standMiddle->stars5_starCollection, standMiddle->stars6_starCollection},
                        actionToggle({standMiddle->hammerOn, standMiddle->key2, standMiddle->paper}));
  actionTake(standMiddle->key2, items->key1);
  standRight->hammerOn->setFollowers({upstairs->panelRightSolved.get()});
  actionCombinationLock(asObjects(standRight->numberCollection),
                        {standRight->number1_aCollection, standRight->number2_aCollection,
                         standRight->number3_aCollection, standRight->number4_aCollection},
                        actionToggle({standRight->hammerOn, standRight->key3}));
  actionTake(standRight->key3, items->key3);

  // The loft and the hatch.
  actionMove(upstairs->panelLeft, standLeft);
  actionMove(upstairs->panelMiddle, standMiddle);
  actionMove(upstairs->panelRight, standRight);
  actionDiamondWasFoundBefore(kLoftRuby, actionDisable({upstairs->ruby}));
  actionRemove(upstairs->ruby, actionDiamondFound(kLoftRuby, upstairs->ruby));
  upstairsDoor->closedCeiling->setFollowers({main->closedCeiling.get()});
  // Only the opened hatch leads to the loft, and main's ladder stops at this close-up, so the
  // stands cannot be reached before the key is used.
  actionFlip(upstairsDoor->closedCeiling, upstairsDoor->openedCeiling, predicateItem(items->key));
  actionMove(upstairsDoor->openedCeiling, upstairs);

  startRoom(main);
}

}  // namespace quillfen::kelvara
