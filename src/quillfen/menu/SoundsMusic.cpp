/*
 * Registers the background music, from the given clip if there is one and otherwise by name alone.
 */
#include "quillfen/menu/SoundsMusic.h"

namespace quillfen::menu {

SoundsMusic::SoundsMusic(std::shared_ptr<const platform::SoundClip> recording) {
  if (recording)
    registerSound(MUSIC_BACKGROUND, std::move(recording));
  else
    registerSound(MUSIC_BACKGROUND);
  defineSounds("Music.Background", {MUSIC_BACKGROUND});
}

}  // namespace quillfen::menu
