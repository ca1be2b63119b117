/*
 * Keeps one table of texts per language name and answers lookups from the active one. Table text
 * is parsed into keys and values, and brace groups in a key are expanded on loading, so a lookup
 * is a plain search. Changing the language also shows and hides the parts of registered containers
 * whose names carry a language marker. The active name and the tables are independent: a language
 * may be activated before its table is added, and lookups then return a fixed message.
 */
#include "quillfen/language/Language.h"

#include <charconv>

#include "platform/display/Container.h"
#include "platform/system/Trace.h"

namespace quillfen::language {
namespace {

// Codes 9 to 13 include tab and carriage return, so Windows line ends are trimmed away too.
bool isTableSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isTableSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isTableSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Removes the last UTF-8 code point of s (a lone or broken byte counts as one).
std::string_view dropLastCodePoint(std::string_view s) {
  // A value of a single quote mark arrives here empty, and size() - 1 would wrap around.
  if (s.empty()) return s;
  std::size_t end = s.size() - 1;
  // Step back over at most three continuation bytes to the lead byte of the sequence.
  std::size_t start = end;
  for (int i = 0; i < 3 && start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80; ++i) --start;
  const auto lead = static_cast<unsigned char>(s[start]);
  const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // The bytes C3 A9 are a whole two-byte sequence and go together. In 'a' followed by a lone A9,
  // the step back lands on 'a', which expects length 1 rather than 2, so just the last byte goes.
  if ((lead & 0xC0) == 0x80 || expected != end - start + 1) start = end;  // not a whole sequence
  return s.substr(0, start);
}

std::string_view dropFirstCodePoint(std::string_view s) {
  // Only called when s begins with the one-byte '"'.
  return s.substr(1);
}

std::string languageMarker(const std::string& language) { return "Language" + language; }

// Objects without the marker keep their visibility, but their children are still searched.
void setVisibilityOfParts(platform::DisplayObject& object, const std::string& marker, bool visible) {
  if (object.name().find(marker) != std::string::npos) object.setVisible(visible);
  if (auto* container = dynamic_cast<platform::Container*>(&object)) {
    for (const auto& child : container->children())
      if (child) setVisibilityOfParts(*child, marker, visible);
  }
}

}  // namespace

Language& Language::shared() {
  static Language instance;
  return instance;
}

// Assigns over the same instance, so references from shared() stay valid while tables, active
// language and registrations are dropped.
void Language::resetForTests() { shared() = Language(); }

Language::Table Language::parseSimpleYAML(std::string_view data) {
  Table table;
  std::size_t pos = 0;
  // The last line needs no newline: end becomes the size, pos passes it and the loop stops.
  while (pos <= data.size()) {
    std::size_t end = data.find('\n', pos);
    if (end == std::string_view::npos) end = data.size();
    const std::string_view line = trim(data.substr(pos, end - pos));
    pos = end + 1;

    if (line.empty() || line.front() == '#') continue;
    // The first colon splits the line, so "time: 10:30" gives the key "time" and the value
    // "10:30".
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      platform::trace("Language table line without a key skipped: " + std::string(line));
      continue;
    }
    const std::string_view key = trim(line.substr(0, colon));
    if (key.empty()) continue;
    std::string_view value = trim(line.substr(colon + 1));
    // Trimming came first, so spaces inside the quotes survive. Escapes are not interpreted.
    if (!value.empty() && value.front() == '"') value = dropLastCodePoint(dropFirstCodePoint(value));
    // A repeated key keeps its last value.
    table.insert_or_assign(std::string(key), std::string(value));
  }
  return table;
}

// Expands each group of alternatives into full lines: "{Open|Shut} door" gives "Open door" and
// "Shut door". The number of results is the product of the group sizes, and a line without braces
// gives itself.
std::vector<std::string> Language::getLineCombinations(std::string_view line) {
  // Cut before and after every brace: pieces alternate text, brace, text, ..., text, and a text
  // piece may be empty.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '{' || line[i] == '}') {
      pieces.push_back(line.substr(start, i - start));
      pieces.push_back(line.substr(i, 1));
      start = i + 1;
    }
  }
  // Added even when empty, so an empty line still yields one empty combination.
  pieces.push_back(line.substr(start));

  std::vector<std::string> combinations;
  auto applyGroup = [&combinations](const std::vector<std::string_view>& alternatives) {
    if (combinations.empty()) {
      combinations.assign(alternatives.begin(), alternatives.end());
      return;
    }
    const std::size_t n = combinations.size();
    std::vector<std::string> next;
    next.reserve(n * alternatives.size());
    // The earlier part varies fastest: "{a|b}{c|d}" gives ac, bc, ad, bd.
    for (const auto& alternative : alternatives)
      for (std::size_t i = 0; i < n; ++i) next.push_back(combinations[i] + std::string(alternative));
    combinations = std::move(next);
  };

  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    if (piece == "}") continue;
    if (piece == "{") {
      std::vector<std::string_view> alternatives;
      // Takes the group's text and moves i past it, so it is not added again as plain text.
      const std::string_view group = i + 1 < pieces.size() ? pieces[++i] : std::string_view();
      std::size_t from = 0;
      for (std::size_t bar = group.find('|'); bar != std::string_view::npos; bar = group.find('|', from)) {
        alternatives.push_back(group.substr(from, bar - from));
        from = bar + 1;
      }
      // The rest after the last bar may be empty, which makes a group such as "{very |}" optional.
      alternatives.push_back(group.substr(from));
      applyGroup(alternatives);
    } else {
      applyGroup({piece});
    }
  }
  return combinations;
}

