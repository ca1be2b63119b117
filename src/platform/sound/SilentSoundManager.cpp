/*
 * Bookkeeping in plain vectors, searched front to back. play() checks the name against _sounds,
 * then records the call twice: _played logs the caller's own volume, while _playing holds the
 * clamped one until stop() or stopAll() removes it. effectiveVolume() looks the group volume up
 * when asked, so a later setGroupVolume() also reaches sounds already playing.
 */
#include <algorithm>

#include "platform/sound/SoundManager.h"
#include "platform/system/Trace.h"

namespace platform {

namespace {
double unitInterval(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN gives 0
}  // namespace

void SilentSoundManager::registerSound(const std::string& name, std::shared_ptr<const SoundClip> clip) {
  // Logged before the search, so registering a name twice leaves two entries here but one in
  // _sounds.
  _registrationOrder.push_back(name);
  for (auto& [n, c] : _sounds)
    if (n == name) {
      c = std::move(clip);
      return;
    }
  _sounds.emplace_back(name, std::move(clip));
}

bool SilentSoundManager::hasSound(const std::string& name) const {
  return std::any_of(_sounds.begin(), _sounds.end(), [&](const auto& s) { return s.first == name; });
}

double SilentSoundManager::groupVolume(const std::string& group) const {
  for (auto& [g, v] : _groups)
    if (g == group) return v;
  return 1;
}

void SilentSoundManager::setGroupVolume(const std::string& group, double volume) {
  volume = unitInterval(volume);
  for (auto& [g, v] : _groups)
    if (g == group) {
      v = volume;
      return;
    }
  _groups.emplace_back(group, volume);
}

SoundManager::PlayId SilentSoundManager::play(const std::string& name, const std::string& group, double volume,
                                              bool loop) {
  if (!hasSound(name)) {
    trace("Sound not registered: " + name);
    return 0;
  }
  // The first id is 1, which keeps 0 free to mean that nothing started.
  PlayId id = ++_next;
  _played.push_back({name, group, volume, loop, id});
  _playing.push_back({id, group, unitInterval(volume)});
  return id;
}

void SilentSoundManager::stop(PlayId id) {
  std::erase_if(_playing, [&](const Playing& p) { return p.id == id; });
}
void SilentSoundManager::stopAll() { _playing.clear(); }

const SilentSoundManager::Playing* SilentSoundManager::playing(PlayId id) const {
  for (auto& p : _playing)
    if (p.id == id) return &p;
  return nullptr;
}

bool SilentSoundManager::isPlaying(PlayId id) const { return playing(id) != nullptr; }

double SilentSoundManager::effectiveVolume(PlayId id) const {
  const Playing* p = playing(id);
  if (_muted || !p) return 0;
  // A sound at 0.5 in a group at 0.4 gives 0.2.
  return p->volume * groupVolume(p->group);
}

}  // namespace platform
