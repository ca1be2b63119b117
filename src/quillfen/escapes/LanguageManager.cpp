/*
 * Turns a language code into a table name, loads that table into the shared Language and makes it
 * active. The device's preference passes through deviceLanguageCode into init, and
 * languageNameForCode settles on a name that the code table holds. A single flag guards init, so
 * the first call decides the language for the run.
 */
#include "quillfen/escapes/LanguageManager.h"

#include <array>
#include <utility>

#include "platform/Runtime.h"
#include "platform/system/Trace.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"

namespace quillfen::escapes {

using language::Language;
using language::LanguageTables;
namespace {

// The ISO 639-1 codes the program has tables for.
const std::array<std::pair<std::string_view, std::string>, 10>& codeTable() {
  // Built on the first call and kept to the end of the program, which languageNameForCode relies
  // on when it returns a reference to a name in it.
  static const std::array<std::pair<std::string_view, std::string>, 10> table{{
      {"en", "English"},  // first: the fallback
      {"hr", "Croatian"},
      {"fr", "French"},
      {"de", "German"},
      {"pt", "Portuguese"},
      {"ru", "Russian"},
      {"es", "Spanish"},
      {"ja", "Japanese"},
      {"ko", "Korean"},
      {"zh", "Chinese"},
  }};
  return table;
}

bool& initDone() {
  static bool done = false;
  return done;
}

}  // namespace

void LanguageManager::init(const std::string& languageCode) {
  if (initDone()) return;
  // Set before the work, so a run whose table was missing also counts as done and a later init
  // does not try again.
  initDone() = true;
  platform::trace(languageCode);

  const std::string& name = languageNameForCode(languageCode);
  Language& language = Language::shared();
  if (const auto data = LanguageTables::find(name))
    language.addLanguage(name, *data);
  else
    platform::trace("Language table missing: " + name);
  language.setActiveLanguage(name);
}

void LanguageManager::initFromDevice() { init(deviceLanguageCode()); }

std::string LanguageManager::deviceLanguageCode(const std::vector<std::string>& preferredLanguages) {
  if (preferredLanguages.empty()) return "en";
  // A shorter string is taken whole, without an error. "PT-BR" becomes "PT" and then "pt", the
  // lower case the exact lookup needs; an empty entry stays empty and ends up as English.
  std::string code = preferredLanguages.front().substr(0, 2);
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return code;
}

std::string LanguageManager::deviceLanguageCode() {
  platform::Runtime* runtime = platform::Runtime::currentOrNull();
  return runtime ? deviceLanguageCode(runtime->preferredLanguages()) : std::string("en");
}

const std::string& LanguageManager::languageNameForCode(std::string_view code) {
  // Bound by reference, so the returned name belongs to the table and not to a copy that ends with
  // the loop.
  for (const auto& [tableCode, name] : codeTable())
    if (tableCode == code) return name;
  return codeTable().front().second;
}

std::vector<std::string> LanguageManager::languageNames() {
  std::vector<std::string> names;
  for (const auto& entry : codeTable()) names.push_back(entry.second);
  return names;
}

bool LanguageManager::initialized() { return initDone(); }

void LanguageManager::resetForTests() {
  // Both resets are needed: the flag lets init run again, and the second clears what the earlier
  // run put into Language.
  initDone() = false;
  Language::resetForTests();
}

}  // namespace quillfen::escapes
