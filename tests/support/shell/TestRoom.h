// TestRoom: a small room for the level flow: one scene with a backdrop, an exit door and (in the
// levels that hold one) a ruby, all plain pictures; the door finishes the room, the ruby reports its
// id once and is hidden on a replay once the record holds it. testRoomFactory() builds one for any
// level at once, the way the game's factory does for a level without an asset file, and counts the
// rooms it made.
#pragma once
#include <memory>

#include "quillfen/escapes/Room.h"
#include "quillfen/export/Document.h"
#include "quillfen/export/objects/InteractiveSprite.h"
#include "quillfen/view/level/LevelSelect.h"

namespace shelltest {

class TestScene : public quillfen::exports::Document {
 public:
  explicit TestScene(std::shared_ptr<quillfen::util::IPackage> package = nullptr);
  std::shared_ptr<quillfen::exports::InteractiveSprite> backdrop, exit, ruby;
};

class TestRoom : public quillfen::escapes::Room {
 public:
  TestRoom(int level, int rubyId);
  int level() const { return _level; }
  int rubyId() const { return _rubyId; }
  const std::shared_ptr<TestScene>& scene() const { return _scene; }

  // The ruby of a level in these tests: level n holds ruby n - 1 for levels 1 to 14, none else.
  static int rubyOfLevel(int level) { return level >= 1 && level <= 14 ? level - 1 : -1; }

 private:
  int _level, _rubyId;
  std::shared_ptr<TestScene> _scene;
};

quillfen::view::level::LevelSelect::RoomFactory testRoomFactory();
// How many rooms testRoomFactory() has built in this process.
int testRoomsBuilt();

}  // namespace shelltest
