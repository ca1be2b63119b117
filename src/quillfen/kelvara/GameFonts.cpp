/*
 * Draws captions and help texts as text fields and registers each style by name, so that text
 * objects asking for that font are drawn with it. The caption styles share one path: translate,
 * format, then shrink and centre in the given box with bevel and shadow. Help text keeps its size,
 * wraps at the box width and is centred by its measured height. init must run before document
 * texts are set, because a name not yet registered at that moment falls to the default renderer.
 */
#include "quillfen/kelvara/GameFonts.h"

#include <algorithm>

#include "quillfen/export/ExporterSupport.h"
#include "quillfen/language/Language.h"

namespace quillfen::kelvara {

using platform::TextField;

namespace {

platform::TextFormat format(const char* face, double size, std::uint32_t color, platform::TextAlign align) {
  platform::TextFormat f;
  f.font = face;
  f.size = size;
  f.color = color;
  f.align = align;
  return f;
}

}  // namespace

const platform::GradientBevelFilter& GameFonts::captionBevel() {
  // Built once on the first call and then shared by every caption.
  static const platform::GradientBevelFilter bevel = [] {
    platform::GradientBevelFilter b;
    b.distance = 5;
    b.angle = 90;
    // The three lists run in parallel, one entry per gradient stop: 0xAC9C69 at ratio 0 and
    // 0xFFFFBB at ratio 255, both opaque. Keep their lengths equal when adding a stop.
    b.colors = {0xAC9C69, 0xFFFFBB};
    b.alphas = {1, 1};
    b.ratios = {0, 255};
    b.blurX = 5;
    b.blurY = 5;
    b.strength = 1;
    b.quality = 3;
    b.inner = true;
    b.knockout = false;
    return b;
  }();
  return bevel;
}

const platform::DropShadowFilter& GameFonts::captionShadow() {
  static const platform::DropShadowFilter shadow = [] {
    platform::DropShadowFilter s;
    s.distance = 3;
    s.angle = 90;
    s.color = 0x000000;
    s.alpha = 1;
    s.blurX = 5;
    s.blurY = 5;
    s.strength = 1.5;
    s.quality = 3;
    return s;
  }();
  return shadow;
}

const platform::GlowFilter& GameFonts::helpGlow() {
  static const platform::GlowFilter glow = [] {
    platform::GlowFilter g;
    g.color = 0xFFFFFF;
    g.alpha = 0.5;
    g.blurX = 2;
    g.blurY = 2;
    g.strength = 2;
    g.quality = 3;
    return g;
  }();
  return glow;
}

void GameFonts::init() {
  using exports::ExporterSupport;
  // The names are the strings that texts pass as their font, so a changed spelling here silently
  // gives those texts the default renderer. Calling init again only replaces each renderer with
  // the same one.
  ExporterSupport::registerFont("feature_big", &GameFonts::feature_big);
  ExporterSupport::registerFont("feature", &GameFonts::feature);
  ExporterSupport::registerFont("button_big", &GameFonts::button_big);
  ExporterSupport::registerFont("button", &GameFonts::button);
  ExporterSupport::registerFont("button_small", &GameFonts::button_small);
  ExporterSupport::registerFont("button_mini", &GameFonts::button_mini);
  ExporterSupport::registerFont("button_vertical", &GameFonts::button_vertical);
  ExporterSupport::registerFont("help", &GameFonts::help);
}

std::string GameFonts::tryToTranslate(const std::string& text) {
  const language::Language& lang = language::Language::shared();
  // Text that is no line of the language passes through unchanged, so callers may give either a
  // line's id or the literal caption.
  return lang.lineExists(text) ? lang.getText(text) : text;
}

// Format and text must be set before this call, since the field's own size is measured here.
void GameFonts::fitCaption(TextField& field, double width, double height) {
  // The text engine always draws anti-aliased glyphs fitted to the device's pixel grid, which is
  // the rendering the captions want.
  field.setAutoSize(platform::AutoSize::Left);
  field.setFilters({captionBevel(), captionShadow()});
  // Captions are shrunk, never enlarged: in a box 200 wide, a field of 250 gets 0.8 and one of 100
  // stays at 1. Only the width is compared; the height follows by the same factor, which keeps the
  // letters' proportions.
  double s = std::min(1.0, width / field.boxWidth());
  field.setScaleX(field.scaleX() * s);
  field.setScaleY(field.scaleY() * s);
  // Uses the size read after scaling, so the scale must be set first. A field 100 wide in a box of
  // 200 gets x = 50; one 40 high in a box of 30 gets y = -5 and sticks out equally above and
  // below.
  field.setX(width / 2 - field.width() / 2);
  field.setY(height / 2 - field.height() / 2);
}

// size is the largest the caption can appear at, as fitCaption may only reduce it.
std::shared_ptr<TextField> GameFonts::feature_common(double size, const std::string& text, double width,
                                                     double height) {
  auto field = std::make_shared<TextField>();
  field->setDefaultTextFormat(format("Arial", size, CAPTION_COLOR, platform::TextAlign::Left));
  field->setSelectable(false);
  field->setText(tryToTranslate(text));
  fitCaption(*field, width, height);
  return field;
}

std::shared_ptr<TextField> GameFonts::feature_big(const std::string& text, double width, double height) {
  return feature_common(32, text, width, height);
}
std::shared_ptr<TextField> GameFonts::feature(const std::string& text, double width, double height) {
  return feature_common(28, text, width, height);
}
std::shared_ptr<TextField> GameFonts::button_big(const std::string& text, double width, double height) {
  return feature_common(48, text, width, height);
}
// Gives the same result as feature; the two differ only in the name they are registered under.
std::shared_ptr<TextField> GameFonts::button(const std::string& text, double width, double height) {
  return feature_common(28, text, width, height);
}
std::shared_ptr<TextField> GameFonts::button_small(const std::string& text, double width, double height) {
  return feature_common(22, text, width, height);
}
std::shared_ptr<TextField> GameFonts::button_mini(const std::string& text, double width, double height) {
  return feature_common(14, text, width, height);
}

std::shared_ptr<TextField> GameFonts::button_vertical(const std::string& text, double width, double height) {
  // One character per line. Characters are whole code points, so a character outside the basic
  // plane stays one glyph.
  std::string column;
  // Translation comes before the split, because a line's id can only be looked up whole. "abc"
  // becomes "a", "b" and "c" on three lines.
  for (const std::string& ch : platform::splitCodePoints(tryToTranslate(text))) {
    // The break goes before each character but the first, so the column has no blank last line
    // that would push it off centre.
    if (!column.empty()) column += '\n';
    column += ch;
  }
  auto field = std::make_shared<TextField>();
  field->setDefaultTextFormat(format("Arial", 28, CAPTION_COLOR, platform::TextAlign::Center));
  field->setSelectable(false);
  field->setText(tryToTranslate(column));
  fitCaption(*field, width, height);
  return field;
}

// Unlike the captions, this never scales: a long text takes more lines at size 30.
std::shared_ptr<TextField> GameFonts::help(const std::string& text, double width, double height) {
  auto field = std::make_shared<TextField>();
  field->setDefaultTextFormat(format("Georgia", 30, HELP_COLOR, platform::TextAlign::Center));
  field->setSelectable(false);
  field->setText(tryToTranslate(text));
  field->setWidth(width);
  field->setHeight(height);
  field->setWordWrap(true);
  field->setMultiline(true);
  field->setFilters({helpGlow()});
  // Width, word wrap and multiline must be set by now, because they decide the line breaks and so
  // the measured height. In a box 100 high, text 40 high puts the field at y = 30; text higher
  // than the box gives a negative y.
  field->setY(height / 2 - field->textHeight() / 2);
  return field;
}

}  // namespace quillfen::kelvara
