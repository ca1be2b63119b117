/*
 * Turns the XML tree of one sound bank into checked recordings and patterns. load() and parse()
 * both end in read(), which gives the new bank its source and lets a SoundBankReader fill the
 * private fields in document order. Recordings go into a vector, and two maps from sound name and
 * constant to vector index let patterns refer to them, so a recording has to stand before the
 * patterns that play it. Reading goes on after most errors to report as many as it can, but a
 * single one makes read() drop the bank.
 */
#include "SoundBank.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "Description.h"

namespace docgen {

namespace {

// Identifiers the implementation keeps for itself: a double underscore anywhere, or an underscore
// and a capital at the start.
bool isReservedIdentifier(std::string_view s) {
  // `a__b` and `_Click` are reserved, `_click` is not. The size test comes first so that s[1] is
  // not read from a shorter text.
  return s.find("__") != std::string_view::npos || (s.size() > 1 && s[0] == '_' && s[1] >= 'A' && s[1] <= 'Z');
}

// The test for names that end up in generated C++; sound names and recipe keys only have to pass
// isIdentifier(), so a keyword is allowed there.
bool isCppName(const std::string& s) { return isIdentifier(s) && !isCppKeyword(s) && !isReservedIdentifier(s); }

std::string tick(const std::string& name) { return "`" + name + "`"; }
std::string quote(const std::string& text) { return "\"" + text + "\""; }

// Text with its runs of white space made single spaces, trimmed.
std::string collapse(std::string_view text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // White space is only remembered here and written when the next visible character arrives,
      // so trailing space is dropped; while out is still empty it is not even remembered, which
      // drops leading space.
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// Splits at white space and commas alike; runs of separators give no empty words, so "A, B" and "A
// B" both give two.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',') {
      if (!current.empty()) out.push_back(std::move(current));
      // The moved-from string has an unspecified value, so it is cleared before it is filled
      // again.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

// True for plain text made only of white space, such as the indentation between elements. A CDATA
// section is another node type and counts as content even when it holds only spaces.
bool blank(const pugi::xml_node& c) {
  return c.type() == pugi::node_pcdata &&
         std::string_view(c.value()).find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// Grows a list of partial texts from left to right: plain text is appended to each of them, and a
// group multiplies the list by its number of alternatives. An unclosed group runs to the end of
// the pattern.
std::vector<std::string> SoundBank::expand(const std::string& pattern) {
  std::vector<std::string> combinations = {""};
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t open = pattern.find('{', i);
    const std::string text = pattern.substr(i, open == std::string::npos ? std::string::npos : open - i);
    for (auto& c : combinations) c += text;
    if (open == std::string::npos) break;
    const std::size_t close = pattern.find('}', open);
    const std::string group =
        pattern.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    std::vector<std::string> alternatives;
    std::size_t from = 0;
    for (std::size_t bar = group.find('|'); bar != std::string::npos; bar = group.find('|', from)) {
      alternatives.push_back(group.substr(from, bar - from));
      from = bar + 1;
    }
    // The piece after the last bar, or the whole group when it has no bar; `{a|}` therefore gives
    // "a" and "".
    alternatives.push_back(group.substr(from));
    std::vector<std::string> next;
    // The alternatives form the outer loop, which makes later groups vary slowest: `{a|b}.{x|y}`
    // gives a.x, b.x, a.y, b.y.
    for (const auto& alternative : alternatives)
      for (const auto& c : combinations) next.push_back(c + alternative);
    combinations = std::move(next);
    if (close == std::string::npos) break;
    i = close + 1;
  }
  return combinations;
}

// Holds the working state of one pass over one bank, and writes the bank's private fields directly
// as its friend. Nothing here is reset, so each bank needs a fresh reader.
class SoundBankReader {
 public:
  SoundBankReader(SoundBank& b, Diagnostics& diagnostics) : b(b), diag(diagnostics) {}
  bool read();

 private:
  SoundBank& b;
  Diagnostics& diag;
  // Kept apart from Diagnostics::ok(), since the diagnostics may already hold errors from other
  // files.
  bool failed = false;
  // Both give indices into b._recordings and hold accepted recordings only.
  std::map<std::string, std::size_t> byName, byConstant;
  // Pattern text as written, to the line where it first appeared.
  std::map<std::string, int> patternLines;
  // 0 until a pattern element is met.
  int firstPatternLine = 0;

  int line(const pugi::xml_node& n) const { return b._source->lineOf(n); }
  void error(const pugi::xml_node& n, const std::string& reason) {
    diag.error(b.path(), line(n), reason);
    failed = true;
  }
  void checkAttributes(const pugi::xml_node& n, std::initializer_list<std::string_view> allowed);
  void checkNoChildren(const pugi::xml_node& n);
  void readNamespace(const pugi::xml_node& root);
  void readRecording(const pugi::xml_node& n);
  void readPattern(const pugi::xml_node& n);
  bool checkPatternText(const pugi::xml_node& n, const std::string& text);
};

// Reports each unknown attribute, but not a missing one; that is left to the caller's check of the
// value. An empty list forbids attributes altogether.
void SoundBankReader::checkAttributes(const pugi::xml_node& n, std::initializer_list<std::string_view> allowed) {
  for (const pugi::xml_attribute& a : n.attributes())
    if (std::find(allowed.begin(), allowed.end(), std::string_view(a.name())) == allowed.end())
      error(n, std::string("<") + n.name() + "> has no attribute '" + a.name() + "'");
}

void SoundBankReader::checkNoChildren(const pugi::xml_node& n) {
  for (const pugi::xml_node& c : n.children())
    if (c.type() != pugi::node_comment && !blank(c))
      error(c, std::string("<") + n.name() + "> holds nothing");
}

void SoundBankReader::readNamespace(const pugi::xml_node& root) {
  const pugi::xml_attribute a = root.attribute("namespace");
  // A missing attribute leaves the namespace empty, meaning global; an attribute that is present
  // but empty is an error.
  if (!a) return;
  const std::string value = a.value();
  bool good = !value.empty();
  std::size_t start = 0;
  while (good) {
    const std::size_t sep = value.find("::", start);
    // Checks one name per turn: "quillfen::menu" is split at 8 and resumes at 10. A leading,
    // trailing or doubled separator leaves an empty piece, which is no valid name.
    if (!isCppName(value.substr(start, sep == std::string::npos ? std::string::npos : sep - start))) good = false;
    if (sep == std::string::npos) break;
    start = sep + 2;
  }
  if (!good)
    error(root, "'namespace' must be C++ names joined by ::, such as \"quillfen::menu\", not " + quote(value));
  else
    b._namespace = value;
}

void SoundBankReader::readRecording(const pugi::xml_node& n) {
  checkAttributes(n, {"name", "constant", "recipe"});
  checkNoChildren(n);
  // The recording is still read after this error, so its own mistakes are reported as well and
  // later patterns can refer to it.
  if (firstPatternLine)
    error(n, "recordings come before the patterns (the first pattern is on line " +
                 std::to_string(firstPatternLine) + ")");
  BankRecording r;
  r.line = line(n);
  r.name = n.attribute("name").value();
  r.constant = n.attribute("constant").value();
  // Only a missing 'recipe' falls back to the sound name; an empty one stays empty and is rejected
  // below.
  r.recipe = n.attribute("recipe") ? n.attribute("recipe").value() : r.name;
  bool good = true;
  if (!isIdentifier(r.name)) {
    error(n, "<recording> needs a 'name', the sound name it is registered under (letters, digits and _, such as "
             "\"Common_Click\"), not " + quote(r.name));
    good = false;
  }
  if (!isCppName(r.constant)) {
    error(n, "the constant " + quote(r.constant) + " of " + quote(r.name) +
                 " is not a valid C++ identifier (letters, digits and _, not starting with a digit, no keyword)");
    // The constant becomes a member of the generated class, so it may match neither the class name
    // nor the member names listed here. b._name is already set, as read() takes it before the
    // children.
    good = false;
  } else if (r.constant == b._name || r.constant == "kName" || r.constant == "kQualifiedName" ||
             r.constant == "kRecordings" || r.constant == "match" || r.constant == "entryCount" ||
             r.constant == "registeredSounds" || r.constant == "registerSound" || r.constant == "defineSounds" ||
             r.constant == "setRecordingSource" || r.constant == "Sounds" || r.constant == "RecordingSource") {
    error(n, "the constant " + tick(r.constant) + " is reserved in a sound bank class; choose another");
    good = false;
  }
  if (!isIdentifier(r.recipe)) {
    error(n, "'recipe' must be the key of a recipe (letters, digits and _), not " + quote(r.recipe));
    good = false;
  }
  // Duplicates are looked up only for a recording that is valid so far; both lookups run, so a
  // repeated name and a repeated constant are both reported.
  if (good) {
    const auto name = byName.find(r.name);
    if (name != byName.end()) {
      error(n, "the recording " + quote(r.name) + " is declared twice (first on line " +
                   std::to_string(b._recordings[name->second].line) + ")");
      good = false;
    }
    const auto constant = byConstant.find(r.constant);
    if (constant != byConstant.end()) {
      error(n, "the constant " + tick(r.constant) + " is used twice (first on line " +
                   std::to_string(b._recordings[constant->second].line) + ")");
      good = false;
    }
  }
  if (!good) return;
  // The size before push_back is the index the recording is about to get, so both maps must be
  // filled first.
  byName.emplace(r.name, b._recordings.size());
  byConstant.emplace(r.constant, b._recordings.size());
  b._recordings.push_back(std::move(r));
}

// Works in two passes and stops at the first error. The first checks characters and braces, which
// guarantees closed, unnested groups to expand(); the second checks the expanded texts.
bool SoundBankReader::checkPatternText(const pugi::xml_node& n, const std::string& text) {
  const std::string what = "the pattern " + quote(text);
  bool inGroup = false;
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (plain || c == '$' || c == '!' || c == '.') continue;
    if (c == '{') {
      if (inGroup) {
        error(n, what + " opens a group inside a group; groups do not nest");
        return false;
      }
      inGroup = true;
    } else if (c == '}') {
      if (!inGroup) {
        error(n, what + " closes a group it never opened");
        return false;
      }
      inGroup = false;
    } else if (c == '|') {
      if (!inGroup) {
        error(n, what + " has a '|' outside a {a|b} group");
        return false;
      }
    } else {
      error(n, what + " holds '" + std::string(1, c) +
                   "'; patterns are made of letters, digits, _, $, a leading !, dots and {a|b} groups");
      return false;
    }
  }
  if (inGroup) {
    error(n, what + " leaves a group open");
    return false;
  }
  // The rules for '!' and '$' apply to parts between dots, and these are known only after
  // expansion: `{a|}!b` gives "a!b", which is wrong, and "!b", which is fine.
  for (const std::string& expanded : SoundBank::expand(text)) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t dot = expanded.find('.', start);
      const std::string part = expanded.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      // The search starts at index 1 because a '!' at index 0 is allowed; on an empty part it
      // simply finds nothing.
      if (part.find('!', 1) != std::string::npos) {
        error(n, what + " has a '!' inside the part " + quote(part) + "; a '!' can only start a part");
        return false;
      }
      if (std::count(part.begin(), part.end(), '$') > 1) {
        error(n, what + " has more than one $ in the part " + quote(part) + "; a part holds at most one");
        return false;
      }
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
  }
  return true;
}

void SoundBankReader::readPattern(const pugi::xml_node& n) {
  checkAttributes(n, {"text", "sounds"});
  BankPattern p;
  p.line = line(n);
  // Set before any check, so a rejected pattern also counts when the order of elements is judged.
  if (!firstPatternLine) firstPatternLine = p.line;
  p.text = n.attribute("text").value();
  for (const pugi::xml_node& c : n.children())
    if (c.type() == pugi::node_element) error(c, "<pattern> holds only the note of what the player hears");
  p.hears = collapse(n.text().get());
  bool good = true;
  if (p.text.empty()) {
    error(n, "<pattern> needs a 'text', the message pattern (such as \"Inventory.add.$\")");
    good = false;
  } else if (!checkPatternText(n, p.text)) {
    // Only a well-formed text reaches the map. emplace leaves an existing entry alone, so the
    // message names the first line even for a third copy.
    good = false;
  } else if (auto [it, inserted] = patternLines.emplace(p.text, p.line); !inserted) {
    error(n, "the pattern " + quote(p.text) + " is defined twice (first on line " + std::to_string(it->second) +
                 "); the later one would never match");
    good = false;
  }
  const std::vector<std::string> refs = words(n.attribute("sounds").value());
  if (refs.empty()) {
    error(n, "the pattern " + quote(p.text) + " plays no recording; name one or more in 'sounds'");
    good = false;
  }
  for (const std::string& ref : refs) {
    std::size_t index = 0;
    // The constant wins when a word is the constant of one recording and the sound name of
    // another.
    if (auto constant = byConstant.find(ref); constant != byConstant.end())
      index = constant->second;
    else if (auto name = byName.find(ref); name != byName.end())
      index = name->second;
    else {
      error(n, "the pattern " + quote(p.text) + " plays " + tick(ref) +
                   ", which is not a recording of this bank (neither its constant nor its sound name)");
      good = false;
      // The remaining words are still checked, so each unknown one is reported.
      continue;
    }
    // Recordings are only ever appended, so the index stays valid. A recording named twice is
    // stored twice.
    p.sounds.push_back(index);
  }
  if (p.hears.empty()) {
    error(n, "the pattern " + quote(p.text) + " needs a note of what the player hears (the text of <pattern>)");
    good = false;
  }
  if (good) b._patterns.push_back(std::move(p));
}

bool SoundBankReader::read() {
  const pugi::xml_node root = b._source->root();
  if (std::string_view(root.name()) != "soundbank") {
    error(root, std::string("the root element must be <soundbank>, not <") + root.name() + ">");
    // With a different root the other checks would make no sense, so this is the one early exit.
    return false;
  }
  checkAttributes(root, {"name", "namespace"});
  b._name = root.attribute("name").value();
  if (!isCppName(b._name))
    error(root, "<soundbank> needs a 'name' that is a class name, not " + quote(b._name));
  const std::string stem = std::filesystem::path(b.path()).stem().string();
  // A bank named Menu must come from a file whose stem is Menu. A missing name was reported just
  // above and is not reported again here.
  if (!b._name.empty() && b._name != stem)
    error(root, "the sound bank " + tick(b._name) + " must be described in " + b._name + ".xml, not in " +
                    std::filesystem::path(b.path()).filename().string());
  readNamespace(root);

  bool aboutSeen = false;
  // One pass in document order; the order rules and the lookup of recordings by patterns both rely
  // on it.
  for (const pugi::xml_node& c : root.children()) {
    if (c.type() == pugi::node_comment || blank(c)) continue;
    if (c.type() != pugi::node_element) {
      error(c, "unexpected text inside <soundbank>");
      continue;
    }
    const std::string element = c.name();
    if (element == "about") {
      checkAttributes(c, {});
      if (aboutSeen) error(c, "<soundbank> has more than one <about>");
      if (!b._recordings.empty() || firstPatternLine) error(c, "<about> comes first in <soundbank>");
      aboutSeen = true;
      b._about = collapse(c.text().get());
    } else if (element == "recording") {
      readRecording(c);
    } else if (element == "pattern") {
      readPattern(c);
    } else {
      error(c, "<soundbank> cannot hold <" + element + ">");
    }
  }
  return !failed;
}

std::unique_ptr<SoundBank> SoundBank::read(std::unique_ptr<SourceFile> source, Diagnostics& diagnostics) {
  if (!source) return nullptr;
  auto b = std::unique_ptr<SoundBank>(new SoundBank());
  // Must happen before the reader runs, as it takes the root, the path and line numbers from the
  // bank's source.
  b->_source = std::move(source);
  SoundBankReader reader(*b, diagnostics);
  if (!reader.read()) return nullptr;
  return b;
}

std::unique_ptr<SoundBank> SoundBank::load(const std::string& path, Diagnostics& diagnostics) {
  return read(SourceFile::load(path, diagnostics), diagnostics);
}

std::unique_ptr<SoundBank> SoundBank::parse(const std::string& path, std::string text, Diagnostics& diagnostics) {
  return read(SourceFile::parse(path, std::move(text), diagnostics), diagnostics);
}

}  // namespace docgen
