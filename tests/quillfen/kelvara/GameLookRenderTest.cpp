// The game's look drawn for real: the eight caption fonts through the document builder and a room
// corner dressed by the skin (back button, hint marker, narrator panel with its portrait), with the
// device fonts on the offscreen renderer. The picture is saved as game-look.png in the test's build
// folder to be looked at; the checks below catch captions or pictures that do not show at all or
// show in the wrong place or colour.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlTextEngine.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/HintMarker.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/export/Document.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/kelvara/GameFonts.h"
#include "quillfen/kelvara/GameSkin.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"

using platform::Rect;
using quillfen::exports::ExporterSupport;
using quillfen::language::Language;

namespace {

// A plain room backdrop: a plastered wall over a wooden floor.
std::shared_ptr<platform::BitmapData> backdrop(int w, int h) {
  auto b = std::make_shared<platform::BitmapData>(w, h, false, 0xFF000000);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double t = double(y) / h;
      int r, g, bl;
      if (t < 0.68) {
        r = int(112 - 40 * t);
        g = int(96 - 36 * t);
        bl = int(78 - 30 * t);
      } else {
        double plank = std::fmod(x + (y > h * 0.84 ? 57 : 0), 114.0) < 2 ? 0.6 : 1.0;
        r = int((70 - 25 * t) * plank);
        g = int((44 - 16 * t) * plank);
        bl = int((26 - 10 * t) * plank);
      }
      b->setPixel32(x, y, platform::argb(255, r, g, bl));
    }
  return b;
}

bool gold(std::uint32_t p) {
  return platform::redOf(p) > 150 && platform::greenOf(p) > 110 && platform::blueOf(p) < platform::redOf(p) - 40;
}

int countIn(const platform::OffscreenRenderer& out, Rect r, bool (*test)(std::uint32_t)) {
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) n += test(out.pixel(x, y));
  return n;
}

}  // namespace

TEST(GameLook, CaptionsAndSkinOnTheOffscreenRenderer) {
  auto engine = platform::SdlTextEngine::create();
  ASSERT_NE(engine, nullptr);
  platform::setTextEngine(engine);
  quillfen::core::Configuration::resetForTests();
  ExporterSupport::resetFontsForTests();
  Language::resetForTests();
  Language::shared().addLanguage("English", *quillfen::language::LanguageTables::find("English"));
  Language::shared().setActiveLanguage("English");
  quillfen::kelvara::GameFonts::init();
  {
    platform::Runtime rt{std::make_shared<platform::ManualClock>()};
    rt.manualClock()->set(314);  // the pulse at its brightest
    platform::Stage& stage = rt.stage();
    stage.setColor(0x1A120C);

    // A room corner: one scene with a door and its hint marker, a close-up pushed over it (so the
    // back button shows), the narrator panel with a line waiting for a tap.
    auto room = std::make_shared<platform::Container>();
    room->setName("#room");
    auto stack = std::make_shared<quillfen::escapes::SceneStack>();
    auto actor = std::make_shared<quillfen::escapes::Actor>();
    room->addChild(stack);
    room->addChild(actor);
    auto main = std::make_shared<quillfen::exports::Document>("Room9Main");
    auto closeUp = std::make_shared<quillfen::exports::Document>("Room9Door");
    for (auto* doc : {main.get(), closeUp.get()})
      doc->addChild(std::make_shared<platform::Bitmap>(backdrop(860, 540)));
    auto door = ExporterSupport::addQuad(*closeUp, "door", 700, 160, 120, 200, 0, 0, true, true, false);
    stack->push(main);
    stack->push(closeUp);
    auto marker = quillfen::escapes::HintMarker::create(door);
    marker->setEnabled(true);
    actor->deliverLine(Language::shared().getText("kelvaraTutorialIntroduction_2"), true);
    quillfen::kelvara::GameSkin skin;
    skin.attach(room.get());
    stage.addChild(room);

    // The eight fonts, each in a box of a screen document, on the top part of the scene.
    auto screen = std::make_shared<quillfen::exports::Document>("LookScreen");
    struct Sample {
      const char* font;
      const char* caption;
      double x, y, w, h;
    };
    const Sample samples[] = {
        {"feature_big", "mRateThanks", 20, 16, 400, 46},
        {"feature", "mDiamondMessage", 20, 66, 400, 40},
        {"button_big", "mPlay", 440, 10, 180, 60},
        {"button", "mMainMenu", 640, 16, 200, 46},
        {"button_small", "mWalkthroughs", 440, 76, 180, 30},
        {"button_mini", "mOptions", 640, 80, 200, 24},
        {"button_vertical", "mClose", 20, 130, 40, 220},
        {"help", "mHelpText", 80, 130, 560, 200},
    };
    // A parchment under the help text, as its screen has.
    auto parchment = std::make_shared<platform::BitmapData>(560, 200, false, 0xFFE9D9B0);
    auto sheet = std::make_shared<platform::Bitmap>(parchment);
    sheet->setPosition(80, 130);
    screen->addChild(sheet);
    std::vector<std::shared_ptr<quillfen::exports::ExporterTextField>> texts;
    for (const Sample& s : samples)
      texts.push_back(ExporterSupport::addText(*screen, s.font, s.caption, s.font, s.x, s.y, s.w, s.h, 0, 0,
                                               platform::BlendMode::Normal, 1, true, false, false));
    stage.addChild(screen);

    rt.frame();
    platform::OffscreenRenderer out(960, 640);
    ASSERT_TRUE(out.ok());
    out.render(stage);
    EXPECT_TRUE(out.savePng(std::string(TEST_BINARY_DIR) + "/game-look.png"));

    // Every gold caption shows gold ink inside its box; the help text shows dark ink on parchment.
    for (std::size_t i = 0; i < 7; ++i) {
      const Sample& s = samples[i];
      EXPECT_GT(countIn(out, {s.x, s.y, s.w, s.h}, gold), 30) << s.font;
    }
    EXPECT_GT(countIn(out, {80, 130, 560, 200},
                      [](std::uint32_t p) { return platform::redOf(p) < 60 && platform::greenOf(p) < 60; }),
              300);

    // The back button in the bottom-left square, in brass; the marker's ring around the door's centre.
    EXPECT_GT(countIn(out, {0, 460, 80, 80}, gold), 200);
    EXPECT_GT(countIn(out, {720, 220, 80, 80}, gold), 200);
    // The narrator panel: cream text on the dark wood, and the portrait's brass frame at the right.
    EXPECT_GT(countIn(out, {453, 405, 360, 100},
                      [](std::uint32_t p) { return platform::redOf(p) > 200 && platform::blueOf(p) > 150; }),
              100);
    EXPECT_GT(countIn(out, {810, 340, 150, 200}, gold), 300);
  }
  platform::setTextEngine(nullptr);
  ExporterSupport::resetFontsForTests();
  Language::resetForTests();
}
