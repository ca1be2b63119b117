// The start-up choice of the language and its once-only rule.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/system/Trace.h"
#include "quillfen/language/Language.h"
#include "quillfen/escapes/LanguageManager.h"

using quillfen::language::Language;
using quillfen::escapes::LanguageManager;

namespace {

// The manager and Language::shared() keep their state for the whole process, so the fixture resets
// before and after each test. That way neither a test before this suite nor one after it is
// affected by a chosen language.
class LanguageManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::resetForTests();
    // The sink captures this, so TearDown must put the previous one back; otherwise a later trace
    // would write into a destroyed fixture.
    previous = platform::setTraceSink([this](const std::string& l) { traces.push_back(l); });
  }
  void TearDown() override {
    platform::setTraceSink(previous);
    LanguageManager::resetForTests();
  }
  platform::TraceSink previous;
  std::vector<std::string> traces;
};

// A list of preferred languages, the short code expected from it and the table expected to be
// active. Code and table are kept apart because an unknown language keeps its code and still gets
// English: sv-se gives sv and English.
struct DeviceCase {
  std::vector<std::string> preferred;
  std::string code;
  std::string language;
};
// Googletest calls this to name a failing case. The empty list is handled first, as front() on an
// empty vector is undefined.
void PrintTo(const DeviceCase& c, std::ostream* os) {
  *os << (c.preferred.empty() ? std::string("(none)") : c.preferred.front()) << " -> " << c.language;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class DeviceLanguageTest : public LanguageManagerTest, public testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguageTest, FirstPreferredLanguageChoosesTheTable) {
  // Being local, the runtime is the current one just for this test. NoRuntimeMeansEnglish relies
  // on none being left over.
  platform::Runtime runtime(std::make_shared<platform::ManualClock>());
  runtime.setPreferredLanguages(GetParam().preferred);
  EXPECT_EQ(LanguageManager::deviceLanguageCode(), GetParam().code);

  LanguageManager::initFromDevice();
  ASSERT_TRUE(Language::shared().activeLanguage().has_value());
  EXPECT_EQ(*Language::shared().activeLanguage(), GetParam().language);
  // The table really is loaded: a caption reads as a text, not as an error.
  EXPECT_TRUE(Language::shared().lineExists("mBack"));
  // Lookup errors are returned as text, such as "[ERROR] Language not set.", so a failed lookup is
  // recognised by its beginning.
  EXPECT_EQ(Language::shared().getText("mBack").find("[E"), std::string::npos);
  ASSERT_FALSE(traces.empty());
  // The trace holds the short code, not the name of the table: for de-at the first line is de.
  EXPECT_EQ(traces.front(), GetParam().code);
}

// The code is the part before a hyphen or underscore, in lower case: DE_AT becomes de and es-419
// becomes es. An empty list counts as en.
INSTANTIATE_TEST_SUITE_P(
    Codes, DeviceLanguageTest,
    testing::Values(DeviceCase{{"de"}, "de", "German"}, DeviceCase{{"de-at"}, "de", "German"},
                    DeviceCase{{"DE_AT"}, "de", "German"}, DeviceCase{{"pt-br"}, "pt", "Portuguese"},
                    DeviceCase{{"zh-cn"}, "zh", "Chinese"}, DeviceCase{{"zh-tw"}, "zh", "Chinese"},
                    DeviceCase{{"zh-Hans"}, "zh", "Chinese"}, DeviceCase{{"hr", "en"}, "hr", "Croatian"},
                    DeviceCase{{"fr-ca"}, "fr", "French"}, DeviceCase{{"ru-ru"}, "ru", "Russian"},
                    DeviceCase{{"es-419"}, "es", "Spanish"}, DeviceCase{{"ja-jp"}, "ja", "Japanese"},
                    DeviceCase{{"ko"}, "ko", "Korean"}, DeviceCase{{"en-gb", "de"}, "en", "English"},
                    // Only the first preferred language counts.
                    DeviceCase{{"sv-se", "de"}, "sv", "English"}, DeviceCase{{"xx"}, "xx", "English"},
                    DeviceCase{{"c"}, "c", "English"}, DeviceCase{{}, "en", "English"}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(LanguageManagerTest, InitAddsOnlyTheChosenTable) {
  LanguageManager::init("hr");
  Language& language = Language::shared();
  EXPECT_EQ(language.activeLanguage(), "Croatian");
  EXPECT_EQ(language.getText("mBack"), "Natrag");
  EXPECT_NE(language.table("Croatian"), nullptr);
  // English is not loaded as a reserve next to the chosen table, so a lookup depends on that one
  // table having the key.
  EXPECT_EQ(language.table("English"), nullptr);
  EXPECT_EQ(traces, std::vector<std::string>{"hr"});
}

TEST_F(LanguageManagerTest, InitRunsOnce) {
  EXPECT_FALSE(LanguageManager::initialized());
  LanguageManager::init("xx");
  EXPECT_TRUE(LanguageManager::initialized());
  EXPECT_EQ(Language::shared().activeLanguage(), "English");
  EXPECT_EQ(Language::shared().getText("mBack"), "Back");

  LanguageManager::init("hr");
  // The call without a code is ignored just like the one with hr. The single trace line below
  // shows that neither got as far as choosing a language.
  LanguageManager::init();
  EXPECT_EQ(Language::shared().activeLanguage(), "English");
  EXPECT_EQ(Language::shared().table("Croatian"), nullptr);
  EXPECT_EQ(traces, std::vector<std::string>{"xx"});

  // Reset for the next test run: init works again.
  LanguageManager::resetForTests();
  // The reset also clears the active language in the shared Language object, not just the
  // manager's own flag.
  EXPECT_FALSE(Language::shared().activeLanguage().has_value());
  LanguageManager::init("de");
  EXPECT_EQ(Language::shared().activeLanguage(), "German");
}

TEST_F(LanguageManagerTest, BeforeInitLookupsShowTheNotSetText) {
  EXPECT_EQ(Language::shared().getText("mBack"), "[ERROR] Language not set.");
  // Without a table the size is still usable, so a caller may ask for it before init.
  EXPECT_EQ(Language::shared().recommendedFontSize(), 20);
  LanguageManager::init();
  EXPECT_EQ(Language::shared().activeLanguage(), "English");
}

TEST_F(LanguageManagerTest, CodeTable) {
  // This lookup is exact. EN and de-at fall back to English, as lower case and the cut at the
  // separator belong to deviceLanguageCode; de-at would be German if they were done here.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"en", "English"}, {"hr", "Croatian"}, {"fr", "French"},   {"de", "German"},  {"pt", "Portuguese"},
      {"ru", "Russian"}, {"es", "Spanish"},  {"ja", "Japanese"}, {"ko", "Korean"},  {"zh", "Chinese"},
      {"EN", "English"}, {"de-at", "English"}, {"", "English"}};
  for (const auto& [code, name] : table) EXPECT_EQ(LanguageManager::languageNameForCode(code), name) << code;
}

TEST_F(LanguageManagerTest, NoRuntimeMeansEnglish) {
  // A precondition and not the subject of the test: with a runtime present, the code would come
  // from its preferred languages.
  ASSERT_EQ(platform::Runtime::currentOrNull(), nullptr);
  EXPECT_EQ(LanguageManager::deviceLanguageCode(), "en");
}

}  // namespace
