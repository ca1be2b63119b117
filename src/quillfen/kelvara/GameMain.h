// GameMain: the game side's entry into the engine. Static members only; never instantiated.
//
// - createRoom(n, onRoomReady) builds level n through the room loader (escapes::Game) with a fresh
//   GameSkin for every room: the class "quillfen.kelvara::Room" + n from the level file for "Room"
//   and n; from 666 (SPECIAL_ROOM) on, the special level k = n - 666 + 1, that is the class
//   "quillfen.kelvara::RoomSpecial" + k from the file for "RoomSpecial" and k, whose plate shows
//   666. onRoomReady(room) is called once the room is built, numbered and skinned: at once when
//   there is no level file, from the frame loop once the level's pictures have loaded otherwise.
//   A number without a level class is refused by the loader with std::invalid_argument before
//   anything is loaded, and onRoomReady is never called.
// - doesRoomExist(n) / doesRoomSpecialExist(n): whether that level class is registered; never fail.
// - registerRooms() puts the game's level classes into the loader's registry under their qualified
//   names ("quillfen.kelvara::Room1" ..., "quillfen.kelvara::RoomSpecial1"). It is explicit (no
//   static initialisers) and may be called again; a level whose class is not built yet is simply
//   not there.
// - initConfiguration(), once at start-up before any screen document is built: registerRooms(),
//   then the game's fonts (GameFonts::init), then Configuration::debugMenuControls off.
// - The fifteen ruby ids DIAMOND_1 .. DIAMOND_15 (0 .. 14) and the secret level's number 666.
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "quillfen/escapes/Game.h"
#include "quillfen/escapes/RoomRegistry.h"
#include "quillfen/kelvara/GameSkin.h"

namespace quillfen::kelvara {

class GameMain {
 public:
  GameMain() = delete;

  static constexpr int DIAMOND_1 = 0;
  static constexpr int DIAMOND_2 = 1;
  static constexpr int DIAMOND_3 = 2;
  static constexpr int DIAMOND_4 = 3;
  static constexpr int DIAMOND_5 = 4;
  static constexpr int DIAMOND_6 = 5;
  static constexpr int DIAMOND_7 = 6;
  static constexpr int DIAMOND_8 = 7;
  static constexpr int DIAMOND_9 = 8;
  static constexpr int DIAMOND_10 = 9;
  static constexpr int DIAMOND_11 = 10;
  static constexpr int DIAMOND_12 = 11;
  static constexpr int DIAMOND_13 = 12;
  static constexpr int DIAMOND_14 = 13;
  static constexpr int DIAMOND_15 = 14;
  static constexpr int SPECIAL_ROOM = 666;

  using ReadyCallback = escapes::Game::ReadyCallback;

  // onRoomReady may take the room (std::shared_ptr<escapes::Room>) or nothing.
  template <class F>
  static void createRoom(int roomNumber, F onRoomReady) {
    createRoomWith(roomNumber, [cb = std::move(onRoomReady)](const std::shared_ptr<escapes::Room>& room) mutable {
      util::Utility::execute(cb, room);
    });
  }
  static void createRoomWith(int roomNumber, ReadyCallback onRoomReady);

  static bool doesRoomExist(int roomNumber);
  static bool doesRoomSpecialExist(int roomNumber);

  static void registerRooms();
  static void initConfiguration();

 private:
  static inline const std::string CLASS_PREFIX = "quillfen.kelvara::Room";
  static inline const std::string CLASS_SPECIAL_PREFIX = "quillfen.kelvara::RoomSpecial";

  static void createRoomSpecial(int roomNumber, ReadyCallback onRoomReady);

  // The level class R as level n, or as special level k.
  template <class R>
  static void registerRoom(int roomNumber) {
    escapes::RoomRegistry::add<R>(CLASS_PREFIX + std::to_string(roomNumber));
  }
  template <class R>
  static void registerRoomSpecial(int roomNumber) {
    escapes::RoomRegistry::add<R>(CLASS_SPECIAL_PREFIX + std::to_string(roomNumber));
  }
};

}  // namespace quillfen::kelvara
