// The in-room overlay through the whole application: the ruby counter against the record, a found
// ruby saved, counted and flown to the counter, a replay that hides the ruby found before, and the
// overlay's buttons opening their screens above the room.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LevelPage.h"
#include "ShellApp.h"
#include "TestRoom.h"
#include "documents/BlankScreen.h"
#include "documents/DiamondTeaseScreen.h"
#include "documents/OptionsScreen.h"
#include "documents/OverlayView.h"
#include "documents/WatchScreen.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Random.h"
#include "quillfen/view/InGameMenu.h"

namespace shelltest {
namespace {

using quillfen::save::Save;
using quillfen::view::level::LevelSelect;

TestRoom* startLevel(ShellApp& app, int level) {
  LevelSelect::showRoom(app.menu(), level);
  app.advance(600);
  return dynamic_cast<TestRoom*>(LevelSelect::currentRoom().get());
}

platform::Point centreOf(const platform::DisplayObject& o) {
  return {o.x() + o.width() / 2, o.y() + o.height() / 2};
}

TEST(Overlay, TheCounterShowsTheRubiesOfTheRecord) {
  for (int rubies : {0, 1, 14, 15}) {
    SCOPED_TRACE(rubies);
    ShellApp app(freshFolder(std::to_string(rubies)));
    app.start();
    for (int id = 0; id < rubies; ++id) Save::addDiamondDiscovery(id);
    ASSERT_NE(startLevel(app, 15), nullptr);
    EXPECT_EQ(counterShown(*LevelSelect::currentOverlay()->overlay()), rubies + 1);
  }
}

TEST(Overlay, AFoundRubyIsSavedCountedAndFlownToTheCounterAndStaysHiddenOnAReplay) {
  ShellApp app(freshFolder("storage"));
  app.start();
  quillfen::util::Random::replace([] { return 0.25; });
  TestRoom* room = startLevel(app, 2);
  ASSERT_NE(room, nullptr);
  auto overlay = LevelSelect::currentOverlay();
  OverlayView& o = *overlay->overlay();

  const platform::Point from = centreOf(*room->scene()->ruby);
  app.tap(*room->scene()->ruby);
  // Saved at once, the counter at one ruby, the flyer's ruby centred on the place of the find.
  EXPECT_EQ(nlohmann::json::parse(app.storedRecord())["save"]["diamonds"]["collected"][1], true);
  EXPECT_EQ(counterShown(o), 2);
  ASSERT_TRUE(o.flyingDiamond->visible());
  EXPECT_TRUE(o.shines->visible());
  const platform::Point flyer = o.flyingDiamond->localToGlobal({o.flyingDiamond_diamond->x(), o.flyingDiamond_diamond->y()});
  const platform::Point origin = room->scene()->localToGlobal(from);
  EXPECT_NEAR(flyer.x, origin.x, 0.5);
  EXPECT_NEAR(flyer.y, origin.y, 0.5);
  app.advance(400);
  app.screenshot("ruby-flight");

  // After a second it sits on the counter's target, then fades; the shines turned by their
  // amounts from random starts; after four seconds everything is hidden again.
  app.advance(700);
  EXPECT_NEAR(o.flyingDiamond->x() + o.flyingDiamond_diamond->x(), o.target->x() + o.target->width() / 2, 0.5);
  EXPECT_NEAR(o.flyingDiamond->y() + o.flyingDiamond_diamond->y(), o.target->y() + o.target->height() / 2, 0.5);
  app.advance(500);
  EXPECT_NEAR(o.flyingDiamond->alpha(), 0, 1e-9);
  EXPECT_TRUE(o.flyingDiamond->visible()) << "the faded flyer stays until the shines end";
  app.advance(2500);
  EXPECT_FALSE(o.flyingDiamond->visible());
  EXPECT_FALSE(o.shines->visible());
  EXPECT_NEAR(o.shines_shine1->rotation(), 90 + 180, 1e-6);
  EXPECT_NEAR(o.shines_shine2->rotation(), 90 - 360, 1e-6);
  EXPECT_NEAR(o.shines_shine3->rotation(), 90 + 270, 1e-6);

  // A replay: the room hides the ruby found before, silently, and nothing is reported again.
  app.tap(*room->scene()->exit);
  app.advance(600);
  room = startLevel(app, 2);
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->scene()->ruby->visible());
  EXPECT_TRUE(room->wasDiamondFound(1));
  EXPECT_EQ(counterShown(*LevelSelect::currentOverlay()->overlay()), 2);
  EXPECT_EQ(Save::diamondsCollected(), 1);
  quillfen::util::Random::replace({});
}

TEST(Overlay, ASecondRubyWithinTheAnimationStartsTheFlightAgainFromItsOwnPlace) {
  ShellApp app(freshFolder("storage"));
  app.start();
  ASSERT_NE(startLevel(app, 15), nullptr);
  auto overlay = LevelSelect::currentOverlay();
  OverlayView& o = *overlay->overlay();
  overlay->diamondAnimation(400, 300);
  app.advance(500);
  overlay->diamondAnimation(600, 200);
  EXPECT_NEAR(o.flyingDiamond->x() + o.flyingDiamond_diamond->x(), 600, 0.5);
  EXPECT_NEAR(o.flyingDiamond->y() + o.flyingDiamond_diamond->y(), 200, 0.5);
  EXPECT_DOUBLE_EQ(o.flyingDiamond->alpha(), 1);
  // The first animation's end does not cut the second one short.
  app.advance(3700);
  EXPECT_TRUE(o.shines->visible());
  app.advance(400);
  EXPECT_FALSE(o.shines->visible());
}

TEST(Overlay, ItsButtonsOpenTheirScreensAboveTheRoomAndNeverReachTheScene) {
  ShellApp app(freshFolder("storage"));
  app.start();
  TestRoom* room = startLevel(app, 15);
  ASSERT_NE(room, nullptr);
  int sceneTaps = 0;
  room->scene()->backdrop->setMouseEnabled(true);
  room->scene()->addEventListener(platform::events::MOUSE_UP, [&](platform::Event&) { ++sceneTaps; });
  app.screenshot("room-overlay");
  OverlayView& o = *LevelSelect::currentOverlay()->overlay();
  // The ruby counter: the collage over the room; a tap on it returns to the room.
  app.tap(*o.buttonDiamonds);
  ASSERT_NE(app.top<DiamondTeaseScreen>(), nullptr);
  EXPECT_EQ(app.root().getChildAt(0), room);
  app.tap(*app.top<DiamondTeaseScreen>()->close);
  EXPECT_EQ(app.top<TestRoom>(), room);
  // Help: the walkthrough offer over the room; Later returns to it.
  app.tap(*o.buttonHelp);
  ASSERT_NE(app.top<WatchScreen>(), nullptr);
  EXPECT_EQ(app.root().getChildAt(0), room);
  app.tap(*app.top<WatchScreen>()->laterButton);
  EXPECT_EQ(app.top<TestRoom>(), room);
  EXPECT_EQ(sceneTaps, 0);

  // In-room options: Back returns to the room; Main Menu leaves it for a title screen.
  app.tap(*o.buttonMenu);
  ASSERT_NE(app.top<OptionsScreen>(), nullptr);
  EXPECT_EQ(app.root().getChildAt(0), room);
  app.tap(*app.top<OptionsScreen>()->backButton);
  EXPECT_EQ(app.top<TestRoom>(), room);
  app.tap(*o.buttonMenu);
  app.advance(300);
  app.screenshot("in-game-options");
  app.tap(*app.top<OptionsScreen>()->mainMenuButton);
  EXPECT_EQ(app.rootNames(), (std::vector<std::string>{"CoverScreen"}));
}

}  // namespace
}  // namespace shelltest
