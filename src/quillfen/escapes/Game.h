// Game: the room loader. It turns a level's class prefix and number into a ready room: loads the
// level's asset package, builds the level class found in the RoomRegistry, gives the room its level
// number and skin, and hands it over.
//
// createRoom(prefix, roomNumber, skin, onRoomReady, roomFileNumber = -1):
//  - the class prefix + roomNumber must be registered: an unknown level is refused with
//    std::invalid_argument before anything is loaded;
//  - the level file is "Rooms/" + class name (the part of prefix after "::") + roomFileNumber (the
//    room number when -1), in the asset folder (util::Platform);
//  - when there is a file system and the file exists, a MovieAssetPackage loads it and the room is
//    built when it completes, always later, from the frame loop; when the package cannot be used
//    ("ioError"), one trace line and the room is built, also later, with that package, which holds
//    no picture and lists its failure in MovieAssetPackage::problems();
//  - otherwise one trace line names the missing file and the room is built at once, without a
//    package.
// Building: the level class is made from the package (the room owns it from then on); the level
// plate shows LevelNumber::LEVEL_SPECIAL for the class "RoomSpecial", else roomNumber (a number
// without a picture leaves the plate empty, with one trace line); the End key is watched while the
// room is on the stage; the skin, when given, is attached (the room keeps it); then onRoomReady is
// called with the room (Utility::execute: it may also take no argument). The caller owns the room.
// Exceptions from a level's constructor reach the caller of the build (the frame loop when a
// package completed).
// End key: while the room is on the stage, a key press with code END_KEY (35) finishes the room
// with "roomFinished", but only under a debugging runtime; a release runtime ignores it.
// roomClassExists(prefix, roomNumber) says whether that class is registered; it never fails.
// cancelPendingLoads() drops the packages still loading (their rooms are never built).
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "quillfen/util/Utility.h"

namespace quillfen::escapes {

class Room;
class Skin;

class Game {
 public:
  static constexpr int END_KEY = 35;
  using ReadyCallback = std::function<void(const std::shared_ptr<Room>&)>;

  template <class F>
  static void createRoom(const std::string& prefix, int roomNumber, std::shared_ptr<Skin> skin, F onRoomReady,
                         int roomFileNumber = -1) {
    createRoomWith(prefix, roomNumber, std::move(skin),
                   [cb = std::move(onRoomReady)](const std::shared_ptr<Room>& room) mutable {
                     util::Utility::execute(cb, room);
                   },
                   roomFileNumber);
  }
  static void createRoomWith(const std::string& prefix, int roomNumber, std::shared_ptr<Skin> skin,
                             ReadyCallback onRoomReady, int roomFileNumber = -1);

  static bool roomClassExists(const std::string& prefix, int roomNumber);

  // The class name of a prefix ("Room" for "quillfen.kelvara::Room") and the level file of a class.
  static std::string className(const std::string& prefix);
  static std::string levelFile(const std::string& prefix, int roomFileNumber);

  static std::size_t pendingLoads();
  static void cancelPendingLoads();
};

}  // namespace quillfen::escapes
