/*
 * Holds the available and finished flags of a run of consecutive levels and converts them to and
 * from JSON. Reads and changes by level number pass containsLevel() before indexOf() turns the
 * number into an index, because indexOf() itself checks nothing. Loading validates the whole form
 * first and replaces the flags last. The question whether a room exists is shared by all tables,
 * apart from their own state.
 */
#include "quillfen/save/Levels.h"

namespace quillfen::save {

namespace {
// A static inside the function is built at first use, so setRoomExists() also works while other
// globals are still being initialised.
std::function<bool(int)>& roomExistsQuery() {
  static std::function<bool(int)> query;
  return query;
}

long long wholeNumber(const nlohmann::json& data, const char* key) {
  auto it = data.find(key);
  if (it == data.end()) throw LevelsFormatError(std::string(key) + " is missing");
  if (!it->is_number_integer()) throw LevelsFormatError(std::string(key) + " is not a whole number");
  // Far beyond any table, and small enough that sums of two cannot overflow.
  constexpr long long limit = 1ll << 40;
  // The JSON library keeps unsigned and signed integers apart. An unsigned value above the signed
  // maximum could turn negative when read as long long and slip past the upper bound, so it is
  // compared as unsigned.
  const bool inRange = it->is_number_unsigned() ? it->get<unsigned long long>() <= static_cast<unsigned long long>(limit)
                                                : it->get<long long>() >= -limit && it->get<long long>() <= limit;
  if (!inRange) throw LevelsFormatError(std::string(key) + " is out of range");
  return it->get<long long>();
}

// Reads count flags of data[key] into out.
void readFlags(const nlohmann::json& data, const char* key, int count, std::vector<bool>& out) {
  auto it = data.find(key);
  if (it == data.end()) throw LevelsFormatError(std::string(key) + " is missing");
  if (!it->is_array()) throw LevelsFormatError(std::string(key) + " is not a list");
  out.assign(static_cast<std::size_t>(count), false);
  const std::size_t n = std::min(it->size(), out.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto& v = (*it)[i];
    if (!v.is_boolean()) throw LevelsFormatError(std::string(key) + "[" + std::to_string(i) + "] is not a Boolean");
    out[i] = v.get<bool>();
  }
}
}  // namespace

// A negative count gives an empty table. The vectors are sized from _count, which is declared
// before them and therefore already set.
Levels::Levels(int count, int shift)
    : _count(count < 0 ? 0 : count),
      _shift(shift),
      _available(static_cast<std::size_t>(_count), false),
      _finished(static_cast<std::size_t>(_count), false) {}

int Levels::maximumLevel() {
  const auto& query = roomExistsQuery();
  return query && query(17) ? 18 : 15;
}

void Levels::setRoomExists(std::function<bool(int)> roomExists) { roomExistsQuery() = std::move(roomExists); }

// With shift 15 and count 3 the table holds 16 to 18: level 16 gives 1 and level 18 gives 3, both
// within the count, while 19 gives 4 and is outside.
bool Levels::containsLevel(int level) const {
  // Written so that no level number can overflow.
  return level > _shift && level - _shift <= _count;
}

void Levels::makeAvailable(int level) {
  if (containsLevel(level)) _available[indexOf(level)] = true;
}

void Levels::finish(int level) {
  if (containsLevel(level)) _finished[indexOf(level)] = true;
}

bool Levels::isAvailable(int level) const { return containsLevel(level) && _available[indexOf(level)]; }

bool Levels::isFinished(int level) const { return containsLevel(level) && _finished[indexOf(level)]; }

nlohmann::json Levels::serialize() const {
  nlohmann::json available = nlohmann::json::array(), finished = nlohmann::json::array();
  for (bool b : _available) available.push_back(b);
  for (bool b : _finished) finished.push_back(b);
  return {{"count", _count}, {"shift", _shift}, {"available", available}, {"finished", finished}};
}

void Levels::deserialize(const nlohmann::json& data) {
  if (!data.is_object()) throw LevelsFormatError("the table is not an object");
  const long long count = wholeNumber(data, "count");
  const long long shift = wholeNumber(data, "shift");
  // The comparison is made in long long, before any narrowing, so a huge stored number cannot pass
  // as the table's own size.
  if (count != _count || shift != _shift)
    throw LevelsFormatError("the table holds levels " + std::to_string(shift + 1) + " to " +
                            std::to_string(shift + count) + " instead of " +
                            std::to_string(_shift + 1) + " to " + std::to_string(_shift + _count));
  // Both lists are read into locals first; an error in finished must not leave a new available
  // list beside the old finished one.
  std::vector<bool> available, finished;
  readFlags(data, "available", _count, available);
  readFlags(data, "finished", _count, finished);
  _available = std::move(available);
  _finished = std::move(finished);
}

}  // namespace quillfen::save
