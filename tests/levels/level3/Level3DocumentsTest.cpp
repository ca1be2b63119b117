// The documents of level 3 as the level script relies on them: every object in creation order with
// its start visibility, whether it takes taps and its hit area; the builder calls per document; the
// pipe pieces' slots and pivots; and the level's sound bank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "documents/DocumentTable.h"
#include "documents/SoundsRoom3.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/export/objects/InteractiveSprite.h"

#include "Room3Pipes.h"

namespace {

struct Area {
  double left, top, width, height;
};

struct Row {
  std::string name;
  bool shown = true;
  bool taps = false;
  std::optional<Area> area = {};
};

struct Expected {
  std::string document;
  docgen::BuilderCounts counts;  // pictures, image-pack pictures, quads, groups, texts
  std::vector<Row> rows;         // in creation order
};

std::vector<Expected> expectedDocuments() {
  return {
      {"Room3Main",
       {14, 0, 5, 4, 0},
       {{.name = "background"},
        {.name = "coalBagOpen", .shown = false},
        {.name = "coalFloor", .shown = false},
        {.name = "pipesRandom"},
        {.name = "pipesFinish", .shown = false},
        {.name = "shovel"},
        {.name = "turnscrew"},
        {.name = "knife"},
        {.name = "fireboxOpen", .shown = false},
        {.name = "flames", .shown = false},
        {.name = "doorStucked", .shown = false, .taps = true},
        {.name = "doorOpen", .shown = false, .taps = true},
        {.name = "brokenPipe", .shown = false, .taps = true, .area = Area{350, 464, 170, 66}},
        {.name = "sun"},
        {.name = "pipes", .taps = true, .area = Area{299, 100, 169, 136}},
        {.name = "firebox", .taps = true, .area = Area{314, 249, 225, 215}},
        {.name = "coal", .taps = true, .area = Area{551, 406, 154, 116}},
        {.name = "seat", .taps = true, .area = Area{109, 249, 190, 273}}}},
      {"Room3Seat",
       {3, 0, 2, 0, 0},
       {{.name = "background"},
        {.name = "turnscrew", .taps = true, .area = Area{470, 250, 280, 94}},
        {.name = "knife", .taps = true, .area = Area{120, 250, 300, 96}}}},
      {"Room3Coal",
       {4, 0, 3, 1, 0},
       {{.name = "background"},
        {.name = "coalBagOpen", .shown = false},
        {.name = "coalBag", .taps = true, .area = Area{250, 100, 340, 380}},
        {.name = "coal", .shown = false, .taps = true, .area = Area{300, 330, 240, 170}},
        {.name = "diamond", .taps = true, .area = Area{512, 206, 86, 76}}}},
      {"Room3Firebox",
       {3, 0, 2, 1, 0},
       {{.name = "background"},
        {.name = "valves", .taps = true, .area = Area{205, 40, 337, 373}},
        {.name = "fireboxOpen", .shown = false, .taps = true},
        {.name = "shovel", .taps = true, .area = Area{610, 100, 150, 400}}}},
      {"Room3FireboxDoor", {2, 0, 0, 0, 0}, {{.name = "background"}, {.name = "valves", .taps = true}}},
      {"Room3Pipes",
       {7, 0, 5, 0, 0},
       {{.name = "background"},
        {.name = "pipes1", .taps = true, .area = Area{183, 272, 136, 126}},
        {.name = "pipes2", .taps = true, .area = Area{417, 272, 136, 126}},
        {.name = "pipes3", .taps = true, .area = Area{283, 413, 136, 126}},
        {.name = "pipes4", .taps = true, .area = Area{516, 413, 136, 126}},
        {.name = "marker", .shown = false},
        {.name = "screws", .taps = true, .area = Area{166, 257, 525, 283}}}},
      {"Room3Items",
       {5, 0, 0, 0, 0},
       {{.name = "shovel", .taps = true},
        {.name = "shovelWithCoal", .taps = true},
        {.name = "brokenPipe", .taps = true},
        {.name = "knife", .taps = true},
        {.name = "turnscrew", .taps = true}}},
  };
}

// The objects of a document in creation order; hit areas and pictures left out.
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

TEST(Level3Documents, ObjectsInOrderWithTheirStartStateTapsAndHitAreas) {
  for (const Expected& expected : expectedDocuments()) {
    SCOPED_TRACE(expected.document);
    const docgen::DocumentInfo* info = documents::find(expected.document);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->counts, expected.counts);
    EXPECT_EQ(info->package, "Rooms/Room3");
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
      EXPECT_EQ(o->alpha(), 1.0);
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

// Each piece's origin is its own slot; its picture lies at minus its pivot from there. The marker's
// picture lies 58 left of and 9 below the origin it is put on.
TEST(Level3Documents, PipePiecesStandOnTheirSlotsWithTheirPivots) {
  Room3Pipes pipes;
  struct Piece {
    const char* name;
    double x, y, pivotX, pivotY;
  };
  const Piece table[] = {{"pipes1", 244, 274, 8, 93},
                         {"pipes2", 487, 273, 9, 95},
                         {"pipes3", 342, 415, 166, 278},
                         {"pipes4", 583, 415, 237, 281}};
  ASSERT_EQ(pipes.pipesCollection.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const Piece& p = table[i];
    const auto& piece = pipes.pipesCollection[i];
    SCOPED_TRACE(p.name);
    EXPECT_EQ(piece->name(), p.name);
    EXPECT_EQ(piece->x(), p.x);
    EXPECT_EQ(piece->y(), p.y);
    const platform::DisplayObject* picture = piece->getChildAt(0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->x(), -p.pivotX);
    EXPECT_EQ(picture->y(), -p.pivotY);
  }
  const platform::DisplayObject* markerPicture = pipes.marker->getChildAt(0);
  ASSERT_NE(markerPicture, nullptr);
  EXPECT_EQ(markerPicture->x(), -58);
  EXPECT_EQ(markerPicture->y(), 9);
}

TEST(Level3Documents, TheSoundBankRegistersItsThirteenRecordingsAndAnswersItsTenPatterns) {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  auto sound = std::make_shared<platform::SilentSoundManager>();
  rt.setSound(sound);
  SoundsRoom3 bank;
  const std::vector<std::string> recordings = {
      "Room3_SwapPipes", "Common_MetalWalk", "Room3_TrainCrash",    "Common_Screwing",   "Common_Valve1",
      "Common_Valve2",   "Common_Valve3",    "Common_Valve4",       "Room3_Pressure",    "Room3_TrainDoorOpen",
      "Room3_FireboxOpen", "Room3_TakeCoal", "Common_BagRip"};
  EXPECT_EQ(bank.registeredSounds(), recordings);
  EXPECT_EQ(sound->registrations(), recordings);
  EXPECT_EQ(bank.entryCount(), 10u);

  const std::vector<std::string> valves = {"Common_Valve1", "Common_Valve2", "Common_Valve3", "Common_Valve4"};
  const std::pair<const char*, std::vector<std::string>> messages[] = {
      {"Room3Pipes.swap.pipes2.pipes4", {"Room3_SwapPipes"}},
      {"SceneStack.push.Room3Coal", {"Common_MetalWalk"}},
      {"SceneStack.pop.Room3FireboxDoor", {"Common_MetalWalk"}},
      {"Room3Firebox.fireboxOpen.used.shovelWithCoal", {"Room3_TrainCrash"}},
      {"Room3Pipes.screws.used.turnscrew", {"Common_Screwing"}},
      {"Room3FireboxDoor.rotator1x0.used.emptyHanded", valves},
      {"Room3FireboxDoor.rotator0x1.used.knife", valves},
      {"Room3Main.pipesFinish.show", {"Room3_Pressure"}},
      {"Room3Main.doorStucked.used.brokenPipe", {"Room3_TrainDoorOpen"}},
      {"Room3Firebox.fireboxOpen.show", {"Room3_FireboxOpen"}},
      {"Inventory.add.shovelWithCoal", {"Room3_TakeCoal"}},
      {"Room3Coal.coalBag.used.knife", {"Common_BagRip"}},
      // Left to the common bank, or to silence.
      {"Room3Main.fireboxOpen.show", {}},
      {"Room3Firebox.fireboxOpen.used.shovel", {}},
      {"Room3Main.doorStucked.used.emptyHanded", {}},
      {"Room3Coal.coalBag.used.shovel", {}},
      {"Room3Pipes.screws.used.emptyHanded", {}},
      {"Room3Pipes.marker.show", {}},
      {"Inventory.add.shovel", {}},
      {"Room3Coal.diamond.hide", {}},
  };
  for (const auto& [message, expected] : messages) {
    const auto* sounds = bank.match(message);
    if (expected.empty()) {
      EXPECT_EQ(sounds, nullptr) << message;
    } else {
      ASSERT_NE(sounds, nullptr) << message;
      EXPECT_EQ(*sounds, expected) << message;
    }
  }
}

}  // namespace
