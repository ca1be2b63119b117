/*
 * Fills a sound bank and answers look-ups from it. Registration finds a recording, hands it to the
 * sound manager and notes the name; definition turns one pattern into entries for look-up. The two
 * steps do not check each other, so a list may name a sound that was never registered. The
 * recording source is shared by all banks and is read while a sound is being registered, so
 * changing it does nothing for sounds already registered.
 */
#include "quillfen/export/ExporterSupportSound.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/sound/SoundManager.h"
#include "platform/system/Trace.h"
#include "quillfen/language/Language.h"
#include "quillfen/sounds/Recordings.h"

namespace quillfen::exports {

namespace {
// Built on the first call, so a bank constructed during static initialisation also finds it ready.
ExporterSupportSound::RecordingSource& recordingSource() {
  static ExporterSupportSound::RecordingSource source;
  return source;
}

std::shared_ptr<const platform::SoundClip> recordingFor(const std::string& name) {
  if (auto& source = recordingSource()) return source(name);
  return sounds::Recordings::recording(name);
}
}  // namespace

ExporterSupportSound::ExporterSupportSound() = default;
ExporterSupportSound::~ExporterSupportSound() = default;

ExporterSupportSound::RecordingSource ExporterSupportSound::setRecordingSource(RecordingSource source) {
  return std::exchange(recordingSource(), std::move(source));
}

void ExporterSupportSound::registerSound(const std::string& name) { registerSound(name, name); }

void ExporterSupportSound::registerSound(const std::string& name, const std::string& recipe) {
  auto clip = recordingFor(recipe);
  if (!clip) {
    platform::trace("ExporterSupportSound: no recording for the sound " + name +
                    (recipe == name ? std::string() : " (recipe " + recipe + ")"));
    return;
  }
  registerSound(name, std::move(clip));
}

void ExporterSupportSound::registerSound(const std::string& name, std::shared_ptr<const platform::SoundClip> clip) {
  platform::Runtime* runtime = platform::Runtime::currentOrNull();
  if (!runtime) {
    platform::trace("ExporterSupportSound: no sound manager to register the sound " + name);
    return;
  }
  // Only a clip that reached the manager is noted; registering a name twice lists it twice.
  runtime->sound().registerSound(name, std::move(clip));
  _registered.push_back(name);
}

void ExporterSupportSound::defineSounds(std::string_view pattern, Sounds sounds) {
  // With pattern "{a|b}.c" the entries "a.c" and "b.c" point to this one list.
  auto shared = std::make_shared<const Sounds>(std::move(sounds));
  for (const std::string& expanded : language::Language::getLineCombinations(pattern))
    _entries.push_back(Entry{SoundPattern(expanded), shared});
}

const ExporterSupportSound::Sounds* ExporterSupportSound::match(std::string_view message) const {
  return match(SoundPattern::split(message));
}

const ExporterSupportSound::Sounds* ExporterSupportSound::match(const SoundPattern::Parts& messageParts) const {
  // The returned pointer leads to the shared list, not into _entries, so it stays valid when more
  // entries are appended.
  for (const Entry& e : _entries)
    if (e.pattern.matches(messageParts)) return e.sounds.get();
  return nullptr;
}

}  // namespace quillfen::exports
