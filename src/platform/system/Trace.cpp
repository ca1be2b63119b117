#include "platform/system/Trace.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {
TraceSink& sink() {
  static TraceSink s;
  return s;
}
}  // namespace

void trace(const std::string& line) {
  if (auto& s = sink()) {
    s(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

TraceSink setTraceSink(TraceSink s) { return std::exchange(sink(), std::move(s)); }

}  // namespace platform
