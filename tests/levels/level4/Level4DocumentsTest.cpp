// The documents of level 4 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its hit area, opacity and blend mode; the builder
// calls per document; the cover's collection; and the level's sound bank with its order of
// patterns ahead of the common bank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/DocumentTable.h"
#include "documents/SoundsRoom4.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/export/objects/InteractiveSprite.h"

#include "Room4Opening.h"

namespace {

using platform::BlendMode;

struct Area {
  double left, top, width, height;
};

struct Row {
  std::string name;
  bool shown = true;
  bool taps = false;
  std::optional<Area> area = {};
  double alpha = 1;
  BlendMode blend = BlendMode::Normal;
};

struct Expected {
  std::string document;
  docgen::BuilderCounts counts;  // pictures, image-pack pictures, quads, groups, texts
  std::vector<Row> rows;         // in creation order
};

std::vector<Expected> expectedDocuments() {
  return {
      {"Room4Main",
       {10, 0, 3, 7, 0},
       {{.name = "background"},
        {.name = "gin"},
        {.name = "dagger", .taps = true},
        {.name = "screwdriver"},
        {.name = "closedDoor"},
        {.name = "board"},
        {.name = "screwLeft"},
        {.name = "screwRight"},
        {.name = "openDoor", .shown = false},
        {.name = "cover1", .taps = true},
        {.name = "cover2", .shown = false, .taps = true},
        {.name = "cover3", .shown = false, .taps = true},
        {.name = "cover4", .shown = false},
        {.name = "rain", .alpha = 204.0 / 255, .blend = BlendMode::Add},
        {.name = "door", .taps = true, .area = Area{0, 62, 225, 416}},
        {.name = "opening", .taps = true, .area = Area{448, 235, 256, 169}},
        {.name = "corner", .taps = true, .area = Area{704, 178, 219, 362}}}},
      {"Room4Door",
       {9, 0, 6, 1, 0},
       {{.name = "background"},
        {.name = "light", .taps = true, .area = Area{515, 0, 189, 234}},
        {.name = "closedDoor", .taps = true},
        {.name = "ruby", .taps = true, .area = Area{657, 301, 112, 106}},
        {.name = "board", .taps = true, .area = Area{84, 234, 493, 164}},
        {.name = "screwLeft", .taps = true, .area = Area{115, 277, 119, 110}},
        {.name = "screwRight", .taps = true, .area = Area{432, 257, 119, 110}},
        {.name = "openDoor", .shown = false, .taps = true, .area = Area{122, 1, 393, 540}},
        {.name = "fire", .blend = BlendMode::Add},
        {.name = "rain"}}},
      {"Room4Corner",
       {4, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "dagger", .taps = true, .area = Area{252, 227, 230, 198}},
        {.name = "gin", .taps = true, .area = Area{585, 229, 192, 188}},
        {.name = "rain", .alpha = 18.0 / 255}}},
      {"Room4Opening",
       {7, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "cover1", .taps = true},
        {.name = "cover2", .shown = false, .taps = true},
        {.name = "cover3", .shown = false, .taps = true},
        {.name = "cover4", .shown = false, .taps = true},
        {.name = "opening", .shown = false, .taps = true, .area = Area{200, 131, 672, 430}},
        {.name = "screwdriver", .taps = true, .area = Area{47, 40, 255, 165}},
        {.name = "rain"}}},
      {"Room4Sewers",
       {4, 0, 3, 1, 0},
       {{.name = "background"},
        {.name = "light", .shown = false},
        {.name = "rags", .taps = true, .area = Area{23, 280, 178, 132}},
        {.name = "key", .shown = false, .taps = true, .area = Area{571, 144, 93, 93}},
        {.name = "darkness", .taps = true, .area = Area{213, 13, 632, 477}}}},
      {"Room4Items",
       {9, 0, 0, 0, 0},
       {{.name = "rags", .taps = true},
        {.name = "key", .taps = true},
        {.name = "screwdriver", .taps = true},
        {.name = "board", .taps = true},
        {.name = "ragBoard", .taps = true},
        {.name = "ragBoardWet", .taps = true},
        {.name = "torch", .taps = true},
        {.name = "bottle", .taps = true},
        {.name = "dagger", .taps = true}}},
  };
}

// The objects of a document in creation order; hit areas left out.
std::vector<quillfen::exports::InteractiveSprite*> objectsOf(platform::Container& document) {
  std::vector<quillfen::exports::InteractiveSprite*> out;
  for (const auto& child : document.children()) {
    auto* sprite = dynamic_cast<quillfen::exports::InteractiveSprite*>(child.get());
    if (!sprite) continue;
    const std::string& name = sprite->name();
    if (name.size() > 5 && name.compare(name.size() - 5, 5, "_area") == 0) continue;
    out.push_back(sprite);
  }
  return out;
}

