// Rubies (a first find, a find before, the quiet marking at room start), the hint marker's place,
// and the room's other outcome event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillfen/escapes/HintMarker.h"
#include "quillfen/room/RoomKit.h"

using namespace roomkit;
using quillfen::escapes::HintMarker;

namespace {

// The using-declarations give these Room members public access here, so a test can call them from
// outside. The inherited constructor lets Shelf build the room with a null package.
struct TestRoom : Room {
  using Room::actionDiamondWasFoundBefore;
  using Room::actionNotifyMenuNotEnoughDiamonds;
  using Room::Room;
};

// The sizes are chosen for the centres the tests expect: the ruby's is 100 + 40 / 2 = 120 and 50 +
// 20 / 2 = 60, which is the location in its found event.
struct Room9Shelf : Doc {
  explicit Room9Shelf(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room9Shelf", std::move(p)) {
    picture("ruby", 100, 50, 40, 20);
    picture("diamond", 300, 50, 40, 40);
    picture("vase", 500, 50, 60, 60);
    quad("vase_area", 510, 70, 40, 20, false, false);
    finish();
  }
};

// Members are built in the order they are declared: the room first, then the scene it creates,
// then the journal that listens to both room and sound. Keep that order, since each initialiser
// uses the ones before it.
struct Shelf : Stagehand {
  std::shared_ptr<TestRoom> room = std::make_shared<TestRoom>(nullptr);
  std::shared_ptr<Room9Shelf> shelf = room->createScene<Room9Shelf>();
  std::unique_ptr<Journal> journal = std::make_unique<Journal>(*room, *sound);

