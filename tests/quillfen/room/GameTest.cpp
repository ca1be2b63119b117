// The room loader: unknown levels refused before anything loads, a missing or unusable level file
// giving a room without package, a present one completing later from the frame loop, the level
// plate, the skin, the ready callback and the debug End key.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/InputEvents.h"
#include "platform/storage/ScratchFolder.h"
#include "platform/system/Paths.h"
#include "quillfen/escapes/Game.h"
#include "quillfen/escapes/RoomRegistry.h"
#include "quillfen/room/RoomKit.h"
#include "quillfen/util/FileUtility.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "zipwriter/ZipWriter.h"

using namespace roomkit;
using quillfen::escapes::Game;
using quillfen::escapes::LevelNumber;
using quillfen::escapes::RoomRegistry;
using quillfen::util::FileUtility;
using quillfen::util::Platform;

namespace {

// Drives Game::createRoom against a scratch application folder and a registry holding test levels.
// A level's class is looked up by prefix plus number, and its file lies under Data/Rooms. With no
// readable file the ready callback runs inside createRoom; with a file present the load stays
// pending until frames are run. Loader sets up and takes down the shared static state of platform,
// paths, registry and loads, and collects the finished rooms, while Room3 records whether it was
// given a package.
const std::string PREFIX = "test.levels::Room";
const std::string SPECIAL = "test.levels::RoomSpecial";

// A level that records the package it was built with.
struct Room3 : Room {
  // Static because the room is built by the registry, out of the test's reach. It outlives a
  // single test, so Loader clears it; its length also shows how many rooms were built.
  static inline std::vector<bool> builtWithPackage;
  explicit Room3(std::shared_ptr<quillfen::util::IPackage> package) : Room(package) {
    // Records whether there is a package object at all, not whether it loaded: a package that
    // failed still counts as true.
    builtWithPackage.push_back(package != nullptr);
    auto main = createScene<Doc3>();
    startRoom(main);
  }
  struct Doc3 : Doc {
    explicit Doc3(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room3Main", std::move(p)) { blank("wall", 0, 0); }
  };
};

struct Loader : Stagehand {
  ScratchFolder folder;
  std::vector<std::shared_ptr<Room>> ready;