TEST(Level4Documents, ObjectsInOrderWithTheirStartStateTapsHitAreasAndLook) {
  int pictures = 0, quads = 0, groups = 0;
  for (const Expected& expected : expectedDocuments()) {
    SCOPED_TRACE(expected.document);
    const docgen::DocumentInfo* info = documents::find(expected.document);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->package, "Rooms/Room4");
    EXPECT_EQ(info->counts, expected.counts);
    pictures += info->counts.spritesFromMovie;
    quads += info->counts.quads;
    groups += info->counts.dummies;
    auto document = info->create(nullptr);
    EXPECT_EQ(document->name(), expected.document);

    const auto objects = objectsOf(*document);
    ASSERT_EQ(objects.size(), expected.rows.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const Row& row = expected.rows[i];
      const auto* o = objects[i];
      SCOPED_TRACE(row.name);
      EXPECT_EQ(o->name(), row.name);
      EXPECT_EQ(o->visible(), row.shown);
      EXPECT_EQ(o->mouseEnabled(), row.taps);
      EXPECT_FALSE(o->isCorrect());
      EXPECT_DOUBLE_EQ(o->alpha(), row.alpha);
      EXPECT_EQ(o->blendMode(), row.blend);
      ASSERT_EQ(o->hitArea() != nullptr, row.area.has_value());
      if (row.area) {
        const platform::Rect r = o->hitArea()->getBounds(document.get());
        EXPECT_EQ(r.x, row.area->left);
        EXPECT_EQ(r.y, row.area->top);
        EXPECT_EQ(r.width, row.area->width);
        EXPECT_EQ(r.height, row.area->height);
        EXPECT_EQ(o->hitArea()->name(), row.name + "_area");
        EXPECT_FALSE(o->hitArea()->visible());
      }
    }
  }
  EXPECT_EQ(pictures, 43);
  EXPECT_EQ(quads, 16);
  EXPECT_EQ(groups, 10);
}

TEST(Level4Documents, TheCoverHasFourStagesAndOnlyTheManholeCloseUpCollectsThem) {
  Room4Opening opening;
  ASSERT_EQ(opening.coverCollection.size(), 4u);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(opening.coverCollection[k - 1]->name(), "cover" + std::to_string(k));
  // Each lever slides the cover further off the shaft.
  for (int k = 1; k < 4; ++k) EXPECT_GT(opening.coverCollection[k]->x(), opening.coverCollection[k - 1]->x());
}

TEST(Level4Documents, TheSoundBankRegistersItsSevenRecordingsAndAnswersBeforeTheCommonBank) {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  auto sound = std::make_shared<platform::SilentSoundManager>();
  rt.setSound(sound);
  SoundsRoom4 bank;
  const std::vector<std::string> recordings = {"Common_StoneWalk",      "Common_WoodenDoorOpen", "Common_Screwing",
                                               "Common_Fire",           "Common_MetalCoverMove", "Common_DoorLocked",
                                               "Room4_WoodBrickRemove"};
  EXPECT_EQ(bank.registeredSounds(), recordings);
  EXPECT_EQ(sound->registrations(), recordings);
  EXPECT_EQ(SoundsRoom4::kPatternCount, 8u);
  // The screw pattern stands for two: the left screw's, then the right screw's.
  EXPECT_EQ(bank.entryCount(), 9u);

  const std::pair<const char*, const char*> messages[] = {
      {"SceneStack.push.Room4Door", "Common_StoneWalk"},
      {"SceneStack.pop.Room4Sewers", "Common_StoneWalk"},
      {"Room4Door.closedDoor.used.key", "Common_WoodenDoorOpen"},
      {"Room4Door.screwLeft.used.screwdriver", "Common_Screwing"},
      {"Room4Door.screwRight.used.screwdriver", "Common_Screwing"},
      {"Inventory.add.torch", "Common_Fire"},
      {"Room4Opening.cover1.used.dagger", "Common_MetalCoverMove"},
      {"Room4Opening.cover3.used.dagger", "Common_MetalCoverMove"},
      {"Room4Door.closedDoor.used.emptyHanded", "Common_DoorLocked"},
      {"Room4Door.closedDoor.used.ragBoardWet", "Common_DoorLocked"},
      {"Room4Sewers.darkness.used.torch", "Common_Fire"},
      {"Inventory.add.board", "Room4_WoodBrickRemove"},
      // Left to the common bank, or to silence.
      {"Inventory.add.key", nullptr},
      {"Inventory.add.ragBoard", nullptr},
      {"Inventory.select.dagger", nullptr},
      {"Room4Door.ruby.hide", nullptr},
      {"room.exit.roomFinished", nullptr},
      {"Room4Door.screwLeft.used.emptyHanded", nullptr},
      {"Room4Door.screwMiddle.used.screwdriver", nullptr},
      {"Room4Door.board.used.screwdriver", nullptr},
      {"Room4Door.light.used.ragBoard", nullptr},
      {"Room4Opening.cover2.used.emptyHanded", nullptr},
      {"Room4Sewers.darkness.used.emptyHanded", nullptr},
      {"Room4Main.cover4.show", nullptr},
      {"Inventory.remove.dagger", nullptr},
  };
  for (const auto& [message, expected] : messages) {
    const auto* sounds = bank.match(message);
    if (!expected) {
      EXPECT_EQ(sounds, nullptr) << message;
    } else {
      ASSERT_NE(sounds, nullptr) << message;
      EXPECT_EQ(*sounds, std::vector<std::string>{expected}) << message;
    }
  }
}

}  // namespace
