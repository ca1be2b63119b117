// A small level of our own, built like the game's levels (banks, scenes, wiring, puzzles, ruby,
// narrator, start scene) and launched through the room loader, played by taps through the stage's
// hit test from its first scene to "roomFinished". The exact journal of messages, sounds and outcome
// events is compared once with animation off, and once with animation on under a stepped clock with
// the ruby found before; a third play disposes the room in the middle of a scene change.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "quillfen/escapes/Game.h"
#include "quillfen/escapes/RoomRegistry.h"
#include "quillfen/language/Language.h"
#include "quillfen/room/RoomKit.h"
#include "quillfen/util/FileUtility.h"

using namespace roomkit;
using quillfen::escapes::Game;
using quillfen::escapes::RoomRegistry;
using quillfen::language::Language;
using quillfen::util::Random;

namespace {

using Patterns = std::initializer_list<std::pair<std::string, std::vector<std::string>>>;

// Notes the level's own continuations leave for the test.
std::function<void(const std::string&)> levelNote;

// The first scene, from which the others are entered. The hidden light is the sign that the lamp
// is on, and doorOpen lies exactly over door so that one can replace the other. The ruby's centre,
// 700 + 30 / 2 and 60 + 20 / 2, gives the 715,70 of its event.
struct Room12Hall : Doc {
  explicit Room12Hall(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room12Hall", std::move(p)) {
    picture("lever", 40, 40, 60, 60);
    picture("lamp", 140, 40, 60, 60);
    picture("light", 140, 110, 60, 30, false, false);
    picture("safe", 260, 40, 100, 100);
    picture("desk", 400, 40, 120, 80);
    picture("shelf", 560, 40, 120, 80);
    picture("ruby", 700, 60, 30, 20);
    picture("door", 40, 200, 100, 200);
    picture("doorOpen", 40, 200, 100, 200, false);
  }
};

// The second state is the answer on both dials, so one tap on each opens the safe. The gem stays
// hidden until then.
struct Room12Safe : Doc {
  explicit Room12Safe(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room12Safe", std::move(p)) {
    auto a = group("dialA", true, 200, 150);
    auto b = group("dialB", true, 400, 150);
    for (int i = 1; i <= 3; ++i) {
      picture("a" + std::to_string(i), 0, 0, 80, 80, i == 1, true, i == 2, a.get());
      picture("b" + std::to_string(i), 0, 0, 80, 80, i == 1, true, i == 2, b.get());
    }
    picture("gem", 600, 150, 40, 40, false);
  }
};

struct Room12Desk : Doc {
  explicit Room12Desk(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room12Desk", std::move(p)) {
    // The picture is 200 by 100, so cutting it 2 by 1 gives square tiles of 100 by 100. A square
    // still fits its place after a quarter turn.
    objects["tiles"] = ExporterSupport::addSprite(
        *this, "tiles",
        [] {
          auto picture = std::make_shared<platform::BitmapData>(200, 100, false, 0xFF203040);
          picture->fillRect({0, 0, 100, 50}, 0xFFC0A060);  // the mark that shows which way is up
          return picture;
        },
        {}, platform::BlendMode::Normal, 100, 100, 0, 0, 1, true, false, false);
    // The cards stand at x 100, 220 and 340, hidden until the tiles are right.
    for (int i = 1; i <= 3; ++i) picture("card" + std::to_string(i), 100 + 120.0 * (i - 1), 300, 80, 80, false);
    // Shows which card was picked first. It takes no mouse input, so it cannot catch the tap meant
    // for a card.
    picture("marker", 0, 0, 10, 10, false, false);
    picture("coin", 600, 300, 40, 40, false);
  }
};

// Each spot holds a hidden picture of each item, and placing an item shows the matching one. The
// names join spot and item, such as "spot0gem", and the wiring in Room12 looks them up by these
// names.
struct Room12Shelf : Doc {
  explicit Room12Shelf(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room12Shelf", std::move(p)) {
    quad("spot0", 150, 150, 120, 120);
    quad("spot1", 450, 150, 120, 120);
    for (const char* spot : {"spot0", "spot1"})
      for (const char* item : {"gem", "coin"}) {
        // Comparing the two tests marks exactly the wanted pairs: spot0 with gem is true == true,
        // spot1 with coin is false == false, and the mixed pairs differ.
        const bool correct = (std::string(spot) == "spot0") == (std::string(item) == "gem");
        // spot[4] is the digit in "spot0" or "spot1". The picture sits 30 inside its spot, which
        // centres 60 in 120.
        picture(std::string(spot) + item, spot[4] == '0' ? 180 : 480, 180, 60, 60, false, false, correct);
      }
    picture("key", 700, 150, 40, 40, false);
  }
};

// The inventory's own pictures of the items. Their names equal those of the objects in the scenes,
// but they are separate sprites: taking an object hides the scene's one and adds this one.
struct Room12Items : Doc {
  explicit Room12Items(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room12Items", std::move(p)) {
    for (const char* n : {"coin", "gem", "key"}) picture(n, 20, 20, 60, 60);
  }
};

// The level: its constructor does all of its work, in the order the game's levels do it.
class Room12 : public Room {
 public:
  explicit Room12(std::shared_ptr<quillfen::util::IPackage> package) : Room(std::move(package), true) {
    // In these patterns $ stands for variable text and {push|pop} for either word.
    // "Room12Safe.dial$.used.$" thus matches "Room12Safe.dialA.used.emptyHanded" and plays the
    // click.
    auto own = std::make_shared<Bank>(Patterns{{"Room12Safe.dial$.used.$", {"Room12_Click"}},
                                               {"SceneStack.{push|pop}.$", {"Room12_Whoosh"}},
                                               {"actor.show", {"Room12_Voice"}},
                                               {"Room12Desk.rotator$.used.$", {"Room12_Turn"}},
                                               {"Room12Desk.swap.card$.card$", {"Room12_Slide"}},
                                               {"Room12Hall.door.used.key", {"Room12_Unlock"}}});
    // Sounds that do not depend on this level's scenes. No pattern covers "Inventory.select" or
    // "Inventory.remove", so those messages stay silent in the journals below.
    auto common = std::make_shared<Bank>(Patterns{{"$.{diamond|ruby}.hide", {"Common_Ruby"}},
                                                  {"Inventory.add.$", {"Common_PickUp"}},
                                                  {"room.exit.roomFinished", {"Common_LevelComplete"}}});
    setSoundHandlers({own, common});
    // The scenes come before any wiring, because the actions below are given their sprites.
    hall = createScene<Room12Hall>();
    safe = createScene<Room12Safe>();
    desk = createScene<Room12Desk>();
    shelf = createScene<Room12Shelf>();
    items = createScene<Room12Items>();
    const Doc& h = *hall;
    const Doc& s = *safe;
    const Doc& d = *desk;
    const Doc& f = *shelf;
    const Doc& i = *items;

    // A state without a picture. The lever flips it silently, so its tap leaves only a "used"
    // message.
    auto power = createStateBoolean(false);
    actionUse(h["lever"], actionToggle({power}));
    // The gate is decided at each tap: with the power on the lamp shows the light, otherwise it
    // hides it. Hiding a light that is already hidden raises no message, so a tap before the lever
    // leaves only "used".
    actionUse(h["lamp"], actionGate(predicateEnabled(power), actionEnable({h["light"]}), actionDisable({h["light"]})));
    // The safe can be entered only while the light is showing, so the route is lever, lamp, safe.
    // A tap before that changes no scene.
    actionMove(h["safe"], safe, predicateEnabled(h["light"]));
    actionMove(h["desk"], desk);
    actionMove(h["shelf"], shelf);

    actionCombinationLock({s["dialA"], s["dialB"]}, {{s["a1"], s["a2"], s["a3"]}, {s["b1"], s["b2"], s["b3"]}},
                          actionEnable({s["gem"]}));
    // Pairs the object in the scene with its inventory picture. The journal shows the order: hide,
    // add to the inventory, pick-up sound, "used".
    actionTake(s["gem"], i["gem"]);

    // Solving the tiles is the only thing that brings out the cards, so the swap puzzle below
    // cannot be started early.
    actionRotationPuzzle(d["tiles"], 2, 1, actionEnable({d["card1"], d["card2"], d["card3"]}));
    // The first tap puts the marker on a card, the second swaps that card with the tapped one. The
    // coin appears once the cards are in order.
    actionSwapInteraction({d["card1"], d["card2"], d["card3"]}, d["marker"], {}, actionEnable({d["coin"]}));
    actionTake(d["coin"], i["coin"]);

    // The rows follow the spots and the columns follow the item list: gem first, coin second in
    // each row. Reordering one list without the others would pair an item with the wrong picture.
    actionExchangePuzzle({f["spot0"], f["spot1"]}, {{f["spot0gem"], f["spot0coin"]}, {f["spot1gem"], f["spot1coin"]}},
                         {i["gem"], i["coin"]}, actionEnable({f["key"]}));
    actionTake(f["key"], i["key"]);

    // Runs when 11 is marked as found, which Play does before the room reaches the stage.
    actionDiamondWasFoundBefore(11, actionDisable({h["ruby"]}));
    actionRemove(h["ruby"], actionDiamondFound(11, h["ruby"]));

    // The door opens only with the key selected in the inventory. Merely owning it is not enough,
    // as the first door tap in kOut shows.
    actionFlip(h["door"], h["doorOpen"], predicateItem(i["key"]));
    // The continuation runs after the room has sent "roomFinished", so "level left" follows that
    // event in the journal.
    actionExit(h["doorOpen"], {}, [] { levelNote("level left"); });

    // The action is made and called at once, so its delay starts during construction. The scripts
    // begin with "wait 1100" to get past it.
    actionTemporal(1, actionActorDeliverLines("intro"))();
    // Comes last, once every scene, puzzle and exit is wired.
    startRoom(hall);
  }

