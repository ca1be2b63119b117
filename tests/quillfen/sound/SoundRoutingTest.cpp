// Sound banks and the routing of gameplay messages to sounds: registration with the sound manager,
// definition order inside a bank, precedence across banks, the uniform pick, the "Sound" group at
// volume 0, the silent states of a room, and the debug sound log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "platform/sound/SoundManager.h"
#include "platform/system/SystemServices.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/SoundLogs.h"
#include "quillfen/escapes/SoundRouter.h"
#include "quillfen/export/ExporterSupportSound.h"
#include "quillfen/util/Random.h"

using quillfen::core::Configuration;
using quillfen::escapes::SoundLogs;
using quillfen::escapes::SoundRouter;
using quillfen::exports::ExporterSupportSound;
using quillfen::util::Random;

namespace {

// Ignores the name and builds a new 64-sample clip on each call. What counts for a bank is that
// the clip is not null, because a null one makes it trace the name and register nothing.
std::shared_ptr<const platform::SoundClip> clipNamed(const std::string&) {
  auto clip = std::make_shared<platform::SoundClip>();
  clip->samples.assign(64, 100);
  return clip;
}

// A level's bank and the common bank, written as the generated banks are.
class LevelBank : public ExporterSupportSound {
 public:
  // Registration and definition both happen in the constructor, so a bank reaches the sound
  // manager as soon as it is built. The order of the definitions is part of the test: "lock$"
  // stands before "lock1" and takes its messages.
  LevelBank() {
    registerSound("Room4_TorchPickup");
    registerSound("Room4_Click");
    registerSound("Common_DoorLocked");
    registerSound("Room4_Never");
    defineSounds("Inventory.add.torch", {"Room4_TorchPickup"});
    defineSounds("Room4Door.lock$.used.$", {"Room4_Click"});
    defineSounds("Room4Door.lock1.used.key", {"Room4_Never"});  // shadowed by the line above
    defineSounds("Room4Door.closedDoor.used.!key", {"Common_DoorLocked"});
  }
};

// "Inventory.add.$" also fits "Inventory.add.torch", which the level bank defines by its exact
// name. Which sound plays therefore depends on the order in which the router gets the banks.
class CommonBank : public ExporterSupportSound {
 public:
  CommonBank() {
    registerSound("Common_PickUpItem");
    registerSound("Common_PickUpItem2");
    registerSound("Common_ItemSelect");
    registerSound("Common_Never");
    defineSounds("Inventory.add.$", {"Common_PickUpItem", "Common_PickUpItem2"});
    defineSounds("Inventory.{deselect|select}.$", {"Common_ItemSelect"});
    defineSounds("Room4Door.closedDoor.used.$", {"Common_Never"});  // the level bank answers first
  }
};

// Puts a room with its log panel on the stage and a router over two banks, with a silent sound
// manager that keeps what was registered and played.
class SoundRouting : public testing::Test {
 protected:
  void SetUp() override {
    Configuration::resetForTests();
    Random::resetForTests();
    // The clip source and the sound manager must both be in place before the banks are built in
    // the last line of SetUp, since the banks register in their constructors.
    previousSource = ExporterSupportSound::setRecordingSource(clipNamed);
    // The sink captures this fixture, so TearDown has to put the old one back before the fixture
    // is destroyed.
    previousSink = platform::setTraceSink([this](const std::string& l) { traces.push_back(l); });
    rt.setSound(sound);
    rt.setClipboard(clipboard);
    // The room needs a parent, because the router drops messages while the room is out of the
    // tree.
    rt.stage().addChild(room);
    room->addChild(logs);
    router.setSoundHandlers({std::make_shared<LevelBank>(), std::make_shared<CommonBank>()});
  }
  void TearDown() override {
    ExporterSupportSound::setRecordingSource(previousSource);
    platform::setTraceSink(previousSink);
    Random::resetForTests();
    // The switches are static and outlive the test. The next fixture builds its members before its
    // own SetUp runs, so they rely on this reset to start from the defaults.
    Configuration::resetForTests();
  }

