// The strip under a room as the player sees it on the desktop: the game's frame runs along the
// whole 100-point strip below the scene and the item column, and the simulated advert network's
// banner sits on it at the bottom edge, a white 320 x 50 test banner (rendered to
// <build>/tests/screens for a look).
#include <gtest/gtest.h>

#include <memory>

#include "ShellApp.h"
#include "documents/OverlayView.h"
#include "documents/WatchScreen.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/view/InGameMenu.h"
#include "quillfen/view/level/LevelSelect.h"

namespace shelltest {
namespace {

using quillfen::view::level::LevelSelect;

int brightness(std::uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }

TEST(BannerStrip, TheFrameRunsUnderTheRoomAndTheTestBannerSitsOnItAtTheBottomEdge) {
  ShellApp::Options options;
  options.adNetworks = {nullptr, std::make_shared<platform::SimulatedAdNetwork>(
                                     platform::SimulatedAdNetwork::Mode::Fill, 500, 500)};
  quillfen::kelvara::GameMain::registerRooms();
  const int level = quillfen::kelvara::GameMain::doesRoomExist(2) ? 2 : 1;
  options.gameRooms = quillfen::kelvara::GameMain::doesRoomExist(level);
  ShellApp app(freshFolder("storage"), options);
  app.start();
  LevelSelect::showRoom(app.menu(), level);
  ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
  app.advance(800);
  ASSERT_TRUE(app.traced("Simulated banner")) << "the start-up asked for a banner and it was shown";

  platform::OffscreenRenderer out(960, 640);
  ASSERT_TRUE(out.ok());
  out.render(app.runtime().stage());

  // The banner: centred on the bottom edge, white, with its dark "Test Ad" label in the middle.
  const platform::Rect banner{320, 590, 320, 50};
  int white = 0, ink = 0;
  for (int y = int(banner.y); y < int(banner.bottom()); ++y)
    for (int x = int(banner.x); x < int(banner.right()); ++x) {
      const std::uint32_t p = out.pixel(x, y) & 0xFFFFFF;
      white += p == 0xFFFFFF;
      ink += brightness(p) < 3 * 150;
    }
  EXPECT_GT(white, int(banner.width * banner.height * 0.7));
  EXPECT_GT(ink, 60) << "the label";

  // Everywhere else in the strip the frame shows: no bare black band.
  int black = 0, strip = 0;
  for (int y = 540; y < 640; ++y)
    for (int x = 0; x < 960; ++x) {
      if (banner.contains(x + 0.5, y + 0.5)) continue;
      ++strip;
      black += brightness(out.pixel(x, y)) < 24;
    }
  EXPECT_LT(black, strip / 100);
  app.screenshot("room-banner-strip");

  // The walkthrough offer over the room: its Later button stands on the frame, not in a void.
  app.tap(*LevelSelect::currentOverlay()->overlay()->buttonHelp);
  auto* watch = app.top<WatchScreen>();
  ASSERT_NE(watch, nullptr);
  app.advance(300);
  out.render(app.runtime().stage());
  const platform::Rect later = watch->laterButton->getBounds(&app.runtime().stage());
  int around = 0, dark = 0;
  for (int y = 540; y < 640; ++y)
    for (int x = 0; x < int(later.x) + int(later.width) + 40; ++x) {
      if (later.contains(x + 0.5, y + 0.5)) continue;
      ++around;
      dark += brightness(out.pixel(x, y)) < 12;
    }
  EXPECT_LT(dark, around / 100) << "the dimmed frame shows around the Later button";
  app.screenshot("room-watch-offer-strip");
}

}  // namespace
}  // namespace shelltest