  std::shared_ptr<Room12Hall> hall;
  std::shared_ptr<Room12Safe> safe;
  std::shared_ptr<Room12Desk> desk;
  std::shared_ptr<Room12Shelf> shelf;
  std::shared_ptr<Room12Items> items;
};

// Replaces the random source with a script while the level is built.
class ScriptedRandom {
 public:
  // The installed source captures this object, so the object must stay in place until its
  // destructor has put the earlier source back.
  explicit ScriptedRandom(std::vector<double> numbers) : _numbers(numbers.begin(), numbers.end()) {
    _previous = Random::replace([this] {
      // Once the script is used up every further draw gives 0, so extra draws have a fixed result
      // too.
      if (_numbers.empty()) return 0.0;
      double n = _numbers.front();
      _numbers.pop_front();
      return n;
    });
  }
  ~ScriptedRandom() { Random::replace(_previous); }

 private:
  std::deque<double> _numbers;
  Random::Source _previous;
};

// The shell's part: launch the level through the loader, lay it on the stage, play it.
struct Play : Stagehand {
  std::shared_ptr<Room12> room;
  std::unique_ptr<Journal> journal;
  bool animated;

  Play(bool animation, bool rubyFoundBefore) : Stagehand(animation), animated(animation) {
    quillfen::util::FileUtility::setSupportedForTests(false);  // the level file is missing: no package
    // The two entries use the two ways of writing a text, quoted and plain. Their numbers set the
    // order in which the narrator asked for "intro" speaks them.
    Language::shared().addLanguage("English", "intro_1: \"Welcome to the hall.\"\nintro_2: Find the way out.\n");
    Language::shared().setActiveLanguage("English");
    // The registered name already contains the level number. createRoom below is given
    // "test.levels::Room" and 12 separately and has to arrive at the same name.
    RoomRegistry::add<Room12>("test.levels::Room12");
    // Captures this Play and writes to its journal, so the destructor must clear it.
    levelNote = [this](const std::string& text) { journal->entries.push_back(text); };

    auto skin = testSkin();
    // Puts the narrator at a known place. With the 500 by 100 background drawn below, the panel
    // covers x 330 to 830 and y 430 to 530, which the disposal test relies on for its tap.
    skin->registerHook(".#room.#actor", [](platform::DisplayObject& o) { o.setPosition(330, 430); });
    skin->registerHook<platform::Container>(".#actor.background", [](platform::Container& c) {
      c.graphics().beginFill(0x101010, 0.8);
      c.graphics().drawRect(0, 0, 500, 100);
    });
    {
      // Rotation starts 90 and 180; the cards' shuffle swaps the first two.
      ScriptedRandom random({0.3, 0.6, 0.5, 0, 0});
      // The callback has to run before this block ends: the scripted numbers are in force only
      // here, and the room is checked right after it.
      Game::createRoom("test.levels::Room", 12, skin, [&](const std::shared_ptr<Room>& ready) {
        room = std::dynamic_pointer_cast<Room12>(ready);
        // The journal needs a finished room, so nothing raised inside the level's constructor is
        // recorded. It must exist before the next line, as marking the ruby raises a message that
        // one test expects.
        journal = std::make_unique<Journal>(*room, *sound);
        // Has to come before addChild, since a ruby found earlier must be gone by the time the
        // room is shown.
        if (rubyFoundBefore) room->markDiamondAsFound(11);
        stage().addChild(room);
      });
    }
    EXPECT_TRUE(room) << "the loader offered no room";
  }
  ~Play() {
    if (room && room->parent()) stage().removeChild(room.get());
    room.reset();
    // The registry, the language table, file support and this hook are global, so each is put back
    // for the tests that follow.
    levelNote = {};
    RoomRegistry::clearForTests();
    Language::resetForTests();
    quillfen::util::FileUtility::setSupportedForTests(true);
  }

