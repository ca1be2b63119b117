// Shared by the fuzz targets: silences the trace log, and stops the run on a broken invariant.
#pragma once
#include <cstdio>
#include <cstdlib>

#include "platform/system/Trace.h"

#define FUZZ_CHECK(condition)                                                  \
  do {                                                                         \
    if (!(condition)) {                                                        \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                            \
    }                                                                          \
  } while (0)

inline void silenceTraceLog() {
  platform::setTraceSink([](const std::string&) {});
}
