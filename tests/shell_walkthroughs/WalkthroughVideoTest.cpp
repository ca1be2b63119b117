// The walkthrough video screen through the whole application: its advert at every opening, Watch
// opening the level's link outside on the Android stores, levels without a valid video, and the App
// Store's web view from the stage to Close.
#include <gtest/gtest.h>

#include "WalkthroughFixtures.h"
#include "documents/WalkthroughVideoScreen.h"
#include "platform/links/LinkOpener.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/util/Platform.h"
#include "quillfen/view/walkthroughs/WalkthroughVideo.h"

namespace shelltest {
namespace {

using quillfen::ads::Publisher;
using quillfen::view::ViewManager;
using quillfen::view::walkthroughs::WalkthroughVideo;

// Builds the screen without putting it on the root, so a test can tell what happens during
// construction from what happens on reaching the stage.
std::shared_ptr<WalkthroughVideo> makeVideo(ShellApp& app, int level) {
  return ViewManager::create<WalkthroughVideo>(app.menu(), level);
}

// Gives null when the top screen is of another type, so callers assert the result before using it.
WalkthroughVideoScreen* show(ShellApp& app, const std::shared_ptr<WalkthroughVideo>& video) {
  app.root().addChild(video->view());
  return app.top<WalkthroughVideoScreen>();
}

TEST(WalkthroughVideo, VideoIdsAndLinks) {
  struct Case {
    std::string id;
    bool valid;
  };
  // A valid id has exactly 11 characters, each a letter, a digit, "-" or "_". The cases try 10 and
  // 12 characters, then 11 with a dot or a space among them.
  const Case ids[] = {{"bmWalkLvl01", true}, {"A-z_09-Zz_9", true}, {"bmWalkLvl0", false}, {"bmWalkLvl012", false},
                      {"bmWalk.vl01", false}, {"bmWalk vl01", false}, {"-", false}, {"", false}};
  for (const Case& c : ids) EXPECT_EQ(WalkthroughVideo::isVideoId(c.id), c.valid) << c.id;

  EXPECT_EQ(WalkthroughVideo::VIDEO_EMBED_ADDRESS.substr(0, 8), "https://");
  EXPECT_TRUE(WalkthroughVideo::VIDEO_EMBED_ADDRESS.ends_with("/embed/"));
  // Levels count from 1 and the id list from 0, so level 15 reads entry 14. Level 666 has an id of
  // its own outside the list.
  EXPECT_EQ(WalkthroughVideo::videoLinkForLevel(1), WalkthroughVideo::VIDEO_EMBED_ADDRESS + Publisher::YOUTUBE_IDS[0]);
  EXPECT_EQ(WalkthroughVideo::videoLinkForLevel(15), WalkthroughVideo::VIDEO_EMBED_ADDRESS + Publisher::YOUTUBE_IDS[14]);
  EXPECT_EQ(WalkthroughVideo::videoLinkForLevel(666), WalkthroughVideo::VIDEO_EMBED_ADDRESS + Publisher::YOUTUBE_SPECIAL_ID);
  // These sit on the edges of the valid levels: 0 and 16 beside 1 to 15, 665 and 667 beside 666.
  for (int none : {0, 16, 18, 19, 665, 667, -1}) EXPECT_EQ(WalkthroughVideo::videoLinkForLevel(none), "") << none;
}

TEST(WalkthroughVideo, EveryOpeningAsksForAnInterstitialAndWatchOpensTheLevelsLink) {
  auto network = std::make_shared<RecordingBannerNetwork>();
  ShellApp app(freshFolder("storage"), withRecordingAds(network));
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.start();
  ASSERT_EQ(network->requests(), 0);

  // Level 3 comes twice to show that reopening the same level asks for another advert.
  for (int level : {3, 3, 666}) {
    SCOPED_TRACE(level);
    // The network lives through all three passes, so each one compares with the count at its own
    // start: the third begins at 2 and expects 3.
    const int before = network->requests();
    auto video = makeVideo(app, level);
    EXPECT_EQ(network->requests(), before + 1) << "asked for while the screen is built, before it shows";
    EXPECT_EQ(network->unitIds.back(), Publisher::interstitialAdUnitId());
    WalkthroughVideoScreen* s = show(app, video);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->watchVideoButton->visible());
    EXPECT_EQ(video->videoView(), nullptr);

    // Emptied on each pass because the whole list is compared below, so a second opening of the
    // same link would fail too.
    links->opened.clear();
    app.tap(*s->watchVideoButton);
    EXPECT_EQ(links->opened, (std::vector<std::string>{WalkthroughVideo::videoLinkForLevel(level)}));
    EXPECT_EQ(app.top<WalkthroughVideoScreen>(), s) << "Watch leaves the screen open";
    app.tap(*s->closeButton);
    EXPECT_EQ(app.top<WalkthroughVideoScreen>(), nullptr);
    // Showing the screen, Watch and Close must add no request to the one made during construction.
    EXPECT_EQ(network->requests(), before + 1);
  }
}

TEST(WalkthroughVideo, WhatEachPlatformOffers) {
  struct Case {
    std::string platform;
    bool watch;
    int adverts;
  };
  const Case cases[] = {{"GooglePlay", true, 1}, {"Amazon", true, 0}, {"AppStore", false, 1}, {"Test", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    auto network = std::make_shared<RecordingBannerNetwork>();
    ShellApp app(freshFolder("storage"), withRecordingAds(network));
    app.start();
    // Set before makeVideo, since the advert is asked for while the screen is being built.
    quillfen::util::Platform::init(c.platform);
    WalkthroughVideoScreen* s = show(app, makeVideo(app, 5));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->watchVideoButton->visible(), c.watch);
    // Counts the interstitials created, whether or not they were loaded, so Amazon must not even
    // create one.
    EXPECT_EQ(static_cast<int>(network->interstitials.size()), c.adverts);
    app.tap(*s->closeButton);
    EXPECT_EQ(app.top<WalkthroughVideoScreen>(), nullptr);
  }
}

TEST(WalkthroughVideo, ALevelWithoutAValidVideoOffersOnlyClose) {
  ShellApp app(freshFolder("storage"));
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.start();
  for (int level : {16, 0, 667}) {
    SCOPED_TRACE(level);
    // Traces pile up over the three passes, so this index marks where the new ones begin. The
    // message about the missing video has to be the first of them.
    const std::size_t traced = app.traces().size();
    auto video = makeVideo(app, level);
    WalkthroughVideoScreen* s = show(app, video);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(video->videoLink(), "");
    EXPECT_FALSE(s->watchVideoButton->visible());
    // Besides being hidden, the button must not take a tap at its own centre.
    EXPECT_FALSE(app.reaches(*s->watchVideoButton, stageCentre(*s->watchVideoButton)));
    ASSERT_GE(app.traces().size(), traced + 1);
    EXPECT_NE(app.traces()[traced].find("has no walkthrough video"), std::string::npos);
    app.tap(*s->closeButton);
  }
  // Checked once after the loop, as the list is never emptied and covers all three levels.
  EXPECT_TRUE(links->opened.empty());
}

TEST(WalkthroughVideo, OnTheAppStoreTheVideoPlaysInAWebViewUntilClose) {
  // Declared before the application so that it is destroyed after it: the factory it installs
  // points back to this object and must not outlive it.
  RecordingWebView::Recorder webViews;
  ShellApp app(freshFolder("storage"));
  app.start();
  quillfen::util::Platform::init(quillfen::util::Platform::APP_STORE);

  auto video = makeVideo(app, 7);
  EXPECT_TRUE(webViews.made.empty()) << "nothing is made before the view reaches the stage";
  WalkthroughVideoScreen* s = show(app, video);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(webViews.made.size(), 1u);
  // The recorder shares ownership of each view, so this reference stays good after the screen has
  // disposed of it and when further views are added.
  RecordingWebView& web = *webViews.made[0];
  EXPECT_EQ(web.stage, &app.runtime().stage());
  // The whole list is compared, so order counts: attached first, then given its rectangle, and
  // only then told to load.
  EXPECT_EQ(web.calls, (std::vector<std::string>{"attach", "viewport 0,0,830,545",
                                                 "load " + WalkthroughVideo::videoLinkForLevel(7)}));
  EXPECT_FALSE(s->watchVideoButton->visible());
  // The Close strip lies clear of the video's rectangle.
  EXPECT_GE(s->closeButton->getBounds(nullptr).x, WalkthroughVideo::VIDEO_VIEWPORT.right());

  // Drops the opening calls so that the comparison after Close sees the teardown alone, again in
  // exact order.
  web.calls.clear();
  app.tap(*s->closeButton);
  EXPECT_EQ(app.top<WalkthroughVideoScreen>(), nullptr);
  EXPECT_EQ(web.calls, (std::vector<std::string>{"clearViewport", "detach", "dispose"}));
  EXPECT_EQ(video->videoView(), nullptr);
  EXPECT_EQ(webViews.made.size(), 1u);

  // A screen that ends without Close (the root cleared) takes its web view with it.
  auto second = makeVideo(app, 8);
  show(app, second);
  ASSERT_EQ(webViews.made.size(), 2u);
  // The test lets go of its own pointer first, so clearing the root is what has to bring about the
  // dispose.
  second.reset();
  app.root().removeChildren();
  EXPECT_EQ(webViews.made[1]->calls.back(), "dispose");
}

TEST(WalkthroughVideo, WithoutAWebViewTheAppStoreScreenShowsNothingButStillCloses) {
  ShellApp app(freshFolder("storage"));
  app.start();
  quillfen::util::Platform::init(quillfen::util::Platform::APP_STORE);
  // With no Recorder alive there must be no factory. One left installed would supply a web view
  // and defeat the test.
  ASSERT_FALSE(platform::WebView::hasFactory());
  const std::size_t traced = app.traces().size();
  auto video = makeVideo(app, 2);
  WalkthroughVideoScreen* s = show(app, video);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(video->videoView(), nullptr);
  // Only new traces that mention WebView are counted, so unrelated ones may appear, but the lack
  // of a web view has to be reported exactly once.
  int webTraces = 0;
  for (std::size_t i = traced; i < app.traces().size(); ++i)
    if (app.traces()[i].find("WebView") != std::string::npos) ++webTraces;
  EXPECT_EQ(webTraces, 1);
  app.tap(*s->closeButton);
  EXPECT_EQ(app.top<WalkthroughVideoScreen>(), nullptr);
}

}  // namespace
}  // namespace shelltest