  // Finds a scene by the name used in the steps. An unknown name throws, so a misspelt step stops
  // the test instead of being skipped.
  const Doc& scene(const std::string& name) const {
    for (const Doc* d : std::initializer_list<const Doc*>{room->hall.get(), room->safe.get(), room->desk.get(),
                                                          room->shelf.get(), room->items.get()})
      if (d->name() == name) return *d;
    throw std::out_of_range(name);
  }

  // Steps: "<Scene>.<object>" taps that object, "back", "actor", "wait <ms>". With animation on,
  // every tap is followed by 2.5 s, so that scenes, items and flights have settled.
  void play(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      // rfind with position 0 can match only at the start, so this asks whether the step begins
      // with "wait ". The number starts after those five characters: "wait 1100" advances the
      // clock by 1100. The continue skips the extra pause that follows a tap.
      if (step.rfind("wait ", 0) == 0) {
        rt.advance(std::stod(step.substr(5)));
        continue;
      }
      if (step == "back") {
        tap(stage(), room->sceneStack().backButton());
      } else if (step == "actor") {
        tap(stage(), *room->actor());
      } else if (auto dot = step.find('.'); dot != std::string::npos) {
        // Cuts the step at its first dot: "Room12Hall.safe" is the object "safe" in the scene
        // "Room12Hall".
        const Doc& doc = scene(step.substr(0, dot));
        std::string object = step.substr(dot + 1);
        // The rotation puzzle makes these sprites itself as children of "tiles", so they are
        // looked up there and not among the scene's named objects.
        if (object.rfind("rotator", 0) == 0)
          tap(stage(), *doc["tiles"]->getChildByName(object));
        else
          tap(stage(), *doc[object]);
      }
      if (animated) rt.advance(2500);
    }
  }
};

