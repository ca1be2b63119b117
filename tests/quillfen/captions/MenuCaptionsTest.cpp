// Every caption of every screen of the menu side, and every narrator line those screens show, in
// every language the game ships: a caption may be shrunk to its plate, but not so far that it is
// hard to read, and it may not stick out of its box; a wrapped text (the help sheet) must end inside
// its box; a narrator line must fit the panel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/DocumentTable.h"
#include "platform/Runtime.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "platform/media/TextEngine.h"
#include "platform/sdl/SdlTextEngine.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/LanguageManager.h"
#include "quillfen/export/objects/ExporterTextField.h"
#include "quillfen/kelvara/GameFonts.h"
#include "quillfen/kelvara/GameSkin.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"

namespace {

using quillfen::language::Language;

// Below this a caption's letters get too small to read on a phone.
constexpr double kSmallestScale = 0.6;

void eachText(platform::Container& parent, const std::function<void(quillfen::exports::ExporterTextField&)>& visit) {
  for (const auto& child : parent.children()) {
    if (auto* text = dynamic_cast<quillfen::exports::ExporterTextField*>(child.get())) visit(*text);
    else if (auto* group = dynamic_cast<platform::Container*>(child.get())) eachText(*group, visit);
  }
}

struct Captions : ::testing::Test {
  void SetUp() override {
    platform::setTextEngine(platform::SdlTextEngine::create());
    Language::resetForTests();
    quillfen::kelvara::GameFonts::init();
  }
  void TearDown() override {
    Language::resetForTests();
    platform::setTextEngine(nullptr);
  }
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
};

TEST_F(Captions, EveryMenuCaptionFitsItsBoxInEveryLanguage) {
  int checked = 0;
  for (const std::string& language : quillfen::escapes::LanguageManager::languageNames()) {
    Language::shared().addLanguage(language, *quillfen::language::LanguageTables::find(language));
    Language::shared().setActiveLanguage(language);
    for (const docgen::DocumentInfo& info : documents::table()) {
      if (info.package != "Menu/Menu") continue;
      auto document = info.create(nullptr);
      eachText(*document, [&](quillfen::exports::ExporterTextField& text) {
        if (!Language::shared().lineExists(text.text())) return;  // placeholders and literal texts
        const std::string where = language + " " + std::string(info.name) + "." + text.name() + " (" + text.text() +
                                  "): \"" + Language::shared().getText(text.text()) + "\"";
        auto* field = dynamic_cast<platform::TextField*>(text.getChildByName("bitmap"));
        ASSERT_NE(field, nullptr) << where;
        ++checked;
        if (field->wordWrap()) {
          EXPECT_LE(field->textHeight(), field->boxHeight() + 1) << where;
        } else {
          EXPECT_GE(field->scaleX(), kSmallestScale) << where;
          EXPECT_GE(field->y(), -4) << where << " sticks out of its box";
        }
      });
    }
  }
  EXPECT_GT(checked, 0);
}

// The narrator screens' lines, in the panel as the game skin lays it out (four lines of text).
TEST_F(Captions, EveryNarratorScreenLineFitsThePanelInEveryLanguage) {
  const std::vector<std::string> keys = {"feedbackRate", "feedbackWatch", "kelvaraFeedbackGift", "feedbackFinish",
                                         "kelvaraFeedbackFinishDiamonds"};
  for (const std::string& language : quillfen::escapes::LanguageManager::languageNames()) {
    Language::shared().addLanguage(language, *quillfen::language::LanguageTables::find(language));
    Language::shared().setActiveLanguage(language);
    auto screen = std::make_shared<platform::Container>();
    screen->setName("NarratorScreen");
    auto actor = std::make_shared<quillfen::escapes::Actor>();
    screen->addChild(actor);
    quillfen::kelvara::GameSkin skin;
    skin.attach(screen.get());
    rt.stage().addChild(screen);
    for (const std::string& key : keys) {
      ASSERT_TRUE(Language::shared().lineExists(key)) << language << " " << key;
      actor->deliverLine(Language::shared().getText(key), false);
      EXPECT_LE(actor->dialogText().numLines(), 4) << language << " " << key << ": \"" << actor->line() << "\"";
    }
    rt.stage().removeChild(screen.get());
  }
}

}  // namespace
