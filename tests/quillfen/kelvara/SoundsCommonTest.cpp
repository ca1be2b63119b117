// The common sound bank: what it registers and in which order, which messages its patterns answer,
// and what a room that asks a level bank first and this bank second plays for real taps through the
// stage (items picked up, selected, deselected and combined; rubies; the exit), with the level bank
// taking precedence, rubies found before staying silent and a silent sound group.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/SoundsCommon.h"
#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/export/Document.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/kelvara/GameSkin.h"
#include "quillfen/sounds/Recordings.h"
#include "quillfen/util/Random.h"

using quillfen::core::Configuration;
using quillfen::exports::Document;
using quillfen::exports::ExporterSupport;
using quillfen::exports::InteractiveSprite;
using Sounds = std::vector<std::string>;

namespace {

// Keeps which recording each registration handed over.
struct RecordingSoundManager : platform::SilentSoundManager {
  std::vector<std::pair<std::string, std::shared_ptr<const platform::SoundClip>>> clips;
  // The pair is stored before std::move gives the clip to the base class; after the move, clip
  // would be null here. Holding the shared_ptr keeps the recording alive, so a test can later
  // compare two registrations by address.
  void registerSound(const std::string& name, std::shared_ptr<const platform::SoundClip> clip) override {
    clips.emplace_back(name, clip);
    SilentSoundManager::registerSound(name, std::move(clip));
  }
  Sounds playedNames() const {
    Sounds names;
    for (const auto& p : played()) names.push_back(p.name);
    return names;
  }
};

// The order counts: the registration test compares whole vectors with this list and uses one index
// for a name here and for its registration.
const Sounds kCommonNames = {"Common_LevelComplete", "Common_DiamondPickup", "Common_PickUpItem",
                             "Common_PickUpItem2", "Common_ItemSelect"};

// A level's own bank, asked first: its torch and its steps.
struct SoundsRoom8 : quillfen::exports::ExporterSupportSound {
  SoundsRoom8() {
    auto clip = std::make_shared<platform::SoundClip>();
    clip->samples.assign(64, 0);
    registerSound("Room8_TorchFlare", clip);
    registerSound("Common_StoneWalk", clip);
    // The common bank answers Inventory.add messages too, so the torch is the item for which both
    // banks have a sound. The torch step expects this one alone.
    defineSounds("Inventory.add.torch", {"Room8_TorchFlare"});
    // One pattern serves both directions: going through the hatch and popping back to the hall are
    // each expected to give one Common_StoneWalk.
    defineSounds("SceneStack.$.$", {"Common_StoneWalk"});
  }
};

std::shared_ptr<InteractiveSprite> quad(Document& doc, const char* name, double x, double y, double w, double h) {
  return ExporterSupport::addQuad(doc, name, x, y, w, h, 0, 0, true, true, false);
}

// The object names are part of what is tested, since the sound patterns look at them: diamond and
// ruby sound when they hide, diamonds does not. The quads do not overlap and end left of x = 860,
// where the item column starts, so a tap on a centre meets one object.
struct Room8Hall : Document {
  std::shared_ptr<InteractiveSprite> lamp, match, key, torch, diamond, diamonds, ruby, door, hatch;
  explicit Room8Hall(std::shared_ptr<quillfen::util::IPackage> p) : Document("Room8Hall", std::move(p)) {
    lamp = quad(*this, "lamp", 20, 20, 60, 60);
    match = quad(*this, "match", 100, 20, 60, 60);
    key = quad(*this, "key", 180, 20, 60, 60);
    torch = quad(*this, "torch", 260, 20, 60, 60);
    diamond = quad(*this, "diamond", 20, 200, 60, 60);
    diamonds = quad(*this, "diamonds", 100, 200, 60, 60);
    ruby = quad(*this, "ruby", 180, 200, 60, 60);
    door = quad(*this, "door", 400, 100, 100, 300);
    hatch = quad(*this, "hatch", 600, 100, 100, 100);
  }
};
// An empty scene, needed just as the place the hatch leads to.
struct Room8Cellar : Document {
  explicit Room8Cellar(std::shared_ptr<quillfen::util::IPackage> p) : Document("Room8Cellar", std::move(p)) {}
};
// The item pictures, keyed by the names of the hall objects they stand for. lampLit has no object
// in the hall, so the combination is the way to get it.
struct Room8Items : Document {
  std::map<std::string, std::shared_ptr<InteractiveSprite>> item;
  explicit Room8Items(std::shared_ptr<quillfen::util::IPackage> p) : Document("Room8Items", std::move(p)) {
    for (const char* n : {"lamp", "match", "key", "torch", "lampLit"})
      item[n] = ExporterSupport::addSprite(
          *this, n, [] { return std::make_shared<platform::BitmapData>(60, 60, false, 0xFF806040); }, {},
          platform::BlendMode::Normal, 20, 20, 0, 0, 1, true, true, false);
  }
};

struct Room8 : quillfen::escapes::Room {
  std::shared_ptr<Room8Hall> hall;
  std::shared_ptr<Room8Items> items;
  Room8() : Room(nullptr) {
    // The order of the list is the precedence: the level bank is asked first and the common bank
    // second. Swapped, the torch would get a common pick-up sound instead of Room8_TorchFlare.
    setSoundHandlers({std::make_shared<SoundsRoom8>(), std::make_shared<SoundsCommon>()});
    hall = createScene<Room8Hall>();
    auto cellar = createScene<Room8Cellar>();
    items = createScene<Room8Items>();
    // The same string finds the object in the hall and the picture in the map, so the names in
    // both documents must agree. A name missing from the map would not fail here, as operator[]
    // would add an empty pointer for it.
    for (const char* n : {"lamp", "match", "key", "torch"})
      actionTake(std::dynamic_pointer_cast<InteractiveSprite>(hall->getChildByName(n)->shared_from_this()),
                 items->item[n]);
    actionCombination(items->item["lamp"], items->item["match"], items->item["lampLit"]);
    // The number 7 ties three places together: this action for a ruby found earlier, the one that
    // reports it found after a tap, and the markDiamondAsFound(7) calls in the last test.
    actionDiamondWasFoundBefore(7, actionDisable({hall->diamond}));
    actionRemove(hall->diamond, actionDiamondFound(7, hall->diamond));
    // Removed by a tap just like the rubies, but with no follow-up action. It differs from them in
    // its plural name, which must keep it silent.
    actionRemove(hall->diamonds, nullptr);
    actionRemove(hall->ruby, nullptr);
    actionMove(hall->hatch, cellar);
    actionExit(hall->door);
    startRoom(hall);
  }
};

// The member order matters. The runtime is built first and, as members go in reverse order,
// destroyed last, so it outlives the sound manager pointer and the room.
struct Play {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<RecordingSoundManager> sound = std::make_shared<RecordingSoundManager>();
  std::shared_ptr<Room8> room;

