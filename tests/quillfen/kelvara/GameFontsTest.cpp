// The game's caption renderers: what init registers, the look of each font (face, size, colour,
// effects with their exact parameters), translation of keys against literal captions, shrinking to
// the box's width and centring, the vertical caption and the help text's vertical placement, and
// the builder's default renderer for a font that was never registered. Laid out by the estimating
// text engine, so the numbers are the text engine's own measurements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/kelvara/GameFonts.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"

using platform::TextField;
using quillfen::exports::ExporterSupport;
using quillfen::kelvara::GameFonts;
using quillfen::language::Language;

namespace {

class GameFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExporterSupport::resetFontsForTests();
    Language::resetForTests();
    Language::shared().addLanguage("English", *quillfen::language::LanguageTables::find("English"));
    Language::shared().setActiveLanguage("English");
    GameFonts::init();
  }
  void TearDown() override {
    ExporterSupport::resetFontsForTests();
    Language::resetForTests();
  }

  // Draws text through the builder's table, as a text object of a screen document does.
  static std::shared_ptr<TextField> draw(const std::string& font, const std::string& text, double w, double h) {
    auto drawn = std::dynamic_pointer_cast<TextField>(ExporterSupport::fontRenderer(font)(text, w, h));
    EXPECT_NE(drawn, nullptr) << font;
    return drawn;
  }
};

platform::GradientBevelFilter expectedBevel() {
  platform::GradientBevelFilter b;
  b.distance = 5;
  b.angle = 90;
  b.colors = {0xAC9C69, 0xFFFFBB};
  b.alphas = {1, 1};
  b.ratios = {0, 255};
  b.blurX = b.blurY = 5;
  b.strength = 1;
  b.quality = 3;
  b.inner = true;
  b.knockout = false;
  return b;
}

platform::DropShadowFilter expectedShadow() {
  platform::DropShadowFilter s;
  s.distance = 3;
  s.angle = 90;
  s.color = 0x000000;
  s.alpha = 1;
  s.blurX = s.blurY = 5;
  s.strength = 1.5;
  s.quality = 3;
  s.inner = s.knockout = s.hideObject = false;
  return s;
}

platform::GlowFilter expectedGlow() {
  platform::GlowFilter g;
  g.color = 0xFFFFFF;
  g.alpha = 0.5;
  g.blurX = g.blurY = 2;
  g.strength = 2;
  g.quality = 3;
  g.inner = g.knockout = false;
  return g;
}

}  // namespace

TEST_F(GameFontsTest, EachFontHasItsFaceSizeColourAlignmentAndEffects) {
  struct Case {
    const char* font;
    const char* face;
    double size;
    std::uint32_t color;
    platform::TextAlign align;
  };
  const Case cases[] = {
      {"feature_big", "Arial", 32, 0xF1DA8E, platform::TextAlign::Left},
      {"feature", "Arial", 28, 0xF1DA8E, platform::TextAlign::Left},
      {"button_big", "Arial", 48, 0xF1DA8E, platform::TextAlign::Left},
      {"button", "Arial", 28, 0xF1DA8E, platform::TextAlign::Left},
      {"button_small", "Arial", 22, 0xF1DA8E, platform::TextAlign::Left},
      {"button_mini", "Arial", 14, 0xF1DA8E, platform::TextAlign::Left},
      {"button_vertical", "Arial", 28, 0xF1DA8E, platform::TextAlign::Center},
      {"help", "Georgia", 30, 0x000000, platform::TextAlign::Center},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    auto f = draw(c.font, "Caption", 400, 100);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->defaultTextFormat().font, c.face);
    EXPECT_EQ(f->defaultTextFormat().size, c.size);
    EXPECT_EQ(f->defaultTextFormat().color, c.color);
    EXPECT_EQ(f->defaultTextFormat().align, c.align);
    EXPECT_FALSE(f->selectable());
    EXPECT_FALSE(f->border()) << "drawn by the game's renderer, not the builder's default";
    const auto& filters = f->filters();
    if (std::string(c.font) == "help") {
      ASSERT_EQ(filters.size(), 1u);
      EXPECT_EQ(std::get<platform::GlowFilter>(filters[0]), expectedGlow());
      EXPECT_TRUE(f->wordWrap());
      EXPECT_EQ(f->autoSize(), platform::AutoSize::None);
    } else {
      ASSERT_EQ(filters.size(), 2u);
      EXPECT_EQ(std::get<platform::GradientBevelFilter>(filters[0]), expectedBevel());
      EXPECT_EQ(std::get<platform::DropShadowFilter>(filters[1]), expectedShadow());
      EXPECT_FALSE(f->wordWrap());
      EXPECT_EQ(f->autoSize(), platform::AutoSize::Left);
    }
  }
}

