/*
 * Turns a gameplay message into at most one sound and, when debugging, a log entry. matchSound
 * splits the message once and offers the parts to the banks in order; onGameplayChange then picks
 * a name, plays it if it can and reports the outcome to the log.
 */
#include "quillfen/escapes/SoundRouter.h"

#include "platform/Runtime.h"
#include "platform/display/DisplayObject.h"
#include "platform/sound/SoundManager.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/SoundLogs.h"
#include "quillfen/util/Random.h"

namespace quillfen::escapes {

using core::Configuration;

SoundRouter::SoundRouter(const platform::DisplayObject* owner, std::weak_ptr<SoundLogs> logs)
    : _owner(owner), _logs(std::move(logs)) {}

const exports::ExporterSupportSound::Sounds* SoundRouter::matchSound(std::string_view message) const {
  // _parts is a shared buffer that even this const method overwrites, so calls on one router must
  // not overlap.
  exports::SoundPattern::split(message, _parts);
  for (const Bank& bank : _banks)
    if (bank)
      if (const auto* sounds = bank->match(_parts)) return sounds;
  return nullptr;
}

std::string SoundRouter::onGameplayChange(const std::string& message) {
  if ((_owner && !_owner->parent()) || _soundsDisabled) return {};

  std::string picked;
  if (const auto* sounds = matchSound(message); sounds && !sounds->empty()) {
    auto index = static_cast<std::size_t>(util::Random::next() * double(sounds->size()));
    // With three sounds, 0.5 gives int(1.5) = 1; the clamp keeps a product that reaches 3 on the
    // last entry.
    if (index >= sounds->size()) index = sounds->size() - 1;
    picked = (*sounds)[index];
    if (platform::Runtime* rt = platform::Runtime::currentOrNull()) {
      platform::SoundManager& sound = rt->sound();
      if (sound.groupVolume(Configuration::soundGroup) != 0) sound.play(picked, Configuration::soundGroup);
    }
  }

  if (Configuration::debugSoundListEnabled) {
    if (auto logs = _logs.lock()) logs->add(message, !picked.empty());
    if (Configuration::debugShowSoundList && Configuration::debugSoundMessages) platform::trace(message);
  }
  return picked;
}

}  // namespace quillfen::escapes
