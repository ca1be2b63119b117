// The tables linked into the program: one per language of the code table, all with the same
// keys, the English captions as the screens expect them, and real translations elsewhere.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "quillfen/language/Language.h"
#include "quillfen/escapes/LanguageManager.h"
#include "quillfen/language/LanguageTables.h"

using quillfen::language::Language;
using quillfen::escapes::LanguageManager;
using quillfen::language::LanguageTables;

namespace {

// A missing table is reported with EXPECT, since ASSERT cannot be used in a function that returns
// a value. The caller then goes on with an empty table instead of reading an empty optional.
Language::Table parsed(std::string_view name) {
  const auto data = LanguageTables::find(name);
  EXPECT_TRUE(data.has_value()) << name;
  return data ? Language::parseSimpleYAML(*data) : Language::Table{};
}

// Drops the texts so that tables in different languages can be compared by their keys.
std::set<std::string> keysOf(const Language::Table& table) {
  std::set<std::string> keys;
  for (const auto& entry : table) keys.insert(entry.first);
  return keys;
}

TEST(LanguageTables, OneTablePerLanguageOfTheCodeTable) {
  std::set<std::string> linked;
  for (const auto& entry : LanguageTables::all()) linked.insert(std::string(entry.first));
  const auto names = LanguageManager::languageNames();
  // Equality of the sets works both ways: a language without a table fails, and so does a table
  // that no language code leads to.
  EXPECT_EQ(linked, std::set<std::string>(names.begin(), names.end()));
  EXPECT_FALSE(LanguageTables::find("Klingon").has_value());
}

TEST(LanguageTables, EveryTableHasExactlyTheEnglishKeys) {
  const auto english = keysOf(parsed("English"));
  // With no English keys the first loop below would have nothing to check, so the test stops here.
  ASSERT_FALSE(english.empty());
  for (const auto& name : LanguageManager::languageNames()) {
    const auto keys = keysOf(parsed(name));
    // Two loops instead of one comparison of the sets, so that a failure names the language and
    // the key and tells which side lacks it.
    for (const auto& key : english) EXPECT_TRUE(keys.count(key)) << name << " lacks " << key;
    for (const auto& key : keys) EXPECT_TRUE(english.count(key)) << name << " has a key English lacks: " << key;
  }
}

TEST(LanguageTables, EnglishBeginsWithTheFontSizeAndHoldsTheCaptions) {
  const auto data = LanguageTables::find("English");
  ASSERT_TRUE(data.has_value());
  // Checked on the raw data, because the parsed table no longer shows which line came first.
  EXPECT_TRUE(data->starts_with("fontSize: 20\n"));

  // A separate object and not Language::shared(), so the test neither needs nor disturbs the
  // language chosen through LanguageManager.
  Language language;
  language.addLanguage("English", *data);
  language.setActiveLanguage("English");
  const std::pair<const char*, const char*> captions[] = {
      {"mPlay", "Play"},
      {"mBonus", "Bonus"},
      {"mMoreGames", "More Games"},
      {"mOptions", "Options"},
      {"mBack", "Back"},
      {"mWalkthroughs", "Walkthroughs"},
      {"mRateNow", "Rate Now"},
      {"mProceed", "Proceed"},
      {"mWatch", "Watch"},
      {"mLater", "Later"},
      {"mClose", "Close"},
      {"mHowToPlay", "How to play?"},
      {"mMainMenu", "Main Menu"},
      {"mOutNow", "Out Now"},
      {"mRate5Stars", "5 stars"},
      {"mRateThanks", "Thank you for rating."},
      {"mSkip", "Skip"},
      {"mWellDone2", "Congratulations - you escaped!"},
      {"mTake", "Take"},
      {"mAnimation", "Animation"},
      {"mSounds", "Sounds"},
      {"mMusic", "Music"},
      {"mSecretRoom", "Secret Room"},
      {"mDiamondMessage", "Find 15 rubies to reveal the secret room!"},
      {"mTagline", "AN ESCAPE FROM THE MOOR"},
      {"tutorialTapToContinue", "Tap to continue."},
  };
  // The captions are compared letter for letter, so a change of wording in the English table has
  // to be made here too.
  for (const auto& [key, text] : captions) EXPECT_EQ(language.getText(key), text) << key;
  // Texts of our own, but every screen and prompt reads them.
  for (const char* key : {"mHelpText", "feedbackRate", "feedbackWatch", "kelvaraFeedbackGift", "feedbackFinish",
                          "kelvaraFeedbackFinishDiamonds"})
    EXPECT_TRUE(language.lineExists(key)) << key;
  EXPECT_EQ(language.recommendedFontSize(), 20);
}

TEST(LanguageTables, EveryTableIsFilledAndWellFormed) {
  for (const auto& [name, data] : LanguageTables::all()) {
    const auto table = Language::parseSimpleYAML(data);
    const auto font = table.find("fontSize");
    // The end() test comes first, as the iterator may not be read when the key is missing. The
    // value is still text at this point, hence "20".
    EXPECT_TRUE(font != table.end() && font->second == "20") << name;
    for (const auto& [key, text] : table) EXPECT_FALSE(text.empty()) << name << ": " << key;

    // Every text line closes its quote: a missing one would cost the text its last letter.
    std::size_t pos = 0;
    // Counts comments and blank lines too, starting from 1, so the number in a message is the
    // line's place in the table.
    int lineNumber = 0;
    while (pos < data.size()) {
      std::size_t end = data.find('\n', pos);
      // A last line without a line end runs to the end of the data. For "a\nb" the second round
      // sets end to 3 and pos to 4, which ends the loop.
      if (end == std::string_view::npos) end = data.size();
      std::string_view line = data.substr(pos, end - pos);
      pos = end + 1;
      ++lineNumber;
      if (line.empty() || line.front() == '#') continue;
      const auto colon = line.find(':');
      // Stops the test, because npos + 1 would wrap to 0 and the whole line would be taken as the
      // value.
      ASSERT_NE(colon, std::string_view::npos) << name << " line " << lineNumber;
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      if (value.starts_with('"')) {
        // The length is needed as well: a lone quote both starts and ends the value, yet closes
        // nothing.
        EXPECT_TRUE(value.size() >= 2 && value.ends_with('"')) << name << " line " << lineNumber;
      }
      // The parser would trim these characters without a word, so they are caught on the raw line.
      EXPECT_FALSE(line.ends_with(' ') || line.ends_with('\r')) << name << " line " << lineNumber;
    }
  }
}

TEST(LanguageTables, NoTranslationIsACopyOfEnglish) {
  const auto english = parsed("English");
  for (const auto& name : LanguageManager::languageNames()) {
    if (name == "English") continue;
    const auto table = parsed(name);
    std::size_t same = 0, compared = 0;
    for (const auto& [key, text] : table) {
      // The font size is the same in each table and would count as an untranslated text.
      if (key == "fontSize") continue;
      const auto it = english.find(key);
      if (it == english.end()) continue;
      ++compared;
      if (it->second == text) ++same;
    }
    // A word such as "Bonus" may read the same; whole stretches of English may not.
    EXPECT_LT(same * 4, compared) << name << ": " << same << " of " << compared << " texts are English";
  }
}

}  // namespace