// Braces are expanded in the pattern alone; the comparison is exact, including case and spaces.
bool Language::linesMatch(std::string_view pattern, std::string_view text) {
  for (const auto& combination : getLineCombinations(pattern))
    if (combination == text) return true;
  return false;
}

void Language::addLanguage(const std::string& name, std::string_view data) {
  Table expanded;
  for (const auto& [key, text] : parseSimpleYAML(data))
    for (auto& combination : getLineCombinations(key)) expanded.insert_or_assign(std::move(combination), text);
  // Replaces an earlier table of the same name as a whole, without merging.
  _tables.insert_or_assign(name, std::move(expanded));
}

const Language::Table* Language::table(std::string_view name) const {
  const auto it = _tables.find(name);
  return it == _tables.end() ? nullptr : &it->second;
}

const Language::Table* Language::activeTable() const {
  return _activeLanguage ? table(*_activeLanguage) : nullptr;
}

// Hiding comes before showing, so setting the same language again leaves its parts visible.
void Language::setActiveLanguage(const std::string& name) {
  pruneTranslatables();
  if (_activeLanguage) {
    const std::string oldMarker = languageMarker(*_activeLanguage);
    for (const auto& weak : _translatables)
      if (auto container = weak.lock()) setVisibilityOfParts(*container, oldMarker, false);
  }
  _activeLanguage = name;
  const std::string newMarker = languageMarker(name);
  for (const auto& weak : _translatables)
    if (auto container = weak.lock()) setVisibilityOfParts(*container, newMarker, true);
}

// Failures come back as text, so a caller that must tell them from a real line should ask
// lineExists first.
std::string Language::getText(std::string_view key) const {
  if (!_activeLanguage) return LANGUAGE_NOT_SET;
  const Table* active = activeTable();
  if (!active) return DICTIONARY_NOT_DEFINED;
  const auto it = active->find(key);
  if (it == active->end()) return LINE_DOES_NOT_EXIST + std::string(key);
  return it->second;
}

bool Language::lineExists(std::string_view key) const {
  const Table* active = activeTable();
  return active && active->find(key) != active->end();
}

int Language::recommendedFontSize() const {
  const Table* active = activeTable();
  if (!active) return DEFAULT_FONT_SIZE;
  const auto it = active->find("fontSize");
  if (it == active->end()) return DEFAULT_FONT_SIZE;
  // A whole number from the leading digits ("20", "20.5" and "20px" all give 20).
  const std::string& value = it->second;
  int size = 0;
  // from_chars skips no leading spaces and reports overflow as an error, so a number too large for
  // int also falls back to the default.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  if (error != std::errc() || end == value.data() || size <= 0) {
    platform::trace("Language table fontSize is not a positive number: " + value);
    return DEFAULT_FONT_SIZE;
  }
  return size;
}

// Registers a container once and returns it unchanged. Only parts of the active language are
// switched on here; those of other languages keep the visibility they came with.
std::shared_ptr<platform::Container> Language::makeTranslatableSprite(std::shared_ptr<platform::Container> container) {
  if (!container) return container;
  pruneTranslatables();
  bool known = false;
  for (const auto& weak : _translatables)
    if (weak.lock() == container) known = true;
  if (!known) _translatables.push_back(container);
  if (_activeLanguage) setVisibilityOfParts(*container, languageMarker(*_activeLanguage), true);
  return container;
}

std::size_t Language::translatableContainerCount() {
  pruneTranslatables();
  return _translatables.size();
}

void Language::pruneTranslatables() {
  // The list holds weak references, so registering does not keep a container alive; entries of
  // destroyed ones are dropped here.
  std::erase_if(_translatables, [](const std::weak_ptr<platform::Container>& weak) { return weak.expired(); });
}

}  // namespace quillfen::language