  // The application directory is set and Data created before Platform::init, so that
  // initialisation already meets the scratch folder. The registry is emptied first, leaving
  // exactly the levels "Room3" and "RoomSpecial1" known.
  Loader() {
    Platform::resetForTests();
    platform::setApplicationDirectory(folder.path());
    std::filesystem::create_directories(folder / "Data");
    Platform::init(Platform::TEST);
    RoomRegistry::clearForTests();
    RoomRegistry::add<Room3>(PREFIX + "3");
    RoomRegistry::add<Room3>(SPECIAL + "1");
    Room3::builtWithPackage.clear();
  }
  ~Loader() {
    // Pending loads go first, because their callbacks hold this Loader and would push into a
    // vector that is about to die.
    Game::cancelPendingLoads();
    // Rooms leave the stage while it still exists; the Stagehand base is destroyed after this body
    // and the members.
    for (auto& r : ready)
      if (r->parent()) r->parent()->removeChild(r.get());
    ready.clear();
    RoomRegistry::clearForTests();
    FileUtility::setSupportedForTests(true);
    Platform::resetForTests();
    platform::resetPathsForTests();
  }
  void write(const std::string& file, const std::string& bytes) { ScratchFolder::put(folder / "Data" / file, bytes); }
  // Writes a valid archive without pictures, enough for a file to be present and open. The parent
  // folder is made first because ZipWriter does not create it.
  void writeMovie(const std::string& file) {
    zipwriter::ZipWriter zip;
    ASSERT_TRUE(zip.add("Notes.txt", "no pictures in this movie"));
    std::filesystem::create_directories((folder / "Data" / file).parent_path());
    ASSERT_TRUE(zip.write(folder / "Data" / file)) << zip.error();
  }
  // With fileNumber left at -1 the level number also names the file; a number given here selects
  // another file for the same level class.
  void create(const std::string& prefix, int number, std::shared_ptr<quillfen::escapes::Skin> skin = nullptr,
              int fileNumber = -1) {
    Game::createRoom(prefix, number, std::move(skin),
                     [this](const std::shared_ptr<Room>& room) { ready.push_back(room); }, fileNumber);
  }
  // Runs frames until a room is ready (the package decodes on worker threads), within 10 s.
  void awaitReady() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ready.empty() && std::chrono::steady_clock::now() < deadline) {
      // Loads complete from the frame loop, so waiting alone would not finish one: each round runs
      // a frame, then yields to let the decoding threads work.
      rt.advance(16, 16);
      std::this_thread::yield();
    }
  }
  bool traced(const std::string& part) {
    for (const auto& l : trace.lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST(Game, AnUnknownLevelIsRefusedBeforeAnythingLoads) {
  Loader loader;
  // The file for level 4 exists, so the refusal comes from the missing class alone. No pending
  // load and no trace line show that the file was not touched.
  loader.writeMovie("Rooms/Room4");
  EXPECT_THROW(loader.create(PREFIX, 4), std::invalid_argument);
  EXPECT_EQ(Game::pendingLoads(), 0u);
  EXPECT_TRUE(loader.trace.lines.empty());
  EXPECT_TRUE(Game::roomClassExists(PREFIX, 3));
  EXPECT_FALSE(Game::roomClassExists(PREFIX, 4));
  EXPECT_FALSE(Game::roomClassExists(SPECIAL, 2));
}

TEST(Game, AMissingLevelFileBuildsTheRoomAtOnceWithoutPackage) {
  struct Case {
    std::string prefix;
    int number, fileNumber;
    bool fileSystem;
    std::string file;
    int plate;
  };
  // The special level shows its own plate value and not its number 1. The third case has the file
  // on disk but file support switched off, and must end like a missing file.
  const std::vector<Case> cases = {
      {PREFIX, 3, -1, true, "Rooms/Room3", 3},
      {SPECIAL, 1, 1, true, "Rooms/RoomSpecial1", LevelNumber::LEVEL_SPECIAL},
      {PREFIX, 3, -1, false, "Rooms/Room3", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Loader loader;
    if (!c.fileSystem) {
      loader.writeMovie(c.file);  // there, but without a file system it cannot be read
      FileUtility::setSupportedForTests(false);
    }
    auto skin = testSkin();
    loader.create(c.prefix, c.number, skin, c.fileNumber);
    // No frame has been run yet, so a room in the list proves that the callback came from within
    // createRoom.
    ASSERT_EQ(loader.ready.size(), 1u);
    EXPECT_EQ(Room3::builtWithPackage, std::vector<bool>{false});
    Room& room = *loader.ready[0];
    EXPECT_EQ(room.levelNumber().level(), c.plate);
    EXPECT_EQ(room.skin(), skin);
    EXPECT_EQ(skin->root(), &room);
    EXPECT_TRUE(loader.traced(c.file));
    EXPECT_EQ(room.sceneStack().size(), 1u);
  }
}

TEST(Game, APresentLevelFileCompletesLaterWithItsPackage) {
  Loader loader;
  loader.writeMovie("Rooms/Room7");
  RoomRegistry::add<Room3>(PREFIX + "5");
  // Number 5 picks the class Room5 and, further down, the plate; 7 picks the file Rooms/Room7.
  // Using 5 for the file would find nothing and build the room at once.
  loader.create(PREFIX, 5, nullptr, 7);  // the file number names the file
  EXPECT_TRUE(loader.ready.empty());
  EXPECT_EQ(Game::pendingLoads(), 1u);
  loader.awaitReady();
  ASSERT_EQ(loader.ready.size(), 1u);
  EXPECT_EQ(Room3::builtWithPackage, std::vector<bool>{true});
  EXPECT_NE(loader.ready[0]->packageBacking(), nullptr);
  EXPECT_EQ(loader.ready[0]->levelNumber().level(), 5);
  EXPECT_EQ(Game::pendingLoads(), 0u);
}

TEST(Game, AnUnusableLevelFileBuildsTheRoomLaterWithTheFailedPackage) {
  Loader loader;
  loader.write("Rooms/Room3", "this is no archive");
  loader.create(PREFIX, 3);
  EXPECT_TRUE(loader.ready.empty());
  loader.awaitReady();
  ASSERT_EQ(loader.ready.size(), 1u);
  // Unlike a missing file, an unusable one still hands the room a package object, which carries
  // the problem text.
  EXPECT_EQ(Room3::builtWithPackage, std::vector<bool>{true});
  EXPECT_TRUE(loader.traced("Rooms/Room3"));
  auto* package = dynamic_cast<quillfen::util::MovieAssetPackage*>(loader.ready[0]->packageBacking().get());
  ASSERT_NE(package, nullptr);
  EXPECT_FALSE(package->loaded()) << "it holds no picture";
  ASSERT_EQ(package->problems().size(), 1u);
  EXPECT_NE(package->problems()[0].find("Rooms/Room3"), std::string::npos) << package->problems()[0];
  // Time goes on after the failure, to show that a room whose package holds no pictures survives
  // running.
  loader.rt.advance(100);
}

TEST(Game, TheEndKeyFinishesARoomOnTheStageOnlyUnderADebuggingRuntime) {
  for (bool debugger : {false, true}) {
    SCOPED_TRACE(debugger);
    Loader loader;
    // The debugger flag is set before the room is created, so the room sees it from its
    // construction on.
    loader.rt.setDebugger(debugger);
    loader.create(PREFIX, 3);
    ASSERT_EQ(loader.ready.size(), 1u);
    auto room = loader.ready[0];
    int finished = 0;
    // The count with a debugger goes 0 before the room is on the stage, 1 after END (HOME does
    // nothing), still 1 while it is off the stage, and 2 once it is back. Without a debugger it
    // stays 0.
    room->addEventListener(Room::ROOM_FINISHED, [&](platform::Event&) { ++finished; });
    loader.stage().keyDown(platform::keys::END);  // not on the stage yet
    loader.stage().addChild(room);
    loader.stage().keyDown(platform::keys::HOME);
    loader.stage().keyDown(platform::keys::END);
    EXPECT_EQ(finished, debugger ? 1 : 0);
    loader.stage().removeChild(room.get());
    loader.stage().keyDown(platform::keys::END);
    EXPECT_EQ(finished, debugger ? 1 : 0);
    loader.stage().addChild(room);  // watched again after coming back
    loader.stage().keyDown(platform::keys::END);
    EXPECT_EQ(finished, debugger ? 2 : 0);
  }
}

}  // namespace
