#include "quillfen/language/LanguageTables.h"

namespace quillfen::language {

namespace detail {
// Defined in the source generated at build time from the files under tables/.
std::span<const std::pair<std::string_view, std::string_view>> embeddedLanguageTables();
}  // namespace detail

std::span<const std::pair<std::string_view, std::string_view>> LanguageTables::all() {
  return detail::embeddedLanguageTables();
}

std::optional<std::string_view> LanguageTables::find(std::string_view languageName) {
  for (const auto& [name, data] : all())
    if (name == languageName) return data;
  return std::nullopt;
}

}  // namespace quillfen::language
