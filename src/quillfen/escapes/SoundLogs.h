// SoundLogs: the debug list of recent gameplay messages that a room shows over everything when the
// sound list is switched on (Configuration::debugShowSoundList; it is fed only under
// debugSoundListEnabled, both off in a release build, so a release room holds an empty, hidden log).
// A new log is visible exactly when debugShowSoundList is on.
//
// It shows the SOUND_LINES newest messages, newest on top, one under the other: each a half
// transparent black bar 300 x 30 with the message in Verdana 12, green (MATCHED_COLOR) when a sound
// was matched and white otherwise, the line at alpha 0.5 except while the pointer is over its tag.
// The tag, a small round button at the right end of each line, copies that line's text to the
// system clipboard; nothing else of the log takes pointer input. Every message also goes into an
// unbounded history, which copySoundLog() puts on the clipboard joined by line breaks. Without a
// runtime the copies do nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Container.h"

namespace quillfen::escapes {

class SoundLogs : public platform::Container {
 public:
  static constexpr int SOUND_LINES = 14;
  static constexpr double LINE_WIDTH = 300;
  static constexpr double LINE_HEIGHT = 30;
  static constexpr std::uint32_t MATCHED_COLOR = 0x44FF44;
  static constexpr std::uint32_t UNMATCHED_COLOR = 0xFFFFFF;
  static constexpr double DIM_ALPHA = 0.5;

  SoundLogs();

  void add(const std::string& text, bool matched = false);
  void copySoundLog() const;

  // Every message logged so far, oldest first.
  const std::vector<std::string>& history() const { return _history; }

  // The shown lines, newest first: their container is child i, at y = i x LINE_HEIGHT, holding
  // "text" (the TextField) and "tag".
  int lineCount() const { return numChildren(); }

 private:
  std::vector<std::string> _history;
  static void copyToClipboard(const std::string& text);
};

}  // namespace quillfen::escapes