  // The recording manager has to be set before the room is made, because the banks register their
  // recordings while they are constructed.
  Play() {
    Configuration::resetForTests();
    rt.setSound(sound);
    room = std::make_shared<Room8>();
    room->attachSkin(std::make_shared<quillfen::kelvara::GameSkin>());
  }
  // The room is disposed while the runtime still exists, as members are destroyed after this body.
  // The random source is reset too, so a fixed pick set by one test does not reach the next.
  ~Play() {
    room->dispose();
    quillfen::util::Random::resetForTests();
    Configuration::resetForTests();
  }
  // Clears what was played up to and including the moment the room appears, so that a test hears
  // just its own taps. A check on sounds from before the showing must therefore come before this
  // call.
  void show() {
    rt.stage().addChild(room);
    sound->clearPlayed();
  }
  // Taps the centre: the lamp at (20, 20) with size 60 by 60 is hit at (50, 50). The object's own
  // position is used as a stage position, which holds while the room and its scene are not
  // shifted.
  void tapScene(const InteractiveSprite& o) { rt.stage().tap({o.x() + o.width() / 2, o.y() + o.height() / 2}); }
  // The item column starts at (860, 40); cells are 100 high.
  void tapCell(int index) { rt.stage().tap({910, 40 + 100.0 * index + 50}); }
  // Reads and empties the list in one go, so each call returns what was played since the last one.
  Sounds heard() {
    Sounds names = sound->playedNames();
    sound->clearPlayed();
    return names;
  }
};

// Both pick-up sounds count as "a pick-up".
Sounds pickupsAsOne(Sounds names) {
  // Works on the by-value copy, so the caller's list is unchanged. Folding the names keeps the
  // step table independent of the random pick: ItemSelect, PickUpItem2 becomes ItemSelect,
  // PickUpItem.
  for (auto& n : names)
    if (n == "Common_PickUpItem2") n = "Common_PickUpItem";
  return names;
}

}  // namespace

