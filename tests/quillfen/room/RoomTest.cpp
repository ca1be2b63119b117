// The room's structure, its tap wiring and the actions and predicates of level scripts: one table of
// small scripts played by taps through the stage's hit test, each compared with the exact journal of
// messages, sounds and outcome events; then build-time refusals, the builder counter and disposal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputEvents.h"
#include "quillfen/escapes/PictureSlicer.h"
#include "quillfen/escapes/Series.h"
#include "quillfen/util/packageFormats/IPackage.h"
#include "quillfen/room/RoomKit.h"

using namespace roomkit;
using quillfen::escapes::StateBoolean;

namespace {

// The using-declarations make the two named actions callable from outside the class, and the
// inherited constructors let a test build the room from a package pointer and the narrator flag.
struct TestRoom : Room {
  using Room::actionDiamondWasFoundBefore;
  using Room::actionNotifyMenuNotEnoughDiamonds;
  using Room::Room;
};

// The main scene of the lounge.
struct Room9Main : Doc {
  // The document name passed here is the first part of the messages its objects raise, such as
  // "Room9Main.box.used.emptyHanded". The expected journals and the bank pattern
  // "Room9Main.door.used.key" rely on that exact text.
  explicit Room9Main(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room9Main", std::move(p)) {
    // Objects that are visible at the start lie apart from each other, because tapPoint needs a
    // point where the hit test finds the object itself. They end at x = 810 (wheel2), inside the
    // 860 wide clip of the scene stack, and leave the back button's corner free.
    picture("box", 20, 20, 100, 80);
    picture("door", 200, 20, 100, 200);
    // Hidden, and at the door's own place and size, so that a flip from door to doorOpen swaps one
    // picture for the other.
    picture("doorOpen", 200, 20, 100, 200, false);
    picture("lamp", 350, 20, 60, 60);
    picture("lampTwin", 350, 120, 60, 60);
    picture("secret", 450, 20, 60, 60, false);
    picture("note", 450, 120, 60, 60);
    picture("keyOnFloor", 20, 300, 50, 30);
    picture("gemSpot", 100, 300, 50, 30);
    picture("ghostSpot", 180, 300, 50, 30);
    // The three pages share one place and page1 alone starts visible. Each flip therefore uncovers
    // the page that the next tap has to hit.
    for (int i = 1; i <= 3; ++i) picture("page" + std::to_string(i), 500, 300, 80, 80, i == 1);
    picture("wheel", 650, 300, 60, 60);
    picture("wheel2", 750, 300, 60, 60);
    picture("chest", 600, 20, 120, 120);
    // Covers 640..680 by 60..100, the middle of the 120 x 120 chest. It is invisible and not
    // interactive itself: it serves as an area for the hit test, not as an object to tap.
    quad("chest_area", 640, 60, 40, 40, false, false);
    // Must come after the last object, since hit areas are paired here by the "_area" suffix of
    // names already in the document.
    finish();
  }
};

struct Room9Letter : Doc {
  // Its one object belongs to a scene that covers the main scene when pushed, so scripts reach it
  // with "tapz" and not with "tap".
  explicit Room9Letter(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room9Letter", std::move(p)) {
    picture("paper", 300, 100, 200, 300);
  }
};

struct Room9Items : Doc {
  // This document is a store of items and is not pushed as a scene by these tests, so it does not
  // matter that the pictures share one place. Scripts put its objects into the inventory, where
  // "select" taps them.
  explicit Room9Items(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room9Items", std::move(p)) {
    picture("key", 20, 20, 60, 60);
    picture("coin", 20, 20, 60, 60);
    picture("gem", 20, 20, 60, 60);
    group("ghost");  // an item without a picture
  }
};

// A lounge: the room on the stage with its skin and banks, its scenes, and a journal.
struct Lounge : Stagehand {
  // Declared before the scenes because their initialisers call createScene on it; members are
  // built in the order they are written. The Stagehand base, and with it the runtime, exists
  // before any of them.
  std::shared_ptr<TestRoom> room = std::make_shared<TestRoom>(nullptr);
  std::shared_ptr<Room9Main> main = room->createScene<Room9Main>();
  std::shared_ptr<Room9Letter> letter = room->createScene<Room9Letter>();
  std::shared_ptr<Room9Items> items = room->createScene<Room9Items>();
  // Actions that no object triggers. A script appends them while it is built, and the step "run
  // <i>" calls them by their index in that order.
  std::vector<Room::Action> actions;
  // A pointer because a Journal needs a finished room to listen to, so it can be made only at the
  // end of the constructor.
  std::unique_ptr<Journal> journal;

