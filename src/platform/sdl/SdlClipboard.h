// SdlClipboard: the system clipboard through SDL. Text set here is also kept in the process, so
// text() still answers when SDL has no clipboard (no video subsystem, headless machines).
#pragma once
#include <string>

#include "platform/system/SystemServices.h"

namespace platform {

class SdlClipboard : public Clipboard {
 public:
  void setText(const std::string& text) override;
  std::string text() const override;

 private:
  std::string _local;
};

}  // namespace platform
