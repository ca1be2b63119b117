// The set of found rubies: one flag per ruby id 0 to 14, all false at first. Ids outside 0..14 are
// never found and adding them changes nothing.
//
// serialize() gives {"collected": [15 Booleans]}, element i for ruby id i. deserialize() reads the
// stored list in index order, at most 15 entries; flags past a shorter list keep their values.
// A form that is not an object with a list of Booleans under "collected" throws
// DiamondsFormatError and leaves the set as it was.
#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace quillfen::save {

struct DiamondsFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Diamonds {
 public:
  static constexpr int COUNT = 15;

  void add(int id);
  bool wasFound(int id) const;
  // The number of rubies found, 0 to 15.
  int collected() const;

  nlohmann::json serialize() const;
  void deserialize(const nlohmann::json& data);

 private:
  std::array<bool, COUNT> _collected{};
};

}  // namespace quillfen::save
