// Collects the trace lines written while it lives, instead of printing them.
#pragma once
#include <string>
#include <vector>

#include "platform/system/Trace.h"

class TraceLog {
 public:
  TraceLog() {
    _previous = platform::setTraceSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~TraceLog() { platform::setTraceSink(_previous); }
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  std::vector<std::string> take() {
    auto out = std::move(lines);
    lines.clear();
    return out;
  }
  std::vector<std::string> lines;

 private:
  platform::TraceSink _previous;
};
