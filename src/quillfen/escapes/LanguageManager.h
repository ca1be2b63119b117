// LanguageManager: chooses the language of the run, once, at start-up.
//
// init(code) runs once; every later call does nothing (until resetForTests). It writes the code
// to the trace log, looks it up in the code table (two-letter codes: en English, hr Croatian,
// fr French, de German, pt Portuguese, ru Russian, es Spanish, ja Japanese, ko Korean,
// zh Chinese; the lookup is exact, so anything else, "de-at" included, means English), adds only
// that one linked-in table to the shared Language and makes it active. Should the table file be
// missing, the language is still made active and its lookups show the missing-table text.
//
// The device's choice: deviceLanguageCode takes the first preferred language, in lower case, and
// keeps its first two characters ("pt-BR" gives "pt", "zh-Hans" gives "zh"); with no preferred
// language, "en". initFromDevice() is init(deviceLanguageCode()) with the current runtime's
// preferred languages (English when there is no runtime).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quillfen::escapes {

class LanguageManager {
 public:
  static void init(const std::string& languageCode = "en");
  static void initFromDevice();

  static std::string deviceLanguageCode(const std::vector<std::string>& preferredLanguages);
  static std::string deviceLanguageCode();

  // The table name for a two-letter code; "English" for any code outside the table.
  static const std::string& languageNameForCode(std::string_view code);
  // The ten table names, in the order of the code table.
  static std::vector<std::string> languageNames();

  static bool initialized();
  // Forgets that init has run and resets the shared Language (tests).
  static void resetForTests();
};

}  // namespace quillfen::escapes