  explicit Lounge(bool animation = false) : Stagehand(animation) {
    // The order of the two banks matters. "Inventory.add.gem" in the first and "Inventory.add.$"
    // in the second both fit the message for the gem, where $ stands for any one part, and the
    // first bank has to win.
    room->setSoundHandlers({std::make_shared<Bank>(std::initializer_list<std::pair<std::string, std::vector<std::string>>>{
                                {"Room9Main.door.used.key", {"Room9_Unlock"}}, {"Inventory.add.gem", {"Room9_Gem"}}}),
                            std::make_shared<Bank>(std::initializer_list<std::pair<std::string, std::vector<std::string>>>{
                                {"Inventory.add.$", {"Common_PickUpItem"}}})});
    // Pushes the main scene while nobody is listening yet, so its push message is not part of any
    // script's journal.
    room->startRoom(main);
    room->attachSkin(testSkin());
    stage().addChild(room);
    // Made last, so listening starts after the room is set up. Sounds played before this moment
    // are skipped too, because the journal starts counting at the current length of the played
    // list.
    journal = std::make_unique<Journal>(*room, *sound);
  }
  ~Lounge() {
    // Runs before the members are destroyed, so the journal still exists should the removal raise
    // anything. The parent is tested first because a script may leave the room without one.
    if (room->parent()) room->parent()->removeChild(room.get());
  }

  // Throws std::out_of_range for an unknown name, so a typing error in a script ends the test
  // instead of passing a null sprite on.
  Sprite item(const std::string& n) const { return (*items)[n]; }

