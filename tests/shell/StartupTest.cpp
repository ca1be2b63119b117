// Start-up of the whole application to its title screen: what the menu root sets up, in what
// state, from what record and device; the Delete key; the background mute.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/LevelSelectScreen.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/display/Bitmap.h"
#include "platform/input/InputEvents.h"
#include "platform/links/LinkOpener.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/language/Language.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "quillfen/util/packageFormats/QuillEscapePackage.h"

namespace shelltest {
namespace {

using nlohmann::json;
using quillfen::save::Save;

const char* const MUSIC = "Music";
const char* const SOUND = "Sound";

json storedSave(const ShellApp& app) {
  const std::string text = app.storedRecord();
  if (text.empty()) return json();
  return json::parse(text).value("save", json());
}

void writeRecord(const std::filesystem::path& storage, const json& save) {
  std::ofstream(storage / "BrindleMoor.json") << json{{"save", save}}.dump();
}

TEST(Startup, FirstRunLaysTheTitleScreenOverTheBackgroundAndStartsTheMusic) {
  ShellApp::Options options;
  options.adNetworks.banner = std::make_shared<platform::SimulatedAdNetwork>(platform::SimulatedAdNetwork::Mode::Fill, 10);
  ShellApp app(freshFolder("storage"), options);
  app.start();

  // The background picture first, the title screen on top of it.
  ASSERT_EQ(app.root().numChildren(), 2);
  EXPECT_NE(dynamic_cast<platform::Bitmap*>(app.root().getChildAt(0)), nullptr);
  auto* cover = app.top<CoverScreen>();
  ASSERT_NE(cover, nullptr);

  // The first title screen of a run fades in over half a second.
  EXPECT_LT(cover->alpha(), 0.2);
  app.advance(600);
  EXPECT_DOUBLE_EQ(cover->alpha(), 1);

  // Google Play: Bonus in its place, More Games hidden; the featured slot waits for a game.
  EXPECT_TRUE(cover->bonusButton->visible());
  EXPECT_FALSE(cover->moreGamesButton->visible());
  EXPECT_FALSE(cover->outNowButton_icon->visible());
  EXPECT_DOUBLE_EQ(cover->outNowButton->alpha(), 0);
  // The transparent slot still takes its taps, and opens nothing before a game was shown.
  auto links = std::make_shared<platform::RecordingLinkOpener>();
  app.runtime().setLinks(links);
  app.tap(*cover->outNowButton);
  EXPECT_TRUE(links->opened.empty());
  EXPECT_EQ(app.top<CoverScreen>(), cover);

  // Sounds: the two banks in order, the loop at 0.5 in "Music", both groups audible.
  const auto& registered = app.sound().registrations();
  ASSERT_GE(registered.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(registered.begin(), registered.begin() + 3),
            (std::vector<std::string>{"Music_Background", "Menu_VaultOpen", "Menu_ButtonClick"}));
  ASSERT_FALSE(app.sound().played().empty());
  const auto& music = app.sound().played().front();
  EXPECT_EQ(music.name, "Music_Background");
  EXPECT_EQ(music.group, MUSIC);
  EXPECT_DOUBLE_EQ(music.volume, 0.5);
  EXPECT_TRUE(music.loop);
  EXPECT_DOUBLE_EQ(app.sound().groupVolume(MUSIC), 1);
  EXPECT_DOUBLE_EQ(app.sound().groupVolume(SOUND), 1);
  EXPECT_FALSE(quillfen::core::Configuration::animationEnabled);
  EXPECT_FALSE(quillfen::core::Configuration::debugMenuControls);

  // One banner for the run, shown once the network has filled it.
  EXPECT_TRUE(app.traced("Simulated banner"));
  EXPECT_EQ(quillfen::language::Language::shared().getText("mPlay"), "Play");
  app.screenshot("title");
}

TEST(Startup, SwitchesComeFromTheStoredRecordAndTheLanguageFromTheDevice) {
  struct Case {
    const char* name;
    json save;
    std::string language;
    double musicVolume, soundVolume;
    bool animation;
    std::string play;  // "mPlay" in the chosen table
  };
  // Missing switches read as off; the music loop starts whatever the switch says.
  const Case cases[] = {
      {"music off, animation on", {{"musicOn", false}, {"soundsOn", true}, {"animationOn", true}}, "en-GB", 0, 1, true,
       "Play"},
      {"sounds off", {{"musicOn", true}, {"soundsOn", false}, {"animationOn", false}}, "de-AT", 1, 0, false, ""},
      {"no switches stored", json::object(), "nb-NO", 0, 0, false, "Play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto storage = freshFolder(c.name);
    writeRecord(storage, c.save);
    ShellApp::Options options;
    options.languages = {c.language};
    ShellApp app(storage, options);
    app.start();
    EXPECT_DOUBLE_EQ(app.sound().groupVolume(MUSIC), c.musicVolume);
    EXPECT_DOUBLE_EQ(app.sound().groupVolume(SOUND), c.soundVolume);
    EXPECT_EQ(quillfen::core::Configuration::animationEnabled, c.animation);
    ASSERT_FALSE(app.sound().played().empty());
    EXPECT_EQ(app.sound().played().front().name, "Music_Background");
    EXPECT_TRUE(app.sound().isPlaying(app.sound().played().front().id));
    const std::string play = quillfen::language::Language::shared().getText("mPlay");
    if (!c.play.empty())
      EXPECT_EQ(play, c.play);
    else
      EXPECT_NE(play, "Play");  // the German table
  }
}

TEST(Startup, TheMenuPackageIsTheMovieFirstThenTheImagePackAndTheTitleScreenComesWithoutOne) {
  struct Case {
    const char* name;
    bool movie, imagePack;
    const char* kind;  // the package chosen
  };
  const Case cases[] = {
      {"both", true, true, "movie"},
      {"image pack only (damaged)", false, true, "image pack"},
      {"neither", false, false, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto app = freshFolder(c.name);
    std::filesystem::create_directories(app / "Data" / "Menu");
    if (c.movie) std::filesystem::copy_file(buildFolder() / "Data" / "Menu" / "Menu", app / "Data" / "Menu" / "Menu");
    if (c.imagePack) std::ofstream(app / "Data" / "Menu" / "Menu.qep") << "not an image pack";
    ShellApp::Options options;
    options.applicationDirectory = app;
    ShellApp shell(freshFolder(std::string(c.name) + "-storage"), options);
    shell.start();
    const auto& package = shell.menu().menuPackage();
    const std::string kind = !package                                                   ? "none"
                             : dynamic_cast<quillfen::util::MovieAssetPackage*>(package.get()) ? "movie"
                             : dynamic_cast<quillfen::util::QuillEscapePackage*>(package.get()) ? "image pack"
                                                                                                : "?";
    EXPECT_EQ(kind, c.kind);
    // Whatever was found, the title screen is there and can be used.
    auto* cover = shell.top<CoverScreen>();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->background->numChildren() > 0 &&
                  static_cast<platform::Bitmap*>(cover->background->getChildAt(0))->bitmapData() != nullptr,
              c.movie);
    shell.tap(*cover->playButton);
    EXPECT_NE(shell.top<LevelSelectScreen>(), nullptr);
  }
}

TEST(Startup, TheBackgroundMutesEverythingAndLeavesTheSwitchesAlone) {
  const auto storage = freshFolder("storage");
  writeRecord(storage, {{"musicOn", false}, {"soundsOn", true}, {"animationOn", false}});
  ShellApp app(storage);
  app.start();
  const auto loop = app.sound().played().front().id;
  app.runtime().setActive(false);
  EXPECT_TRUE(app.sound().muted());
  EXPECT_DOUBLE_EQ(app.sound().groupVolume(MUSIC), 0);
  EXPECT_DOUBLE_EQ(app.sound().groupVolume(SOUND), 1);
  app.runtime().setActive(true);
  EXPECT_FALSE(app.sound().muted());
  EXPECT_TRUE(app.sound().isPlaying(loop));
  EXPECT_DOUBLE_EQ(app.sound().groupVolume(SOUND), 1);
}

TEST(Startup, TheDeleteKeyErasesTheRecordOnEveryScreenAndInsideRooms) {
  ShellApp app(freshFolder("storage"));
  app.start();
  auto* cover = app.top<CoverScreen>();
  ASSERT_NE(cover, nullptr);

  // Some progress, then Delete on the title screen, on the level selection and inside a room.
  const auto progress = [] {
    Save::makeLevelAvailable(2);
    Save::makeLevelFinished(1);
    Save::update();
    Save::addDiamondDiscovery(3);
  };
  const auto erased = [&] {
    json save = storedSave(app);
    return !save.is_null() && save["coreLevels"]["finished"][0] == false && save["coreLevels"]["available"][1] == false &&
           save["diamonds"]["collected"][3] == false && save["musicOn"] == true;
  };

  progress();
  app.keyDown(platform::keys::DELETE);
  EXPECT_TRUE(erased()) << "title screen";
  EXPECT_TRUE(std::filesystem::exists(app.storage() / "BrindleMoor.backup.json")) << "the erased record is kept aside";

  progress();
  app.tap(*cover->playButton);
  app.keyDown(platform::keys::DELETE);
  EXPECT_TRUE(erased()) << "level selection";

  progress();
  quillfen::view::level::LevelSelect::showRoom(app.menu(), 2);
  app.advance(600);
  ASSERT_NE(quillfen::view::level::LevelSelect::currentRoom(), nullptr);
  const double soundVolume = app.sound().groupVolume(SOUND);
  app.keyDown(platform::keys::DELETE);
  EXPECT_TRUE(erased()) << "inside a room";
  // The screens and the volumes stay as they are until something reads the record again.
  EXPECT_DOUBLE_EQ(app.sound().groupVolume(SOUND), soundVolume);
  EXPECT_EQ(app.root().getChildAt(0), static_cast<platform::DisplayObject*>(quillfen::view::level::LevelSelect::currentRoom().get()));

  app.restart();
  EXPECT_FALSE(Save::isLevelFinished(1));
  EXPECT_FALSE(Save::wasDiamondFound(3));
}

}  // namespace
}  // namespace shelltest
