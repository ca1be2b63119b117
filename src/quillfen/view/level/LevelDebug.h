// LevelDebug: the level debug controls, laid over a room only while
// Configuration::debugMenuControls is on (never in the game: start-up switches them off). Two
// 100 x 100 dark grey squares with white captions at the bottom right of the 960 x 640 screen:
// "Skip level" at (860, 540) finishes the room as if its exit were taken, and "Delete save" at
// (760, 540) erases the progress record. Each acts on the pointer's release. The room is held
// weakly: once it is gone, "Skip level" does nothing.
#pragma once
#include <memory>

#include "platform/display/Container.h"

namespace quillfen::escapes {
class Room;
}

namespace quillfen::view::level {

class LevelDebug : public platform::Container {
 public:
  static constexpr double SIZE = 100;
  static constexpr std::uint32_t SQUARE_COLOR = 0x333333;

  explicit LevelDebug(const std::shared_ptr<escapes::Room>& room);

 private:
  std::weak_ptr<escapes::Room> _room;
};

}  // namespace quillfen::view::level
