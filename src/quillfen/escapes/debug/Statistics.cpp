/*
 * Counts calls by name in a sorted map and prints the totals; a name enters the map when first
 * counted, while count only looks it up.
 */
#include "quillfen/escapes/debug/Statistics.h"

namespace quillfen::escapes {

void Statistics::countStatistic(const std::string& name) { ++_counters[name]; }

int Statistics::count(const std::string& name) const {
  auto found = _counters.find(name);
  return found == _counters.end() ? 0 : found->second;
}

std::string Statistics::generateReport() const {
  std::string out = "<\nStatistics Report:\n------------------\n";
  for (const auto& [name, n] : _counters) out += name + " = " + std::to_string(n) + "\n";
  out += ">\n";
  return out;
}

}  // namespace quillfen::escapes
