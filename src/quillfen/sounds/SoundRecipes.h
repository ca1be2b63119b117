// SoundRecipes: the game's table of sound recipes, one per recording name the sound banks register
// ("Common_Click", "Room3_TrainCrash", "Menu_ButtonClick", "Music_Background", ...). Each recipe is
// seeded from its name, so every name renders to its own fixed bytes, and effects are capped at
// kMaxEffectSeconds. recipe() gives nothing for
// a name the table does not hold; has() tells without building the recipe; names() lists every
// name in sorted order.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/Synth.h"

namespace quillfen::sounds {

class SoundRecipes {
 public:
  // No effect runs longer; one that would is cut there with a fade (the music is not cut).
  static constexpr double kMaxEffectSeconds = 2.5;

  static std::optional<platform::Synth::Recipe> recipe(const std::string& soundName);
  static bool has(const std::string& soundName);
  static const std::vector<std::string>& names();
};

}  // namespace quillfen::sounds
