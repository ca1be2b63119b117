/*
 * Asks Linux and glibc directly where they are present; elsewhere the standard library gives the
 * processor count and the two memory functions do nothing.
 */
#include "platform/system/Memory.h"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

std::size_t usableProcessors() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return std::size_t(count);
  }
#endif
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

void keepLargeBlocksOutOfTheHeaps() {
#if defined(__GLIBC__)
  // Setting the threshold explicitly also switches off glibc's own raising of it.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace platform
