// The sound banks generated from their descriptions: every recording they register has a recipe in
// the game's recipe book, each bank registers its recordings in the order it lists them, and the
// banks route messages as the game expects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/DocumentTable.h"
#include "documents/SoundsCommon.h"
#include "documents/SoundsMenu.h"
#include "documents/SoundsMusic.h"
#include "documents/SoundsRoom1.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/export/ExporterSupportSound.h"
#include "quillfen/sounds/SoundRecipes.h"

using quillfen::exports::ExporterSupportSound;
using quillfen::sounds::SoundRecipes;
using Sounds = std::vector<std::string>;

namespace {

std::shared_ptr<const platform::SoundClip> tinyClip() {
  auto clip = std::make_shared<platform::SoundClip>();
  clip->samples.assign(16, 0);
  return clip;
}

// A runtime with a sound manager that keeps registrations, and banks that get a tiny clip for every
// name they ask for (the game's recordings, the music above all, are slow to synthesise). The names
// asked for are kept.
class GeneratedBanks : public testing::Test {
 protected:
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<platform::SilentSoundManager> sound = std::make_shared<platform::SilentSoundManager>();
  std::vector<std::string> asked;
  ExporterSupportSound::RecordingSource previous;

  void SetUp() override {
    rt.setSound(sound);
    previous = ExporterSupportSound::setRecordingSource([this](const std::string& name) {
      asked.push_back(name);
      return tinyClip();
    });
  }
  void TearDown() override { ExporterSupportSound::setRecordingSource(previous); }
};

TEST_F(GeneratedBanks, EveryRecordingOfEveryBankHasARecipeAndIsRegisteredInOrder) {
  for (const char* expected : {"SoundsCommon", "SoundsMenu", "SoundsMusic", "SoundsRoom1"})
    EXPECT_NE(documents::findBank(expected), nullptr) << expected << " is missing from the table of banks";
  ASSERT_FALSE(documents::banks().empty());
  for (const docgen::BankInfo& info : documents::banks()) {
    SCOPED_TRACE(std::string(info.qualifiedName));
    std::vector<std::string> names, recipes;
    for (const docgen::RecordingInfo& r : info.recordings) {
      EXPECT_TRUE(SoundRecipes::has(std::string(r.recipe)))
          << "the recording " << r.name << " names the recipe " << r.recipe << ", which the recipe book lacks";
      names.emplace_back(r.name);
      recipes.emplace_back(r.recipe);
    }
    asked.clear();
    const std::size_t before = sound->registrations().size();
    auto bank = info.create();
    EXPECT_EQ(bank->registeredSounds(), names);
    EXPECT_EQ(Sounds(sound->registrations().begin() + std::ptrdiff_t(before), sound->registrations().end()), names);
    EXPECT_EQ(asked, recipes) << "each recording is made from its recipe";
    EXPECT_GE(bank->entryCount(), info.patternCount);
  }
}

TEST_F(GeneratedBanks, TheBanksRouteMessagesAsTheGameExpects) {
  const SoundsCommon common;
  const SoundsRoom1 room1;
  const quillfen::menu::SoundsMenu menu;
  const quillfen::menu::SoundsMusic music;
  EXPECT_EQ(common.entryCount(), 6u) << "the ruby pattern makes two entries";
  EXPECT_EQ(room1.entryCount(), 7u);
  EXPECT_EQ(menu.entryCount(), 2u);
  EXPECT_EQ(music.entryCount(), 1u);
  EXPECT_EQ(quillfen::menu::SoundsMusic::MUSIC_BACKGROUND, "Music_Background");

  struct Case {
    const ExporterSupportSound* bank;
    const char* message;
    Sounds sounds;  // empty: no pattern matches
  };
  const Case cases[] = {
      {&common, "room.exit.roomFinished", {"Common_LevelComplete"}},
      {&common, "Room4Door.ruby.hide", {"Common_DiamondPickup"}},
      {&common, "Room3Coal.diamonds.hide", {}},
      {&common, "Inventory.add.key", {"Common_PickUpItem", "Common_PickUpItem2"}},
      {&common, "Inventory.deselect.key", {"Common_ItemSelect"}},
      {&common, "Inventory.remove.key", {}},
      {&room1, "Room1Bag.lock2.used.emptyHanded", {"Common_Click"}},
      {&room1, "Room1Bag.lock2.show", {}},
      {&room1, "SceneStack.push.Room1Bag", {"Common_StoneWalk"}},
      {&room1, "actor.used.kelvaraTutorialBoxes", {"Room1_ActorDialogClick"}},
      {&room1, "Room1Door.doorClosed.used.emptyHanded", {}},
      {&room1, "Inventory.add.key", {}},
      {&menu, "Vault.Open", {"Menu_VaultOpen"}},
      {&menu, "Button.Click", {"Menu_ButtonClick"}},
      {&music, "Music.Background", {"Music_Background"}},
      {&music, "Button.Click", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Sounds* found = c.bank->match(c.message);
    if (c.sounds.empty()) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(*found, c.sounds);
    }
  }
}

// A bank whose sound is made from a recipe of another name registers it under its own name.
TEST_F(GeneratedBanks, ARecordingMadeFromAnotherRecipeIsRegisteredUnderItsOwnName) {
  struct Borrowing : ExporterSupportSound {
    Borrowing() { registerSound("Room9_Knock", std::string("Common_Click")); }
  };
  const Borrowing bank;
  EXPECT_EQ(asked, Sounds{"Common_Click"});
  EXPECT_EQ(bank.registeredSounds(), Sounds{"Room9_Knock"});
  EXPECT_TRUE(sound->hasSound("Room9_Knock"));
  EXPECT_FALSE(sound->hasSound("Common_Click"));
}

}  // namespace