// The wait outlasts the delay before the narrator appears, and each of the two taps ends one of
// the two lines.
const std::vector<std::string> kIntro = {"wait 1100", "actor", "actor"};
// The first taps on safe and lamp are meant to fail, as there is no power yet. The tiles start
// turned by 90 and 180, so the first needs three quarter turns (90 + 270 = 360) and the second two
// (180 + 180 = 360). The shuffle swapped the first two cards, so swapping card1 with card2
// restores the order.
const std::vector<std::string> kToTheKey = {
    "Room12Hall.safe",      "Room12Hall.lamp",       "Room12Hall.lever",      "Room12Hall.lamp",
    "Room12Hall.safe",      "Room12Safe.dialA",      "Room12Safe.dialB",      "Room12Safe.gem",
    "back",                 "Room12Hall.desk",       "Room12Desk.rotator0x0", "Room12Desk.rotator0x0",
    "Room12Desk.rotator0x0", "Room12Desk.rotator1x0", "Room12Desk.rotator1x0", "Room12Desk.card1",
    "Room12Desk.card2",     "Room12Desk.coin",       "back",                  "Room12Hall.shelf",
    "Room12Items.gem",      "Room12Shelf.spot0",     "Room12Items.coin",      "Room12Shelf.spot1",
    "Room12Shelf.key",      "back"};