  // Also checks, for each sound played so far, that it went to the "Sound" group and did not loop,
  // so tests that compare names get these checks as well.
  std::vector<std::string> playedNames() const {
    std::vector<std::string> names;
    for (const auto& p : sound->played()) {
      EXPECT_EQ(p.group, "Sound");
      EXPECT_FALSE(p.loop);
      names.push_back(p.name);
    }
    return names;
  }
  // Each draw returns r until the next call or the reset in TearDown, which makes the pick from a
  // list predictable.
  void scriptRandom(double r) {
    Random::replace([r] { return r; });
  }

  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<platform::SilentSoundManager> sound = std::make_shared<platform::SilentSoundManager>();
  std::shared_ptr<platform::MemoryClipboard> clipboard = std::make_shared<platform::MemoryClipboard>();
  std::shared_ptr<platform::Container> room = std::make_shared<platform::Container>();
  std::shared_ptr<SoundLogs> logs = std::make_shared<SoundLogs>();
  // Takes a plain pointer to the room. The room and the logs are declared above it, so they exist
  // when it is built and are released after it.
  SoundRouter router{room.get(), logs};
  ExporterSupportSound::RecordingSource previousSource;
  platform::TraceSink previousSink;
  std::vector<std::string> traces;
};

TEST_F(SoundRouting, BanksRegisterTheirRecordingsAndAMissingOneIsTraced) {
  EXPECT_EQ(sound->registrations(),
            (std::vector<std::string>{"Room4_TorchPickup", "Room4_Click", "Common_DoorLocked", "Room4_Never",
                                      "Common_PickUpItem", "Common_PickUpItem2", "Common_ItemSelect", "Common_Never"}));
  // The next room's banks register the same names again.
  CommonBank again;
  // The eight names from SetUp plus these four make 12: a repeated name is listed again, not
  // merged.
  EXPECT_EQ(sound->registrations().size(), 12u);
  EXPECT_TRUE(sound->hasSound("Common_ItemSelect"));

  // Without a source of its own a bank takes the game's synthesised recordings.
  ExporterSupportSound::setRecordingSource({});
  CommonBank synthesised;
  EXPECT_EQ(synthesised.registeredSounds().size(), 4u);
  EXPECT_TRUE(sound->hasSound("Common_PickUpItem2"));
  EXPECT_EQ(sound->registrations().size(), 16u);

  // Drops earlier lines so that the count below belongs to this one bank.
  traces.clear();
  ExporterSupportSound::setRecordingSource([](const std::string&) { return nullptr; });
  LevelBank withoutRecordings;
  EXPECT_TRUE(withoutRecordings.registeredSounds().empty());
  EXPECT_EQ(sound->registrations().size(), 16u);
  ASSERT_EQ(traces.size(), 4u) << "one line for each name";
  EXPECT_NE(traces[0].find("Room4_TorchPickup"), std::string::npos);
}

TEST_F(SoundRouting, TheFirstMatchingBankAndEntryDecideTheSound) {
  struct Case {
    std::string message;
    double random;
    std::string expected;  // empty: nothing plays
  };
  // With a list of one sound, any r below 1 gives index 0, so 0.99 still picks the torch sound.
  // With two, 0.4999 x 2 = 0.9998 is cut to 0, and 0.5 x 2 = 1 picks the second.
  const std::vector<Case> cases = {
      {"Inventory.add.torch", 0.0, "Room4_TorchPickup"},          // the level bank overrides the common one
      {"Inventory.add.torch", 0.99, "Room4_TorchPickup"},
      {"Inventory.add.key", 0.0, "Common_PickUpItem"},            // only the common bank knows it
      {"Inventory.add.key", 0.4999, "Common_PickUpItem"},
      {"Inventory.add.key", 0.5, "Common_PickUpItem2"},           // index = int(r x 2)
      {"Inventory.add.key", 0.9999, "Common_PickUpItem2"},
      {"Inventory.select.key", 0.7, "Common_ItemSelect"},
      {"Room4Door.lock1.used.key", 0.0, "Room4_Click"},           // the earlier entry of a bank wins
      {"Room4Door.closedDoor.used.emptyHanded", 0.0, "Common_DoorLocked"},
      {"Room4Door.closedDoor.used.key", 0.0, "Common_Never"},     // "!key" refuses, the next bank answers
      {"Inventory.remove.key", 0.0, ""},
      {"SceneStack.push.Room4Door", 0.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The manager keeps adding to its played list, so it is emptied for each case.
    sound->clearPlayed();
    scriptRandom(c.random);
    EXPECT_EQ(router.onGameplayChange(c.message), c.expected);
    EXPECT_EQ(playedNames(), c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected});
  }
}

TEST_F(SoundRouting, TwoSoundsAreEachPickedAboutHalfTheTime) {
  // A fixed seed makes the run repeatable. The first sound must come up 901 to 1099 times in 2000,
  // which is wide for a fair pick, whose standard deviation is about 22.
  Random::seed(7);
  int first = 0;
  const int n = 2000;
  for (int i = 0; i < n; ++i)
    if (router.onGameplayChange("Inventory.add.key") == "Common_PickUpItem") ++first;
  EXPECT_EQ(sound->played().size(), std::size_t(n));
  EXPECT_GT(first, n * 45 / 100);
  EXPECT_LT(first, n * 55 / 100);
}

TEST_F(SoundRouting, SilentStatesPlayNothing) {
  Configuration::debugSoundListEnabled = true;

  // The "Sound" group at volume 0: nothing starts, yet the match is logged.
  sound->setGroupVolume("Sound", 0);
  // The result is the name that was picked, even though the muted group plays nothing, so a caller
  // can't take it as proof that a sound started.
  EXPECT_EQ(router.onGameplayChange("Inventory.add.torch"), "Room4_TorchPickup");
  EXPECT_TRUE(sound->played().empty());
  EXPECT_EQ(logs->history(), std::vector<std::string>{"Inventory.add.torch"});
  // The music group does not matter.
  sound->setGroupVolume("Sound", 1);
  sound->setGroupVolume("Music", 0);
  router.onGameplayChange("Inventory.add.torch");
  EXPECT_EQ(playedNames(), std::vector<std::string>{"Room4_TorchPickup"});

  // Sounds disabled, or a room without a parent: dropped, and not logged either.
  sound->clearPlayed();
  router.setSoundsDisabled(true);
  EXPECT_EQ(router.onGameplayChange("Inventory.add.torch"), "");
  router.setSoundsDisabled(false);
  // The fixture still owns the room after this, so the router's pointer stays valid while the room
  // has no parent.
  rt.stage().removeChild(room.get());
  EXPECT_EQ(router.onGameplayChange("Inventory.add.torch"), "");
  EXPECT_TRUE(sound->played().empty());
  // The two entries come from the muted group and the muted music; the two dropped messages added
  // none.
  EXPECT_EQ(logs->history().size(), 2u);

  // Back in the tree it is heard again.
  rt.stage().addChild(room);
  router.onGameplayChange("Inventory.add.torch");
  EXPECT_EQ(playedNames(), std::vector<std::string>{"Room4_TorchPickup"});
}

TEST_F(SoundRouting, TheDebugLogIsFedOnlyWhenSwitchedOn) {
  // A release build: the log is hidden and stays empty, no trace lines.
  EXPECT_FALSE(logs->visible());
  router.onGameplayChange("Inventory.add.key");
  router.onGameplayChange("Inventory.remove.key");
  EXPECT_TRUE(logs->history().empty());
  EXPECT_TRUE(traces.empty());

  Configuration::debugSoundListEnabled = true;
  router.onGameplayChange("Inventory.add.key");
  router.onGameplayChange("Inventory.remove.key");
  // "Inventory.remove.key" matches no pattern in either bank and is logged all the same.
  EXPECT_EQ(logs->history(), (std::vector<std::string>{"Inventory.add.key", "Inventory.remove.key"}));
  EXPECT_TRUE(traces.empty()) << "the trace needs the shown list as well";

  Configuration::debugShowSoundList = true;
  router.onGameplayChange("room.exit.roomFinished");
  EXPECT_EQ(traces, std::vector<std::string>{"room.exit.roomFinished"});
  // The third switch. It was on after the reset, as the trace above shows, and turning it off
  // alone stops the trace although the list is still enabled and shown.
  Configuration::debugSoundMessages = false;
  router.onGameplayChange("room.exit.roomFinished");
  EXPECT_EQ(traces.size(), 1u);
}

// Runs without the fixture, so it sets up its own runtime and resets the switches itself, before
// and after.
TEST(SoundLogsPanel, ShowsTheNewestLinesOnTopAndCopiesThem) {
  Configuration::resetForTests();
  Configuration::debugShowSoundList = true;
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  auto clipboard = std::make_shared<platform::MemoryClipboard>();
  rt.setClipboard(clipboard);
  auto logs = std::make_shared<SoundLogs>();
  EXPECT_TRUE(logs->visible());
  rt.stage().addChild(logs);

  for (int i = 1; i <= 16; ++i) logs->add("m" + std::to_string(i), i % 2 == 0);
  ASSERT_EQ(logs->lineCount(), SoundLogs::SOUND_LINES);
  auto lineText = [&](int i) {
    auto* line = static_cast<platform::Container*>(logs->getChildAt(i));
    return static_cast<platform::TextField*>(line->getChildByName("text"));
  };
  EXPECT_EQ(lineText(0)->text(), "m16");
  EXPECT_EQ(lineText(0)->defaultTextFormat().color, SoundLogs::MATCHED_COLOR);
  EXPECT_EQ(lineText(1)->text(), "m15");
  EXPECT_EQ(lineText(1)->defaultTextFormat().color, SoundLogs::UNMATCHED_COLOR);
  EXPECT_EQ(lineText(1)->defaultTextFormat().font, "Verdana");
  EXPECT_EQ(lineText(13)->text(), "m3");
  EXPECT_DOUBLE_EQ(logs->getChildAt(13)->y(), 13 * SoundLogs::LINE_HEIGHT);
  // The history keeps all the messages in the order they were added, apart from what the lines
  // show.
  EXPECT_EQ(logs->history().size(), 16u);

  // The bar itself lets taps through to what lies below; the tag of the second line copies it.
  EXPECT_EQ(rt.stage().hitTestStage({100, 45}), &rt.stage());
  auto* tag = static_cast<platform::Container*>(logs->getChildAt(1))->getChildByName("tag");
  ASSERT_NE(tag, nullptr);
  // The bounds are in the tag's own coordinates, so the point 8 units in from the corner is
  // converted to stage coordinates before the hit test and the tap.
  platform::Point tagCentre = tag->localToGlobal({tag->getBounds(tag).x + 8, tag->getBounds(tag).y + 8});
  EXPECT_EQ(rt.stage().hitTestStage(tagCentre), tag);
  rt.stage().tap(tagCentre);
  EXPECT_EQ(clipboard->text(), "m15");

  logs->copySoundLog();
  // The copy runs from the oldest message to the newest, the reverse of the panel, with a line
  // break between messages and none after the last.
  EXPECT_EQ(clipboard->text().substr(0, 9), "m1\nm2\nm3\n");
  EXPECT_EQ(clipboard->text().substr(clipboard->text().size() - 4), "\nm16");
  Configuration::resetForTests();
}

}  // namespace