TEST_F(GameFontsTest, KeysAreTranslatedAndOtherCaptionsDrawnAsTheyStand) {
  struct Case {
    const char* font;
    const char* caption;
    const char* shown;
  };
  const Case cases[] = {
      {"button", "mBack", "Back"},
      {"button_big", "mPlay", "Play"},
      {"feature_big", "game1-title", "game1-title"},
      {"feature", "", ""},
      {"help", "mClose", "Close"},
      {"help", "Just some words", "Just some words"},
      {"button_vertical", "mBack", "B\na\nc\nk"},
      {"button_vertical", "Top", "T\no\np"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + c.caption);
    EXPECT_EQ(draw(c.font, c.caption, 300, 60)->text(), c.shown);
  }

  // With no language chosen, no caption is a key.
  Language::resetForTests();
  EXPECT_EQ(draw("button", "mBack", 300, 60)->text(), "mBack");
}

TEST_F(GameFontsTest, OneLineCaptionsShrinkToTheBoxWidthNeverGrowAndAreCentred) {
  const char* fonts[] = {"feature_big", "feature", "button_big", "button", "button_small", "button_mini"};
  for (const char* font : fonts) {
    SCOPED_TRACE(font);
    // Narrow caption: natural size, centred both ways.
    auto narrow = draw(font, "Ok", 400, 120);
    double natural = narrow->boxWidth();
    EXPECT_EQ(narrow->scaleX(), 1);
    EXPECT_EQ(narrow->scaleY(), 1);
    EXPECT_NEAR(narrow->width(), narrow->textWidth() + 4, 1e-9) << "sized to its single line";
    EXPECT_EQ(narrow->numLines(), 1);
    EXPECT_NEAR(narrow->x(), 200 - natural / 2, 1e-9);
    EXPECT_NEAR(narrow->y(), 60 - narrow->boxHeight() / 2, 1e-9);

    // Wide caption: shrunk uniformly until it is exactly as wide as the box, still centred.
    const std::string longText = "A caption that is much too long for a button of this size";
    auto wide = draw(font, longText, 120, 40);
    ASSERT_GT(wide->boxWidth(), 120);
    double s = 120 / wide->boxWidth();
    EXPECT_DOUBLE_EQ(wide->scaleX(), s);
    EXPECT_DOUBLE_EQ(wide->scaleY(), s);
    EXPECT_NEAR(wide->width(), 120, 1e-9);
    EXPECT_NEAR(wide->x(), 0, 1e-9);
    EXPECT_NEAR(wide->y(), 20 - wide->boxHeight() * s / 2, 1e-9);
  }

  // The height is not considered: a caption taller than its box keeps its size and sticks out
  // above and below.
  auto tall = draw("button_big", "Play", 400, 10);
  EXPECT_EQ(tall->scaleX(), 1);
  EXPECT_GT(tall->boxHeight(), 10);
  EXPECT_NEAR(tall->y(), 5 - tall->boxHeight() / 2, 1e-9);
  EXPECT_LT(tall->y(), 0);
}

