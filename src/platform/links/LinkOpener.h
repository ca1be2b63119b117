// Opening links in the system browser or store. Only http(s) links are opened; anything else is
// refused with a trace line. Opening never goes through a shell.
#pragma once
#include <string>
#include <vector>

namespace platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Returns false (after a trace line) when the link is refused or could not be handed over.
  virtual bool open(const std::string& url) = 0;
};

// Records the links it is asked to open; for tests.
class RecordingLinkOpener : public LinkOpener {
 public:
  bool open(const std::string& url) override;
  std::vector<std::string> opened;
};

// Whether a link may be opened: an http:// or https:// URL without control characters or spaces.
bool isOpenableLink(const std::string& url);

}  // namespace platform