  Shelf() {
    // The pattern matches "Room9Shelf.ruby.hide", so hiding the ruby aloud adds
    // "sound:Common_Ruby" to the journal.
    room->setSoundHandlers({std::make_shared<Bank>(
        std::initializer_list<std::pair<std::string, std::vector<std::string>>>{{"$.{diamond|ruby}.hide", {"Common_Ruby"}}})});
    // The level idiom: hidden quietly when found before, reported when tapped.
    room->actionDiamondWasFoundBefore(3, room->actionDisable({(*shelf)["ruby"]}));
    // A second callback for the same number runs after the one that hides the ruby, so
    // "found-before 3" follows any hide message.
    room->actionDiamondWasFoundBefore(3, journal->note("found-before 3"));
    // On a tap the ruby is hidden first and reported second. The found-before callback then
    // disables a ruby that is already hidden, which is why a first find gives a single hide
    // message.
    room->actionRemove((*shelf)["ruby"], room->actionDiamondFound(3, (*shelf)["ruby"]));
    room->startRoom(shelf);
  }
  ~Shelf() {
    // A room that is not on the stage has no parent to be removed from, so the check comes first.
    if (room->parent()) stage().removeChild(room.get());
  }
  void show() {
    stage().addChild(room);
    // Throws away whatever showing the room put in the journal, so that a test compares its own
    // messages alone.
    journal->take();
  }
};

TEST(Rubies, AFirstFindHidesWithItsSoundReportsOnceAndRunsTheCallbacks) {
  Shelf s;
  // Starts as true, so the later check for false also proves that the listener ran.
  bool countedDuringEvent = true;
  // The event goes out before number 3 counts as found. A listener can therefore still tell a
  // first find from a repeated one.
  s.room->addEventListener(quillfen::escapes::DiamondFoundEvent::FOUND,
                           [&](platform::Event&) { countedDuringEvent = s.room->wasDiamondFound(3); });
  s.show();
  tap(s.stage(), *(*s.shelf)["ruby"]);
  EXPECT_EQ(s.journal->take(), (std::vector<std::string>{"Room9Shelf.ruby.hide", "sound:Common_Ruby",
                                                          "event:found 3 120,60", "found-before 3",
                                                          "Room9Shelf.ruby.used.emptyHanded"}));
  EXPECT_FALSE(countedDuringEvent);
  EXPECT_TRUE(s.room->wasDiamondFound(3));
  // A newly made action for a number already found does nothing either: the check depends on the
  // room's record, not on the action object.
  auto again = s.room->actionDiamondFound(3, (*s.shelf)["ruby"]);
  again();
  EXPECT_TRUE(s.journal->take().empty());
}

TEST(Rubies, MarkedBeforeTheRoomIsShownTheRubyIsHiddenQuietlyAndNeverReported) {
  Shelf s;
  s.stage().addChild(s.room);  // the shell marks the rubies once the room has a parent
  s.journal->take();
  s.room->setSoundsDisabled(true);  // whatever it was, marking leaves sounds on
  s.room->markDiamondAsFound(3);
  // The hide message matches the bank's pattern, yet no sound entry follows it and no found event
  // is reported.
  EXPECT_EQ(s.journal->take(), (std::vector<std::string>{"Room9Shelf.ruby.hide", "found-before 3"}));
  EXPECT_FALSE(s.room->soundsDisabled());
  // Marking twice runs the callbacks once, and a find after a mark is just as silent.
  s.room->markDiamondAsFound(3);
  s.room->actionDiamondFound(3, (*s.shelf)["ruby"])();
  EXPECT_TRUE(s.journal->take().empty());
  EXPECT_FALSE((*s.shelf)["ruby"]->visible());
}

TEST(Rubies, CallbacksRunInRegistrationOrderAndAFindWithoutTargetHasNoLocation) {
  Shelf s;
  // Callbacks are kept per number, several to each, so marking 5 must leave the one for 6 alone.
  s.room->actionDiamondWasFoundBefore(5, s.journal->note("first 5"));
  s.room->actionDiamondWasFoundBefore(5, s.journal->note("second 5"));
  s.room->actionDiamondWasFoundBefore(6, s.journal->note("six"));
  s.show();
  s.room->markDiamondAsFound(5);
  // Number 2 has no callbacks and no target: the event is still sent, with "none" in place of a
  // location.
  s.room->actionDiamondFound(2, nullptr)();
  s.room->actionNotifyMenuNotEnoughDiamonds();
  EXPECT_EQ(s.journal->take(),
            (std::vector<std::string>{"first 5", "second 5", "event:found 2 none", "event:notEnoughDiamonds"}));
  EXPECT_TRUE(s.room->wasDiamondFound(2));
  // Registering a callback for 6 does not count it as found.
  EXPECT_FALSE(s.room->wasDiamondFound(6));
}

TEST(HintMarker, StandsOnTopAtTheCentreOfItsTargetsHitArea) {
  Shelf s;
  auto& doc = *s.shelf;
  auto marker = HintMarker::create(doc["vase"]);
  EXPECT_EQ(marker->name(), "#marker");
  EXPECT_FALSE(marker->visible());
  // With the mouse off, the marker cannot take the taps meant for the object beneath it.
  EXPECT_FALSE(marker->mouseEnabled());
  EXPECT_EQ(marker->parent(), &doc);
  EXPECT_EQ(marker->x(), 530);  // the hit area 510 + 40 / 2
  // The height follows from the same area: 70 + 20 / 2.
  EXPECT_EQ(marker->y(), 80);
  EXPECT_EQ(doc.getChildIndex(marker.get()), doc.numChildren() - 1);

  auto late = s.shelf->picture("late", 0, 0, 10, 10);  // added above the marker
  s.show();
  // Enabling shows the marker and also moves it back to the last child index, which "late" had
  // taken.
  s.room->actionEnable({marker})();
  EXPECT_EQ(doc.getChildIndex(marker.get()), doc.numChildren() - 1);  // on top again
  EXPECT_EQ(s.journal->take(), std::vector<std::string>{"Room9Shelf.#marker.show"});

  // A target with a hit area that is not in the display tree: the marker leaves it.
  auto loose = std::make_shared<InteractiveSprite>();
  auto looseArea = std::make_shared<InteractiveSprite>();
  // The area is passed as a raw pointer, so the local looseArea has to keep it alive for the rest
  // of the test.
  loose->setHitArea(looseArea.get());
  doc.addChild(loose);
  auto lost = HintMarker::create(loose);
  EXPECT_EQ(lost->parent(), nullptr);
  // The ruby has no separate area, so the marker takes the centre of the ruby itself.
  auto found = HintMarker::create(doc["ruby"]);
  EXPECT_EQ(found->x(), 120);
  EXPECT_EQ(found->y(), 60);
  doc.removeChild(doc["ruby"].get());
  // Enabling checks the target again. The ruby has left the scene by now, so the marker leaves too
  // instead of showing over nothing.
  found->setEnabled(true);
  EXPECT_EQ(found->parent(), nullptr);
}

}  // namespace
