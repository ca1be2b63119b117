/*
 * Checks the store-dependent advert settings and drives the Google Play adverts against scripted
 * networks. The Publisher tests switch the platform, the environment variable or the test
 * override, then read back ids and links. The fixture tests build an AdsGooglePlay over a video
 * fake and a banner fake, let it make its requests, have the fakes raise notifications, and then
 * look at the fakes' counters, the Music volume and the trace log. Platform, Publisher, Save and
 * the storage directory are shared by the whole process, so the fixture sets them up before each
 * test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/sound/SoundManager.h"
#include "platform/storage/ScratchFolder.h"
#include "platform/storage/TraceLog.h"
#include "platform/system/Paths.h"
#include "quillfen/ads/FakeAdNetworks.h"
#include "quillfen/ads/AdsGooglePlay.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"

using namespace quillfen::ads;
using adtest::FakeBannerNetwork;
using adtest::FakeVideoNetwork;
using quillfen::save::Save;
using quillfen::util::Platform;

namespace {
// The networks are held here as well as handed to the advert object, so a test can destroy that
// object and still raise a notification from the network side.
struct Adverts : ::testing::Test {
  ScratchFolder scratch;
  TraceLog log;
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<FakeVideoNetwork> video = std::make_shared<FakeVideoNetwork>();
  std::shared_ptr<FakeBannerNetwork> network = std::make_shared<FakeBannerNetwork>();

  void SetUp() override {
    platform::setStorageDirectory(scratch.path());
    Save::resetForTests();
    Platform::init(Platform::GOOGLE_PLAY);
    // The width is odd on purpose for the centring check: a 300 wide banner leaves 1081 - 300 =
    // 781, which does not halve evenly, so rounding and truncation give different positions.
    rt.stage().setViewport(1081, 720);
  }
  void TearDown() override {
    Save::resetForTests();
    Platform::resetForTests();
    Publisher::resetForTests();
    platform::resetPathsForTests();
  }
  // Each test calls this itself instead of SetUp, because flags such as video->supported must be
  // set before construction: the video network's init is already recorded, or absent, as soon as
  // this returns.
  std::unique_ptr<AdsGooglePlay> make() {
    return std::make_unique<AdsGooglePlay>(rt.stagePtr(), platform::AdNetworks{video, network});
  }
  double music() { return rt.sound().groupVolume("Music"); }
};

// Lower-case hexadecimal digits, exactly n of them.
bool hexId(const std::string& s, std::size_t n) {
  // An upper-case digit fails as a foreign character. The length is checked apart, since an empty
  // string has no foreign character and would pass the second half.
  return s.size() == n && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}
// The form of a walkthrough video id: 11 letters, digits, '-' or '_'.
bool videoId(const std::string& s) {
  return s.size() == 11 &&
         s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") == std::string::npos;
}
// A backward search starting at index 0 can match nowhere but at index 0, so this is a prefix test
// that does not scan the rest of the string.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

// Advert ids are checked by form and not by value, so an id can be replaced without touching the
// test. A platform without adverts gives "-" for all three.
TEST(Publisher, PerStoreSettingsHaveTheirFormsAndNoneOffTheStores) {
  struct Case {
    std::string platform;
    bool adverts;
    std::string rateLink;  // the whole link, or its beginning for the App Store's numeric id
  };
  // Adverts and the rate link are independent of each other: Amazon has a link but no adverts,
  // while the test platform has neither.
  const Case cases[] = {
      {Platform::GOOGLE_PLAY, true, "https://play.google.com/store/apps/details?id=com.tenvoro.brindlemoor"},
      {Platform::AMAZON, false, "https://www.amazon.com/gp/mas/dl/android?p=com.tenvoro.brindlemoor"},
      {Platform::APP_STORE, true, "https://apps.apple.com/app/id"},
      {Platform::TEST, false, "-"},
  };
  for (const Case& c : cases) {
    Platform::init(c.platform);
    SCOPED_TRACE(c.platform);
    if (c.adverts) {
      EXPECT_TRUE(hexId(Publisher::videoAdAppId(), 24)) << Publisher::videoAdAppId();
      EXPECT_TRUE(hexId(Publisher::bannerAdUnitId(), 32)) << Publisher::bannerAdUnitId();
      EXPECT_TRUE(hexId(Publisher::interstitialAdUnitId(), 32)) << Publisher::interstitialAdUnitId();
    } else {
      EXPECT_EQ(Publisher::videoAdAppId(), "-");
      EXPECT_EQ(Publisher::bannerAdUnitId(), "-");
      EXPECT_EQ(Publisher::interstitialAdUnitId(), "-");
    }
    const std::string link = Publisher::rateGameLink();
    if (c.platform == Platform::APP_STORE) {
      // This has to be an ASSERT: substr below throws when the link is shorter than the prefix
      // being cut off.
      ASSERT_TRUE(startsWith(link, c.rateLink)) << link;
      const std::string id = link.substr(c.rateLink.size());
      EXPECT_TRUE(!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) << link;
    } else {
      EXPECT_EQ(link, c.rateLink);
    }
  }
  Platform::init(Platform::GOOGLE_PLAY);
  // The form check above would also pass if one id had been pasted into both places, so the two
  // are compared here.
  EXPECT_NE(Publisher::bannerAdUnitId(), Publisher::interstitialAdUnitId());
  Platform::resetForTests();
}

TEST(Publisher, WalkthroughVideoIdsBelongToTheirLevels) {
  // Levels count from 1 and the table from 0, hence level - 1. Levels 1 to 15 have a video; 16 to
  // 18 have table entries that hold "-".
  for (int level = 1; level <= 18; ++level) {
    const std::string id = Publisher::videoIdForLevel(level);
    EXPECT_EQ(id, Publisher::YOUTUBE_IDS[static_cast<std::size_t>(level - 1)]);
    EXPECT_TRUE(level <= 15 ? videoId(id) : id == "-") << level << ": " << id;
  }
  EXPECT_EQ(Publisher::videoIdForLevel(1), "bmWalkLvl01");
  EXPECT_EQ(Publisher::videoIdForLevel(15), "bmWalkLvl15");
  // Level 666 has its own id outside the table, so it must be recognised before the level is used
  // as an index.
  EXPECT_EQ(Publisher::videoIdForLevel(666), Publisher::YOUTUBE_SPECIAL_ID);
  EXPECT_TRUE(videoId(Publisher::YOUTUBE_SPECIAL_ID));
  // These are the neighbours of both valid ranges. They must give "-" instead of reading outside
  // the table.
  for (int level : {0, -1, 19, 665, 667}) EXPECT_EQ(Publisher::videoIdForLevel(level), "-") << level;
  EXPECT_EQ(Publisher::ICONS_GAME_ID, "brindlemoor");
  EXPECT_EQ(Publisher::SAVE_LOCATION, "BrindleMoor");
}

TEST(Publisher, IconServerComesFromTheBuildTheEnvironmentOrATest) {
  TraceLog log;
  // Cleared first, so that the link read next is the build's own one, whatever the shell that runs
  // the tests has set.
  unsetenv("BRINDLEMOOR_ICON_SERVER");
  const std::string built = Publisher::iconsLink();
  EXPECT_TRUE(startsWith(built, "https://") && built.size() > 32 &&
              built.substr(built.size() - 24) == "/appscreens/brindlemoor/" &&
              built.find('/', 8) == built.size() - 24)
      << built;

  // A null env means the variable is unset. A refused address costs one trace line and falls back
  // to the built-in link.
  struct Case {
    const char* env;
    std::string test;
    std::string link;
    bool refused;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", "", "http://127.0.0.1:8080/appscreens/brindlemoor/", false},
      {"icons.example.org/", "", "https://icons.example.org/appscreens/brindlemoor/", false},
      {"ftp://icons.example.org", "", built, true},
      {"http://bad host", "", built, true},
      {"http://127.0.0.1:8080", "http://127.0.0.1:9", "http://127.0.0.1:9/appscreens/brindlemoor/", false},
      {nullptr, "file:///etc", built, true},
  };
  for (const Case& c : cases) {
    if (c.env)
      setenv("BRINDLEMOOR_ICON_SERVER", c.env, 1);
    else
      unsetenv("BRINDLEMOOR_ICON_SERVER");
    Publisher::setIconServerForTests(c.test);
    // Empties the log, so that the count after the next call covers the lines of that call alone.
    log.take();
    EXPECT_EQ(Publisher::iconsLink(), c.link) << (c.env ? c.env : "") << " / " << c.test;
    EXPECT_EQ(log.take().size(), c.refused ? 1u : 0u);
  }
  // The environment outlives the test, so the variable is removed here. The last check then shows
  // that resetting Publisher drops the override as well.
  unsetenv("BRINDLEMOOR_ICON_SERVER");
  Publisher::resetForTests();
  EXPECT_EQ(Publisher::iconsLink(), built);
}

TEST(Publisher, PlainAdsOnlyTraceTheirOperations) {
  TraceLog log;
  Publisher::resetForTests();
  // The reset must leave an advert object in place, because the calls below dereference it.
  ASSERT_TRUE(Publisher::ads);
  Publisher::ads->showBanner();
  Publisher::ads->hideBanner();
  Publisher::ads->showInterstitial();
  EXPECT_EQ(log.take(), (std::vector<std::string>{"showBanner", "hideBanner", "showInterstitial"}));
}

TEST_F(Adverts, VideoAdvertSilencesMusicAndTheSavedSwitchDecidesItsReturn) {
  auto ads = make();
  // Set-up happens in the constructor: one init with the app id and one call that turns the
  // video's sound on, before any advert is asked for.
  ASSERT_EQ(video->inits.size(), 1u);
  EXPECT_EQ(video->inits[0], std::vector<std::string>{Publisher::videoAdAppId()});
  EXPECT_EQ(video->soundCalls, std::vector<bool>{true});

  // A marker value: the Sound group must still be at 0.7 after each video, since just the Music
  // group is silenced.
  rt.sound().setGroupVolume("Sound", 0.7);
  struct Case {
    bool musicSwitch;
    double volumeBefore, volumeAfter;
  };
  // The volume afterwards follows the saved switch and not the volume before. The last two cases
  // tell these apart: switch on with volume 0 comes back at 1, and switch off with volume 1 ends
  // at 0.
  for (Case c : {Case{true, 1, 1}, Case{false, 0, 0}, Case{true, 0, 1}, Case{false, 1, 0}}) {
    Save::setMusicOn(c.musicSwitch);
    rt.sound().setGroupVolume("Music", c.volumeBefore);
    video->start();
    EXPECT_EQ(music(), 0);
    video->finish();
    EXPECT_EQ(music(), c.volumeAfter) << "switch " << c.musicSwitch << ", before " << c.volumeBefore;
    EXPECT_EQ(rt.sound().groupVolume("Sound"), 0.7);
  }

  // With a video available the interstitial is the video, and no banner-network request is made.
  video->available = true;
  ads->showInterstitial();
  EXPECT_EQ(video->shows, 1);
  // The second entry comes from showInterstitial, which turns the sound on again for the showing.
  EXPECT_EQ(video->soundCalls, (std::vector<bool>{true, true}));
  EXPECT_TRUE(network->interstitials.empty());

  // Notifications after the advert object is gone change nothing.
  ads.reset();
  // 0.4 is neither of the values a live listener would set (0 on start, 0 or 1 on finish), so a
  // listener left behind would be noticed.
  rt.sound().setGroupVolume("Music", 0.4);
  video->start();
  video->finish();
  EXPECT_EQ(music(), 0.4);
}

TEST_F(Adverts, UnsupportedVideoNetworkIsNeverSetUpAndInterstitialsComeFromTheBannerNetwork) {
  video->supported = false;
  video->available = true;  // an unsupported network is not asked
  auto ads = make();
  EXPECT_TRUE(video->inits.empty());
  EXPECT_TRUE(video->soundCalls.empty());
  ads->showInterstitial();
  EXPECT_EQ(video->shows, 0);
  ASSERT_EQ(network->interstitials.size(), 1u);
  EXPECT_EQ(network->interstitials[0]->unitId, Publisher::interstitialAdUnitId());

  // Missing networks count as unsupported ones.
  AdsGooglePlay bare(rt.stagePtr(), platform::AdNetworks{});
  // No expectation is needed: the three calls pass if they return without touching a network that
  // is not there.
  bare.showBanner();
  bare.showInterstitial();
  bare.hideBanner();
}

TEST_F(Adverts, BannerTakesTheCreativesWidthAndSitsCentredOnTheDevicesBottomEdge) {
  auto ads = make();
  ads->showBanner();
  ASSERT_EQ(network->banners.size(), 1u);
  auto banner = network->banners[0];
  EXPECT_EQ(banner->unitId, Publisher::bannerAdUnitId());
  EXPECT_EQ(banner->size, platform::BannerSize::Standard);
  EXPECT_EQ(banner->loads, 1);
  // Asking for a banner starts one load. Showing waits for the loaded notification, because the
  // creative's width is needed to place the banner.
  EXPECT_EQ(banner->shows, 0) << "shown only once loaded";

  banner->w = 320;
  banner->creative = 300;
  banner->h = 50;
  // The creative (300) is narrower than the banner (320), so the width is set first and the
  // centring uses the new one. With the old width x would be (1081 - 320) / 2 = 380.
  banner->loaded();
  EXPECT_EQ(banner->w, 300);
  EXPECT_EQ(banner->px, (1081 - 300) / 2);  // 390: truncated
  EXPECT_EQ(banner->py, 720 - 50);
  EXPECT_EQ(banner->shows, 1);

  // A refresh of the shown banner does not move it again.
  rt.stage().setViewport(2000, 1000);
  // Placing it again would give x = (2000 - 300) / 2 = 850 and raise moves to 2.
  banner->loaded();
  EXPECT_EQ(banner->moves, 1);
  EXPECT_EQ(banner->shows, 1);

  // A creative as wide as the banner leaves the width alone.
  ads->showBanner();
  ASSERT_EQ(network->banners.size(), 2u);
  EXPECT_EQ(banner->removes, 1) << "the earlier banner leaves the screen";
  auto second = network->banners[1];
  second->w = second->creative = 320;
  second->loaded();
  EXPECT_EQ(second->widthSets, 0);
  // The second banner is placed by the viewport at the time it loads: x = 840 and y = 950.
  EXPECT_EQ(second->px, (2000 - 320) / 2);
  EXPECT_EQ(second->py, 1000 - 50);
  banner->loaded();  // the forgotten banner's notifications change nothing
  EXPECT_EQ(banner->shows, 1);

  ads->hideBanner();
  EXPECT_EQ(second->removes, 1);
  EXPECT_EQ(ads->banner(), nullptr);
  ads->hideBanner();  // nothing to hide
  EXPECT_EQ(second->removes, 1);
}

TEST_F(Adverts, FailedBannerTracesAndStillShowsWhenItLoadsLater) {
  auto ads = make();
  ads->showBanner();
  auto banner = network->banners.at(0);
  // Drops the lines traced so far, so that the next take holds the failure line alone.
  log.take();
  banner->failed("no fill");
  EXPECT_EQ(log.take(), std::vector<std::string>{"onBannerLoadFailed no fill"});
  EXPECT_EQ(banner->shows, 0);
  EXPECT_EQ(network->banners.size(), 1u) << "nothing is asked for again";
  // The failure leaves the banner and its listeners in place, so a later load still places and
  // shows it.
  banner->loaded();
  EXPECT_EQ(banner->shows, 1);
  EXPECT_EQ(banner->py, 720 - 50);
}

TEST_F(Adverts, InterstitialRequestsAreIndependentAndShownOnlyOnceLoaded) {
  video->available = false;
  auto ads = make();
  ads->showInterstitial();
  ads->showInterstitial();
  ASSERT_EQ(network->interstitials.size(), 2u);
  auto first = network->interstitials[0], second = network->interstitials[1];
  EXPECT_EQ(first->loads, 1);
  EXPECT_EQ(second->loads, 1);
  EXPECT_EQ(ads->pendingInterstitials(), 2u);
  EXPECT_EQ(first->shows + second->shows, 0);

  // Loaded out of order on purpose: each notification must show its own advert and not the oldest
  // one waiting.
  second->loaded();
  EXPECT_EQ(second->shows, 1);
  EXPECT_EQ(first->shows, 0);

  log.take();
  first->failed("timeout");
  EXPECT_EQ(log.take(), std::vector<std::string>{"onInterstitialLoadFailed timeout"});
  // A failed request is dropped. The one still counted is the second, which has been shown but not
  // closed, so pending covers the time on screen too.
  EXPECT_EQ(ads->pendingInterstitials(), 1u);
  first->loaded();  // a dropped request shows nothing
  EXPECT_EQ(first->shows, 0);

  second->closed();
  EXPECT_EQ(ads->pendingInterstitials(), 0u);
  // Closing dropped the request, so another loaded notification must not show the advert a second
  // time.
  second->loaded();
  EXPECT_EQ(second->shows, 1);

  // Notifications that arrive after the advert object is gone touch nothing.
  ads->showInterstitial();
  auto late = network->interstitials.at(2);
  ads.reset();
  late->loaded();
  late->failed("late");
  late->closed();
  EXPECT_EQ(late->shows, 0);
  // Nothing was traced since the timeout line was taken, so the failure "late" did not reach a
  // handler.
  EXPECT_TRUE(log.take().empty());
}