  // Steps: "tap <object of the main scene>", "tapz <object of the letter>", "select <item>",
  // "back", "run <i>", "wait <ms>", "state <object>", "rot <object>", "items".
  void play(const std::vector<std::string>& steps) {
    // Each step splits at white space into a verb and at most one argument. "back" and "items"
    // have no argument and leave the name empty.
    for (const std::string& step : steps) {
      std::istringstream in(step);
      std::string verb, name;
      in >> verb >> name;
      if (verb == "tap") {
        tap(stage(), *(*main)[name]);
      } else if (verb == "tapz") {
        tap(stage(), *(*letter)[name]);
      } else if (verb == "select") {
        // Taps the item where it lies in the column, so it must be in the inventory by then. What
        // the tap does is up to the room: it may select, open a zoom or combine, depending on the
        // script's wiring.
        tap(stage(), *item(name));
      } else if (verb == "back") {
        tap(stage(), room->sceneStack().backButton());
      } else if (verb == "run") {
        // Throws when the script has not registered an action with that index.
        actions.at(std::stoul(name))();
      } else if (verb == "wait") {
        // Moves the manual clock by this many milliseconds; no real time passes.
        rt.advance(std::stod(name));
      } else if (verb == "state") {
        // Reports the object's own flag and says nothing about what lies over it: the box reads
        // "shown" even while the letter scene is on top.
        journal->entries.push_back(name + ": " + ((*main)[name]->visible() ? "shown" : "hidden"));
      } else if (verb == "rot") {
        std::ostringstream out;
        out << name << " " << (*main)[name]->rotation();
        journal->entries.push_back(out.str());
      } else if (verb == "items") {
        std::string list;
        // Names in column order, parted by single spaces. An empty inventory gives "items: " with
        // the trailing space, and the expected journals spell it that way.
        for (const auto& i : room->inventory().items()) list += (list.empty() ? "" : " ") + i->name();
        journal->entries.push_back("items: " + list);
      } else {
        // FAIL returns from this function, which is why play has to return void. The remaining
        // steps are skipped, but the caller still compares the journal.
        FAIL() << "unknown step " << step;
      }
    }
  }
};

TEST(RoomWiring, ScriptsGiveTheirExactJournals) {
  // One row of the table: build wires a fresh lounge, steps are then played on it, and journal
  // lists every entry those steps must raise, in order. An extra, missing or swapped entry fails
  // the row.
  struct Case {
    const char* name;
    std::function<void(Lounge&)> build;
    std::vector<std::string> steps;
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases = {
      {"a tap with nothing selected",
       [](Lounge& l) { l.room->actionUse((*l.main)["box"], l.journal->note("box used")); },
       {"tap box"},
       {"box used", "Room9Main.box.used.emptyHanded"}},
      {"a failing predicate still ends with the used message of the selected item",
       [](Lounge& l) {
         l.room->inventory().addItem(l.item("key"), false);
         // The predicate asks for the coin while the key is selected, so the note does not run.
         // The used message follows all the same and names the key.
         l.room->actionUse((*l.main)["box"], l.journal->note("box used"), l.room->predicateItemMultiUse(l.item("coin")));
       },
       {"select key", "tap box"},
       {"Inventory.select.key", "Room9Main.box.used.key"}},
      {"a consumed item is still named by the used message",
       [](Lounge& l) {
         l.room->inventory().addItem(l.item("key"), false);
         // The predicate removes the key before the flip starts, yet the message says "used.key".
         // The name of the selected item must therefore be read before the handler runs, or it
         // would say emptyHanded and the unlock sound would not play.
         l.room->actionFlip((*l.main)["door"], (*l.main)["doorOpen"], l.room->predicateItem(l.item("key")),
                            l.journal->note("opened"));
       },
       {"select key", "tap door", "items"},
       {"Inventory.select.key", "Inventory.remove.key", "Room9Main.door.hide", "Room9Main.doorOpen.show", "opened",
        "Room9Main.door.used.key", "sound:Room9_Unlock", "items: "}},
      {"an object wired twice runs handler, used, handler, used; the second takes the name anew",
       [](Lounge& l) {
         l.room->inventory().addItem(l.item("key"), false);
         // Both wirings answer the same tap, in the order they were made. This one consumes the
         // key, so the next finds nothing selected and its used message says emptyHanded.
         l.room->actionUse((*l.main)["box"], l.journal->note("first"), l.room->predicateItem(l.item("key")));
         l.room->actionUse((*l.main)["box"], l.journal->note("second"));
       },
       {"select key", "tap box"},
       {"Inventory.select.key", "Inventory.remove.key", "first", "Room9Main.box.used.key", "second",
        "Room9Main.box.used.emptyHanded"}},
      {"showing what is shown and hiding what is hidden raise nothing",
       [](Lounge& l) {
         // The door is already shown and the secret already hidden, so the first two actions
         // change nothing. With the last two swapped, the secret would show and then hide, giving
         // two messages instead of one.
         l.actions.push_back(l.room->actionMultiple({l.room->actionEnable({(*l.main)["door"]}),
                                                     l.room->actionDisable({(*l.main)["secret"]}),
                                                     l.room->actionEnable({(*l.main)["secret"]})}));
       },
       {"run 0"},
       {"Room9Main.secret.show"}},
      {"a hidden object hides its follower silently, a shown one shows it again",
       [](Lounge& l) {
         (*l.main)["lamp"]->setFollowers({(*l.main)["lampTwin"].get()});
         // Hiding the lamp takes its follower along without a message for lampTwin. Hence the
         // script reads the follower's state with "state" steps.
         l.actions.push_back(l.room->actionDisable({(*l.main)["lamp"]}));
         l.actions.push_back(l.room->actionEnable({(*l.main)["lamp"]}));
       },
       {"run 0", "state lampTwin", "run 1", "state lampTwin"},
       {"Room9Main.lamp.hide", "lampTwin: hidden", "Room9Main.lamp.show", "lampTwin: shown"}},
      {"toggling an object and then its follower leaves the follower opposite",
       [](Lounge& l) {
         (*l.main)["lamp"]->setFollowers({(*l.main)["lampTwin"].get()});
         // The objects are toggled one after the other. Hiding the lamp hides lampTwin as its
         // follower; toggling lampTwin next finds it hidden and shows it. The pair ends up
         // opposite although both began visible.
         l.actions.push_back(l.room->actionToggle({(*l.main)["lamp"], (*l.main)["lampTwin"]}));
       },
       {"run 0", "state lamp", "state lampTwin"},
       {"Room9Main.lamp.hide", "Room9Main.lampTwin.show", "lamp: hidden", "lampTwin: shown"}},
      {"a state flag toggles silently and its predicates follow it",
       [](Lounge& l) {
         auto flag = l.room->createStateBoolean(false);
         // The gate asks its predicate anew on each run and after the toggle: the first run turns
         // false into true and notes "on", the second turns it back and notes "off".
         l.actions.push_back(l.room->actionMultiple(
             {l.room->actionToggle({flag}),
              l.room->actionGate(l.room->predicateEnabled(flag), l.journal->note("on"), l.journal->note("off"))}));
       },
       {"run 0", "run 0"},
       {"on", "off"}},
      {"a chain of flips moves one step per tap and completes on the next-to-last",
       [](Lounge& l) {
         // Three pages make two flips, page1 to page2 and page2 to page3, and the continuation
         // belongs to the last flip. So "done" comes with the tap on page2, and the tap on page3,
         // which has no wiring, adds nothing.
         l.room->actionFlipMultiple({(*l.main)["page1"], (*l.main)["page2"], (*l.main)["page3"]}, {},
                                    l.journal->note("done"));
       },
       {"tap page1", "tap page2", "tap page3"},
       {"Room9Main.page1.hide", "Room9Main.page2.show", "Room9Main.page1.used.emptyHanded", "Room9Main.page2.hide",
        "Room9Main.page3.show", "done", "Room9Main.page2.used.emptyHanded"}},
      {"taking hides the object, adds the item, continues, then the used message",
       [](Lounge& l) { l.room->actionTake((*l.main)["keyOnFloor"], l.item("key"), {}, l.journal->note("taken")); },
       {"tap keyOnFloor", "items"},
       {"Room9Main.keyOnFloor.hide", "Inventory.add.key", "sound:Common_PickUpItem", "taken",
        "Room9Main.keyOnFloor.used.emptyHanded", "items: key"}},
      {"the level's bank answers before the common bank",
       [](Lounge& l) { l.room->actionTake((*l.main)["gemSpot"], l.item("gem")); },
       {"tap gemSpot"},
       {"Room9Main.gemSpot.hide", "Inventory.add.gem", "sound:Room9_Gem", "Room9Main.gemSpot.used.emptyHanded"}},
      {"a redirect to a hidden object runs its wiring and used message first",
       [](Lounge& l) {
         // The secret is hidden and cannot be tapped itself, but the redirect still sets off its
         // wiring. Its used message comes before that of the box, because the redirect is the
         // box's handler and the box's own message follows the handler.
         l.room->actionUse((*l.main)["secret"], l.journal->note("secret used"));
         l.room->actionRedirect((*l.main)["box"], (*l.main)["secret"]);
       },
       {"tap box"},
       {"secret used", "Room9Main.secret.used.emptyHanded", "Room9Main.box.used.emptyHanded"}},
      {"an exit raises its message, the outcome, the continuation, then the used message",
       [](Lounge& l) { l.room->actionExit((*l.main)["door"], {}, l.journal->note("after exit")); },
       {"tap door"},
       {"room.exit.roomFinished", "event:roomFinished", "after exit", "Room9Main.door.used.emptyHanded"}},
      {"an exit given another outcome raises that one",
       [](Lounge& l) { l.room->actionExit((*l.main)["door"], {}, {}, Room::ROOM_FINISHED_DIAMOND_ENTRANCE); },
       {"tap door"},
       {"room.exit.diamondEntrance", "event:diamondEntrance", "Room9Main.door.used.emptyHanded"}},
      {"predicateAnd stops at a failing predicate before a consuming one",
       [](Lounge& l) {
         l.room->inventory().addItem(l.item("key"), false);
         // The secret is hidden, so its predicate fails first and the consuming one is not asked.
         // The order in the list is what keeps the key in the inventory.
         l.room->actionUse((*l.main)["box"], l.journal->note("opened"),
                           l.room->predicateAnd({l.room->predicateEnabled((*l.main)["secret"]),
                                                 l.room->predicateItem(l.item("key"))}));
       },
       {"select key", "tap box", "items"},
       {"Inventory.select.key", "Room9Main.box.used.key", "items: key"}},
      {"a consuming predicate before a failing one has consumed its item",
       [](Lounge& l) {
         l.room->inventory().addItem(l.item("key"), false);
         // The same test in the other order: the key is gone although "opened" is not noted. The
         // null entry between the two has to be tolerated.
         l.room->actionUse((*l.main)["box"], l.journal->note("opened"),
                           l.room->predicateAnd({l.room->predicateItem(l.item("key")), nullptr,
                                                 l.room->predicateEnabled((*l.main)["secret"])}));
       },
       {"select key", "tap box", "items"},
       {"Inventory.select.key", "Inventory.remove.key", "Room9Main.box.used.key", "items: "}},
      {"any of several items: the first selected one is consumed; none of them: a plain test",
       [](Lounge& l) {
         l.room->inventory().addItem(l.item("coin"), false);
         l.room->inventory().addItem(l.item("gem"), false);
         // The key is not in the inventory at all, which must do no harm. With the coin selected
         // the test fails and nothing is consumed; with the gem selected the gem is removed before
         // "paid".
         l.room->actionUse((*l.main)["box"], l.journal->note("paid"),
                           l.room->predicateAnyOfItems({l.item("key"), l.item("gem")}));
         // Passes with nothing selected and with the coin selected, and fails with the gem. A
         // failure leaves the gem in place, so the next tap on the box can still spend it.
         l.room->actionUse((*l.main)["note"], l.journal->note("nothing of those"),
                           l.room->predicateNoneOfItems({l.item("key"), l.item("gem")}));
       },
       {"tap note", "select coin", "tap box", "tap note", "select gem", "tap note", "tap box", "items"},
       {"nothing of those", "Room9Main.note.used.emptyHanded", "Inventory.select.coin", "Room9Main.box.used.coin",
        "nothing of those", "Room9Main.note.used.coin", "Inventory.deselect.coin", "Inventory.select.gem",
        "Room9Main.note.used.gem", "Inventory.remove.gem", "paid", "Room9Main.box.used.gem", "items: coin"}},
      {"the item predicates that test without consuming",
       [](Lounge& l) {
         l.room->inventory().addItem(l.item("coin"), false);
         // Wraps a predicate in a gate that notes its answer as "yes" or "no", so one run shows
         // the results of several predicates side by side.
         auto say = [&l](const char* name, Room::Predicate p) {
           return l.room->actionGate(std::move(p), l.journal->note(std::string(name) + " yes"),
                                     l.journal->note(std::string(name) + " no"));
         };
         // Runs twice, first with nothing selected and then with the coin. Just the two predicates
         // about the selection change their answer, and the coin is still there at the end because
         // none of the four consumes it.
         l.actions.push_back(l.room->actionMultiple(
             {say("notItem coin", l.room->predicateNotItem(l.item("coin"))),
              say("inInventory coin", l.room->predicateInInventory(l.item("coin"))),
              say("notInInventory key", l.room->predicateNotInInventory(l.item("key"))),
              say("multiUse coin", l.room->predicateItemMultiUse(l.item("coin")))}));
       },
       {"run 0", "select coin", "run 0", "items"},
       {"notItem coin yes", "inInventory coin yes", "notInInventory key yes", "multiUse coin no",
        "Inventory.select.coin", "notItem coin no", "inInventory coin yes", "notInInventory key yes",
        "multiUse coin yes", "items: coin"}},
      {"a gate mapping runs only the first pair whose predicate passes",
       [](Lounge& l) {
         auto yes = [] { return true; };
         auto no = [] { return false; };
         // The third pair would pass as well, but the search ends at the second, so "c" is not
         // noted.
         l.actions.push_back(l.room->actionGateMapping(
             {{no, l.journal->note("a")}, {yes, l.journal->note("b")}, {yes, l.journal->note("c")}}));
         // Without a passing pair the action does nothing and raises nothing.
         l.actions.push_back(l.room->actionGateMapping({{no, l.journal->note("d")}}));
       },
       {"run 0", "run 1"},
       {"b"}},
      {"predicateMultiple of predicateDisabled holds only while all are hidden",
       [](Lounge& l) {
         // The member function pointer makes one predicateDisabled for each object of the list.
         // Showing page2 alone is enough to turn the answer to "not all".
         l.actions.push_back(l.room->actionGate(
             l.room->predicateMultiple({(*l.main)["secret"], (*l.main)["doorOpen"], (*l.main)["page2"]},
                                       &Room::predicateDisabled),
             l.journal->note("all hidden"), l.journal->note("not all")));
         l.actions.push_back(l.room->actionEnable({(*l.main)["page2"]}));
       },
       {"run 0", "run 1", "run 0"},
       {"all hidden", "Room9Main.page2.show", "not all"}},
      {"rotation wraps into 0 .. 359 both ways",
       [](Lounge& l) {
         (*l.main)["wheel"]->setRotation(270);
         // The wheel starts at 270, and 270 + 90 = 360 is stored as 0.
         l.room->actionRotation((*l.main)["wheel"], 90, l.journal->note("turned"));
         // From 0 the step of -90 gives 270 and not -90, and the next tap gives 180. The empty
         // continuation is allowed.
         l.room->actionRotation((*l.main)["wheel2"], -90, {});
       },
       {"tap wheel", "rot wheel", "tap wheel2", "rot wheel2", "tap wheel2", "rot wheel2"},
       {"turned", "Room9Main.wheel.used.emptyHanded", "wheel 0", "Room9Main.wheel2.used.emptyHanded", "wheel2 270",
        "Room9Main.wheel2.used.emptyHanded", "wheel2 180"}},
      {"a zoom of an item takes it out and gives it back at the end of the column",
       [](Lounge& l) {
         l.room->inventory().addItem(l.item("key"), false);
         l.room->inventory().addItem(l.item("coin"), false);
         // A tap on the key opens the letter instead of selecting the key, so no select message
         // appears. The key leaves the column during the zoom and is added again on the way back,
         // which changes the order from "key coin" to "coin key".
         l.room->actionShowZoom(l.item("key"), l.letter, l.journal->note("shown"), l.journal->note("hidden"));
       },
       {"select key", "state box", "back", "items"},
       {"SceneStack.push.Room9Letter", "Inventory.remove.key", "shown", "box: shown", "Inventory.add.key",
        "sound:Common_PickUpItem", "hidden", "SceneStack.pop.Room9Letter", "items: coin key"}},
      {"a combination removes both items, adds the result and selects nothing",
       [](Lounge& l) {
         l.room->inventory().addItem(l.item("coin"), false);
         l.room->inventory().addItem(l.item("gem"), false);
         // The gem is selected first and then the coin is tapped, but the items are removed in the
         // order of the arguments, coin before gem. The match therefore works whichever of the two
         // was selected first.
         l.room->actionCombination(l.item("coin"), l.item("gem"), l.item("key"), l.journal->note("combined"));
       },
       {"select gem", "select coin", "items"},
       {"Inventory.select.gem", "Inventory.deselect.gem", "Inventory.remove.coin", "Inventory.remove.gem",
        "Inventory.add.key", "sound:Common_PickUpItem", "combined", "items: key"}},
      {"a timed action tests its predicate when its timer fires; runs do not cancel each other",
       [](Lounge& l) {
         auto flag = l.room->createStateBoolean(false);
         // The delay is in seconds while "wait" counts milliseconds. The first run starts at 0
         // with the flag off and is due at 1000; the flag goes on at 500, when the second run
         // starts, due at 1500. The waits reach 1100 and 1600, so each fires once. A predicate
         // tested at the start would lose the first "timed".
         l.actions.push_back(l.room->actionTemporal(1, l.journal->note("timed"), l.room->predicateEnabled(flag)));
         l.actions.push_back(l.room->actionToggle({flag}));
       },
       {"run 0", "wait 500", "run 1", "run 0", "wait 600", "wait 500"},
       {"timed", "timed"}},
      {"moving to a scene and back; popping from a tap inside the top scene",
       [](Lounge& l) {
         l.room->actionMove((*l.main)["box"], l.letter, {}, false, l.journal->note("moved"));
         // The tap closes the very scene that holds the paper, and the used message still comes
         // after the pop with the letter's name in it. Leaving by the back button gives the pop
         // message without a used message.
         l.room->actionUse((*l.letter)["paper"], l.room->actionPopScene());
       },
       {"tap box", "state box", "tapz paper", "state box", "tap box", "back"},
       {"SceneStack.push.Room9Letter", "moved", "Room9Main.box.used.emptyHanded", "box: shown",
        "SceneStack.pop.Room9Letter", "Room9Letter.paper.used.emptyHanded", "box: shown",
        "SceneStack.push.Room9Letter", "moved", "Room9Main.box.used.emptyHanded", "SceneStack.pop.Room9Letter"}},
      {"removing with no action only hides; an action may take the tapped object",
       [](Lounge& l) {
         // A null action must be taken as "nothing more to do": the note is hidden and its used
         // message follows.
         l.room->actionRemove((*l.main)["note"], nullptr);
         // The action receives the sprite that was tapped, after it has been hidden.
         l.room->actionRemove((*l.main)["box"], [&l](InteractiveSprite* s) { l.journal->note("removed " + s->name())(); });
         // Here the handler takes a plain display object, and the door stays visible because using
         // an object does not hide it.
         l.room->actionUse((*l.main)["door"], [&l](platform::DisplayObject* o) { l.journal->note("used " + o->name())(); });
       },
       {"tap note", "tap box", "tap door"},
       {"Room9Main.note.hide", "Room9Main.note.used.emptyHanded", "Room9Main.box.hide", "removed box",
        "Room9Main.box.used.emptyHanded", "used door", "Room9Main.door.used.emptyHanded"}},
      {"a hit area decides where an object takes taps",
       [](Lounge& l) { l.room->actionUse((*l.main)["chest"], l.journal->note("chest")); },
       {"tap chest"},
       {"chest", "Room9Main.chest.used.emptyHanded"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new lounge for every row, so selections, inventory, wiring and the clock of one script
    // cannot reach the next.
    Lounge lounge;
    c.build(lounge);
    // Drops whatever the build raised, for instance by filling the inventory, so the comparison
    // covers the steps alone.
    lounge.journal->take();
    lounge.play(c.steps);
    // Compared as one text with an entry per line, which makes a failure readable as a difference
    // of lines.
    EXPECT_EQ(joined(lounge.journal->take()), joined(c.journal));
  }
}

TEST(RoomWiring, AnObjectOutsideEveryDocumentIsNamedDash) {
  Lounge lounge;
  // Added to the room itself and not to a scene, so there is no document whose name could open the
  // message; a dash takes its place.
  auto loose = ExporterSupport::addQuad(*lounge.room, "loose", 700, 420, 60, 60, 0, 0, true, true, false);
  // An empty handler is allowed and does not suppress the used message.
  lounge.room->actionUse(loose, {});
  tap(lounge.stage(), *loose);
  EXPECT_EQ(lounge.journal->take(), std::vector<std::string>{"-.loose.used.emptyHanded"});
}

TEST(RoomWiring, TapsOutsideAHitAreaOrOnHiddenObjectsReachNothing) {
  Lounge lounge;
  lounge.room->actionUse((*lounge.main)["chest"], lounge.journal->note("chest"));
  lounge.room->actionUse((*lounge.main)["secret"], lounge.journal->note("secret"));
  // Raw stage points are needed here, since tapPoint reports a failure when it finds no reachable
  // point. (605, 25) lies in the picture, 600..720 by 20..140, but not in the area, 640..680 by
  // 60..100.
  lounge.stage().tap({605, 25});  // on the chest's picture, outside its hit area
  lounge.stage().tap({470, 40});  // where the hidden secret lies
  EXPECT_TRUE(lounge.journal->take().empty());
}

TEST(RoomStructure, ChildrenInOrderWithAndWithoutNarrator) {
  for (bool narrator : {false, true}) {
    Stagehand hand;
    Room room(nullptr, narrator);
    std::vector<std::string> names;
    for (const auto& c : room.children()) names.push_back(c->name());
    // The order is also the drawing order, later children lying above earlier ones. The narrator,
    // when there is one, comes between the inventory and the sound list.
    std::vector<std::string> expected{"#sceneStack", "LevelNumberView", "#inventory"};
    if (narrator) expected.push_back("#actor");
    expected.push_back(room.soundLogs().name());
    EXPECT_EQ(names, expected) << narrator;
    EXPECT_EQ(room.name(), "#room");
    EXPECT_EQ(room.actor() != nullptr, narrator);
    if (narrator) {
      EXPECT_FALSE(room.actor()->visible());
    }
    EXPECT_FALSE(room.soundLogs().visible());
    // Asserted, not just expected, because the next lines dereference the optional.
    ASSERT_TRUE(room.sceneStack().clipRect().has_value());
    // The clip ends at x = 860, where the test skin places the item column, and at y = 540, the
    // lower edge of the back button (470 + 70).
    EXPECT_EQ(room.sceneStack().clipRect()->width, 860);
    EXPECT_EQ(room.sceneStack().clipRect()->height, 540);
  }
  Stagehand hand;
  // Has to follow the Stagehand, whose constructor resets the settings, and to precede the room.
  Configuration::debugShowSoundList = true;
  Room shown(nullptr);
  EXPECT_TRUE(shown.soundLogs().visible());
}

TEST(RoomStructure, MessagesOfARoomWithoutParentOrWithSoundsOffPlayNothing) {
  Stagehand hand;
  auto room = std::make_shared<TestRoom>(nullptr);
  auto main = room->createScene<Room9Main>();
  auto items = room->createScene<Room9Items>();
  // The pattern fits any message of three parts, so when "Room9Main.box.hide" stays silent the
  // cause is the missing parent or the switch, not a bank without an answer.
  room->setSoundHandlers({std::make_shared<Bank>(
      std::initializer_list<std::pair<std::string, std::vector<std::string>>>{{"$.$.$", {"Any"}}})});
  // Made before the room starts, unlike in the lounge, so the push of the main scene is the first
  // entry.
  Journal journal(*room, *hand.sound);
  room->startRoom(main);  // before the room has a parent
  auto hide = room->actionDisable({(*main)["box"]});
  hide();
  EXPECT_EQ(journal.take(), (std::vector<std::string>{"SceneStack.push.Room9Main", "Room9Main.box.hide"}));

  hand.stage().addChild(room);
  room->setSoundsDisabled(true);
  // Shows the box again while sounds are off. It also prepares the last step: hiding a box that is
  // still hidden would raise nothing.
  room->actionEnable({(*main)["box"]})();
  room->setSoundsDisabled(false);
  // The same action as before, now with a parent and sounds on, so this time the message is
  // followed by its sound.
  hide();
  EXPECT_EQ(journal.take(),
            (std::vector<std::string>{"Room9Main.box.show", "Room9Main.box.hide", "sound:Any"}));
  hand.stage().removeChild(room.get());
}

TEST(RoomStructure, BuildTimeRefusals) {
  Stagehand hand;
  TestRoom room(nullptr);
  auto main = room.createScene<Room9Main>();
  // A display object that is not a container, for the row that passes a wrong kind of target.
  auto picture = std::make_shared<platform::Bitmap>();
  struct Case {
    const char* name;
    std::function<void()> build;
    std::string message;  // "*" for any message
  };
  // Each row must throw a std::logic_error, or a type derived from it, while the script is being
  // built and not at the first tap. An empty message means that the exception's text is empty,
  // which differs from "*". Names used in a "*" row must exist in Room9Main, as the document's own
  // std::out_of_range is a logic_error too.
  const std::vector<Case> cases = {
      {"a missing tap target", [&] { room.actionUse(nullptr, {}); }, "Target has to be either of those!"},
      {"a tap target that is no container", [&] { room.actionExit(picture); }, "Target has to be either of those!"},
      {"a redirect to nothing", [&] { room.actionRedirect((*main)["box"], nullptr); }, "Target has to be either of those!"},
      {"a chain of one flip", [&] { room.actionFlipMultiple({(*main)["box"]}); }, ""},
      {"a take without item", [&] { room.actionTake((*main)["box"], nullptr); }, "*"},
      {"a move without scene", [&] { room.actionMove((*main)["box"], nullptr); }, "*"},
      {"a series without states", [] { quillfen::escapes::Series s("empty", {}); }, "*"},
      {"narrator lines without narrator", [&] { room.actionActorDeliverLines("intro"); }, "*"},
      {"a lock with more dials than state lists",
       [&] { room.actionCombinationLock({(*main)["box"], (*main)["door"]}, {{(*main)["page1"]}}, {}); }, "*"},
      {"rotation steps that are no whole degrees",
       [&] { room.actionRotationInteraction({(*main)["wheel"]}, 7); }, "*"},
      {"a cut into no columns",
       [] { quillfen::escapes::PictureSlicer::generateSlices(nullptr, "rotator", 0, 2); }, "*"},
      {"an exchange spot with too few elements",
       [&] { room.actionExchangePuzzle({(*main)["box"]}, {{(*main)["page1"]}}, {(*main)["page2"], (*main)["page3"]}, {}); },
       "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.build();
      // Reached when the call did not throw. It records the failure without ending the test, so
      // the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::logic_error& e) {
      if (c.message != "*") {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
    }
  }
}

TEST(RoomStructure, BuilderCounterReportsSortedCountsOnlyUnderDebugPuzzles) {
  for (bool debug : {false, true}) {
    Stagehand hand;
    Configuration::debugPuzzles = debug;
    TestRoom room(nullptr);
    auto main = room.createScene<Room9Main>();
    // Three pages give two flips, hence "actionFlip = 2" beside one actionFlipMultiple in the
    // report.
    room.actionFlipMultiple({(*main)["page1"], (*main)["page2"], (*main)["page3"]});
    // Two objects give two predicateDisabled, joined by one predicateAnd, beside the
    // predicateMultiple itself.
    room.predicateMultiple({(*main)["secret"], (*main)["doorOpen"]}, &Room::predicateDisabled);
    // The gate, the mapping and the rotation are called but must not appear in the report, so the
    // expected text lists five names.
    room.actionGate({}, {}, {});
    room.actionGateMapping({});
    room.actionRotation((*main)["wheel"], 90, {});
    room.finishRoom();
    // Empties the trace after the room is finished, so what is compared below was written by
    // startRoom.
    hand.trace.take();
    room.startRoom(main);
    const std::string report =
        "<\nStatistics Report:\n------------------\n"
        "actionFlip = 2\nactionFlipMultiple = 1\npredicateAnd = 1\npredicateDisabled = 2\npredicateMultiple = 1\n>\n";
    // The counts are kept with the debug setting on or off; the setting decides only whether the
    // report is traced.
    EXPECT_EQ(room.statistics().generateReport(), report);
    EXPECT_EQ(hand.trace.take(), debug ? std::vector<std::string>{report} : std::vector<std::string>{});
  }
}

// A package that only counts its disposals.
struct CountingPackage : quillfen::util::IPackage {
  // Counts the calls, so the test can tell a single disposal from a repeated one.
  int disposed = 0;
  std::shared_ptr<platform::Bitmap> createBitmap(const std::string&) override {
    return std::make_shared<platform::Bitmap>();
  }
  void dispose() override { ++disposed; }
  void load(const std::string&) override {}
};

TEST(RoomLifetime, DisposeMidAnimationLeavesNothingToFireIntoTheRoom) {
  // Animation is on, unlike in the scripts above, so the taps leave tweens running for dispose to
  // end.
  Stagehand hand(true);
  auto package = std::make_shared<CountingPackage>();
  auto room = std::make_shared<TestRoom>(package);
  auto main = room->createScene<Room9Main>();
  auto letter = room->createScene<Room9Letter>();
  auto items = room->createScene<Room9Items>();
  room->startRoom(main);
  room->attachSkin(testSkin());
  hand.stage().addChild(room);
  Journal journal(*room, *hand.sound);
  int calls = 0;
  room->actionTake((*main)["keyOnFloor"], (*items)["key"], {}, [&] { ++calls; });
  room->actionMove((*main)["box"], letter, {}, false, [&] { ++calls; });
  auto timed = room->actionTemporal(2, [&] { ++calls; });
  // Its two seconds are over within the next advance, which makes this the first of the three
  // calls counted below.
  timed();
  hand.rt.advance(2100);  // the first scene has settled
  tap(hand.stage(), *(*main)["keyOnFloor"]);
  tap(hand.stage(), *(*main)["box"]);
  // A second timer, still waiting when the room is disposed. If it survived, the long advance at
  // the end would raise calls to 4.
  timed();
  hand.rt.advance(100);  // the flight, the fade and the zoom are under way
  // One call from the first timer and one each from the take and the move, whose continuations
  // have run although their animations have not ended.
  EXPECT_EQ(calls, 3);
  // Makes sure that something is still moving; otherwise the zero after dispose would prove
  // nothing.
  EXPECT_GT(hand.rt.tweener().count(), 0u);

  room->dispose();
  EXPECT_EQ(package->disposed, 1);
  EXPECT_EQ(room->numChildren(), 0);
  EXPECT_EQ(hand.rt.tweener().count(), 0u);
  // Discards everything raised up to and during the disposal, so the last check sees later entries
  // alone.
  journal.take();
  // Sent straight to the box, which the test's own pointer keeps alive, bypassing the hit test. A
  // tap listener left on it would show up in the journal or in calls.
  platform::MouseEvent release(platform::events::MOUSE_UP, {0, 0});
  (*main)["box"]->dispatchEvent(release);
  // Well past the two seconds of the pending timer and the animations that were under way.
  hand.rt.advance(5000);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(journal.take().empty());
  room->dispose();  // a second time does nothing
  EXPECT_EQ(package->disposed, 1);
  hand.stage().removeChild(room.get());
}

}  // namespace
