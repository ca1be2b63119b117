/*
 * Keeps the found flags in a fixed array indexed by ruby id and converts them to and from JSON.
 * The id is range-checked before it is cast to an index, since a negative one would become a huge
 * index.
 */
#include "quillfen/save/Diamonds.h"

#include <algorithm>
#include <string>

namespace quillfen::save {

void Diamonds::add(int id) {
  if (id >= 0 && id < COUNT) _collected[static_cast<std::size_t>(id)] = true;
}

bool Diamonds::wasFound(int id) const { return id >= 0 && id < COUNT && _collected[static_cast<std::size_t>(id)]; }

int Diamonds::collected() const {
  return static_cast<int>(std::count(_collected.begin(), _collected.end(), true));
}

nlohmann::json Diamonds::serialize() const {
  nlohmann::json list = nlohmann::json::array();
  for (bool b : _collected) list.push_back(b);
  return {{"collected", list}};
}

void Diamonds::deserialize(const nlohmann::json& data) {
  if (!data.is_object()) throw DiamondsFormatError("the rubies are not an object");
  auto it = data.find("collected");
  if (it == data.end()) throw DiamondsFormatError("collected is missing");
  if (!it->is_array()) throw DiamondsFormatError("collected is not a list");
  // Works on a copy of the present flags, so an error at a later element changes nothing, and a
  // list of 3 entries replaces flags 0 to 2 while 3 to 14 stay.
  auto read = _collected;
  const std::size_t n = std::min<std::size_t>(it->size(), COUNT);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& v = (*it)[i];
    if (!v.is_boolean()) throw DiamondsFormatError("collected[" + std::to_string(i) + "] is not a Boolean");
    read[i] = v.get<bool>();
  }
  _collected = read;
}

}  // namespace quillfen::save
