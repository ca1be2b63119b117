/*
 * Turns a level prefix and number into a finished room, at once without a package or later when
 * its package has loaded. Both ways end in build, so number, key watch, skin and callback are
 * applied in the same order. Packages in flight sit in one shared list, which owns them; whoever
 * takes a package out of that list decides its fate, so a load that ends or is cancelled is
 * handled once.
 */
#include "quillfen/escapes/Game.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/Runtime.h"
#include "platform/input/InputEvents.h"
#include "platform/system/Trace.h"
#include "quillfen/escapes/LevelNumber.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/RoomRegistry.h"
#include "quillfen/escapes/Skin.h"
#include "quillfen/util/FileUtility.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"

namespace quillfen::escapes {

namespace {

// Keeps each loading package alive after createRoomWith has returned and dropped its own pointer.
std::vector<std::shared_ptr<util::IPackage>>& pending() {
  static std::vector<std::shared_ptr<util::IPackage>> loads;
  return loads;
}

// Takes the package out of the pending list and gives it to the caller.
std::shared_ptr<util::IPackage> takePending(util::IPackage* package) {
  auto& loads = pending();
  auto at = std::find_if(loads.begin(), loads.end(), [&](const auto& p) { return p.get() == package; });
  if (at == loads.end()) return nullptr;
  // Copied before the erase, which could otherwise destroy the package by dropping its last owner.
  std::shared_ptr<util::IPackage> taken = *at;
  loads.erase(at);
  return taken;
}

// The listeners hold the room by raw pointer, because a shared one stored in the room's own
// listeners would keep it alive for good. The room's address also serves as owner tag, by which
// the key listener is found again and removed from the stage.
void watchEndKey(Room& room) {
  Room* raw = &room;
  auto start = [raw] {
    platform::Stage* stage = raw->stage();
    if (!stage) return;
    stage->addEventListener(
        platform::events::KEY_DOWN,
        [raw](platform::Event& e) {
          auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
          if (!key || key->keyCode() != Game::END_KEY) return;
          platform::Runtime* rt = platform::Runtime::currentOrNull();
          if (rt && rt->isDebugger()) raw->finishRoom();
        },
        0, raw);
  };
  raw->addEventListener(platform::events::ADDED_TO_STAGE, [start](platform::Event&) { start(); });
  raw->addEventListener(platform::events::REMOVED_FROM_STAGE, [raw](platform::Event&) {
    if (platform::Stage* stage = raw->stage()) stage->removeEventListener(platform::events::KEY_DOWN, raw);
  });
  // Covers a room that is already on a stage; for any other it does nothing, and the
  // ADDED_TO_STAGE listener starts the watch later.
  start();
}

// The callback comes last so that it receives a room with its number, key watch and skin in place.
// No reference is kept here afterwards, so the callback must store the room if it is to live on.
void build(const RoomRegistry::Factory& factory, const std::string& prefix, int roomNumber,
           const std::shared_ptr<Skin>& skin, const Game::ReadyCallback& onRoomReady,
           std::shared_ptr<util::IPackage> package) {
  std::shared_ptr<Room> room = factory(std::move(package));
  if (!room) {
    platform::trace("Game::createRoom: the level class " + prefix + std::to_string(roomNumber) + " made no room");
    return;
  }
  const int shown = Game::className(prefix) == "RoomSpecial" ? LevelNumber::LEVEL_SPECIAL : roomNumber;
  if (LevelNumber::isShownLevel(shown))
    room->levelNumber().setLevel(shown);
  else
    platform::trace("Game::createRoom: level " + std::to_string(shown) + " has no number picture");
  watchEndKey(*room);
  if (skin) room->attachSkin(skin);
  if (onRoomReady) onRoomReady(room);
}

}  // namespace

// Cuts at the first "::", so "a::b::Room" gives "b::Room".
std::string Game::className(const std::string& prefix) {
  auto at = prefix.find("::");
  return at == std::string::npos ? prefix : prefix.substr(at + 2);
}

// For "quillfen.kelvara::Room" and 7 this gives "Rooms/Room7"; no extension is added.
std::string Game::levelFile(const std::string& prefix, int roomFileNumber) {
  return "Rooms/" + className(prefix) + std::to_string(roomFileNumber);
}

bool Game::roomClassExists(const std::string& prefix, int roomNumber) {
  return RoomRegistry::contains(prefix + std::to_string(roomNumber));
}

void Game::createRoomWith(const std::string& prefix, int roomNumber, std::shared_ptr<Skin> skin,
                          ReadyCallback onRoomReady, int roomFileNumber) {
  const std::string qualified = prefix + std::to_string(roomNumber);
  RoomRegistry::Factory factory = RoomRegistry::find(qualified);
  if (!factory) throw std::invalid_argument("Game::createRoom: no level class " + qualified);
  // The two numbers may differ: prefix "Room" with room 12 and file 3 builds class "Room12" from
  // "Rooms/Room3".
  if (roomFileNumber == -1) roomFileNumber = roomNumber;
  const std::string file = levelFile(prefix, roomFileNumber);

  if (!util::FileUtility::isSupported() || !util::Platform::fileExists(file)) {
    platform::trace("Game::createRoom: level file " + file + " not found; " + qualified +
                    " is built without its pictures");
    build(factory, prefix, roomNumber, skin, onRoomReady, nullptr);
    return;
  }

  auto package = std::make_shared<util::MovieAssetPackage>();
  // Captured raw by the listeners, since a shared pointer there would make the package own itself.
  // It serves as the key for takePending.
  util::IPackage* raw = package.get();
  pending().push_back(package);
  package->addEventListener(platform::events::COMPLETE, [=](platform::Event&) {
    // Null means the package has already left the list, through cancelling or the other event, and
    // no second room may be built.
    std::shared_ptr<util::IPackage> loaded = takePending(raw);
    if (!loaded) return;
    loaded->removeAllEventListeners();
    build(factory, prefix, roomNumber, skin, onRoomReady, loaded);
  });
  package->addEventListener(platform::events::IO_ERROR, [=](platform::Event&) {
    std::shared_ptr<util::IPackage> failed = takePending(raw);
    if (!failed) return;
    failed->removeAllEventListeners();
    platform::trace("Game::createRoom: level file " + file + " cannot be used; " + qualified +
                    " is built without its pictures");
    // The room gets the failed package, which holds no picture but tells what went wrong.
    build(factory, prefix, roomNumber, skin, onRoomReady, failed);
  });
  package->load(util::Platform::resolvePath(file));
}

std::size_t Game::pendingLoads() { return pending().size(); }

void Game::cancelPendingLoads() {
  // The list is emptied before the loop, so code reached from dispose that touches the pending
  // loads cannot disturb the iteration. Listeners go first so that disposing cannot start a build.
  auto loads = std::move(pending());
  pending().clear();
  for (const auto& p : loads) {
    p->removeAllEventListeners();
    p->dispose();
  }
}

}  // namespace quillfen::escapes
