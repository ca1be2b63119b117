/*
 * Checks links by scheme and characters, and records accepted ones in memory.
 */
#include "platform/links/LinkOpener.h"

#include "platform/net/HttpClient.h"
#include "platform/system/Trace.h"

namespace platform {

bool isOpenableLink(const std::string& url) {
  if (!isHttpUrl(url)) return false;
  // Unsigned, so bytes from 0x80 up don't turn negative and count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool RecordingLinkOpener::open(const std::string& url) {
  if (!isOpenableLink(url)) {
    trace("Link refused: " + url);
    return false;
  }
  opened.push_back(url);
  return true;
}

}  // namespace platform
