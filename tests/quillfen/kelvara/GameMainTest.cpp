// The room factory: level numbers to level classes and level files (the secret level's 666 to the
// first special class), a fresh skin for every room, the level classes the shell can count, numbers
// without a class refused before anything happens, the configuration step and the ruby ids.
// Level classes here are stand-ins registered under the game's qualified names.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/TextField.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/RoomRegistry.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/kelvara/GameSkin.h"
#include "quillfen/kelvara/Room1.h"

using quillfen::core::Configuration;
using quillfen::escapes::Room;
using quillfen::escapes::RoomRegistry;
using quillfen::exports::ExporterSupport;
using quillfen::kelvara::GameMain;
using quillfen::kelvara::GameSkin;

namespace {

// A level that only remembers which class it stands for.
struct StandInLevel : Room {
  std::string className;
  // The base class gets a copy of the pointer, not a moved one, so the null test that fills this
  // flag still sees what the factory was handed.
  bool hadPackage;
  StandInLevel(std::string name, std::shared_ptr<quillfen::util::IPackage> package)
      : Room(package), className(std::move(name)), hadPackage(package != nullptr) {}
};

// Members are destroyed in reverse order, so the rooms in ready go before the runtime declared
// first. TearDown has already disposed them by then, while the runtime still exists.
class GameMainTest : public ::testing::Test {
 protected:
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::vector<std::string> traces;
  platform::TraceSink previousSink;
  // Owns the rooms handed to the ready callback. The references that build returns stay valid
  // while their entries are here, even when the vector grows, because the rooms themselves do not
  // move.
  std::vector<std::shared_ptr<Room>> ready;

  void SetUp() override {
    Configuration::resetForTests();
    RoomRegistry::clearForTests();
    previousSink = platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    // The sixteen classes of this game.
    for (int n = 1; n <= 15; ++n) standIn("Room" + std::to_string(n));
    standIn("RoomSpecial1");
  }
  void TearDown() override {
    for (auto& room : ready) room->dispose();
    platform::setTraceSink(previousSink);
    RoomRegistry::clearForTests();
    ExporterSupport::resetFontsForTests();
    Configuration::resetForTests();
  }

  static void standIn(const std::string& className) {
    RoomRegistry::add("quillfen.kelvara::" + className, [className](std::shared_ptr<quillfen::util::IPackage> p) {
      return std::make_shared<StandInLevel>(className, std::move(p));
    });
  }

  // Works for numbers whose class came from standIn; for another class the cast would give null.
  // The count check relies on the callback running before createRoom returns, and it is an EXPECT
  // because a fatal assertion needs a function returning void.
  StandInLevel& build(int number) {
    std::size_t before = ready.size();
    GameMain::createRoom(number, [this](const std::shared_ptr<Room>& room) { ready.push_back(room); });
    EXPECT_EQ(ready.size(), before + 1) << "ready at once without a level file";
    return *std::dynamic_pointer_cast<StandInLevel>(ready.back());
  }

