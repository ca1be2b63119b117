// SoundRouter: the room's answer to its gameplay messages. It holds the room's ordered list of
// sound banks and plays at most one sound per message.
//
// onGameplayChange(message), for every message of the room and its parts:
//   1. while the owner (the room) has no parent, or sounds are disabled, the message is dropped:
//      no sound, no log entry;
//   2. the banks are asked in list order; the first whose match gives a list wins;
//   3. one name of that list is picked uniformly: index = int(Random::next() x length);
//   4. the picked sound is played once, as a one-shot effect in Configuration::soundGroup, only
//      when that group's master volume is not 0;
//   5. under Configuration::debugSoundListEnabled the message goes into the sound log, marked
//      matched when a name was picked; with debugShowSoundList and debugSoundMessages also on it is
//      written to the trace log. All three are off in a release build.
// It returns the picked name, empty when none was picked. A message no bank matches, or a matching
// empty list, plays nothing. Without a runtime nothing is played. The router keeps a raw pointer to
// its owner (which owns the router) and a weak one to the log.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quillfen/export/ExporterSupportSound.h"

namespace platform {
class DisplayObject;
}

namespace quillfen::escapes {

class SoundLogs;

class SoundRouter {
 public:
  using Bank = std::shared_ptr<exports::ExporterSupportSound>;

  // owner: the object whose parent decides whether messages are heard; none: always heard.
  explicit SoundRouter(const platform::DisplayObject* owner = nullptr, std::weak_ptr<SoundLogs> logs = {});

  void setOwner(const platform::DisplayObject* owner) { _owner = owner; }
  void setSoundLogs(std::weak_ptr<SoundLogs> logs) { _logs = std::move(logs); }

  // Replaces the ordered list of banks (the level's own first, then the common bank).
  void setSoundHandlers(std::vector<Bank> banks) { _banks = std::move(banks); }
  const std::vector<Bank>& soundHandlers() const { return _banks; }

  bool soundsDisabled() const { return _soundsDisabled; }
  void setSoundsDisabled(bool disabled) { _soundsDisabled = disabled; }

  // The sound list of the first bank that matches, nullptr when none does.
  const exports::ExporterSupportSound::Sounds* matchSound(std::string_view message) const;

  std::string onGameplayChange(const std::string& message);

 private:
  const platform::DisplayObject* _owner;
  std::weak_ptr<SoundLogs> _logs;
  std::vector<Bank> _banks;
  bool _soundsDisabled = false;
  mutable exports::SoundPattern::Parts _parts;  // reused between messages
};

}  // namespace quillfen::escapes
