/*
 * Runs the simulated advert network on a clock moved by hand and checks what its banners and
 * interstitials report, draw and trace. The fixture holds the trace log, the runtime and a list of
 * events. A test ties an advert to that list with record(), starts a load and then moves time on
 * with rt.advance(), because results come from timers and not from load() itself. What happened is
 * then read from the list, the log or the device layer. Two tests stand outside the fixture: one
 * loads with no runtime alive, the other reads the mode from the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/display/DeviceLayer.h"
#include "platform/storage/TraceLog.h"

using namespace platform;

namespace {
// Both are in the unit of rt.advance(). The tests stop 20 short of a delay and then go 20 past it
// (280, then 320 for a load), so they do not depend on the exact moment a timer fires.
constexpr double kLoad = 300, kClose = 200;

// Adverts are locals of the test bodies, so they are gone before the fixture whose address their
// listeners keep.
struct Simulated : ::testing::Test {
  TraceLog log;
  Runtime rt{std::make_shared<ManualClock>()};
  std::vector<std::string> events;

  // Adds one entry per event: the bare type, or type, colon and text when there is a text. Several
  // adverts may be recorded into the same list; the entries do not tell which one spoke.
  void record(EventDispatcher& ad) {
    for (const auto& type : {AdEvent::LOADED, AdEvent::LOAD_FAILED, AdEvent::CLOSED})
      ad.addEventListener(type, [this](Event& e) {
        // The casts are unchecked: they hold only while these three types are raised as AdEvent
        // objects.
        events.push_back(e.type() + (static_cast<AdEvent&>(e).text().empty() ? "" : ":" + static_cast<AdEvent&>(e).text()));
      });
  }
};
}  // namespace

TEST_F(Simulated, BannerLoadsAfterItsDelayWithTheNetworksSizes) {
  struct Case {
    BannerSize size;
    int width, height;
  };
  for (Case c : {Case{BannerSize::Standard, 320, 50}, Case{BannerSize::MediumRectangle, 300, 250},
                 Case{BannerSize::Leaderboard, 728, 90}, Case{BannerSize::WideSkyscraper, 160, 600}}) {
    SimulatedAdNetwork network(SimulatedAdNetwork::Mode::Fill, kLoad, kClose);
    auto banner = network.createBanner("unit", c.size);
    // The list is shared by all the cases, so the previous banner's LOADED has to go before this
    // one is recorded.
    events.clear();
    record(*banner);
    // The creative has no width until the load is done; afterwards it equals the banner's own
    // width.
    EXPECT_EQ(banner->creativeWidth(), 0);
    banner->load();
    EXPECT_TRUE(events.empty()) << "never inside load()";
    rt.advance(kLoad - 20);
    EXPECT_TRUE(events.empty());
    rt.advance(40);
    EXPECT_EQ(events, std::vector<std::string>{AdEvent::LOADED});
    EXPECT_EQ(banner->width(), c.width);
    EXPECT_EQ(banner->height(), c.height);
    EXPECT_EQ(banner->creativeWidth(), c.width);
  }

  SimulatedAdNetwork network(SimulatedAdNetwork::Mode::Fill, kLoad, kClose);
  auto banner = network.createBanner("unit-7", BannerSize::Standard);
  banner->load();
  rt.advance(kLoad + 20);
  // Only the width is overridden after the load, so the trace line below reads 300x50 with the
  // height still the network's.
  banner->setWidth(300);
  banner->setX(10);
  banner->setY(590);
  log.take();
  EXPECT_FALSE(banner->shown());
  banner->show();
  // The second show() changes nothing: the log below holds a single "shown" line.
  banner->show();
  EXPECT_TRUE(banner->shown());
  banner->remove();
  EXPECT_FALSE(banner->shown());
  banner->show();  // removed for good
  EXPECT_FALSE(banner->shown());
  EXPECT_EQ(log.take(), (std::vector<std::string>{"Simulated banner unit-7 shown at 10,590 (300x50)",
                                                  "Simulated banner unit-7 removed"}));
}

TEST_F(Simulated, AShownBannerLiesOnTheDeviceLayerUntilRemovedOrDropped) {
  // The layer is shared by the whole process, so a banner left on it by another test would already
  // fail the next line.
  Container& layer = DeviceLayer::root();
  ASSERT_EQ(layer.numChildren(), 0);
  SimulatedAdNetwork network(SimulatedAdNetwork::Mode::Fill, kLoad, kClose);
  auto banner = network.createBanner("unit", BannerSize::Standard);
  banner->load();
  rt.advance(kLoad + 20);
  banner->setX(320);
  banner->setY(590);
  EXPECT_EQ(layer.numChildren(), 0) << "nothing drawn before show()";
  banner->show();
  ASSERT_EQ(layer.numChildren(), 1);
  DisplayObject* strip = layer.getChildAt(0);
  EXPECT_EQ(strip->getBounds(&layer), (Rect{320, 590, 320, 50}));
  // Placed again while shown (a narrower creative, a new bottom edge): it follows.
  banner->setWidth(300);
  // Each setter must move the strip already on the layer; no second show() follows, and the child
  // count stays at one.
  banner->setX(330);
  banner->setY(670);
  ASSERT_EQ(layer.numChildren(), 1);
  EXPECT_EQ(layer.getChildAt(0)->getBounds(&layer), (Rect{330, 670, 300, 50}));
  banner->remove();
  EXPECT_EQ(layer.numChildren(), 0);

  auto dropped = network.createBanner("dropped", BannerSize::Standard);
  dropped->load();
  rt.advance(kLoad + 20);
  dropped->show();
  EXPECT_EQ(layer.numChildren(), 1);
  // This was the only reference, so destroying the banner has to take its strip off the layer
  // without a call to remove().
  dropped.reset();
  EXPECT_EQ(layer.numChildren(), 0) << "a banner nobody holds leaves the screen";
}

TEST_F(Simulated, InterstitialLoadsShowsAndClosesByItself) {
  SimulatedAdNetwork network(SimulatedAdNetwork::Mode::Fill, kLoad, kClose);
  auto ad = network.createInterstitial("inter");
  record(*ad);
  // If this call had started the close timer, CLOSED would have come at 200 and the list checked
  // at 320 would hold two events.
  ad->show();  // nothing loaded yet: nothing to show
  ad->load();
  rt.advance(kLoad + 20);
  ASSERT_EQ(events, std::vector<std::string>{AdEvent::LOADED});
  log.take();
  ad->show();
  EXPECT_EQ(log.take(), std::vector<std::string>{"Simulated interstitial inter shown"});
  // The close delay counts from show(): 180 is still too early, 220 is past it.
  rt.advance(kClose - 20);
  EXPECT_EQ(events.size(), 1u);
  rt.advance(40);
  EXPECT_EQ(events, (std::vector<std::string>{AdEvent::LOADED, AdEvent::CLOSED}));
}

TEST_F(Simulated, FailModeReportsNoFillForBothKinds) {
  SimulatedAdNetwork network(SimulatedAdNetwork::Mode::Fail, kLoad, kClose);
  auto banner = network.createBanner("unit", BannerSize::Standard);
  auto ad = network.createInterstitial("inter");
  record(*banner);
  record(*ad);
  banner->load();
  ad->load();
  rt.advance(kLoad + 20);
  // Both entries are the same text, so the check does not depend on which advert fails first.
  EXPECT_EQ(events, (std::vector<std::string>{AdEvent::LOAD_FAILED + ":no fill (simulated)",
                                              AdEvent::LOAD_FAILED + ":no fill (simulated)"}));
  ad->show();  // a failed advert is never shown
  // Long enough for a close timer to run out, so a count still at two shows that show() started
  // none.
  rt.advance(kClose + 20);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(Simulated, AdsDroppedBeforeTheirTimerAndListenersDroppingThemAreSafe) {
  SimulatedAdNetwork network(SimulatedAdNetwork::Mode::Fill, kLoad, kClose);
  {
    // The banner dies at the end of this block with its timer pending; the advance() further down
    // passes that moment, and the listener fails the test if it is still called.
    auto banner = network.createBanner("gone", BannerSize::Standard);
    banner->addEventListener(AdEvent::LOADED, [](Event&) { ADD_FAILURE() << "a dropped banner raised LOADED"; });
    banner->load();
  }
  // A listener that lets go of the last reference inside the notification.
  auto ad = network.createInterstitial("self-drop");
  int loaded = 0;
  ad->addEventListener(AdEvent::LOADED, [&](Event&) {
    ++loaded;
    // Drops the test's reference while the advert is still dispatching, so the object must be kept
    // alive by its caller until the dispatch returns.
    ad.reset();
  });
  ad->load();
  rt.advance(kLoad + 20);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(ad, nullptr);
}

// A plain TEST, not the fixture, so no Runtime exists: load() has no timer to start and must
// return after its trace line.
TEST(SimulatedWithoutRuntime, LoadWritesOneTraceLineAndNothingFollows) {
  TraceLog log;
  SimulatedAdNetwork network(SimulatedAdNetwork::Mode::Fill, kLoad, kClose);
  auto banner = network.createBanner("unit", BannerSize::Standard);
  banner->load();
  EXPECT_EQ(log.take(), std::vector<std::string>{"Simulated advert: no runtime to load on"});
}

// Only the exact lower-case words "fail" and "off" turn adverts off; an unset variable, an empty
// one and "FAIL" all give Fill.
TEST(SimulatedMode, ComesFromTheEnvironment) {
  struct Case {
    const char* value;
    SimulatedAdNetwork::Mode mode;
  };
  for (Case c : {Case{nullptr, SimulatedAdNetwork::Mode::Fill}, Case{"fill", SimulatedAdNetwork::Mode::Fill},
                 Case{"fail", SimulatedAdNetwork::Mode::Fail}, Case{"off", SimulatedAdNetwork::Mode::Fail},
                 Case{"FAIL", SimulatedAdNetwork::Mode::Fill}, Case{"", SimulatedAdNetwork::Mode::Fill}}) {
    // Null means unset, which is a different case from the empty string and is tested apart from
    // it.
    if (c.value)
      setenv("BRINDLEMOOR_ADS", c.value, 1);
    else
      unsetenv("BRINDLEMOOR_ADS");
    EXPECT_EQ(SimulatedAdNetwork::modeFromEnvironment(), c.mode) << (c.value ? c.value : "(unset)");
  }
  // The environment belongs to the whole process, so the variable is cleared for whatever runs
  // next.
  unsetenv("BRINDLEMOOR_ADS");
  auto desktop = AdNetworks::desktop();
  ASSERT_TRUE(desktop.video && desktop.banner);
  EXPECT_FALSE(desktop.video->isSupported());
  EXPECT_FALSE(desktop.video->isAvailable());
}
