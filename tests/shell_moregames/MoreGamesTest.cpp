// The more-games screen through the whole application, over a catalogue of two other games: the
// panels wait invisible for the catalogue, then show both games and fade in; each panel opens its
// own game; blank entries when there is no candidate; an answer after Back.
#include <gtest/gtest.h>

#include <map>

#include "MoreGamesFixture.h"
#include "documents/BonusScreen.h"
#include "documents/CoverScreen.h"
#include "documents/MoreGamesScreen.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/moreGames/GameIconManager.h"
#include "quillfen/view/MoreGames.h"

namespace shelltest {
namespace {

using quillfen::view::MoreGames;

// Opens the more-games screen the Google Play way: Bonus on the title screen, then More Games.
MoreGamesScreen* openMoreGames(ShellApp& app) {
  auto* cover = app.top<CoverScreen>();
  if (!cover) return nullptr;
  app.tap(*cover->bonusButton);
  auto* bonus = app.top<BonusScreen>();
  if (!bonus) return nullptr;
  app.tap(*bonus->moreGamesButton);
  return app.top<MoreGamesScreen>();
}

struct Panel {
  platform::Container* button;
  platform::Container* frame;
  quillfen::exports::ExporterTextField* title;
};

std::vector<Panel> panelsOf(MoreGamesScreen& s) {
  return {{s.game1Button.get(), s.game1Button_icon.get(), s.game1Button_title.get()},
          {s.game2Button.get(), s.game2Button_icon.get(), s.game2Button_title.get()}};
}

platform::DisplayObject* iconOf(const Panel& p) { return p.frame->getChildByName(MoreGames::ICON_NAME); }

TEST(MoreGames, BothCatalogueGamesFadeInOverSixTenthsOfASecondAndOpenTheirOwnPages) {
  ShellApp::Options options;
  // This game's own id among the candidates is left out.
  options.applicationDirectory = applicationWithCatalogue({"fenwick", "brindlemoor", "marrowgate"});
  ShellApp app(freshFolder("storage"), options);
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.start();
  MoreGamesScreen* screen = openMoreGames(app);
  ASSERT_NE(screen, nullptr);
  const auto panels = panelsOf(*screen);

  // The icons are still being read (they arrive on a later frame): the panels are there,
  // invisible, and a tap opens nothing but still clicks and bounces.
  for (const Panel& p : panels) {
    EXPECT_DOUBLE_EQ(p.button->alpha(), 0);
    EXPECT_TRUE(p.button->visible());
    EXPECT_EQ(iconOf(p), nullptr);
  }
  EXPECT_EQ(panels[0].title->text(), "game1-title");
  const std::size_t clicks = app.sound().played().size();
  app.tap(*panels[0].button);
  EXPECT_TRUE(links->opened.empty());
  EXPECT_EQ(app.sound().played().size(), clicks + 1);
  EXPECT_TRUE(app.runtime().tweener().isTweening(panels[0].button));

  ASSERT_TRUE(app.waitFor([&] { return iconOf(panels[0]) && iconOf(panels[1]); }));
  // Both games, in either order, each icon at its own size at the origin of its frame.
  std::map<std::string, const CatalogueGame*> byTitle;
  for (const CatalogueGame& g : catalogueGames()) byTitle[g.title] = &g;
  std::vector<std::string> expected;
  for (const Panel& p : panels) {
    ASSERT_EQ(byTitle.count(p.title->text()), 1u) << p.title->text();
    expected.push_back(byTitle[p.title->text()]->link);
    EXPECT_DOUBLE_EQ(iconOf(p)->x(), 0);
    EXPECT_DOUBLE_EQ(iconOf(p)->y(), 0);
    EXPECT_DOUBLE_EQ(iconOf(p)->width(), 256);
    EXPECT_DOUBLE_EQ(iconOf(p)->height(), 256);
    EXPECT_LT(p.button->alpha(), 0.1) << "the fade has only just begun";
  }
  EXPECT_NE(panels[0].title->text(), panels[1].title->text());

  app.advance(300);
  EXPECT_GT(panels[0].button->alpha(), 0.5);
  EXPECT_LT(panels[0].button->alpha(), 1);
  app.advance(320);
  for (const Panel& p : panels) EXPECT_DOUBLE_EQ(p.button->alpha(), 1);
  app.screenshot("moregames-two-games");

  app.tap(*panels[1].button);
  app.tap(*panels[0].button);
  app.tap(*screen->rateNowButton);
  EXPECT_EQ(links->opened, (std::vector<std::string>{expected[1], expected[0], quillfen::ads::Publisher::rateGameLink()}));

  app.tap(*screen->backButton);
  EXPECT_NE(app.top<BonusScreen>(), nullptr);
}

TEST(MoreGames, WithoutCandidatesBothPanelsShowTheBlankEntryAtOnceAndOpenNothing) {
  ShellApp::Options options;
  options.applicationDirectory = applicationWithCatalogue({"brindlemoor"});
  ShellApp app(freshFolder("storage"), options);
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.start();
  MoreGamesScreen* screen = openMoreGames(app);
  ASSERT_NE(screen, nullptr);

  // Blank entries are ready inside the construction: white icons, the title " ".
  for (const Panel& p : panelsOf(*screen)) {
    auto* icon = dynamic_cast<platform::Bitmap*>(iconOf(p));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->bitmapData()->getPixel32(128, 128), 0xFFFFFFFFu);
    EXPECT_EQ(p.title->text(), " ");
  }
  app.advance(700);
  EXPECT_DOUBLE_EQ(screen->game1Button->alpha(), 1);
  app.tap(*screen->game1Button);
  EXPECT_TRUE(links->opened.empty());
  EXPECT_TRUE(app.traced("Error occurred! Utility::openLink"));
  EXPECT_EQ(app.top<MoreGamesScreen>(), screen);
}

TEST(MoreGames, AnAnswerAfterBackFillsTheLeftDocumentAndTouchesNothingElse) {
  ShellApp::Options options;
  options.applicationDirectory = applicationWithCatalogue({"fenwick", "marrowgate"});
  ShellApp app(freshFolder("storage"), options);
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.start();
  MoreGamesScreen* screen = openMoreGames(app);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(iconOf(panelsOf(*screen)[0]), nullptr) << "the icons are read after the screen is built";
  // Keep the document so that the late answer has something to fill.
  std::shared_ptr<platform::DisplayObject> kept;
  for (const auto& child : app.root().children())
    if (child.get() == screen) kept = child;
  ASSERT_NE(kept, nullptr);

  app.tap(*screen->backButton);
  const auto rootAfterBack = app.rootNames();
  const std::size_t soundsAfterBack = app.sound().played().size();
  ASSERT_NE(app.top<BonusScreen>(), nullptr);

  ASSERT_TRUE(app.waitFor([&] { return iconOf(panelsOf(*screen)[1]) != nullptr; }));
  app.advance(700);
  EXPECT_EQ(app.rootNames(), rootAfterBack);
  EXPECT_EQ(app.sound().played().size(), soundsAfterBack);
  EXPECT_TRUE(links->opened.empty());
  EXPECT_EQ(screen->parent(), nullptr);
  EXPECT_DOUBLE_EQ(screen->game1Button->alpha(), 1);
}

}  // namespace
}  // namespace shelltest
