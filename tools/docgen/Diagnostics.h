// Diagnostics: the error list of a generator run. Every error is one line "file:line: reason", in
// the order found; a generator reports all of them and then fails. Safe to use from several
// threads (the art generator draws pictures side by side).
#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace docgen {

class Diagnostics {
 public:
  void error(const std::string& file, int line, const std::string& reason);
  bool ok() const;
  std::vector<std::string> lines() const;
  // Writes every line to stderr; gives the number written.
  std::size_t print() const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
};

}  // namespace docgen
