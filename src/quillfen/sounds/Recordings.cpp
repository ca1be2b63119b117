/*
 * Turns a sound name into a shared clip: recording() looks in a process-wide cache and, on a miss,
 * has synthesise() render the recipe and stores the result. A null from synthesise() means the
 * name has no recipe and leads to the shared fallback click.
 */
#include "quillfen/sounds/Recordings.h"

#include <unordered_map>

#include "platform/sound/Synth.h"
#include "platform/system/Trace.h"
#include "quillfen/sounds/RecipeKit.h"
#include "quillfen/sounds/SoundRecipes.h"

namespace quillfen::sounds {

using platform::SoundClip;
using platform::Synth;

namespace {

// A function-local static is built at the first call, so it does not depend on initialisation
// order between source files.
std::unordered_map<std::string, std::shared_ptr<const SoundClip>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<const SoundClip>> clips;
  return clips;
}

const std::shared_ptr<const SoundClip>& fallback() {
  static const std::shared_ptr<const SoundClip> clip =
      std::make_shared<const SoundClip>(Synth::render(RecipeKit::effect({RecipeKit::click(1800)}, 0.4)));
  return clip;
}

}  // namespace

std::shared_ptr<const SoundClip> Recordings::recording(const std::string& soundName) {
  auto& clips = cache();
  if (const auto it = clips.find(soundName); it != clips.end()) return it->second;
  auto clip = synthesise(soundName);
  if (!clip) {
    platform::trace("Recordings: no recipe for the sound \"" + soundName + "\"; a plain click stands in");
    // The fallback is not cached under the name, so asking again writes the trace line again.
    return fallback();
  }
  clips.emplace(soundName, clip);
  return clip;
}

bool Recordings::hasRecipe(const std::string& soundName) { return SoundRecipes::has(soundName); }

const std::vector<std::string>& Recordings::names() { return SoundRecipes::names(); }

std::shared_ptr<const SoundClip> Recordings::synthesise(const std::string& soundName) {
  const auto recipe = SoundRecipes::recipe(soundName);
  if (!recipe) return nullptr;
  return std::make_shared<const SoundClip>(Synth::render(*recipe));
}

void Recordings::registerSounds(platform::SoundManager& sound, const std::vector<std::string>& soundNames) {
  // Names not yet cached are rendered inside this loop, so registering a bank can take time.
  for (const auto& name : soundNames) sound.registerSound(name, recording(name));
}

}  // namespace quillfen::sounds
