// The user's preferred languages as SDL reports them (SDL_GetPreferredLocales), most preferred
// first, lower case with the country after a dash ("en", "zh-cn"); when SDL knows none, the ones
// of the environment (platform::languagesFromEnvironment). Never empty.
#pragma once
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> sdlPreferredLanguages();

}  // namespace platform