TEST(SoundsCommon, RegistersItsFiveRecordingsInOrderAndTheSameOnesAgain) {
  platform::Runtime rt;
  auto sound = std::make_shared<RecordingSoundManager>();
  rt.setSound(sound);
  SoundsCommon first;
  EXPECT_EQ(first.registeredSounds(), kCommonNames);
  EXPECT_EQ(sound->registrations(), kCommonNames);
  SoundsCommon second;
  // Five registrations from each bank. It is an ASSERT because the loop below reads up to index 9.
  ASSERT_EQ(sound->clips.size(), 10u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(kCommonNames[i]);
    EXPECT_TRUE(quillfen::sounds::Recordings::hasRecipe(kCommonNames[i]));
    ASSERT_NE(sound->clips[i].second, nullptr);
    EXPECT_GT(sound->clips[i].second->samples.size(), 0u);
    EXPECT_EQ(sound->clips[i + 5].first, kCommonNames[i]);
    // Compares pointers, not samples: the second bank must hand over the very same clip object, so
    // entry 5 equals entry 0, and so on up to 9 and 4.
    EXPECT_EQ(sound->clips[i + 5].second, sound->clips[i].second) << "a new room's bank keeps the recording";
  }
}

TEST(SoundsCommon, AnswersItsMessagesAndNothingElse) {
  platform::Runtime rt;
  SoundsCommon bank;
  EXPECT_EQ(bank.entryCount(), 6u) << "the ruby pattern expands into two";
  const Sounds none;
  // A pick-up message yields both names in this order; which one sounds is decided when it is
  // played.
  const Sounds pickup = {"Common_PickUpItem", "Common_PickUpItem2"};
  struct Case {
    const char* message;
    Sounds sounds;
  };
  // The silent cases sit close to the answered ones. Inventory.add has a part too few and
  // Inventory.add.key.again one too many, while diamonds, bigRuby and rubyLamp contain a ruby's
  // name without being equal to it.
  const Case cases[] = {
      {"room.exit.roomFinished", {"Common_LevelComplete"}},
      {"room.exit.diamondEntrance", none},
      {"Room3Coal.diamond.hide", {"Common_DiamondPickup"}},
      {"Room4Door.ruby.hide", {"Common_DiamondPickup"}},
      {"RoomSpecial1Vault.ruby.hide", {"Common_DiamondPickup"}},
      {"Room3Coal.diamonds.hide", none},
      {"Room5Shelf.bigRuby.hide", none},
      {"Room5Shelf.rubyLamp.hide", none},
      {"Room3Coal.diamond.show", none},
      {"Room3Coal.diamond.used.emptyHanded", none},
      {"Inventory.add.key", pickup},
      {"Inventory.add.shovelWithCoal", pickup},
      {"Inventory.select.key", {"Common_ItemSelect"}},
      {"Inventory.deselect.key", {"Common_ItemSelect"}},
      {"Inventory.remove.key", none},
      {"Inventory.add", none},
      {"Inventory.add.key.again", none},
      {"SceneStack.push.Room1Main", none},
      {"actor.show", none},
      {"actor.used.kelvaraTutorialBoxes", none},
      {"Combination.next", none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Sounds* found = bank.match(c.message);
    // An empty list in the table means that no pattern matched, which match reports as a null
    // pointer and not as an empty list.
    if (c.sounds.empty())
      EXPECT_EQ(found, nullptr);
    else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(*found, c.sounds);
    }
  }
}

