// The trace log: one line per run-time failure or debug note.
// Lines go to stderr by default; tests install a sink to read them.
// trace() may be called from any thread: lines reach the sink one at a time.
#pragma once
#include <functional>
#include <string>

namespace platform {

// Writes one line to the trace log.
void trace(const std::string& line);

// Replaces where trace lines go; an empty sink restores stderr. Returns the previous sink.
using TraceSink = std::function<void(const std::string&)>;
TraceSink setTraceSink(TraceSink sink);

}  // namespace platform
