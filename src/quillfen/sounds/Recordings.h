// Recordings: the game's recordings by sound name, synthesised from their recipes (SoundRecipes)
// the first time each name is asked for and kept for the rest of the process, so every name is
// synthesised at most once and every caller shares the same clip. The background music is the
// slowest recipe; it is only made when "Music_Background" is first asked for.
//
// A name without a recipe writes one trace line and gives a short soft click (one shared clip), so
// a bank that registers a misspelt name still sounds and the mistake shows in the trace log.
// Not thread-safe: call from the event thread.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundManager.h"

namespace quillfen::sounds {

class Recordings {
 public:
  static std::shared_ptr<const platform::SoundClip> recording(const std::string& soundName);
  static bool hasRecipe(const std::string& soundName);
  // Every name with a recipe, sorted.
  static const std::vector<std::string>& names();
  // A fresh synthesis that bypasses the cache (null without a recipe): for tests and benchmarks.
  static std::shared_ptr<const platform::SoundClip> synthesise(const std::string& soundName);
  // Registers the recording of each name with the sound manager under that name.
  static void registerSounds(platform::SoundManager& sound, const std::vector<std::string>& soundNames);
};

}  // namespace quillfen::sounds
