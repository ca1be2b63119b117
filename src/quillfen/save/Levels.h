// A table of level states: levels shift + 1 to shift + count, each available (can be started)
// and finished (was completed), all false at first. Levels outside the table read false and
// changes to them are ignored.
//
// serialize() gives {"count", "shift", "available": [count Booleans], "finished": [count
// Booleans]}; element i belongs to level shift + i + 1. deserialize() reads that form back into
// this table, which keeps its size: the stored count and shift must be whole numbers equal to the
// table's own, available and finished must be lists of Booleans; a list shorter than the table
// leaves its missing levels false, entries past the table are not read. Anything else throws
// LevelsFormatError and leaves the table as it was.
//
// maximumLevel is the last level before the finish screen: 18 when the game has a level 17, else
// 15. Whether level 17 exists is asked of the function installed with setRoomExists() (the room
// factory installs its own); with none installed, no level 17 exists.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillfen::save {

struct LevelsFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Levels {
 public:
  explicit Levels(int count, int shift = 0);

  static int levelsPerPage() { return 3; }
  static int maximumLevel();
  static int maximumPages() { return maximumLevel() / levelsPerPage(); }
  static void setRoomExists(std::function<bool(int)> roomExists);

  bool containsLevel(int level) const;
  void makeAvailable(int level);
  void finish(int level);
  bool isAvailable(int level) const;
  bool isFinished(int level) const;
  int count() const { return _count; }
  int shift() const { return _shift; }

  nlohmann::json serialize() const;
  void deserialize(const nlohmann::json& data);

 private:
  int _count;
  int _shift;
  std::vector<bool> _available;
  std::vector<bool> _finished;
  std::size_t indexOf(int level) const { return static_cast<std::size_t>(level - _shift - 1); }
};

}  // namespace quillfen::save
