// The title screen's featured-game slot over an installed catalogue, and the title screen's
// buttons; the game's own level and music through the whole application.
#include <gtest/gtest.h>

#include <fstream>

#include "ShellApp.h"
#include "documents/BlankScreen.h"
#include "documents/CoverScreen.h"
#include "documents/LevelSelectScreen.h"
#include "platform/display/TextField.h"
#include "platform/links/LinkOpener.h"
#include "platform/media/BitmapData.h"
#include "platform/sdl/SdlImageCodec.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/InGameMenu.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;
using quillfen::view::level::LevelSelect;

// Written into the catalogue and compared with the opened link, so both ends of the test use one
// value.
const char* const FEATURED_LINK = "https://play.example.org/fenwick";

// An application folder with the build's menu package and a catalogue that features one game.
fs::path applicationWithCatalogue() {
  const fs::path app = freshFolder("app");
  fs::create_directories(app / "Data" / "Menu");
  // This folder replaces the usual application folder, so the menu package has to be brought along
  // for the screens to load.
  fs::copy_file(buildFolder() / "Data" / "Menu" / "Menu", app / "Data" / "Menu" / "Menu");
  const fs::path icons = app / "Data" / "IconsForOtherGames";
  fs::create_directories(icons / "fenwick");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // application reads it. The id "fenwick" ties the pieces together: the game entry, the store's
  // list and its featured list have to spell it alike.
  std::ofstream(icons / "moregames.xml")
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Tenvoro><Version>3</Version><APIVersion>2</APIVersion><Games>"
         "<Game Id=\"fenwick\"><Title text=\"Fenwick Hollow\"/><Icon link=\"fenwick/Icon.jpg\"/>"
         "<GooglePlay link=\""
      << FEATURED_LINK
      << "\"/></Game></Games>"
         "<MoreGames_GooglePlay><Game>fenwick</Game></MoreGames_GooglePlay>"
         "<FeaturedGames_GooglePlay><Game>fenwick</Game></FeaturedGames_GooglePlay></Tenvoro>\n";
  // The icon: a lantern-lit window on a teal ground.
  platform::BitmapData icon(256, 256, false, 0xFF1E5B63);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const int dx = x - 128, dy = y - 120;
      // A disc of radius 70 around (128, 120). Its green falls from 224 at the top (dy = -69) to
      // 156 at the bottom (dy = 69), and it ends at y = 189, clear of the band that starts below
      // 200.
      if (dx * dx + dy * dy < 70 * 70) icon.setPixel32(x, y, platform::argb(255, 240, 190 - dy / 2, 90));
      if (y > 200) icon.setPixel32(x, y, 0xFF2B3A22);
    }
  // The data is PNG although the name ends in .jpg, the name the catalogue links to. The check is
  // a non-fatal one because a fatal gtest check cannot be used in a function that returns a value.
  EXPECT_TRUE(platform::savePng(icon, (icons / "fenwick" / "Icon.jpg").string()));
  return app;
}

// The icon is looked up by name because it is added to the button while the program runs; until
// then the lookup gives null.
bool slotFilled(CoverScreen& cover) { return cover.outNowButton->getChildByName("#featuredIcon") != nullptr; }

TEST(Cover, TheFeaturedSlotFadesInWithTheCataloguesGameAndOpensItsStorePage) {
  ShellApp::Options options;
  options.applicationDirectory = applicationWithCatalogue();
  ShellApp app(freshFolder("storage"), options);
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  // Installed before the start so that a tap is recorded and no browser opens.
  app.runtime().setLinks(links);
  app.start();
  auto* cover = app.top<CoverScreen>();
  ASSERT_NE(cover, nullptr);

  // The catalogue and icon are not there as soon as start returns, so the test waits for the icon
  // before it reads the slot.
  ASSERT_TRUE(app.waitFor([&] { return slotFilled(*cover); }));
  auto* icon = cover->outNowButton->getChildByName("#featuredIcon");
  EXPECT_DOUBLE_EQ(icon->width(), 180);
  // The featured icon takes the place of the button's own icon, so their left edges must agree.
  EXPECT_DOUBLE_EQ(icon->x(), cover->outNowButton_icon->x());
  EXPECT_EQ(cover->outNowButton_title->text(), "Fenwick Hollow");
  // Lets the fade finish, after which the opacity must be exactly 1.
  app.advance(700);
  EXPECT_DOUBLE_EQ(cover->outNowButton->alpha(), 1);
  app.screenshot("title-featured");
  app.tap(*cover->outNowButton);
  EXPECT_EQ(links->opened, (std::vector<std::string>{FEATURED_LINK}));

  // Play: the slot goes transparent at once and comes back with a fresh pick behind the screen.
  app.tap(*cover->playButton);
  ASSERT_NE(app.top<LevelSelectScreen>(), nullptr);
  EXPECT_DOUBLE_EQ(cover->outNowButton->alpha(), 0);
  // Any opacity above zero shows that the new pick has begun to fade in, even though another
  // screen lies on top. The following advance completes it.
  ASSERT_TRUE(app.waitFor([&] { return cover->outNowButton->alpha() > 0; }));
  app.advance(700);
  app.tap(*app.top<LevelSelectScreen>()->backButton);
  // Going back must show the same screen object, which also keeps the cover pointer valid for the
  // checks below.
  EXPECT_EQ(app.top<CoverScreen>(), cover);
  EXPECT_DOUBLE_EQ(cover->outNowButton->alpha(), 1);
  // A second pick that left the first icon in place would raise this to seven.
  EXPECT_EQ(cover->outNowButton->numChildren(), 6) << "one featured icon, the old one replaced";
}

