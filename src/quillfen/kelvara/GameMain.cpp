/*
 * Turns level numbers into registry names and hands them to the room loader, with a new GameSkin
 * for each request. Numbers from SPECIAL_ROOM up are counted again from 1 and go under a second
 * prefix. Registration, lookup and creation share the same two prefixes, so registration has to
 * come first for a level to be found here.
 */
#include "quillfen/kelvara/GameMain.h"

#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/kelvara/GameFonts.h"
#include "quillfen/kelvara/Room1.h"
#include "quillfen/kelvara/Room2.h"
#include "quillfen/kelvara/Room3.h"
#include "quillfen/kelvara/Room4.h"
#include "quillfen/kelvara/Room5.h"
#include "quillfen/kelvara/Room6.h"
#include "quillfen/kelvara/Room7.h"
#include "quillfen/kelvara/Room8.h"
#include "quillfen/kelvara/Room9.h"
#include "quillfen/kelvara/Room10.h"
#include "quillfen/kelvara/Room11.h"
#include "quillfen/kelvara/Room12.h"
#include "quillfen/kelvara/Room13.h"
#include "quillfen/kelvara/Room14.h"
#include "quillfen/kelvara/Room15.h"
#include "quillfen/kelvara/RoomSpecial1.h"

namespace quillfen::kelvara {

void GameMain::createRoomWith(int roomNumber, ReadyCallback onRoomReady) {
  if (roomNumber >= SPECIAL_ROOM) {
    // 666 becomes special level 1 and 667 would become 2.
    createRoomSpecial(roomNumber - SPECIAL_ROOM + 1, std::move(onRoomReady));
    return;
  }
  escapes::Game::createRoomWith(CLASS_PREFIX, roomNumber, std::make_shared<GameSkin>(), std::move(onRoomReady),
                                roomNumber);
}

void GameMain::createRoomSpecial(int roomNumber, ReadyCallback onRoomReady) {
  escapes::Game::createRoomWith(CLASS_SPECIAL_PREFIX, roomNumber, std::make_shared<GameSkin>(),
                                std::move(onRoomReady), roomNumber);
}

// Looks under the normal prefix only: 666 is checked as Room666, not as RoomSpecial1, so special
// levels need the other check with their number counted from 1.
bool GameMain::doesRoomExist(int roomNumber) { return escapes::Game::roomClassExists(CLASS_PREFIX, roomNumber); }

bool GameMain::doesRoomSpecialExist(int roomNumber) {
  return escapes::Game::roomClassExists(CLASS_SPECIAL_PREFIX, roomNumber);
}

void GameMain::registerRooms() {
  // One line per level class, as each level is built: registerRoom<Room1>(1) ... registerRoom<Room15>(15),
  // registerRoomSpecial<RoomSpecial1>(1).
  registerRoom<Room1>(1);
  // The argument becomes part of the registered name, so it must equal the number callers ask for.
  registerRoom<Room2>(2);
  registerRoom<Room3>(3);
  registerRoom<Room4>(4);
  registerRoom<Room5>(5);
  registerRoom<Room6>(6);
  registerRoom<Room7>(7);
  registerRoom<Room8>(8);
  registerRoom<Room9>(9);
  registerRoom<Room10>(10);
  registerRoom<Room11>(11);
  registerRoom<Room12>(12);
  registerRoom<Room13>(13);
  registerRoom<Room14>(14);
  registerRoom<Room15>(15);
  // Reached from outside as createRoom(666).
  registerRoomSpecial<RoomSpecial1>(1);
}

void GameMain::initConfiguration() {
  registerRooms();
  GameFonts::init();
  core::Configuration::debugMenuControls = false;
}

}  // namespace quillfen::kelvara
