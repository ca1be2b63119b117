// LanguageTables: the language table files linked into the program at build time, one per
// language, named by language ("English", "Croatian", ...: the file name without extension).
// Nothing here parses; Language::addLanguage does. A name without a file gives no table.
#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace quillfen::language {

class LanguageTables {
 public:
  // (name, file contents) pairs, sorted by name.
  static std::span<const std::pair<std::string_view, std::string_view>> all();
  // The contents of the table of that language, or nothing.
  static std::optional<std::string_view> find(std::string_view languageName);
};

}  // namespace quillfen::language
