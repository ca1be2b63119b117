/*
 * Writes text to both SDL's clipboard and _local, and reads _local back when SDL video is off or
 * its clipboard has no text.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace platform {

void SdlClipboard::setText(const std::string& text) {
  _local = text;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

std::string SdlClipboard::text() const {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
  }
  return _local;
}

}  // namespace platform
