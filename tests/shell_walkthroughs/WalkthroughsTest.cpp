// The walkthrough selection through the whole application: the pages and which levels take taps,
// a button that opens the level it shows at the moment of the tap, and the two top rows by the
// rubies found and the store.
#include <gtest/gtest.h>

#include "WalkthroughFixtures.h"
#include "documents/WalkthroughVideoScreen.h"
#include "platform/links/LinkOpener.h"
#include "platform/media/ColorMatrix.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"
#include "quillfen/view/level/LevelButton.h"
#include "quillfen/view/walkthroughs/WalkthroughVideo.h"
#include "quillfen/view/walkthroughs/Walkthroughs.h"

namespace shelltest {
namespace {

using quillfen::ads::Publisher;
using quillfen::save::Save;
using quillfen::view::ViewManager;
using quillfen::view::level::LevelButton;
using quillfen::view::walkthroughs::WalkthroughVideo;
using quillfen::view::walkthroughs::Walkthroughs;

WalkthroughsScreen* openSelection(ShellApp& app) {
  app.root().addChild(ViewManager::create<Walkthroughs>(app.menu())->view());
  return app.top<WalkthroughsScreen>();
}

int numberShown(LevelButtonView& b) {
  int shown = 0;
  for (std::size_t k = 0; k < b.levelNumber_numberCollection.size(); ++k)
    if (b.levelNumber_numberCollection[k]->visible()) shown = shown ? -1 : int(k) + 1;
  return shown;
}

bool grey(LevelButtonView& b) {
  return b.filters().size() == 1 &&
         std::get<platform::ColorMatrixFilter>(b.filters()[0]).matrix == LevelButton::greyMatrix();
}

// "<level>" for a button that takes taps, "(<level>)" for a grey one that does not; "?" when its
// look and its taps disagree or a badge is wrong.
std::string describe(ShellApp& app, LevelButtonView& b) {
  const bool takes = app.reaches(b, stageCentre(b));
  if (takes == grey(b) || b.finished->visible() || !b.video->visible()) return "?";
  const std::string n = std::to_string(numberShown(b));
  return takes ? n : "(" + n + ")";
}

std::vector<std::string> page(ShellApp& app, WalkthroughsScreen& s) {
  std::vector<std::string> out;
  for (auto* b : levelButtonsOf(s)) out.push_back(describe(app, *b));
  return out;
}

// Opens the video of a selection's button and plays Watch, giving the link opened ("" when none).
std::string linkBehind(ShellApp& app, platform::DisplayObject& control, platform::RecordingLinkOpener& links) {
  links.opened.clear();
  app.tap(control);
  auto* video = app.top<WalkthroughVideoScreen>();
  if (!video) return "";
  app.tap(*video->watchVideoButton);
  app.tap(*video->closeButton);
  return links.opened.empty() ? "" : links.opened.back();
}

std::string linkOf(int level) {
  return WalkthroughVideo::VIDEO_EMBED_ADDRESS + Publisher::videoIdForLevel(level);
}

TEST(Walkthroughs, PagesShowTheLevelsReachedAndOnlyThoseTakeTaps) {
  ShellApp app(freshFolder("storage"));
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.start();
  for (int level = 2; level <= 4; ++level) Save::makeLevelAvailable(level);
  Save::makeLevelFinished(1);  // the selection never shows the finished badge
  Save::update();

  WalkthroughsScreen* s = openSelection(app);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(page(app, *s), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_FALSE(s->leftButton->visible());
  EXPECT_TRUE(s->rightButton->visible());

  // The first slot opens level 1 now, and level 4 once the page has turned.
  auto buttons = levelButtonsOf(*s);
  EXPECT_EQ(linkBehind(app, *buttons[0], *links), linkOf(1));
  app.tap(*s->rightButton);
  EXPECT_EQ(page(app, *s), (std::vector<std::string>{"4", "(5)", "(6)"}));
  EXPECT_TRUE(s->leftButton->visible());
  EXPECT_EQ(linkBehind(app, *buttons[0], *links), linkOf(4));
  EXPECT_EQ(app.top<WalkthroughsScreen>(), s);

  // A grey level takes no tap at all: no click, no screen, and nothing beneath it reacts.
  app.sound().clearPlayed();
  const std::size_t screens = app.root().numChildren();
  app.runtime().stage().tap(stageCentre(*buttons[1]));
  EXPECT_TRUE(app.sound().played().empty());
  EXPECT_EQ(app.root().numChildren(), screens);

  for (int p = 3; p <= 5; ++p) app.tap(*s->rightButton);
  EXPECT_EQ(page(app, *s), (std::vector<std::string>{"(13)", "(14)", "(15)"}));
  EXPECT_FALSE(s->rightButton->visible());
  app.tap(*s->leftButton);
  EXPECT_EQ(page(app, *s), (std::vector<std::string>{"(10)", "(11)", "(12)"}));

  // Back closes the selection.
  app.tap(*s->backButton);
  EXPECT_EQ(app.top<WalkthroughsScreen>(), nullptr);
}

TEST(Walkthroughs, TheTopRowFollowsTheRubiesFoundAndTheStore) {
  struct Case {
    int rubies;
    std::string platform;
    std::vector<std::string> shown;  // the top row's buttons, in paint order
  };
  const Case cases[] = {
      {14, "GooglePlay", {"backButton", "bonusButton"}},
      {15, "GooglePlay", {"secretRoomButtonSpecial", "backButtonSpecial", "bonusButtonSpecial"}},
      {14, "Amazon", {"backButton", "moreGamesButton"}},
      {15, "Amazon", {"secretRoomButtonSpecial", "backButtonSpecial", "moreGamesButtonSpecial"}},
      {15, "AppStore", {"secretRoomButtonSpecial", "backButtonSpecial", "bonusButtonSpecial"}},
  };
  const std::vector<std::string> row{"secretRoomButtonSpecial", "backButtonSpecial", "moreGamesButtonSpecial",
                                     "bonusButtonSpecial", "backButton", "moreGamesButton", "bonusButton"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rubies) + " rubies on " + c.platform);
    ShellApp app(freshFolder("storage"));
    app.start();
    quillfen::util::Platform::init(c.platform);
    for (int id = 0; id < c.rubies; ++id) Save::addDiamondDiscovery(id);
    WalkthroughsScreen* s = openSelection(app);
    ASSERT_NE(s, nullptr);
    std::vector<std::string> shown;
    for (const std::string& name : row) {
      auto* button = s->getChildByName(name);
      ASSERT_NE(button, nullptr);
      if (button->visible()) shown.push_back(name);
    }
    EXPECT_EQ(shown, c.shown);

    // The layout stays as it was built, and the extra button opens a screen of its own on top.
    Save::enableAllDiamonds();
    auto* extra = s->getChildByName(c.shown.back());
    app.tap(*extra);
    EXPECT_EQ(app.root().getChildAt(app.root().numChildren() - 2), s);
    EXPECT_TRUE(s->getChildByName(c.shown.front())->visible());
  }
}

TEST(Walkthroughs, SecretRoomOpensTheSecretLevelsVideo) {
  ShellApp app(freshFolder("storage"));
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.start();
  Save::enableAllDiamonds();
  WalkthroughsScreen* s = openSelection(app);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(linkBehind(app, *s->secretRoomButtonSpecial, *links),
            WalkthroughVideo::VIDEO_EMBED_ADDRESS + Publisher::YOUTUBE_SPECIAL_ID);
  app.tap(*s->backButtonSpecial);
  EXPECT_EQ(app.top<WalkthroughsScreen>(), nullptr);
}

}  // namespace
}  // namespace shelltest