  bool traced(const std::string& part) const {
    for (const auto& t : traces)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(GameMainTest, LevelNumbersGiveTheirClassFileAndPlate) {
  struct Case {
    int number;
    const char* className;
    const char* file;
    int plate;
  };
  // The space closing each file name matters because traced looks for a substring: without it
  // "Rooms/Room1" would also be found in a line about "Rooms/Room15".
  const Case cases[] = {
      {1, "Room1", "Rooms/Room1 ", 1},
      {7, "Room7", "Rooms/Room7 ", 7},
      {15, "Room15", "Rooms/Room15 ", 15},
      {666, "RoomSpecial1", "Rooms/RoomSpecial1 ", 666},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Drops the lines of the case before, so a match must come from this room's own creation.
    traces.clear();
    StandInLevel& room = build(c.number);
    EXPECT_EQ(room.className, c.className);
    EXPECT_FALSE(room.hadPackage);
    EXPECT_EQ(room.levelNumber().level(), c.plate);
    EXPECT_TRUE(traced(c.file)) << "the missing level file is named";
    auto skin = std::dynamic_pointer_cast<GameSkin>(room.skin());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->root(), &room);
  }
}

TEST_F(GameMainTest, EveryRoomGetsItsOwnSkinThatDressesItOnTheStage) {
  StandInLevel& first = build(3);
  StandInLevel& second = build(3);
  ASSERT_NE(first.skin(), nullptr);
  EXPECT_NE(first.skin(), second.skin());
  // The last entry of ready is the second room; the first is deliberately left off the stage for
  // comparison.
  rt.stage().addChild(ready.back());
  EXPECT_EQ(second.inventory().x(), 860) << "dressed by the game's skin";
  EXPECT_EQ(first.inventory().x(), 0) << "not on the stage, not dressed";
}

TEST_F(GameMainTest, TheShellCountsFifteenLevelsAndOneSpecial) {
  for (int n = 1; n <= 15; ++n) EXPECT_TRUE(GameMain::doesRoomExist(n)) << n;
  // 666 is refused here although createRoom accepts it: special levels are counted separately,
  // from 1, through doesRoomSpecialExist.
  for (int n : {0, 16, 17, 18, 665, 666, -1}) EXPECT_FALSE(GameMain::doesRoomExist(n)) << n;
  EXPECT_TRUE(GameMain::doesRoomSpecialExist(1));
  for (int n : {0, 2, 666}) EXPECT_FALSE(GameMain::doesRoomSpecialExist(n)) << n;
}

TEST_F(GameMainTest, NumbersWithoutALevelClassAreRefused) {
  for (int n : {0, 16, 17, 665, 667, 1000, -3}) {
    SCOPED_TRACE(n);
    bool called = false;
    // The exception must leave createRoom itself, and the flag shows that the callback did not run
    // before the throw.
    EXPECT_THROW(GameMain::createRoom(n, [&called] { called = true; }), std::invalid_argument);
    EXPECT_FALSE(called);
  }
  // A second special level exists as soon as its class does: 667 is the special level 2.
  standIn("RoomSpecial2");
  // The special index is the number minus 665, so 666 gives 1 and 667 gives 2. The same 667 was
  // refused in the loop above, when RoomSpecial2 was not yet registered.
  EXPECT_EQ(build(667).className, "RoomSpecial2");
  // The plate does not follow the number asked for: the second special level also reports 666.
  EXPECT_EQ(ready.back()->levelNumber().level(), 666);
}

TEST_F(GameMainTest, ConfigurationStepRegistersTheFontsAndTurnsTheDebugControlsOff) {
  // Empties the font registrations first, so the renderers checked below come from
  // initConfiguration and not from an earlier test.
  ExporterSupport::resetFontsForTests();
  // Guards the check after the call: if the flag were already off, finding it off would prove
  // nothing.
  ASSERT_TRUE(Configuration::debugMenuControls);
  GameMain::initConfiguration();
  EXPECT_FALSE(Configuration::debugMenuControls);
  for (const char* font : {"feature_big", "feature", "button_big", "button", "button_small", "button_mini",
                           "button_vertical", "help"}) {
    // Draws a one-letter sample in a 100 by 40 box; the border is what tells the builder's default
    // field from a registered font.
    auto drawn = std::dynamic_pointer_cast<platform::TextField>(ExporterSupport::fontRenderer(font)("x", 100, 40));
    ASSERT_NE(drawn, nullptr) << font;
    EXPECT_FALSE(drawn->border()) << font << " is the game's, not the builder's default";
  }
  // Registering the level classes again keeps what is there.
  GameMain::registerRooms();
  EXPECT_TRUE(GameMain::doesRoomExist(15));
}

TEST_F(GameMainTest, TheGamesOwnLevelsAreRegisteredUnderTheirNames) {
  RoomRegistry::clearForTests();
  GameMain::registerRooms();
  EXPECT_TRUE(GameMain::doesRoomExist(1));
  for (int n : {0, 16, 17, 18}) EXPECT_FALSE(GameMain::doesRoomExist(n)) << n;
  EXPECT_TRUE(GameMain::doesRoomSpecialExist(1)) << "the secret level behind the ruby door";
  EXPECT_FALSE(GameMain::doesRoomSpecialExist(2));
  // Calls createRoom directly because build casts to StandInLevel, which the real Room1 is not.
  GameMain::createRoom(1, [this](const std::shared_ptr<Room>& room) { ready.push_back(room); });
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<quillfen::kelvara::Room1>(ready[0]), nullptr);
  EXPECT_EQ(ready[0]->levelNumber().level(), 1);
  EXPECT_NE(std::dynamic_pointer_cast<GameSkin>(ready[0]->skin()), nullptr);
}

TEST(GameMainConstants, RubyIdsAndTheSecretLevel) {
  const int ids[] = {GameMain::DIAMOND_1,  GameMain::DIAMOND_2,  GameMain::DIAMOND_3,  GameMain::DIAMOND_4,
                     GameMain::DIAMOND_5,  GameMain::DIAMOND_6,  GameMain::DIAMOND_7,  GameMain::DIAMOND_8,
                     GameMain::DIAMOND_9,  GameMain::DIAMOND_10, GameMain::DIAMOND_11, GameMain::DIAMOND_12,
                     GameMain::DIAMOND_13, GameMain::DIAMOND_14, GameMain::DIAMOND_15};
  // The ids start at zero while the names start at one: DIAMOND_1 is 0 and DIAMOND_15 is 14.
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(ids[k - 1], k - 1) << "DIAMOND_" << k;
  EXPECT_EQ(GameMain::SPECIAL_ROOM, 666);
}
