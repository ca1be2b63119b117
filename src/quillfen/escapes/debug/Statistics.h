// Statistics: the debug counter of the room's builder calls. Each builder adds 1 to the counter
// named after itself; generateReport() lists the counters sorted by name between the lines
// "<", "Statistics Report:", "------------------" and ">", every line ended by a line break.
// The room writes the report to the trace log only under Configuration::debugPuzzles, so the
// counter has no visible effect in a release build. It never fails.
#pragma once
#include <map>
#include <string>

namespace quillfen::escapes {

class Statistics {
 public:
  void countStatistic(const std::string& name);
  int count(const std::string& name) const;
  std::string generateReport() const;

 private:
  std::map<std::string, int> _counters;  // sorted by name
};

}  // namespace quillfen::escapes
