// The bonus hub through the whole application: its five buttons, each screen it opens laid on top
// and left again with one Back, and a second hub laid from the walkthrough selection.
#include <gtest/gtest.h>

#include "MoreGamesFixture.h"
#include "documents/BonusScreen.h"
#include "documents/CoverScreen.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/view/ViewManager.h"

namespace shelltest {
namespace {

using quillfen::view::ViewManager;

// Returns nullptr both when the title screen is not on top and when the tap did not bring up the
// hub, so callers assert on the result before using it.
BonusScreen* openBonus(ShellApp& app) {
  auto* cover = app.top<CoverScreen>();
  if (!cover) return nullptr;
  app.tap(*cover->bonusButton);
  return app.top<BonusScreen>();
}

TEST(Bonus, EachButtonOpensItsScreenOnTopAndOneBackComesBackToTheHub) {
  ShellApp app(freshFolder("storage"));
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.start();
  BonusScreen* hub = openBonus(app);
  ASSERT_NE(hub, nullptr);
  app.advance(300);
  app.screenshot("bonus-en");
  // The baseline for the whole test: the names on the menu root and the number of live screens
  // while the hub is on top. Later steps are measured against these instead of fixed numbers.
  const auto hubRoot = app.rootNames();
  const std::size_t hubScreens = ViewManager::liveScreens();

  struct Case {
    platform::DisplayObject* button;
    std::string opens;  // the document on top afterwards
  };
  // The raw button pointers stay usable through the loop because the hub is kept alive beneath
  // whatever it opens.
  const Case cases[] = {{hub->moreGamesButton.get(), "MoreGamesScreen"},
                        {hub->walkthroughsButton.get(), "WalkthroughsScreen"},
                        {hub->secretButton.get(), "DiamondDoorScreen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->name());
    app.tap(*c.button);
    // The full list is compared, so the check fails if the hub is removed, if the order changes or
    // if a second screen slips in along with the expected one.
    std::vector<std::string> expected = hubRoot;
    expected.push_back(c.opens);
    EXPECT_EQ(app.rootNames(), expected);
    EXPECT_EQ(ViewManager::liveScreens(), hubScreens + 1);
    // Looked up by name because the three screens have different document types.
    auto* back = topChild(app, "backButton");
    ASSERT_NE(back, nullptr);
    app.advance(300);
    app.tap(*back);
    // Comparing pointers shows that the same hub is uncovered again, not a new one built in its
    // place.
    EXPECT_EQ(app.top<BonusScreen>(), hub);
    EXPECT_EQ(ViewManager::liveScreens(), hubScreens);
  }

  // Rate Now opens this game's store page outside and leaves the hub as it is.
  app.tap(*hub->rateNowButton);
  // The list must hold exactly this one link, which also proves that none of the screens opened in
  // the loop sent a link out.
  EXPECT_EQ(links->opened, (std::vector<std::string>{quillfen::ads::Publisher::rateGameLink()}));
  EXPECT_EQ(links->opened[0], "https://play.google.com/store/apps/details?id=com.tenvoro.brindlemoor");
  EXPECT_EQ(app.rootNames(), hubRoot);

  app.tap(*hub->backButton);
  EXPECT_NE(app.top<CoverScreen>(), nullptr);
  // The hub was counted in hubScreens, so leaving it brings the count one below the baseline.
  EXPECT_EQ(ViewManager::liveScreens(), hubScreens - 1);
}

TEST(Bonus, TheWalkthroughSelectionsBonusLaysASecondHubAndEachBackRemovesOneScreen) {
  ShellApp app(freshFolder("storage"));
  app.start();
  BonusScreen* hub = openBonus(app);
  ASSERT_NE(hub, nullptr);
  const auto hubRoot = app.rootNames();
  app.tap(*hub->walkthroughsButton);
  platform::DisplayObject* bonus = topChild(app, "bonusButton");
  // The selection has two bonus buttons, and which one is showing is not fixed here. The test
  // takes the second when the first is absent or hidden, then insists that the chosen one is
  // visible.
  if (!bonus || !bonus->visible()) bonus = topChild(app, "bonusButtonSpecial");
  ASSERT_TRUE(bonus && bonus->visible());
  // Copied before the tap, since afterwards the topmost child is the second hub.
  const std::string walkthroughs = topOf(app).name();

  app.tap(*bonus);
  auto* second = app.top<BonusScreen>();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, hub);
  std::vector<std::string> expected = hubRoot;
  // From bottom to top: what lay there with the first hub, the walkthrough selection, then the
  // second hub. The two hubs share a document name, so the pointer check above is what tells them
  // apart.
  expected.insert(expected.end(), {walkthroughs, "BonusScreen"});
  EXPECT_EQ(app.rootNames(), expected);
  app.tap(*second->backButton);
  EXPECT_EQ(topOf(app).name(), walkthroughs);
  app.tap(*topChild(app, "backButton"));
  EXPECT_EQ(app.top<BonusScreen>(), hub);
  app.tap(*hub->backButton);
  EXPECT_NE(app.top<CoverScreen>(), nullptr);
}

}  // namespace
}  // namespace shelltest