// The door is tried without the key, then the key is selected and the door tapped again. The last
// tap goes to the open door that has taken its place.
const std::vector<std::string> kOut = {"Room12Hall.door", "Room12Items.key", "Room12Hall.door", "Room12Hall.doorOpen"};

const std::vector<std::string> kIntroJournal = {"actor.show", "sound:Room12_Voice", "actor.used.intro_1",
                                                "actor.used.intro_2"};
// Within a tap the effects come before the object's "used" message, and a sound stands right after
// the message that set it off. The last tile turn therefore shows the three cards before
// "rotator1x0.used". Going back has no "used" entry, only the pop.
const std::vector<std::string> kToTheKeyJournal = {
    "Room12Hall.safe.used.emptyHanded",
    "Room12Hall.lamp.used.emptyHanded",
    "Room12Hall.lever.used.emptyHanded",
    "Room12Hall.light.show",
    "Room12Hall.lamp.used.emptyHanded",
    "SceneStack.push.Room12Safe", "sound:Room12_Whoosh",
    "Room12Hall.safe.used.emptyHanded",
    "Room12Safe.a1.hide", "Room12Safe.a2.show", "Combination.next",
    "Room12Safe.dialA.used.emptyHanded", "sound:Room12_Click",
    "Room12Safe.b1.hide", "Room12Safe.b2.show", "Combination.next", "Room12Safe.gem.show",
    "Room12Safe.dialB.used.emptyHanded", "sound:Room12_Click",
    "Room12Safe.gem.hide", "Inventory.add.gem", "sound:Common_PickUp", "Room12Safe.gem.used.emptyHanded",
    "SceneStack.pop.Room12Safe", "sound:Room12_Whoosh",
    "SceneStack.push.Room12Desk", "sound:Room12_Whoosh", "Room12Hall.desk.used.emptyHanded",
    "Room12Desk.rotator0x0.used.emptyHanded", "sound:Room12_Turn",
    "Room12Desk.rotator0x0.used.emptyHanded", "sound:Room12_Turn",
    "Room12Desk.rotator0x0.used.emptyHanded", "sound:Room12_Turn",
    "Room12Desk.rotator1x0.used.emptyHanded", "sound:Room12_Turn",
    "Room12Desk.card1.show", "Room12Desk.card2.show", "Room12Desk.card3.show",
    "Room12Desk.rotator1x0.used.emptyHanded", "sound:Room12_Turn",
    "Room12Desk.marker.show", "Room12Desk.card1.used.emptyHanded",
    "Room12Desk.marker.hide", "Room12Desk.swap.card1.card2", "sound:Room12_Slide", "Room12Desk.coin.show",
    "Room12Desk.card2.used.emptyHanded",
    "Room12Desk.coin.hide", "Inventory.add.coin", "sound:Common_PickUp", "Room12Desk.coin.used.emptyHanded",
    "SceneStack.pop.Room12Desk", "sound:Room12_Whoosh",
    "SceneStack.push.Room12Shelf", "sound:Room12_Whoosh", "Room12Hall.shelf.used.emptyHanded",
    "Inventory.select.gem",
    "Inventory.remove.gem", "Room12Shelf.spot0gem.show", "Room12Shelf.spot0.used.gem",
    "Inventory.select.coin",
    "Inventory.remove.coin", "Room12Shelf.spot1coin.show", "Room12Shelf.key.show", "Room12Shelf.spot1.used.coin",
    "Room12Shelf.key.hide", "Inventory.add.key", "sound:Common_PickUp", "Room12Shelf.key.used.emptyHanded",
    "SceneStack.pop.Room12Shelf", "sound:Room12_Whoosh"};
// Kept apart from the other lists because a play with the ruby found before must not contain it.
const std::vector<std::string> kRubyJournal = {"Room12Hall.ruby.hide", "sound:Common_Ruby", "event:found 11 715,70",
                                               "Room12Hall.ruby.used.emptyHanded"};
