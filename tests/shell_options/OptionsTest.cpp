// The options screens (title screen and in-room variants) and the help screen through the whole
// application: the three switches against the progress record, the running sound groups and the
// animation setting, kept across a restart; the buttons of each variant; the ways to help and on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShellApp.h"
#include "TestRoom.h"
#include "documents/CoverScreen.h"
#include "documents/HelpScreen.h"
#include "documents/OptionsScreen.h"
#include "documents/OverlayView.h"
#include "platform/links/LinkOpener.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"
#include "quillfen/view/InGameMenu.h"
#include "quillfen/view/ViewManager.h"

namespace shelltest {
namespace {

using quillfen::core::Configuration;
using quillfen::view::ViewManager;
using quillfen::view::level::LevelSelect;

OptionsScreen& openFromTitle(ShellApp& app) {
  auto* cover = app.top<CoverScreen>();
  EXPECT_NE(cover, nullptr);
  app.tap(*cover->optionsButton);
  auto* options = app.top<OptionsScreen>();
  EXPECT_NE(options, nullptr);
  return *options;
}

TestRoom* startRoom(ShellApp& app, int level) {
  LevelSelect::showRoom(app.menu(), level);
  app.advance(600);
  return dynamic_cast<TestRoom*>(LevelSelect::currentRoom().get());
}

OptionsScreen& openFromRoom(ShellApp& app) {
  app.tap(*LevelSelect::currentOverlay()->overlay()->buttonMenu);
  auto* options = app.top<OptionsScreen>();
  EXPECT_NE(options, nullptr);
  return *options;
}

std::size_t clicks(ShellApp& app) {
  std::size_t n = 0;
  for (const auto& p : app.sound().played()) n += p.name == ViewManager::BUTTON_CLICK_SOUND;
  return n;
}

bool stored(ShellApp& app, const char* key) {
  return nlohmann::json::parse(app.storedRecord())["save"][key].get<bool>();
}

// The music loop started at start-up.
platform::SoundManager::PlayId musicLoop(ShellApp& app) {
  for (const auto& p : app.sound().played())
    if (p.name == "Music_Background") return p.id;
  ADD_FAILURE() << "no music loop";
  return 0;
}

// The visible names among the controls of the screen, and each one reached by a tap at its centre.
std::vector<std::string> shownButtons(ShellApp& app, OptionsScreen& s) {
  std::vector<std::string> shown;
  for (const auto* b : {&s.backButton, &s.bonusButton, &s.moreGamesButton, &s.walkthroughsButton, &s.howToPlayButton,
                        &s.animationButton, &s.soundsButton, &s.musicButton, &s.mainMenuButton, &s.rateNowButton,
                        &s.rateNowCenterButton}) {
    if (!(*b)->visible()) continue;
    shown.push_back((*b)->name());
    const auto r = (*b)->getBounds(&app.runtime().stage());
    EXPECT_TRUE(app.reaches(**b, {r.x + r.width / 2, r.y + r.height / 2})) << (*b)->name() << " is covered";
  }
  return shown;
}

// A tap on control lays one new screen on top of beneath; that screen is then taken off again.
void opensOnTop(ShellApp& app, platform::DisplayObject& control, platform::DisplayObject* beneath) {
  const int before = app.root().numChildren();
  ASSERT_EQ(app.root().getChildAt(before - 1), beneath);
  app.tap(control);
  ASSERT_EQ(app.root().numChildren(), before + 1) << control.name();
  EXPECT_EQ(app.root().getChildAt(before - 1), beneath);
  app.root().removeChildAt(before);
}

struct Switch {
  const char* name;
  std::shared_ptr<quillfen::exports::InteractiveSprite> OptionsScreen::*button;
  std::shared_ptr<quillfen::exports::InteractiveSprite> OptionsScreen::*check;
  const char* key;
  bool firstRun;
  // The running state of the switch: the group volume (1 or 0) or the animation setting.
  std::function<bool(ShellApp&)> running;
};

const std::vector<Switch>& switches() {
  static const std::vector<Switch> all = {
      {"sounds", &OptionsScreen::soundsButton, &OptionsScreen::soundsButton_check, "soundsOn", true,
       [](ShellApp& app) { return app.sound().groupVolume("Sound") == 1; }},
      {"music", &OptionsScreen::musicButton, &OptionsScreen::musicButton_check, "musicOn", true,
       [](ShellApp& app) { return app.sound().groupVolume("Music") == 1; }},
      {"animation", &OptionsScreen::animationButton, &OptionsScreen::animationButton_check, "animationOn", false,
       [](ShellApp&) { return Configuration::animationEnabled; }},
  };
  return all;
}

TEST(Options, EachSwitchFlipsTheRecordItsCheckAndTheRunningGameAndIsKeptAcrossARestart) {
  for (const Switch& sw : switches()) {
    SCOPED_TRACE(sw.name);
    ShellApp app(freshFolder(sw.name));
    app.start();
    OptionsScreen* s = &openFromTitle(app);
    // First run: the record's defaults, shown and in force.
    EXPECT_EQ(((*s).*sw.check)->visible(), sw.firstRun);
    EXPECT_EQ(sw.running(app), sw.firstRun);

    for (bool expected : {!sw.firstRun, sw.firstRun, !sw.firstRun}) {
      app.tap(*((*s).*sw.button));
      EXPECT_EQ(stored(app, sw.key), expected) << "saved at once";
      EXPECT_EQ(((*s).*sw.check)->visible(), expected);
      EXPECT_EQ(sw.running(app), expected);
    }

    // A new run over the same storage starts with the switch as left, and shows it so.
    app.restart();
    EXPECT_EQ(sw.running(app), !sw.firstRun);
    s = &openFromTitle(app);
    EXPECT_EQ(((*s).*sw.check)->visible(), !sw.firstRun);
    for (const Switch& other : switches()) {
      if (&other != &sw) {
        EXPECT_EQ(((*s).*other.check)->visible(), other.firstRun) << other.name;
      }
    }
  }
}

TEST(Options, TheTapThatTurnsSoundsOffStillClicksAndTheOneThatTurnsThemOnDoesNot) {
  ShellApp app(freshFolder("storage"));
  app.start();
  OptionsScreen& s = openFromTitle(app);
  std::size_t before = clicks(app);
  app.tap(*s.soundsButton);
  EXPECT_EQ(clicks(app) - before, 1u);
  EXPECT_EQ(app.sound().groupVolume("Sound"), 0);
  // Silent now: other controls play no click either.
  before = clicks(app);
  app.tap(*s.animationButton);
  app.tap(*s.soundsButton);
  EXPECT_EQ(clicks(app) - before, 0u);
  EXPECT_EQ(app.sound().groupVolume("Sound"), 1);
  before = clicks(app);
  app.tap(*s.animationButton);
  EXPECT_EQ(clicks(app) - before, 1u);
}

TEST(Options, MusicOffSilencesTheLoopWithoutStoppingItAndStartsSilentInTheNextRun) {
  ShellApp app(freshFolder("storage"));
  app.start();
  OptionsScreen& s = openFromTitle(app);
  const auto loop = musicLoop(app);
  EXPECT_DOUBLE_EQ(app.sound().effectiveVolume(loop), 0.5);
  app.tap(*s.musicButton);
  EXPECT_TRUE(app.sound().isPlaying(loop));
  EXPECT_DOUBLE_EQ(app.sound().effectiveVolume(loop), 0);

  app.restart();
  const auto next = musicLoop(app);
  EXPECT_TRUE(app.sound().isPlaying(next));
  EXPECT_DOUBLE_EQ(app.sound().effectiveVolume(next), 0);
  app.tap(*openFromTitle(app).musicButton);
  EXPECT_DOUBLE_EQ(app.sound().effectiveVolume(next), 0.5) << "heard again at once, the same loop";
}

TEST(Options, TheTitleScreenVariantHasOneCentredRateNowAndBackReturnsToTheTitle) {
  ShellApp app(freshFolder("storage"));
  app.start();
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  auto* cover = app.top<CoverScreen>();
  OptionsScreen& s = openFromTitle(app);
  EXPECT_EQ(shownButtons(app, s),
            (std::vector<std::string>{"backButton", "bonusButton", "walkthroughsButton", "howToPlayButton",
                                      "animationButton", "soundsButton", "musicButton", "rateNowCenterButton"}));
  EXPECT_NEAR(s.rateNowCenterButton->x() + s.rateNowCenterButton->width() / 2, 480, 1);
  app.tap(*s.rateNowCenterButton);
  EXPECT_EQ(links->opened, (std::vector<std::string>{quillfen::ads::Publisher::rateGameLink()}));
  EXPECT_EQ(app.top<OptionsScreen>(), &s) << "the link leaves the screen as it is";
  app.tap(*s.backButton);
  EXPECT_EQ(app.top<CoverScreen>(), cover);
}

TEST(Options, TheTopMiddleButtonIsBonusOrMoreGamesByStore) {
  using quillfen::util::Platform;
  struct Case {
    const std::string& platform;
    bool bonus, moreGames;
  };
  const Case cases[] = {{Platform::GOOGLE_PLAY, true, false},
                        {Platform::APP_STORE, true, false},
                        {Platform::AMAZON, false, true},
                        {Platform::TEST, false, false}};
  ShellApp app(freshFolder("storage"));
  app.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    Platform::init(c.platform);
    OptionsScreen& s = openFromTitle(app);
    EXPECT_EQ(s.bonusButton->visible(), c.bonus);
    EXPECT_EQ(s.moreGamesButton->visible(), c.moreGames);
    // The one shown opens its screen on top.
    for (auto* shown : {s.bonusButton.get(), s.moreGamesButton.get()})
      if (shown->visible()) opensOnTop(app, *shown, &s);
    app.tap(*s.backButton);
  }
  Platform::init(Platform::GOOGLE_PLAY);
}

TEST(Options, TheInRoomVariantSwitchesOverTheRoomAndItsMainMenuLeavesForAFreshTitleScreen) {
  ShellApp app(freshFolder("storage"));
  app.start();
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  TestRoom* room = startRoom(app, 2);
  ASSERT_NE(room, nullptr);

  OptionsScreen* s = &openFromRoom(app);
  EXPECT_EQ(shownButtons(app, *s),
            (std::vector<std::string>{"backButton", "bonusButton", "walkthroughsButton", "howToPlayButton",
                                      "animationButton", "soundsButton", "musicButton", "mainMenuButton",
                                      "rateNowButton"}));
  EXPECT_LT(s->mainMenuButton->x() + s->mainMenuButton->width(), s->rateNowButton->x()) << "side by side";
  app.tap(*s->rateNowButton);
  EXPECT_EQ(links->opened, (std::vector<std::string>{quillfen::ads::Publisher::rateGameLink()}));

  // A switch applies to the running room at once; Back shows the room as it was.
  app.tap(*s->animationButton);
  EXPECT_TRUE(Configuration::animationEnabled);
  app.tap(*s->soundsButton);
  EXPECT_EQ(app.sound().groupVolume("Sound"), 0);
  app.tap(*s->backButton);
  EXPECT_EQ(app.top<TestRoom>(), room);
  EXPECT_EQ(LevelSelect::currentRoom().get(), room);

  // Main Menu: the root is cleared, room and options included, and a new title screen shows.
  s = &openFromRoom(app);
  EXPECT_TRUE(s->animationButton_check->visible());
  EXPECT_FALSE(s->soundsButton_check->visible());
  const std::size_t screens = ViewManager::liveScreens();
  app.tap(*s->mainMenuButton);
  EXPECT_EQ(app.rootNames(), (std::vector<std::string>{"CoverScreen"}));
  // The options ended and the new title screen began; the overlay ends with its room, which the
  // level flow disposes when the next room starts.
  EXPECT_EQ(ViewManager::liveScreens(), screens);
  app.advance(100);
  EXPECT_DOUBLE_EQ(app.top<CoverScreen>()->alpha(), 1) << "a later title screen shows at once";
  // The title screen's options now: the title variant, with the switches as set in the room.
  s = &openFromTitle(app);
  EXPECT_FALSE(s->mainMenuButton->visible());
  EXPECT_TRUE(s->animationButton_check->visible());
}

TEST(Help, OpensFromEitherVariantLeadsToTheWalkthroughsAndBackShowsTheOptionsAgain) {
  ShellApp app(freshFolder("storage"));
  app.start();
  for (bool inRoom : {false, true}) {
    SCOPED_TRACE(inRoom ? "room" : "title");
    if (inRoom) {
      ASSERT_NE(startRoom(app, 1), nullptr);
    }
    OptionsScreen& options = inRoom ? openFromRoom(app) : openFromTitle(app);
    app.tap(*options.howToPlayButton);
    auto* help = app.top<HelpScreen>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->help->text(), "mHelpText");

    // Walkthroughs lies on top of the help screen, which stays beneath it.
    opensOnTop(app, *help->walkthroughsButton, help);
    app.tap(*help->backButton);
    EXPECT_EQ(app.top<OptionsScreen>(), &options);
    // The options' own Walkthroughs opens on top of the options likewise.
    opensOnTop(app, *options.walkthroughsButton, &options);
    app.tap(*options.backButton);
  }
}

}  // namespace
}  // namespace shelltest
