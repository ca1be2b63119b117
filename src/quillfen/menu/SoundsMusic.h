// SoundsMusic: the sound bank of the background music. Its constructor registers the recording
// "Music_Background" with the sound manager (the game's recording, or the one given) and defines
// the pattern "Music.Background" for it. No room asks this bank: the menu root plays the music by
// name, as an endless loop in the "Music" group. A recording that cannot be had is traced by the
// bank base and nothing is registered.
#pragma once
#include <memory>
#include <string>

#include "quillfen/export/ExporterSupportSound.h"

namespace quillfen::menu {

class SoundsMusic : public exports::ExporterSupportSound {
 public:
  static inline const std::string MUSIC_BACKGROUND = "Music_Background";

  explicit SoundsMusic(std::shared_ptr<const platform::SoundClip> recording = nullptr);
};

}  // namespace quillfen::menu