TEST(SoundsCommon, SelectingDeselectingAndCombiningItemsInARoom) {
  Play play;
  play.show();
  const Sounds pick = {"Common_PickUpItem"}, select = {"Common_ItemSelect"};
  const Sounds twice = {"Common_ItemSelect", "Common_ItemSelect"};
  struct Step {
    const char* what;
    std::function<void(Play&)> tap;
    Sounds heard;  // pick-ups folded into Common_PickUpItem
  };
  // The steps build on each other, so their order is fixed. Items fill the column as they are
  // taken: lamp in cell 0, match in 1, key in 2. tapCell(2) thus taps (910, 290), the middle of
  // the key's cell.
  const Step steps[] = {
      {"take the lamp", [](Play& p) { p.tapScene(*p.room->hall->lamp); }, pick},
      {"take the match", [](Play& p) { p.tapScene(*p.room->hall->match); }, pick},
      {"take the key", [](Play& p) { p.tapScene(*p.room->hall->key); }, pick},
      {"select the key", [](Play& p) { p.tapCell(2); }, select},
      {"select the lamp over the key: deselect, then select", [](Play& p) { p.tapCell(0); }, twice},
      {"tap the selected lamp again: deselect only", [](Play& p) { p.tapCell(0); }, select},
      {"select the lamp", [](Play& p) { p.tapCell(0); }, select},
      {"combine with the match: deselect, then the result's pick-up, no select",
       [](Play& p) { p.tapCell(1); }, {"Common_ItemSelect", "Common_PickUpItem"}},
      {"the level's own sound for the torch", [](Play& p) { p.tapScene(*p.room->hall->torch); },
       {"Room8_TorchFlare"}},
      {"a ruby named diamond", [](Play& p) { p.tapScene(*p.room->hall->diamond); }, {"Common_DiamondPickup"}},
      {"a ruby named ruby", [](Play& p) { p.tapScene(*p.room->hall->ruby); }, {"Common_DiamondPickup"}},
      {"an object named diamonds", [](Play& p) { p.tapScene(*p.room->hall->diamonds); }, {}},
      {"a scene change: the level's steps", [](Play& p) { p.tapScene(*p.room->hall->hatch); },
       {"Common_StoneWalk"}},
      {"back", [](Play& p) { p.room->sceneStack().pop(); }, {"Common_StoneWalk"}},
      {"the exit", [](Play& p) { p.tapScene(*p.room->hall->door); }, {"Common_LevelComplete"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Sounds are collected after each step, so a surplus or missing one is reported under the step
    // that caused it.
    s.tap(play);
    EXPECT_EQ(pickupsAsOne(play.heard()), s.heard);
  }
  // The end state shows that the combination took place and left its result unselected, which
  // agrees with the step that heard no select sound after the pick-up.
  EXPECT_TRUE(play.room->inventory().hasItem(play.room->items->item["lampLit"].get()));
  EXPECT_EQ(play.room->inventory().selectedItem(), nullptr);
}

TEST(SoundsCommon, EitherPickUpSoundByTheRandomPick) {
  struct Case {
    double random;
    const char* sound;
  };
  // With two names the range splits in the middle: 0.49 still gives the first and 0.5 already the
  // second. 0.0 and 0.99 check both ends.
  for (const Case& c : {Case{0.0, "Common_PickUpItem"}, Case{0.49, "Common_PickUpItem"},
                        Case{0.5, "Common_PickUpItem2"}, Case{0.99, "Common_PickUpItem2"}}) {
    SCOPED_TRACE(c.random);
    // A new room for each value; its destructor also takes back the replaced random source before
    // the next round.
    Play play;
    play.show();
    double r = c.random;
    quillfen::util::Random::replace([r] { return r; });
    play.tapScene(*play.room->hall->lamp);
    EXPECT_EQ(play.heard(), Sounds{c.sound});
  }
}

TEST(SoundsCommon, SilentWhileRubiesAreMarkedAndWithTheSoundGroupAtZero) {
  Play play;
  // The shell marks the saved rubies before it shows the room: the ruby goes without a sound.
  play.room->markDiamondAsFound(7);
  EXPECT_FALSE(play.room->hall->diamond->visible());
  EXPECT_TRUE(play.sound->played().empty());
  play.show();
  // Marked once more, now with the room on the stage, since show() has cleared the record of the
  // first marking.
  play.room->markDiamondAsFound(7);
  EXPECT_TRUE(play.sound->played().empty());

  // At normal volume these three taps would give a pick-up, the ruby sound and the level-complete
  // sound. With the group at zero, none of them may even be recorded as played.
  play.sound->setGroupVolume(Configuration::soundGroup, 0);
  play.tapScene(*play.room->hall->lamp);
  play.tapScene(*play.room->hall->ruby);
  play.tapScene(*play.room->hall->door);
  EXPECT_TRUE(play.sound->played().empty());
  EXPECT_FALSE(play.room->hall->ruby->visible()) << "the taps themselves worked";
}