TEST(Cover, TheGamesOwnFirstLevelStartsUnderTheOverlay) {
  if (!quillfen::kelvara::GameMain::doesRoomExist(1)) {
    // Registers the rooms and asks again, so the test is skipped only when level 1 is absent after
    // registration too.
    quillfen::kelvara::GameMain::registerRooms();
    if (!quillfen::kelvara::GameMain::doesRoomExist(1)) GTEST_SKIP() << "level 1 is not built yet";
  }
  ShellApp::Options options;
  options.gameRooms = true;
  ShellApp app(freshFolder("storage"), options);
  app.start();
  app.tap(*app.top<CoverScreen>()->playButton);
  auto* select = app.top<LevelSelectScreen>();
  ASSERT_NE(select, nullptr);
  // Opens the level directly and does not tap its tile, so the test does not depend on the layout
  // of the selection screen.
  LevelSelect::showRoom(app.menu(), 1);
  // The level's pictures load on worker threads.
  ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
  app.advance(600);
  // Held on to so that it can be compared later with the current room, after the level has been
  // finished.
  auto room = LevelSelect::currentRoom();
  EXPECT_EQ(room->levelNumber().level(), 1);
  // The room is the bottom child of the root, so whatever else is added there is drawn over it.
  EXPECT_EQ(app.root().getChildAt(0), static_cast<platform::DisplayObject*>(room.get()));
  ASSERT_NE(LevelSelect::currentOverlay(), nullptr);
  // The last child is drawn last, so the overlay stays above everything else in the room.
  EXPECT_EQ(room->getChildAt(room->numChildren() - 1), LevelSelect::currentOverlay()->view().get());
  app.screenshot("game-level-1");

  // Its end goes on to level 2 once that level exists; until then the launch is traced and the
  // black cover taken away again.
  room->finishRoom();
  // Finishing has to save two facts at once: level 1 is done and level 2 is unlocked, whether or
  // not level 2 can be built.
  EXPECT_TRUE(quillfen::save::Save::isLevelFinished(1));
  EXPECT_TRUE(quillfen::save::Save::isLevelAvailable(2));
  app.advance(300);
  if (quillfen::kelvara::GameMain::doesRoomExist(2)) {
    ASSERT_TRUE(app.waitFor([] { return LevelSelect::currentRoom()->levelNumber().level() == 2; }));
  } else {
    EXPECT_TRUE(app.traced("level 2 cannot be built"));
    // One child means that the black cover is gone and the finished room is what remains on
    // screen.
    EXPECT_EQ(app.root().numChildren(), 1);
    EXPECT_EQ(LevelSelect::currentRoom(), room);
  }
}

// The text a caption shows: that of the text field its font drew into it.
std::string shownText(platform::Container& caption) {
  // Children of other kinds are skipped by the cast and the first text field wins. Without one the
  // result is empty, which makes the comparison fail and does not crash.
  for (const auto& child : caption.children())
    if (auto* field = dynamic_cast<platform::TextField*>(child.get())) return field->text();
  return "";
}

TEST(Cover, TheTaglineIsWrittenInThePlayersLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"en-GB", "AN ESCAPE FROM THE MOOR"},
      {"ja-JP", "荒野からの脱出"},
      {"ru-RU", "ПОБЕГ С ТОРФЯНЫХ БОЛОТ"},
      {"de-DE", "EINE FLUCHT AUS DEM MOOR"},
  };
  for (const auto& [language, tagline] : cases) {
    SCOPED_TRACE(language);
    ShellApp::Options options;
    options.languages = {language};
    // The folder is named after the language, so no round starts from data saved by the one
    // before.
    ShellApp app(freshFolder(language), options);
    app.start();
    app.advance(600);
    auto* cover = app.top<CoverScreen>();
    ASSERT_NE(cover, nullptr);
    // The caption's own text stays the symbol key in every language; the translation appears only
    // in the text field drawn inside it, which the next check reads.
    EXPECT_EQ(cover->tagline->text(), "mTagline");
    EXPECT_EQ(shownText(*cover->tagline), tagline);
    app.screenshot(std::string("title-") + language);
  }
}

TEST(Cover, TheGamesMusicIsMadeBesideStartUpAndLoopsOnceReady) {
  const auto storage = freshFolder("storage");
  // Written before the application is created, so that the start finds music already switched off.
  // The temporary stream closes with the statement, which puts the text on disk in time.
  std::ofstream(storage / "BrindleMoor.json") << R"({"save":{"musicOn":false,"soundsOn":true,"animationOn":false}})";
  ShellApp::Options options;
  options.gameRecordings = true;
  ShellApp app(storage, options);
  app.start();
  // Searches the list afresh on each call, since it can grow between frames. The cast on the final
  // null gives both return statements the same type, which the lambda needs to deduce its result.
  const auto loop = [&] {
    for (const auto& p : app.sound().played())
      if (p.name == "Music_Background") return &p;
    return static_cast<const platform::SilentSoundManager::Played*>(nullptr);
  };
  // The music is produced beside the start-up, so it may not be playing yet when start returns.
  ASSERT_TRUE(app.waitFor([&] { return loop() != nullptr; }));
  EXPECT_EQ(loop()->group, "Music");
  // The loop keeps its own volume of 0.5 while music is off; the silence comes from the group
  // volume of 0 checked below.
  EXPECT_DOUBLE_EQ(loop()->volume, 0.5);
  EXPECT_TRUE(loop()->loop);
  EXPECT_DOUBLE_EQ(app.sound().groupVolume("Music"), 0) << "music off: the loop runs silently";
  EXPECT_TRUE(app.sound().hasSound("Menu_ButtonClick"));
}

}  // namespace
}  // namespace shelltest
