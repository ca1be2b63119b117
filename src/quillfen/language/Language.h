// Language: the language tables of the program and the one in use. Every text a player reads
// (captions, narrator lines, the help text) is looked up here by key; one shared instance.
//
// Table format (parseSimpleYAML), one table per file, UTF-8:
//   - the text is cut into lines at "\n"; each line is trimmed of the characters 9..13 and 32
//     (so a "\r" before the line feed goes too);
//   - a trimmed line that begins with "#" is a comment;
//   - the key is the part before the first ":", the value everything after it, both trimmed;
//     a line whose key is empty (a blank line) is skipped, and so is a line without any ":"
//     (with one trace line);
//   - a value that begins with a double quote loses its first and its last character (code point),
//     whatever the last one is; there are no escapes. Other values stay as written ("20");
//   - when a key occurs on several lines, the last one wins.
// addLanguage then expands every key with getLineCombinations, so "a{b|c}" stands for "ab" and "ac".
//
// Lookups never fail: getText gives, in this order of checks, "[ERROR] Language not set." with no
// active language, "[Error] Language dictionary not defined." when no table is stored under the
// active name, and "[ERROR] Line does not exist in language: <key>" for a key the table lacks.
//
// Translatable containers are held weakly (dropped once nothing else holds them): in each, the
// objects whose name contains "Language" followed by the active language's name are shown, and on
// a change of language those of the old language are hidden and those of the new one shown.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Container;
}

namespace quillfen::language {

class Language {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;

  static inline const std::string LANGUAGE_NOT_SET = "[ERROR] Language not set.";
  static inline const std::string DICTIONARY_NOT_DEFINED = "[Error] Language dictionary not defined.";
  static inline const std::string LINE_DOES_NOT_EXIST = "[ERROR] Line does not exist in language: ";
  static constexpr int DEFAULT_FONT_SIZE = 20;

  // The one instance, made on first use.
  static Language& shared();
  // Puts the shared instance back to its first state: no tables, no active language, no
  // translatable containers (tests).
  static void resetForTests();

  // The key -> text map of one table file (keys not yet expanded).
  static Table parseSimpleYAML(std::string_view data);
  // Every text that line stands for, in order: the groups {a|b|...} multiply out with the earlier
  // groups varying fastest ({x|y}{1|2} gives x1, y1, x2, y2). Groups do not nest; a brace inside a
  // group ends or starts a group there. A line without braces gives itself; "" gives one "".
  static std::vector<std::string> getLineCombinations(std::string_view line);
  // Whether one of the combinations of pattern equals text.
  static bool linesMatch(std::string_view pattern, std::string_view text);

  // Parses data, expands its keys and stores the result as the table name (replacing one).
  void addLanguage(const std::string& name, std::string_view data);
  // The stored table of that name, or nullptr.
  const Table* table(std::string_view name) const;

  const std::optional<std::string>& activeLanguage() const { return _activeLanguage; }
  // Hides the old language's parts of the translatable containers, makes name active and shows
  // the parts of name. The name need not have a table (getText then reports the missing table).
  void setActiveLanguage(const std::string& name);

  std::string getText(std::string_view key) const;
  // Whether the active table holds key; false without an active table.
  bool lineExists(std::string_view key) const;
  // The active table's "fontSize" as a whole number; DEFAULT_FONT_SIZE with no active table,
  // no "fontSize", or a value that is no positive number (the last with one trace line).
  int recommendedFontSize() const;

  // Registers container (weakly, once) and shows every object in its subtree, the container
  // itself included, whose name contains "Language" + the active language. Returns container.
  std::shared_ptr<platform::Container> makeTranslatableSprite(std::shared_ptr<platform::Container> container);
  // The number of registered containers that are still alive (drops the others).
  std::size_t translatableContainerCount();

 private:
  std::optional<std::string> _activeLanguage;
  std::map<std::string, Table, std::less<>> _tables;
  std::vector<std::weak_ptr<platform::Container>> _translatables;

  const Table* activeTable() const;
  void pruneTranslatables();
};

}  // namespace quillfen::language
