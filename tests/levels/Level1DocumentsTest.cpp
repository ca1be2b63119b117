// The documents of level 1 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps, its answer flag and its hit area; the wheels'
// collections; and the level's sound bank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DocumentObjects.h"
#include "documents/DocumentTable.h"
#include "documents/SoundsRoom1.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/export/objects/InteractiveSprite.h"

#include "Room1Bag.h"

namespace {

struct Area {
  double left, top, width, height;
};

struct Row {
  std::string name;
  bool shown = true;
  bool taps = false;
  bool correct = false;
  std::optional<Area> area = {};
};

struct Expected {
  std::string document;
  docgen::BuilderCounts counts;  // pictures, image-pack pictures, quads, groups, texts
  std::vector<Row> rows;         // in creation order; group members right after their group
};

std::vector<Row> wheel(int k) {
  std::vector<Row> rows = {{.name = "lock" + std::to_string(k), .taps = true},
                           {.name = "lock" + std::to_string(k) + "_bounds"}};
  const int answer = k == 1 ? 5 : k == 2 ? 1 : 9;
  for (int state = 9; state >= 1; --state)
    rows.push_back({.name = "lock" + std::to_string(k) + "_l" + std::to_string(state), .shown = state == 1,
                    .correct = state == answer});
  return rows;
}

std::vector<Expected> expectedDocuments() {
  std::vector<Row> bag = {{.name = "background"}};
  for (int k : {3, 2, 1})
    for (const Row& r : wheel(k)) bag.push_back(r);
  bag.push_back({.name = "boxOpen", .shown = false});
  bag.push_back({.name = "key", .shown = false, .taps = true, .area = Area{282, 102, 305, 153}});
  bag.push_back({.name = "ruby", .taps = true, .area = Area{308, 89, 159, 181}});
  return {
      {"Room1Main",
       {2, 0, 3, 4, 0},
       {{.name = "background"},
        {.name = "bagClosed", .taps = true},
        {.name = "bagOpen", .shown = false},
        {.name = "door", .taps = true, .area = Area{215, 151, 148, 209}},
        {.name = "trunk", .taps = true, .area = Area{522, 211, 101, 108}},
        {.name = "boxes", .taps = true, .area = Area{634, 231, 172, 159}}}},
      {"Room1Boxes",
       {2, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "bagClosed", .taps = true, .area = Area{268, 120, 380, 244}},
        {.name = "bagOpen", .shown = false, .taps = true, .area = Area{279, 109, 369, 255}}}},
      {"Room1Trunk",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "drill", .taps = true, .area = Area{159, 130, 186, 223}},
        {.name = "tip", .taps = true, .area = Area{472, 214, 240, 178}}}},
      {"Room1Door",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "doorClosed", .taps = true, .area = Area{394, 0, 250, 533}},
        {.name = "doorOpen", .shown = false, .taps = true, .area = Area{313, 0, 306, 533}}}},
      {"Room1Bag", {31, 0, 5, 3, 0}, bag},
      {"Room1Items",
       {4, 0, 0, 0, 0},
       {{.name = "drill", .taps = true},
        {.name = "tip", .taps = true},
        {.name = "drillWithTip", .taps = true},
        {.name = "key", .taps = true}}},
  };
}

using levels::objectsOf;

TEST(Level1Documents, ObjectsInOrderWithTheirStartStateTapsAnswersAndHitAreas) {
  for (const Expected& expected : expectedDocuments()) {
    SCOPED_TRACE(expected.document);
    const docgen::DocumentInfo* info = documents::find(expected.document);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->counts, expected.counts);
    auto document = info->create(nullptr);
    EXPECT_EQ(document->name(), expected.document);

    std::vector<quillfen::exports::InteractiveSprite*> objects;
    objectsOf(*document, objects);
    ASSERT_EQ(objects.size(), expected.rows.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const Row& row = expected.rows[i];
      const auto* o = objects[i];
      SCOPED_TRACE(row.name);
      EXPECT_EQ(o->name(), row.name);
      EXPECT_EQ(o->visible(), row.shown);
      EXPECT_EQ(o->mouseEnabled(), row.taps);
      EXPECT_EQ(o->isCorrect(), row.correct);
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
}

TEST(Level1Documents, TheWheelsAreCollectedLeftToRightAndStateByState) {
  Room1Bag bag;
  ASSERT_EQ(bag.lockCollection.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(bag.lockCollection[k - 1]->name(), "lock" + std::to_string(k));
    // Left to right: lock1, lock2, lock3.
    if (k > 1) {
      EXPECT_GT(bag.lockCollection[k - 1]->x(), bag.lockCollection[k - 2]->x());
    }
  }
  const std::vector<std::shared_ptr<quillfen::exports::InteractiveSprite>>* states[] = {
      &bag.lock1_lCollection, &bag.lock2_lCollection, &bag.lock3_lCollection};
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(states[k - 1]->size(), 9u);
    for (int s = 1; s <= 9; ++s)
      EXPECT_EQ((*states[k - 1])[s - 1]->name(), "lock" + std::to_string(k) + "_l" + std::to_string(s));
  }
}

TEST(Level1Documents, TheSoundBankRegistersItsSixRecordingsAndAnswersItsSevenPatterns) {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  auto sound = std::make_shared<platform::SilentSoundManager>();
  rt.setSound(sound);
  SoundsRoom1 bank;
  const std::vector<std::string> recordings = {"Common_Click",     "Common_WoodenChestOpen", "Room1_ActorDialogClick",
                                               "Common_StoneWalk", "Room1_PadlockUnlock",    "Common_WoodenDoorOpen2"};
  EXPECT_EQ(bank.registeredSounds(), recordings);
  EXPECT_EQ(sound->registrations(), recordings);
  EXPECT_EQ(bank.entryCount(), 7u);

  const std::pair<const char*, const char*> messages[] = {
      {"Room1Bag.lock2.used.emptyHanded", "Common_Click"},
      {"Room1Bag.lock3.used.key", "Common_Click"},
      {"Room1Bag.boxOpen.show", "Common_WoodenChestOpen"},
      {"actor.show", "Room1_ActorDialogClick"},
      {"actor.used.kelvaraTutorialBoxes", "Room1_ActorDialogClick"},
      {"SceneStack.pop.Room1Bag", "Common_StoneWalk"},
      {"Room1Boxes.bagClosed.used.drillWithTip", "Room1_PadlockUnlock"},
      {"Room1Door.doorClosed.used.key", "Common_WoodenDoorOpen2"},
      // Left to the common bank, or to silence.
      {"Room1Bag.lock2.show", nullptr},
      {"Combination.next", nullptr},
      {"Room1Door.doorClosed.used.emptyHanded", nullptr},
      {"Room1Boxes.bagClosed.used.emptyHanded", nullptr},
      {"Room1Bag.ruby.hide", nullptr},
      {"Inventory.add.key", nullptr},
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
