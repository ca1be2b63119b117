/*
 * Hands memory release and link opening to the platform layer.
 */
#include "quillfen/util/Utility.h"

#include <exception>

#include "platform/Runtime.h"
#include "platform/links/LinkOpener.h"
#include "platform/system/Memory.h"
#include "platform/system/Trace.h"

namespace quillfen::util {

void Utility::runGC() { platform::returnFreeMemory(); }

void Utility::openLink(const std::string& url) {
  bool opened = false;
  try {
    // With no runtime, opened stays false, so a missing runtime, a refusal and an exception all
    // end in the same trace line.
    if (auto* rt = platform::Runtime::currentOrNull()) opened = rt->links().open(url);
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened) platform::trace("Error occurred! Utility::openLink");
}

}  // namespace quillfen::util