// The first entry is the tap without the key. With the key the item is used up first, then the
// doors change places, and the message now ends in "key", which is what the unlock sound listens
// for.
const std::vector<std::string> kOutJournal = {
    "Room12Hall.door.used.emptyHanded", "Inventory.select.key",
    "Inventory.remove.key", "Room12Hall.door.hide", "Room12Hall.doorOpen.show", "Room12Hall.door.used.key",
    "sound:Room12_Unlock",
    "room.exit.roomFinished", "sound:Common_LevelComplete", "event:roomFinished", "level left",
    "Room12Hall.doorOpen.used.emptyHanded"};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(TestLevel, PlayedFromItsFirstSceneToTheExitWithAnimationOff) {
  Play play(false, false);
  ASSERT_TRUE(play.room);
  EXPECT_EQ(play.room->levelNumber().level(), 12);
  EXPECT_TRUE(play.journal->take().empty());  // the level's own build raised nothing that was heard
  play.play(concat({kIntro, kToTheKey, {"Room12Hall.ruby"}, kOut}));
  EXPECT_EQ(joined(play.journal->take()), joined(concat({kIntroJournal, kToTheKeyJournal, kRubyJournal, kOutJournal})));
  // The narrator keeps the text of its last line after being dismissed.
  EXPECT_EQ(play.room->actor()->line(), "Find the way out.");
  // Gem and coin were placed on the shelf and the key went into the door, so nothing is left over.
  EXPECT_TRUE(play.room->inventory().items().empty());
}

TEST(TestLevel, PlayedWithAnimationOnUnderASteppedClockWithTheRubyFoundBefore) {
  Play play(true, true);
  ASSERT_TRUE(play.room);
  // Marked before the room was shown: hidden quietly, never reported.
  EXPECT_EQ(play.journal->take(), std::vector<std::string>{"Room12Hall.ruby.hide"});
  EXPECT_FALSE(play.scene("Room12Hall")["ruby"]->visible());
  play.play(concat({kIntro, kToTheKey}));
  // The same lists serve the play without animation, so animation may delay the messages but must
  // not change their order or number.
  EXPECT_EQ(joined(play.journal->take()), joined(concat({kIntroJournal, kToTheKeyJournal})));
  // The key came in from the scene: shown only after its flight.
  const auto& key = play.scene("Room12Items")["key"];
  // Each tap was followed by 2.5 s, long enough for the flight to end and leave the key fully
  // opaque.
  EXPECT_EQ(key->alpha(), 1);
  play.play(kOut);
  EXPECT_EQ(joined(play.journal->take()), joined(kOutJournal));
  play.rt.advance(3000);  // the exit's zoom runs out with nothing more to say
  EXPECT_TRUE(play.journal->take().empty());
}

TEST(TestLevel, DisposedInTheMiddleOfASceneChangeNothingReachesItAfterwards) {
  Play play(true, false);
  ASSERT_TRUE(play.room);
  // Switches off only the pause that play() adds after each tap. The runtime still animates, so
  // the test can stop halfway through a movement.
  play.animated = false;  // steps by hand from here
  // The waits let the safe open and close completely before the next tap. The narrator is tapped
  // once, so its second line is still waiting at the end, and the final tap on the desk starts the
  // scene change to be interrupted.
  play.play({"wait 1100", "actor", "Room12Hall.lever", "Room12Hall.lamp", "Room12Hall.safe", "wait 2500",
             "Room12Safe.dialA", "Room12Safe.dialB", "Room12Safe.gem", "back", "wait 2500", "Room12Hall.desk"});
  int late = 0;
  // Leaves a delayed action pending as well, which disposal has to cancel along with the
  // animations.
  play.room->actionTemporal(1, [&] { ++late; })();
  play.rt.advance(300);  // the desk fades in and the hall zooms away toward it
  // If nothing were moving here the checks after disposal would prove nothing, so the test stops
  // at once.
  ASSERT_GT(play.rt.tweener().count(), 0u);
  play.journal->take();

  // Disposal must empty the room, end its animations and drop its timers in a single call, while
  // the test still holds the room object.
  play.room->dispose();
  EXPECT_EQ(play.room->numChildren(), 0);
  EXPECT_EQ(play.rt.tweener().count(), 0u);
  // Far beyond the delay of the pending action, so one that had survived would have raised the
  // count.
  play.rt.advance(5000);
  // This point lies inside the hall's desk, which covers x 400 to 520 and y 40 to 120.
  play.stage().tap({450, 80});
  play.stage().tap({600, 470});  // where the narrator panel was, still waiting for its tap
  EXPECT_EQ(late, 0);
  EXPECT_TRUE(play.journal->take().empty());
}

}  // namespace
