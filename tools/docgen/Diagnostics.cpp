/*
 * Keeps the error lines of a run behind one mutex, which each member holds for its whole body, so
 * threads can report at the same time without corrupting the list.
 */
#include "Diagnostics.h"

#include <cstdio>

namespace docgen {

void Diagnostics::error(const std::string& file, int line, const std::string& reason) {
  std::lock_guard<std::mutex> lock(_mutex);
  _lines.push_back(file + ":" + std::to_string(line) + ": " + reason);
}

bool Diagnostics::ok() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lines.empty();
}

std::vector<std::string> Diagnostics::lines() const {
  std::lock_guard<std::mutex> lock(_mutex);
  // The copy is made before the lock is released.
  return _lines;
}

std::size_t Diagnostics::print() const {
  std::lock_guard<std::mutex> lock(_mutex);
  for (const auto& l : _lines) std::fprintf(stderr, "%s\n", l.c_str());
  return _lines.size();
}

}  // namespace docgen
