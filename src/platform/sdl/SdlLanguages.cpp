/*
 * Turns SDL's locale list into language codes without repeats, with the environment as fallback.
 */
#include "platform/sdl/SdlLanguages.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/system/SystemServices.h"

namespace platform {

std::vector<std::string> sdlPreferredLanguages() {
  std::vector<std::string> out;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // An entry with a null language ends the list. "pt" with "BR" becomes "pt-br"; a repeated code
    // keeps its earlier place.
    for (SDL_Locale* l = locales; l->language; ++l) {
      std::string code = l->language;
      if (l->country && *l->country) code += std::string("-") + l->country;
      for (auto& c : code) c = c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
      if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
    }
    SDL_free(locales);
  }
  if (out.empty()) out = languagesFromEnvironment();
  return out;
}

}  // namespace platform
