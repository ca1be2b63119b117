// Small services of the device: the clipboard, the preferred languages, and whether this is a
// debugging runtime.
#pragma once
#include <string>
#include <vector>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void setText(const std::string& text) = 0;
  virtual std::string text() const = 0;
};

// A clipboard inside the process (tests, machines without one).
class MemoryClipboard : public Clipboard {
 public:
  void setText(const std::string& t) override { _text = t; }
  std::string text() const override { return _text; }

 private:
  std::string _text;
};

// The user's preferred languages from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), most
// preferred first, as lower-case codes such as "en" or "zh-cn"; never empty ("en" as the last resort).
std::vector<std::string> languagesFromEnvironment();

}  // namespace platform
