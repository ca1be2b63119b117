// The narrator panel: chains of lines played by real taps through the stage, the keys of a
// prefix, lines without a tap, and the messages around each line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/TextField.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/events/GameplayEvent.h"
#include "quillfen/language/Language.h"

using quillfen::escapes::Actor;
using quillfen::escapes::GameplayEvent;
using quillfen::language::Language;

namespace {

const char* kTable =
    "p_1: \"First line\"\n"
    "p_2: \"Second line\"\n"
    "p_4: \"Never shown\"\n"
    "solo: \"Solo line\"\n"
    "solo_1: \"Not this one\"\n"
    "q_1: \"Only q\"\n";

class Narrator : public testing::Test {
 protected:
  void SetUp() override {
    Language::resetForTests();
    Language::shared().addLanguage("English", kTable);
    Language::shared().setActiveLanguage("English");
    // As a room holds it: hidden, at the bottom right of the game area.
    actor->setVisible(false);
    actor->setPosition(431, 340);
    rt.stage().addChild(actor);
    actor->addEventListener(GameplayEvent::GAMEPLAY_CHANGE,
                            [this](platform::Event& e) { log.push_back(static_cast<GameplayEvent&>(e).message()); });
  }
  void TearDown() override { Language::resetForTests(); }

  // A tap on the panel's text box, through the stage's hit test.
  void tapPanel() {
    ASSERT_EQ(rt.stage().hitTestStage({481, 390}), actor.get());
    rt.stage().tap({481, 390});
  }
  std::function<void()> note(const std::string& text) {
    return [this, text] { log.push_back(text); };
  }

  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<Actor> actor = std::make_shared<Actor>();
  std::vector<std::string> log;
};

TEST_F(Narrator, AChainShowsOneLinePerTap) {
  auto action = actor->linesAction("p", true, note("done"));
  EXPECT_TRUE(log.empty()) << "building the chain shows nothing";

  struct Step {
    const char* what;
    std::string line;
    bool prompt;
    std::vector<std::string> log;
  };
  const std::vector<Step> steps = {
      {"run", "First line", true, {"actor.show"}},
      {"tap", "Second line", true, {"actor.show", "actor.used.p_1"}},
      {"tap", "Second line", true, {"actor.show", "actor.used.p_1", "done", "actor.used.p_2"}},
      {"tap", "Second line", true, {"actor.show", "actor.used.p_1", "done", "actor.used.p_2"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line + " after " + s.what);
    if (std::string(s.what) == "run")
      action();
    else
      tapPanel();
    EXPECT_TRUE(actor->visible()) << "the panel stays shown after its line";
    EXPECT_EQ(actor->line(), s.line);
    EXPECT_EQ(actor->dialogText().text(), s.line);
    EXPECT_EQ(actor->tapToContinue(), s.prompt);
    EXPECT_EQ(actor->dialogContinue().visible(), s.prompt);
    EXPECT_EQ(log, s.log);
  }

  // Played again while shown: no second "actor.show".
  log.clear();
  action();
  tapPanel();
  EXPECT_EQ(log, (std::vector<std::string>{"actor.used.p_1"}));
}

TEST_F(Narrator, TheLastLineWithoutATapEndsTheChainWithThePromptHidden) {
  auto action = actor->linesAction("p", false, note("done"));
  action();
  EXPECT_TRUE(actor->tapToContinue()) << "every line but the last waits";
  tapPanel();
  EXPECT_EQ(actor->line(), "Second line");
  EXPECT_FALSE(actor->tapToContinue());
  EXPECT_TRUE(actor->visible());
  // The first line's continuation is the second line, which completes at once: its messages come
  // before the first line's own.
  EXPECT_EQ(log, (std::vector<std::string>{"actor.show", "done", "actor.used.p_2", "actor.used.p_1"}));

  // A single line without a tap completes inside the action.
  log.clear();
  actor->linesAction("q", false, note("q done"))();
  EXPECT_EQ(actor->line(), "Only q");
  EXPECT_EQ(log, (std::vector<std::string>{"q done", "actor.used.q_1"}));
  tapPanel();
  EXPECT_EQ(log.size(), 2u) << "nothing waits for the tap";
}

TEST_F(Narrator, KeysOfAPrefix) {
  struct Case {
    std::string prefix;
    std::vector<std::string> keys;
  };
  for (const Case& c : std::vector<Case>{{"p", {"p_1", "p_2"}},  // p_3 is missing: p_4 never comes
                                         {"solo", {"solo"}},     // the prefix itself is a key
                                         {"q", {"q_1"}},
                                         {"none", {}},
                                         {"p_", {}}}) {
    SCOPED_TRACE(c.prefix);
    EXPECT_EQ(Actor::linesStartingWith(c.prefix), c.keys);
  }
  Language::resetForTests();
  EXPECT_TRUE(Actor::linesStartingWith("p").empty()) << "no active language";
}

TEST_F(Narrator, AMissingPrefixShowsTheMissingLineText) {
  actor->linesAction("nothing", true, note("done"))();
  const std::string key = "[Error] Line not found: nothing";
  EXPECT_EQ(actor->line(), Language::shared().getText(key));
  EXPECT_EQ(actor->line(), "[ERROR] Line does not exist in language: " + key);
  tapPanel();
  EXPECT_EQ(log, (std::vector<std::string>{"actor.show", "done", "actor.used." + key}));
}

TEST_F(Narrator, TextsAreReadWhenALineIsShown) {
  auto action = actor->linesAction("solo", false);
  Language::shared().addLanguage("German", "solo: \"Allein\"\n");
  Language::shared().setActiveLanguage("German");
  action();
  EXPECT_EQ(actor->line(), "Allein");
}

TEST_F(Narrator, PlainLinesAndASecondLineWhileWaiting) {
  // The shell's prompt screens: one line, no tap, no messages.
  actor->deliverLine("Rate us?", false, note("now"));
  EXPECT_EQ(log, std::vector<std::string>{"now"});
  EXPECT_TRUE(actor->visible());

  // Two lines delivered without a tap between them: the next tap runs both continuations, once.
  log.clear();
  actor->deliverLine("one", true, note("first"));
  actor->deliverLine("two", true, note("second"));
  EXPECT_EQ(actor->line(), "two");
  tapPanel();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  tapPanel();
  EXPECT_EQ(log.size(), 2u);
}

TEST(ActorPanel, HasTheNamedPartsTheSkinDresses) {
  Actor actor;
  EXPECT_EQ(actor.name(), "#actor");
  EXPECT_FALSE(actor.mouseChildren());
  EXPECT_TRUE(actor.buttonMode());
  EXPECT_TRUE(actor.visible());
  ASSERT_EQ(actor.numChildren(), 2);
  EXPECT_EQ(actor.getChildAt(0), &actor.background());
  EXPECT_EQ(actor.background().name(), "background");
  EXPECT_EQ(actor.getChildAt(1), &actor.portrait());
  EXPECT_EQ(actor.portrait().name(), "portrait");
  EXPECT_EQ(actor.portrait().numChildren(), 0);
  ASSERT_EQ(actor.background().numChildren(), 2);
  EXPECT_EQ(actor.background().getChildAt(0)->name(), "dialogText");
  EXPECT_EQ(actor.background().getChildAt(1)->name(), "dialogContinue");
}

}  // namespace
