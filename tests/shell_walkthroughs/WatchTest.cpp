// The walkthrough offer over a room, opened by the overlay's help button: Watch opens the room's
// level video above the offer and one Close goes straight back to the room; Later leaves the room
// as it was. The room keeps running underneath all along.
#include <gtest/gtest.h>

#include "TestRoom.h"
#include "WalkthroughFixtures.h"
#include "documents/OverlayView.h"
#include "documents/WalkthroughVideoScreen.h"
#include "documents/WatchScreen.h"
#include "platform/links/LinkOpener.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/language/Language.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/InGameMenu.h"
#include "quillfen/view/walkthroughs/WalkthroughVideo.h"

namespace shelltest {
namespace {

using quillfen::save::Save;
using quillfen::view::level::LevelSelect;
using quillfen::view::walkthroughs::WalkthroughVideo;

struct InRoom {
  std::shared_ptr<RecordingBannerNetwork> network = std::make_shared<RecordingBannerNetwork>();
  std::shared_ptr<platform::RecordingLinkOpener> links = std::make_shared<platform::RecordingLinkOpener>();
  ShellApp app;
  TestRoom* room = nullptr;

  explicit InRoom(int level) : app(freshFolder("storage"), withRecordingAds(network)) {
    app.runtime().setLinks(links);
    app.start();
    LevelSelect::showRoom(app.menu(), level);
    app.advance(600);
    room = dynamic_cast<TestRoom*>(LevelSelect::currentRoom().get());
  }

  WatchScreen* openOffer() {
    app.tap(*LevelSelect::currentOverlay()->overlay()->buttonHelp);
    return app.top<WatchScreen>();
  }
};

quillfen::escapes::Actor* narratorOf(WatchScreen& s) {
  for (const auto& child : s.children())
    if (auto* actor = dynamic_cast<quillfen::escapes::Actor*>(child.get())) return actor;
  return nullptr;
}

TEST(Watch, TheOfferOpensTheRoomsVideoAndOneCloseReturnsToTheRunningRoom) {
  InRoom r(2);
  ASSERT_NE(r.room, nullptr);
  ShellApp& app = r.app;
  WatchScreen* offer = r.openOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(app.root().getChildAt(0), r.room);
  auto* narrator = narratorOf(*offer);
  ASSERT_NE(narrator, nullptr);
  EXPECT_EQ(narrator->line(), quillfen::language::Language::shared().getText("feedbackWatch"));
  EXPECT_EQ(r.network->requests(), 0) << "the offer itself asks for no advert";

  // The backdrop takes the taps meant for the room.
  EXPECT_FALSE(app.reaches(*r.room->scene()->ruby, stageCentre(*r.room->scene()->ruby)));

  app.tap(*offer->watchButton);
  auto* video = app.top<WalkthroughVideoScreen>();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(app.root().getChildAt(app.root().numChildren() - 2), offer);
  EXPECT_EQ(r.network->requests(), 1);
  app.tap(*video->watchVideoButton);
  EXPECT_EQ(r.links->opened, (std::vector<std::string>{WalkthroughVideo::videoLinkForLevel(2)}));

  app.tap(*video->closeButton);
  EXPECT_EQ(app.root().numChildren(), 1);
  EXPECT_EQ(app.root().getChildAt(0), r.room);

  // The room went on: its ruby is found and saved as ever.
  app.tap(*r.room->scene()->ruby);
  EXPECT_TRUE(Save::wasDiamondFound(TestRoom::rubyOfLevel(2)));
}

TEST(Watch, LaterLeavesTheRoomAsItWas) {
  InRoom r(3);
  ASSERT_NE(r.room, nullptr);
  ShellApp& app = r.app;
  const std::string record = app.storedRecord();
  const std::size_t children = r.room->numChildren();
  WatchScreen* offer = r.openOffer();
  ASSERT_NE(offer, nullptr);
  app.tap(*offer->laterButton);
  EXPECT_EQ(app.root().numChildren(), 1);
  EXPECT_EQ(app.root().getChildAt(0), r.room);
  EXPECT_EQ(r.room->numChildren(), children);
  EXPECT_TRUE(r.room->scene()->ruby->visible());
  EXPECT_EQ(app.storedRecord(), record);
  EXPECT_TRUE(r.links->opened.empty());
  EXPECT_EQ(r.network->requests(), 0);

  // The offer comes back at every tap on the help button.
  EXPECT_NE(r.openOffer(), nullptr);
}

TEST(Watch, InTheSecretLevelTheOfferOpensTheSecretVideo) {
  InRoom r(666);
  ASSERT_NE(r.room, nullptr);
  WatchScreen* offer = r.openOffer();
  ASSERT_NE(offer, nullptr);
  r.app.tap(*offer->watchButton);
  auto* video = r.app.top<WalkthroughVideoScreen>();
  ASSERT_NE(video, nullptr);
  r.app.tap(*video->watchVideoButton);
  EXPECT_EQ(r.links->opened, (std::vector<std::string>{WalkthroughVideo::videoLinkForLevel(666)}));
}

}  // namespace
}  // namespace shelltest
