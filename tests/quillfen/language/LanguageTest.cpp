// Lookups, their error texts, the font size and translatable containers.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/system/Trace.h"
#include "quillfen/language/Language.h"

using platform::Container;
using quillfen::language::Language;

namespace {

// The language object is shared by the whole process, so it is reset both before and after each
// test. The reference below is bound when the fixture is constructed, before SetUp runs the reset,
// so the reset must clear the object in place and not replace it.
class LanguageTest : public testing::Test {
 protected:
  void SetUp() override {
    Language::resetForTests();
    previous = platform::setTraceSink([this](const std::string& l) { traces.push_back(l); });
  }
  void TearDown() override {
    // The sink writes to traces through this, so it must be gone before the fixture is destroyed.
    platform::setTraceSink(previous);
    Language::resetForTests();
  }
  Language& language = Language::shared();
  platform::TraceSink previous;
  std::vector<std::string> traces;
};

TEST_F(LanguageTest, ErrorTextsComeInTheirOrder) {
  // No active language, even with a table stored.
  language.addLanguage("English", "mBack: \"Back\"");
  EXPECT_FALSE(language.activeLanguage().has_value());
  EXPECT_EQ(language.getText("mBack"), "[ERROR] Language not set.");
  EXPECT_FALSE(language.lineExists("mBack"));

  // Active, but no table under that name.
  language.setActiveLanguage("Klingon");
  // The prefix is spelled [Error] here but [ERROR] in the other two texts, and the comparison is
  // exact.
  EXPECT_EQ(language.getText("mBack"), "[Error] Language dictionary not defined.");
  EXPECT_FALSE(language.lineExists("mBack"));

  // Active with a table that lacks the key.
  language.setActiveLanguage("English");
  // The table was added before any language was active; it is found by name once its language is
  // chosen.
  EXPECT_EQ(language.getText("mBack"), "Back");
  EXPECT_TRUE(language.lineExists("mBack"));
  EXPECT_EQ(language.getText("mNope"), "[ERROR] Line does not exist in language: mNope");
  EXPECT_FALSE(language.lineExists("mNope"));
  // An empty key is an ordinary missing key, so the text ends after the colon and the space.
  EXPECT_EQ(language.getText(""), "[ERROR] Line does not exist in language: ");
}

// A braced key stands for one key per alternative, each with the same text. Quotes round a value
// are dropped, and a bare value such as p is taken as it is.
TEST_F(LanguageTest, AddLanguageExpandsKeysAndReplacesTheTable) {
  language.addLanguage("Test", "door.{used|shown}: \"door line\"\nplain: p");
  language.setActiveLanguage("Test");
  EXPECT_EQ(language.getText("door.used"), "door line");
  EXPECT_EQ(language.getText("door.shown"), "door line");
  EXPECT_FALSE(language.lineExists("door.{used|shown}"));

  // Replacing the active language's table works at once, without setting the language again. The
  // old lines are not merged in, so plain is gone.
  language.addLanguage("Test", "other: o");
  EXPECT_FALSE(language.lineExists("plain"));
  EXPECT_EQ(language.getText("other"), "o");
}

TEST_F(LanguageTest, KeysThatCanBeReadAsFamilies) {
  // The narrator reads p_1, p_2, ... as far as they exist; a text may name such keys freely.
  language.addLanguage("Test", "p_1: one\np_2: two\np_4: four");
  language.setActiveLanguage("Test");
  EXPECT_TRUE(language.lineExists("p_1"));
  EXPECT_TRUE(language.lineExists("p_2"));
  // Counting up stops at this gap, so p_4 is stored but such a reader would not reach it.
  EXPECT_FALSE(language.lineExists("p_3"));
  EXPECT_FALSE(language.lineExists("p"));
}

// A missing entry is normal and gives 20 silently; an entry that is present but unusable also
// gives 20 and leaves a trace.
struct FontSizeCase {
  const char* table;  // nullptr: no language active
  int expected;
  bool traced;
};
// Used by the test library to print the parameter. Streaming a null char pointer is undefined,
// hence the substitute text.
void PrintTo(const FontSizeCase& c, std::ostream* os) { *os << (c.table ? c.table : "(no language)"); }

class FontSizeTest : public LanguageTest, public testing::WithParamInterface<FontSizeCase> {};

TEST_P(FontSizeTest, RecommendedSize) {
  if (GetParam().table) {
    language.addLanguage("Test", GetParam().table);
    language.setActiveLanguage("Test");
  }
  EXPECT_EQ(language.recommendedFontSize(), GetParam().expected);
  // Checked after the call above, since that call is what may trace.
  EXPECT_EQ(!traces.empty(), GetParam().traced);
}

// 22.7 gives 22, so the fraction is cut and not rounded. Zero, negative, empty and non-numeric
// values all fall back to 20.
INSTANTIATE_TEST_SUITE_P(Values, FontSizeTest,
                         testing::Values(FontSizeCase{nullptr, 20, false},
                                         FontSizeCase{"fontSize: 26", 26, false},
                                         FontSizeCase{"fontSize: \"18\"", 18, false},
                                         FontSizeCase{"fontSize: 22.7", 22, false},
                                         FontSizeCase{"mBack: Back", 20, false},
                                         FontSizeCase{"fontSize: big", 20, true},
                                         FontSizeCase{"fontSize: -4", 20, true},
                                         FontSizeCase{"fontSize: 0", 20, true},
                                         FontSizeCase{"fontSize:", 20, true}));

TEST_F(LanguageTest, FontSizeWithAnActiveLanguageWithoutTable) {
  language.setActiveLanguage("Missing");
  EXPECT_EQ(language.recommendedFontSize(), 20);
}

std::shared_ptr<Container> named(const std::string& name, bool visible) {
  auto c = std::make_shared<Container>();
  c->setName(name);
  c->setVisible(visible);
  return c;
}

// A part belongs to a language when its name holds "Language" followed by the language's name,
// even with more text behind it, as in subLanguageEnglishSmall. A change hides the parts of the
// language being left and shows those of the new one.
TEST_F(LanguageTest, TranslatableContainerFollowsTheActiveLanguage) {
  auto root = named("panelLanguageCroatian", false);
  auto english = named("titleLanguageEnglish", false);
  auto croatian = named("titleLanguageCroatian", true);
  auto german = named("titleLanguageGerman", true);  // another language: left as it is
  auto plain = named("plain", false);
  auto group = named("group", true);
  auto nestedEnglish = named("subLanguageEnglishSmall", false);
  auto nestedCroatian = named("subLanguageCroatian", false);
  for (auto& c : {english, croatian, german, plain, group}) root->addChild(c);
  group->addChild(nestedEnglish);
  group->addChild(nestedCroatian);

  // Set before registering, so registering itself has to apply the active language.
  language.setActiveLanguage("English");
  EXPECT_EQ(language.makeTranslatableSprite(root), root);
  EXPECT_TRUE(english->visible());
  EXPECT_TRUE(nestedEnglish->visible());
  EXPECT_TRUE(croatian->visible());  // registering only shows; it hides nothing
  EXPECT_FALSE(root->visible());
  EXPECT_FALSE(plain->visible());

  language.setActiveLanguage("Croatian");
  EXPECT_FALSE(english->visible());
  // This part sits inside group, so the search goes deeper than the direct children.
  EXPECT_FALSE(nestedEnglish->visible());
  EXPECT_TRUE(croatian->visible());
  EXPECT_TRUE(nestedCroatian->visible());
  EXPECT_TRUE(root->visible());  // the container itself counts
  // German was never the language being left, so nothing has hidden it.
  EXPECT_TRUE(german->visible());
  EXPECT_FALSE(plain->visible());
  EXPECT_TRUE(group->visible());

  language.setActiveLanguage("German");
  EXPECT_FALSE(croatian->visible());
  EXPECT_FALSE(nestedCroatian->visible());
  EXPECT_FALSE(root->visible());
  EXPECT_TRUE(german->visible());
  EXPECT_FALSE(english->visible());
}

TEST_F(LanguageTest, TranslatableContainersAreHeldWeaklyAndOnce) {
  auto kept = named("kept", true);
  auto keptEnglish = named("xLanguageEnglish", false);
  kept->addChild(keptEnglish);
  language.makeTranslatableSprite(kept);
  language.makeTranslatableSprite(kept);
  {
    auto dropped = named("dropped", true);
    dropped->addChild(named("yLanguageEnglish", false));
    language.makeTranslatableSprite(dropped);
    // kept was registered twice but counts once; with dropped that makes 2, not 3.
    EXPECT_EQ(language.translatableContainerCount(), 2u);
  }
  // The closing brace released the last owner of dropped. A registry that shared ownership would
  // still report 2.
  EXPECT_EQ(language.translatableContainerCount(), 1u);
  language.setActiveLanguage("English");  // must not touch the dropped container
  EXPECT_TRUE(keptEnglish->visible());
  EXPECT_EQ(language.makeTranslatableSprite(nullptr), nullptr);
  EXPECT_EQ(language.translatableContainerCount(), 1u);
}

// If no language were treated as an empty name, the text searched for would be just "Language",
// and partLanguage would match and be shown.
TEST_F(LanguageTest, NoActiveLanguageShowsNothing) {
  auto root = named("root", true);
  auto part = named("partLanguage", false);
  auto english = named("partLanguageEnglish", false);
  root->addChild(part);
  root->addChild(english);
  language.makeTranslatableSprite(root);
  EXPECT_FALSE(part->visible());
  EXPECT_FALSE(english->visible());
}

}  // namespace