TEST_F(GameFontsTest, VerticalCaptionIsOneCharacterPerLineLimitedOnlyByTheWidth) {
  auto three = draw("button_vertical", "Yes", 60, 40);
  EXPECT_EQ(three->numLines(), 3);
  EXPECT_EQ(three->scaleX(), 1) << "a column taller than its box is not shrunk to the height";
  EXPECT_GT(three->boxHeight(), 40);
  EXPECT_NEAR(three->x(), 30 - three->boxWidth() / 2, 1e-9);
  EXPECT_NEAR(three->y(), 20 - three->boxHeight() / 2, 1e-9);

  // Characters, not bytes: a word with accented letters keeps one glyph per line.
  EXPECT_EQ(draw("button_vertical", "Zurück", 60, 40)->numLines(), 6);

  // A box narrower than the widest letter shrinks the column.
  auto squeezed = draw("button_vertical", "WWW", 10, 400);
  ASSERT_GT(squeezed->boxWidth(), 10);
  EXPECT_DOUBLE_EQ(squeezed->scaleY(), 10 / squeezed->boxWidth());
  EXPECT_NEAR(squeezed->width(), 10, 1e-9);
}

TEST_F(GameFontsTest, HelpTextFillsTheBoxAndSitsInItsMiddleVertically) {
  // Two lines in a box of height 200: the field's top is 100 minus half the two lines' height.
  auto two = draw("help", "First line\nSecond line", 600, 200);
  EXPECT_EQ(two->numLines(), 2);
  EXPECT_EQ(two->boxWidth(), 600);
  EXPECT_EQ(two->boxHeight(), 200);
  EXPECT_EQ(two->x(), 0);
  EXPECT_EQ(two->scaleX(), 1);
  EXPECT_EQ(two->scaleY(), 1);
  EXPECT_NEAR(two->y(), 100 - two->textHeight() / 2, 1e-9);
  EXPECT_GT(two->y(), 0);

  // Word wrap inside the width; a text taller than the box starts above it and is not scaled.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "words and more words ";
  auto tall = draw("help", many, 300, 100);
  EXPECT_GT(tall->numLines(), 5);
  EXPECT_GT(tall->textHeight(), 100);
  EXPECT_NEAR(tall->y(), 50 - tall->textHeight() / 2, 1e-9);
  EXPECT_LT(tall->y(), 0);
  EXPECT_EQ(tall->scaleX(), 1);
}

TEST_F(GameFontsTest, TextObjectsDrawWithTheGameFontsAndUnknownFontsWithTheDefault) {
  platform::Container screen;
  auto caption = ExporterSupport::addText(screen, "backButton_caption", "mBack", "button", 10, 20, 200, 50, 0, 0,
                                          platform::BlendMode::Normal, 1, true, false, false);
  auto drawn = std::dynamic_pointer_cast<TextField>(caption->childPtr(0));
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->name(), "bitmap");
  EXPECT_EQ(drawn->text(), "Back");
  EXPECT_EQ(drawn->defaultTextFormat().color, GameFonts::CAPTION_COLOR);

  // A font name nobody registered: the builder's bordered default, showing the key untranslated.
  auto odd = ExporterSupport::addText(screen, "odd", "mBack", "no_such_font", 0, 0, 200, 50, 0, 0,
                                      platform::BlendMode::Normal, 1, true, false, false);
  auto plain = std::dynamic_pointer_cast<TextField>(odd->childPtr(0));
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->border());
  EXPECT_EQ(plain->text(), "mBack");
  EXPECT_EQ(plain->defaultTextFormat().color, ExporterSupport::DEFAULT_TEXT_COLOR);

  // Every one of the eight names is served by the game, not by the default.
  for (const char* font : {"feature_big", "feature", "button_big", "button", "button_small", "button_mini",
                           "button_vertical", "help"}) {
    EXPECT_FALSE(draw(font, "x", 100, 40)->border()) << font;
  }
}
