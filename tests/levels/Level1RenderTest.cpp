// Level 1 as the player sees it: the tutorial played with every tap at the very middle of what is
// tapped (nothing of the game's own furniture may cover it), and the scenes drawn on the offscreen
// renderer into PNG files (build/tests/level1/*.png) to look at. The clues must be there in pixels:
// the painted code beside the wagon door, and digits on the wheels of the strongbox.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "OverlayCheck.h"
#include "WalkthroughPlayer.h"
#include "platform/Runtime.h"
#include "platform/display/TextField.h"
#include "platform/media/BitmapData.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/TextEngine.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlTextEngine.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/LanguageManager.h"
#include "quillfen/kelvara/GameSkin.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"

std::vector<levels::WalkthroughPlayer::Step> level1Tutorial();

namespace {

namespace fs = std::filesystem;

// A PNG file the test wrote, decoded again.
struct Picture {
  std::shared_ptr<platform::BitmapData> pixels;
  explicit Picture(const fs::path& png) {
    platform::installSdlImageDecoder();
    std::ifstream in(png, std::ios::binary);
    pixels = platform::decodeImage({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  bool ok() const { return pixels != nullptr; }
  // Pixels of the rectangle for which test holds.
  template <class Test>
  int count(int x0, int y0, int w, int h, Test test) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += test(pixels->getPixel32(x, y));
    return n;
  }
};

bool light(std::uint32_t p) { return platform::redOf(p) > 200 && platform::greenOf(p) > 190 && platform::blueOf(p) > 160; }
bool ink(std::uint32_t p) { return platform::redOf(p) < 70 && platform::greenOf(p) < 60 && platform::blueOf(p) < 50; }

TEST(Level1Look, EveryTapAtTheMiddleAndTheCluesInThePictures) {
  const fs::path dir = fs::path(TEST_BINARY_DIR) / "level1";
  fs::remove_all(dir);
  {
    levels::WalkthroughPlayer player({.snapshotDir = dir, .middleOnly = true});
    ASSERT_TRUE(player.open(1));
    ASSERT_TRUE(player.play(level1Tutorial()));
    EXPECT_EQ(player.events().back(), "event:roomFinished");
    // The painted code and the wheels it is read onto stay clear of the overlay.
    levels::expectClearOfOverlay(player, {{"Room1Door", "background", levels::Area{44, 114, 320, 196}},
                                          {"Room1Bag", "lock1"},
                                          {"Room1Bag", "lock2"},
                                          {"Room1Bag", "lock3"}});
  }
  for (const char* name : {"level1-hub", "level1-boxes", "level1-trunk", "level1-trunk-items", "level1-boxes-open",
                           "level1-bag", "level1-door", "level1-bag-wheels", "level1-bag-open", "level1-door-open"})
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;

  // The stage is 960 x 640 and the game area lies at its top: scene points are stage points.
  Picture door(dir / "level1-door.png");
  ASSERT_TRUE(door.ok());
  // "5 - 1 - 9" painted in light paint on the wagon wall left of the door.
  EXPECT_GT(door.count(56, 184, 296, 110, light), 1500);

  Picture wheels(dir / "level1-bag-wheels.png");
  ASSERT_TRUE(wheels.ok());
  // Each wheel face shows a large dark digit.
  for (int x : {72, 190, 308}) EXPECT_GT(wheels.count(x + 20, 330, 71, 90, ink), 500) << "the wheel at x " << x;
}

// The narrator's panel as the game skin lays it out has room for four lines of text; a line that
// waits for a tap shares it with the tap-to-continue caption below and has three. Every line of
// the tutorial must fit, in every language.
// The overlay check itself: a clue where the code used to be painted, at the top of the wagon wall,
// and one under the menu button are both caught, each naming what covers it.
TEST(Level1Look, TheOverlayCheckCatchesACoveredClue) {
  levels::WalkthroughPlayer player({});
  ASSERT_TRUE(player.open(1));
  EXPECT_NONFATAL_FAILURE(
      levels::expectClearOfOverlay(player, {{"Room1Door", "background", levels::Area{44, 86, 320, 196}}}),
      "lies partly under the ruby counter");
  EXPECT_NONFATAL_FAILURE(
      levels::expectClearOfOverlay(player, {{"Room1Door", "background", levels::Area{800, 20, 40, 40}}}),
      "lies partly under the menu button");
}

TEST(Level1Look, EveryNarratorLineFitsThePanelInEveryLanguage) {
  using quillfen::language::Language;
  platform::setTextEngine(platform::SdlTextEngine::create());
  Language::resetForTests();
  {
    platform::Runtime rt{std::make_shared<platform::ManualClock>()};
    // The lines of the tutorial; the ones that wait for a tap (every line of a group but its last,
    // and the last lines of the introduction and of the shut bag).
    const std::vector<std::pair<std::string, bool>> lines = {
        {"kelvaraTutorialIntroduction_1", true}, {"kelvaraTutorialIntroduction_2", true},
        {"kelvaraTutorialIntroduction_3", true}, {"kelvaraTutorialBoxes", false},
        {"kelvaraTutorialBoxesBag", true},       {"kelvaraTutorialBoxesBagGoToCar", false},
        {"kelvaraTutorialTrunkItems", false},    {"kelvaraTutorialTrunkItemsCombine", false},
        {"kelvaraTutorialTrunkFinished", false}, {"kelvaraTutorialBoxesOpenBag", false},
        {"kelvaraTutorialBoxesOpened", false},   {"kelvaraTutorialBagRuby_1", true},
        {"kelvaraTutorialBagRuby_2", true},      {"kelvaraTutorialBagRuby_3", false},
        {"kelvaraTutorialBagBox_1", true},       {"kelvaraTutorialBagBox_2", false},
        {"kelvaraTutorialDoor", false},          {"kelvaraTutorialBagWithCode", false},
        {"kelvaraTutorialBagOpen", false},       {"kelvaraTutorialBagBack", false},
        {"kelvaraTutorialDoorWithKey", false},   {"kelvaraTutorialOutro_1", true},
        {"kelvaraTutorialOutro_2", false}};
    for (const std::string& language : quillfen::escapes::LanguageManager::languageNames()) {
      Language::shared().addLanguage(language, *quillfen::language::LanguageTables::find(language));
      Language::shared().setActiveLanguage(language);
      auto room = std::make_shared<platform::Container>();
      room->setName("#room");
      auto actor = std::make_shared<quillfen::escapes::Actor>();
      room->addChild(actor);
      quillfen::kelvara::GameSkin skin;
      skin.attach(room.get());
      rt.stage().addChild(room);  // dressed as in a room on the stage
      for (const auto& [key, waits] : lines) {
        ASSERT_TRUE(Language::shared().lineExists(key)) << language << " " << key;
        actor->deliverLine(Language::shared().getText(key), waits);
        EXPECT_LE(actor->dialogText().numLines(), waits ? 3 : 4) << language << " " << key << ": \""
                                                              << actor->line() << "\"";
      }
    }
  }
  Language::resetForTests();
  platform::setTextEngine(nullptr);
}

}  // namespace
