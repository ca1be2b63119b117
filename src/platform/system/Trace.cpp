#include "platform/system/Trace.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {
namespace {
TraceSink& sink() {
  static TraceSink s;
  return s;
}
// Lines may come from worker threads (picture decoding): one at a time, whole.
std::recursive_mutex& sinkMutex() {
  static std::recursive_mutex m;
  return m;
}
}  // namespace

void trace(const std::string& line) {
  std::lock_guard<std::recursive_mutex> lock(sinkMutex());
  if (auto& s = sink()) {
    s(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

TraceSink setTraceSink(TraceSink s) {
  std::lock_guard<std::recursive_mutex> lock(sinkMutex());
  return std::exchange(sink(), std::move(s));
}

}  // namespace platform
