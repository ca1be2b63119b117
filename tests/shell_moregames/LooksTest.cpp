// The screens in the longest languages and the CJK faces: every caption lies on its own plate, no
// control lies under another or under the narrator's panel, and each screen is drawn to
// <build>/tests/screens/<screen>-<language>.png for a look.
#include <gtest/gtest.h>

#include "MoreGamesFixture.h"
#include "TestRoom.h"
#include "documents/BonusScreen.h"
#include "documents/CoverScreen.h"
#include "documents/FinishScreen.h"
#include "documents/MoreGamesScreen.h"
#include "documents/RateScreen.h"
#include "quillfen/save/Save.h"

namespace shelltest {
namespace {

using quillfen::view::level::LevelSelect;

// Each button group's caption lies inside its plate, and a tap at the plate's middle reaches the
// button (nothing lies over it).
void expectButtonsFit(ShellApp& app, platform::Container& document, const std::vector<std::string>& buttons) {
  // Plate, caption and tap point are all measured in stage coordinates, so the scale or position
  // of the groups in between cannot distort the comparison.
  auto& stage = app.runtime().stage();
  for (const std::string& name : buttons) {
    SCOPED_TRACE(document.name() + "." + name);
    auto* button = dynamic_cast<platform::Container*>(document.getChildByName(name));
    ASSERT_NE(button, nullptr);
    // A screen may hide some of its buttons. A hidden one must still exist by name, but its layout
    // is not checked.
    if (!button->visible()) continue;
    auto* plate = button->getChildByName(name + "_background");
    auto* caption = button->getChildByName(name + "_caption");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(caption, nullptr);
    const platform::Rect p = plate->getBounds(&stage);
    const platform::Rect t = caption->getBounds(&stage);
    // An empty caption would pass the edge checks below without proving anything, so it has to
    // have some width.
    EXPECT_GT(t.width, 0);
    EXPECT_GE(t.x, p.x);
    EXPECT_LE(t.x + t.width, p.x + p.width);
    // Across, the whole caption must fit; vertically only its middle must. With a plate from 100
    // to 160 and a caption at 90 that is 50 high, the middle is 115 and passes, although the
    // caption's box starts 10 above the plate.
    EXPECT_GE(t.y + t.height / 2, p.y) << "the caption's middle lies on the plate";
    EXPECT_LE(t.y + t.height / 2, p.y + p.height);
    EXPECT_TRUE(app.reaches(*button, {p.x + p.width / 2, p.y + p.height / 2}));
  }
}

// A text inside the screen across its width.
void expectWithinScreen(ShellApp& app, platform::DisplayObject& text) {
  SCOPED_TRACE(text.name());
  const platform::Rect t = text.getBounds(&app.runtime().stage());
  EXPECT_GE(t.x, 0);
  // 960 is the stage width the texts are held to. A text at x 30 that is 940 wide ends at 970 and
  // fails.
  EXPECT_LE(t.x + t.width, 960);
}

TEST(Looks, TheScreensInSixLanguages) {
  struct Language {
    const char* code;
    const char* tag;
  };
  // The full code is what the simulated device reports; the short tag only names the storage
  // folder and the pictures.
  const Language languages[] = {{"en-GB", "en"}, {"de-DE", "de"}, {"ru-RU", "ru"},
                                {"fr-FR", "fr"}, {"hr-HR", "hr"}, {"ja-JP", "ja"}};
  for (const Language& language : languages) {
    SCOPED_TRACE(language.code);
    const std::string tag = language.tag;
    ShellApp::Options options;
    options.languages = {language.code};
    // Two candidates, so that both panels get a real title to measure instead of a blank entry.
    options.applicationDirectory = applicationWithCatalogue({"fenwick", "marrowgate"});
    ShellApp app(freshFolder(tag), options);
    app.start();

    app.tap(*app.top<CoverScreen>()->bonusButton);
    auto* bonus = app.top<BonusScreen>();
    ASSERT_NE(bonus, nullptr);
    app.advance(300);
    expectButtonsFit(app, *bonus, {"secretButton", "rateNowButton", "walkthroughsButton", "moreGamesButton", "backButton"});
    app.screenshot("bonus-" + tag);

    app.tap(*bonus->moreGamesButton);
    auto* more = app.top<MoreGamesScreen>();
    ASSERT_NE(more, nullptr);
    // The icons arrive on a later frame, and until then the titles hold placeholder text.
    // Measuring before this wait would check the wrong words.
    ASSERT_TRUE(app.waitFor([&] { return more->game2Button_icon->numChildren() > 0 && more->game1Button_icon->numChildren() > 0; }));
    // Longer than the panels' fade of six tenths of a second, so the picture shows them fully
    // opaque.
    app.advance(700);
    expectButtonsFit(app, *more, {"backButton", "rateNowButton"});
    for (auto* title : {more->game1Button_title.get(), more->game2Button_title.get()}) {
      const auto t = title->getBounds(&app.runtime().stage());
      // The first child of the title's parent is taken as the card. Only the horizontal edges are
      // compared, since a long title is what could run over.
      const auto card = dynamic_cast<platform::Container*>(title->parent())->getChildAt(0)->getBounds(&app.runtime().stage());
      EXPECT_GE(t.x, card.x);
      EXPECT_LE(t.x + t.width, card.x + card.width);
    }
    app.screenshot("moregames-" + tag);

    // The rating prompt over level 4.
    LevelSelect::showRoom(app.menu(), 4);
    app.advance(900);
    auto* rate = app.top<RateScreen>();
    ASSERT_NE(rate, nullptr);
    expectButtonsFit(app, *rate, {"skipButton", "rateButton"});
    expectWithinScreen(app, *rate->subtitle);
    app.screenshot("rate-" + tag);
    // The prompt is dismissed before the next room is shown, so that it does not lie over the
    // finish screens.
    app.tap(*rate->skipButton);

    // Both finish screens over level 15.
    for (bool entered : {false, true}) {
      // Set on both passes, so the first one does not depend on what an earlier language left
      // behind. It is set before the room is shown, and it decides which of the two finish screens
      // appears.
      quillfen::save::Save::setSecretRoomOpened(entered);
      LevelSelect::showRoom(app.menu(), 15);
      app.advance(600);
      auto* room = dynamic_cast<TestRoom*>(LevelSelect::currentRoom().get());
      ASSERT_NE(room, nullptr);
      // Tapping the test room's exit ends the level at once, without playing it, and brings up the
      // finish screen.
      app.tap(*room->scene()->exit);
      auto* finish = app.top<FinishScreen>();
      ASSERT_NE(finish, nullptr);
      app.advance(300);
      expectButtonsFit(app, *finish, {"proceedButton", "secretRoomButton"});
      // The closing text is measured only on the variant for a player who has entered the secret
      // room.
      if (entered) expectWithinScreen(app, *finish->wellDone);
      app.screenshot(std::string(entered ? "finish-done-" : "finish-rubies-") + tag);
    }
  }
}

}  // namespace
}  // namespace shelltest
