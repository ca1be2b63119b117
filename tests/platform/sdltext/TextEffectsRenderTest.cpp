// Text fields with the menu's bevel, shadow and glow, drawn through the offscreen renderer.
// The picture is also saved (text-effects.png in the test's build folder) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlTextEngine.h"

using namespace platform;

namespace {

constexpr std::uint32_t kGrey = 0x808080;

double luma(std::uint32_t p) { return 0.3 * redOf(p) + 0.59 * greenOf(p) + 0.11 * blueOf(p); }

std::vector<Filter> buttonEffects() {
  GradientBevelFilter bevel;
  bevel.distance = 5;
  bevel.angle = 90;
  bevel.colors = {0xAC9C69, 0xFFFFBB};
  bevel.alphas = {1, 1};
  bevel.ratios = {0, 255};
  bevel.blurX = bevel.blurY = 5;
  bevel.strength = 1;
  bevel.quality = 3;
  DropShadowFilter shadow;
  shadow.distance = 3;
  shadow.angle = 90;
  shadow.color = 0x000000;
  shadow.alpha = 1;
  shadow.blurX = shadow.blurY = 5;
  shadow.strength = 1.5;
  shadow.quality = 3;
  return {bevel, shadow};
}

// A one-line caption centred in a box, as the menu's buttons place theirs.
std::shared_ptr<TextField> caption(const std::string& text, double size, double boxX, double boxY, double boxW,
                                   double boxH) {
  auto f = std::make_shared<TextField>();
  TextFormat fmt;
  fmt.font = "Arial";
  fmt.size = size;
  fmt.color = 0xF1DA8E;
  f->setDefaultTextFormat(fmt);
  f->setSelectable(false);
  f->setAutoSize(AutoSize::Left);
  f->setText(text);
  f->setFilters(buttonEffects());
  double s = std::min(1.0, boxW / f->boxWidth());
  f->setScale(s);
  f->setPosition(boxX + boxW / 2 - f->boxWidth() * s / 2, boxY + boxH / 2 - f->boxHeight() * s / 2);
  return f;
}

std::shared_ptr<TextField> helpText(const std::string& text, double x, double y, double w, double h) {
  auto f = std::make_shared<TextField>();
  TextFormat fmt;
  fmt.font = "Georgia";
  fmt.size = 30;
  fmt.color = 0x000000;
  fmt.align = TextAlign::Center;
  f->setDefaultTextFormat(fmt);
  f->setSelectable(false);
  f->setWidth(w);
  f->setHeight(h);
  f->setWordWrap(true);
  f->setText(text);
  GlowFilter glow;
  glow.color = 0xFFFFFF;
  glow.alpha = 0.5;
  glow.blurX = glow.blurY = 2;
  glow.strength = 2;
  glow.quality = 3;
  f->setFilters({glow});
  f->setPosition(x, y + h / 2 - f->textHeight() / 2);
  return f;
}

}  // namespace

TEST(TextEffects, ButtonsAndHelpTextOnTheOffscreenRenderer) {
  auto engine = SdlTextEngine::create();
  ASSERT_NE(engine, nullptr);
  setTextEngine(engine);
  {
    Stage stage;
    stage.setColor(kGrey);
    auto play = caption("Play", 48, 330, 30, 300, 80);
    auto options = caption("Options", 28, 330, 130, 300, 50);
    auto squeezed = caption("A caption far too long for its box", 28, 380, 200, 200, 40);
    auto help = helpText("Tap on things to look at them closely. Drag items from the inventory to use them.", 180,
                         280, 600, 200);
    for (auto& f : {play, options, squeezed, help}) stage.addChild(f);

    OffscreenRenderer out(960, 640);
    ASSERT_TRUE(out.ok());
    out.render(stage);
    EXPECT_TRUE(out.savePng(std::string(TEST_BINARY_DIR) + "/text-effects.png"));

    // "Play": in each column of ink, the upper rows are lit and the lower rows shaded, and the drop
    // shadow darkens the grey just below the letters.
    Rect box = play->getBounds(&stage);
    int lit = 0, shaded = 0, shadowed = 0;
    for (int x = int(box.x); x < int(box.x + box.width); ++x) {
      int top = -1, bottom = -1;
      for (int y = int(box.y); y < int(box.y + box.height); ++y) {
        std::uint32_t p = out.pixel(x, y);
        bool ink = redOf(p) > blueOf(p) + 40;  // gold, not grey or black
        if (ink && top < 0) top = y;
        if (ink) bottom = y;
      }
      if (top < 0 || bottom - top < 12) continue;
      double upper = luma(out.pixel(x, top + 1)), lower = luma(out.pixel(x, bottom - 1));
      if (upper > lower + 15) ++lit;
      if (upper + 15 < lower) ++shaded;
      if (luma(out.pixel(x, bottom + 3)) < luma(kGrey) - 20) ++shadowed;
    }
    EXPECT_GT(lit, 20) << "columns whose top edge is brighter than their bottom edge";
    EXPECT_LT(shaded, lit / 4);
    EXPECT_GT(shadowed, 20) << "columns with a shadow below the letters";

    // The squeezed caption keeps to its box's width.
    Rect sq = squeezed->getBounds(&stage);
    EXPECT_NEAR(sq.width, 200, 0.5);

    // "help": black text with a light halo around it, several centred lines.
    EXPECT_GE(help->numLines(), 2);
    Rect hb = help->getBounds(&stage);
    int black = 0, halo = 0;
    for (int y = int(hb.y); y < int(hb.y + help->textHeight()); ++y) {
      for (int x = int(hb.x); x < int(hb.x + hb.width); ++x) {
        double l = luma(out.pixel(x, y));
        if (l < 30) ++black;
        if (l > luma(kGrey) + 30) ++halo;
      }
    }
    EXPECT_GT(black, 500);
    EXPECT_GT(halo, 500);
  }
  setTextEngine(nullptr);
}
