// The options and help screens as a player sees them, in English and in the longest languages
// (pictures under <build>/tests/screens), and the help paragraph fitting its sheet in every language.
#include <gtest/gtest.h>

#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/HelpScreen.h"
#include "documents/OptionsScreen.h"
#include "documents/OverlayView.h"
#include "platform/display/TextField.h"
#include "quillfen/escapes/LanguageManager.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/view/InGameMenu.h"

namespace shelltest {
namespace {

using quillfen::escapes::LanguageManager;
using quillfen::view::level::LevelSelect;

TEST(OptionsLook, BothVariantsAndHelpInTheLongestLanguages) {
  for (const char* language : {"en-GB", "de-DE", "ru-RU", "fr-FR", "hr-HR", "ja-JP"}) {
    SCOPED_TRACE(language);
    const std::string code = std::string(language).substr(0, 2);
    ShellApp::Options options;
    options.languages = {language};
    ShellApp app(freshFolder(code), options);
    app.start();
    app.advance(600);
    app.tap(*app.top<CoverScreen>()->optionsButton);
    auto* title = app.top<OptionsScreen>();
    ASSERT_NE(title, nullptr);
    app.advance(300);
    app.screenshot("options-title-" + code);
    app.tap(*title->howToPlayButton);
    ASSERT_NE(app.top<HelpScreen>(), nullptr);
    app.advance(300);
    app.screenshot("help-" + code);

    LevelSelect::showRoom(app.menu(), 3);
    app.advance(600);
    app.tap(*LevelSelect::currentOverlay()->overlay()->buttonMenu);
    auto* room = app.top<OptionsScreen>();
    ASSERT_NE(room, nullptr);
    app.tap(*room->animationButton);  // one check off, one on, to see both
    app.tap(*room->soundsButton);
    app.advance(300);
    app.screenshot("options-room-" + code);
  }
}

// The drawn text field of a document text.
platform::TextField* drawn(platform::DisplayObject& text) {
  auto* holder = dynamic_cast<platform::Container*>(&text);
  if (!holder || holder->numChildren() != 1) return nullptr;
  return dynamic_cast<platform::TextField*>(holder->getChildAt(0));
}

TEST(OptionsLook, TheHelpParagraphFitsItsBoxOnTheSheetInEveryLanguage) {
  ShellApp app(freshFolder("storage"));
  app.start();
  for (const char* code : {"en", "de", "ru", "fr", "hr", "es", "pt", "ja", "zh", "ko"}) {
    SCOPED_TRACE(code);
    LanguageManager::resetForTests();
    LanguageManager::init(code);
    HelpScreen help(app.menu().menuPackage());
    platform::TextField* field = drawn(*help.help);
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->text(), "mHelpText") << "the line is there";
    EXPECT_LE(field->textHeight(), 276);
    EXPECT_LE(field->textWidth(), 481);
    // The box lies on the sheet.
    EXPECT_GE(help.help->x(), help.papyrus->x());
    EXPECT_GE(help.help->y(), help.papyrus->y());
    EXPECT_LE(help.help->x() + 481, help.papyrus->x() + help.papyrus->width());
    EXPECT_LE(help.help->y() + 276, help.papyrus->y() + help.papyrus->height());
  }
}

}  // namespace
}  // namespace shelltest
