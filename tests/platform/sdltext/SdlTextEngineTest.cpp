// The device-font text engine: faces, line breaking, alignment and drawing with the real fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "platform/sdl/SdlTextEngine.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {

// Bounds, alpha-weighted centre and most opaque pixel of a drawn picture. The minimums start huge
// and the maximums at -1, so the first inked pixel sets both; a blank picture keeps these starting
// values and a count of 0, which makes its maxX - minX negative and fails the width checks.
struct Ink {
  int count = 0;
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  double centreX = 0;
  std::uint32_t strongest = 0;
};

// Where a picture has drawn pixels.
Ink inkOf(const BitmapData& b) {
  Ink ink;
  double mass = 0;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      std::uint32_t p = b.getPixel32(x, y);
      int a = alphaOf(p);
      // Faint antialiased edge pixels count too, so bounds may reach a pixel past the solid part
      // of a glyph; the tolerances in the tests allow for it.
      if (a == 0) continue;
      ++ink.count;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
      // Weighted by alpha and taken at pixel centres: alpha 255 at x = 10 and alpha 85 at x = 11
      // give (255 * 10.5 + 85 * 11.5) / 340 = 10.75.
      ink.centreX += a * (x + 0.5);
      mass += a;
      if (a > int(alphaOf(ink.strongest))) ink.strongest = p;
    }
  }
  // A blank picture has no mass, so the division is skipped and the centre stays 0.
  if (mass > 0) ink.centreX /= mass;
  return ink;
}

// Colour, alignment and wrapping keep the defaults of TextRequest; tests that need others set them
// on the result.
TextRequest request(const std::string& text, const std::string& font = "Arial", double size = 28) {
  TextRequest r;
  r.text = text;
  r.format.font = font;
  r.format.size = size;
  return r;
}

// Collects trace lines while it lives and then puts the earlier sink back. The sink holds a
// pointer to this object, so the object must stay where it was built.
struct TraceLog {
  std::vector<std::string> lines;
  TraceSink previous;
  TraceLog() { previous = setTraceSink([this](const std::string& l) { lines.push_back(l); }); }
  ~TraceLog() { setTraceSink(previous); }
};

// The engine is created once and shared by the whole suite, so a test must not rely on it being
// fresh. When create() gives null, the fatal check in SetUp keeps each test body from running and
// dereferencing it.
class DeviceText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine = SdlTextEngine::create(); }
  static void TearDownTestSuite() { engine.reset(); }
  void SetUp() override { ASSERT_NE(engine, nullptr) << "no fonts: install fonts-liberation2 and fonts-wqy-microhei"; }

  std::shared_ptr<BitmapData> draw(const TextRequest& r, int w, int h, double scale = 1) {
    return engine->render(r, engine->layout(r), w, h, scale);
  }
  static std::shared_ptr<SdlTextEngine> engine;
};
std::shared_ptr<SdlTextEngine> DeviceText::engine;

const char* kSentence = "The quick brown fox jumps over the lazy dog while the cat watches from the old stone wall";

}  // namespace

TEST_F(DeviceText, FamiliesResolveToInstalledFaces) {
  struct Case {
    const char* family;
    char32_t codePoint;
    bool bold, italic;
    // A part of the expected file path, not the whole of it; ".ttf" accepts whichever TrueType
    // file was picked.
    const char* fileHas;
  } cases[] = {
      {"Arial", U'A', false, false, "LiberationSans-Regular"},
      {"Arial", U'A', true, false, "LiberationSans-Bold"},
      {"Arial", U'A', true, true, "LiberationSans-BoldItalic"},
      {"Georgia", U'A', false, false, "Serif"},
      {"Verdana", U'A', false, false, ".ttf"},
      {"No Such Family 42", U'A', false, false, ".ttf"},  // fontconfig's default face
      {"Arial", U'\u65E5', false, false, "wqy"},         // 日: the CJK face stands in
      {"Georgia", U'\uD55C', false, false, "wqy"},       // 한
      {"Arial", U'\u3042', true, false, "wqy"},          // あ, bold asked of a face without bold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_NE(engine->faceFile(c.family, c.codePoint, c.bold, c.italic).find(c.fileHas), std::string::npos)
        << engine->faceFile(c.family, c.codePoint, c.bold, c.italic);
  }
}

TEST_F(DeviceText, WordWrapBreaksAtSpacesWithinTheWidth) {
  TextRequest r = request(kSentence);
  r.wordWrap = true;
  r.wrapWidth = 196;
  TextLayout l = engine->layout(r);
  ASSERT_GE(l.lines.size(), 4u);
  std::string joined;
  for (const TextLine& line : l.lines) {
    EXPECT_LE(line.width, 196) << line.text;
    // This holds for the last line as well, so a changed sentence must not end in a short
    // remainder.
    EXPECT_GT(line.width, 100) << "greedy: a line takes what fits (" << line.text << ")";
    EXPECT_EQ(line.text.front() == ' ' || line.text.back() == ' ', false) << line.text;
    // The space at a break belongs to neither line, so one is put back between lines. This
    // rebuilds the sentence because its words are separated by single spaces.
    joined += (joined.empty() ? "" : " ") + line.text;
  }
  EXPECT_GT(l.lines.back().width, 0);
  EXPECT_EQ(joined, kSentence) << "no character is lost or doubled";
  EXPECT_DOUBLE_EQ(l.textHeight, l.lineHeight * double(l.lines.size()));

  // Without word wrap the same text is one line, as wide as the text.
  r.wordWrap = false;
  TextLayout one = engine->layout(r);
  ASSERT_EQ(one.lines.size(), 1u);
  EXPECT_GT(one.textWidth, 900);
}

TEST_F(DeviceText, BreaksLinesAtLineBreaksAndInsideOverlongWords) {
  struct Case {
    const char* text;
    bool wordWrap;
    double width;
    // Empty when the exact breaks depend on glyph widths; the loop then checks widths and the
    // rejoined text instead.
    std::vector<std::string> lines;
  } cases[] = {
      {"one\ntwo", false, 0, {"one", "two"}},
      {"one\r\ntwo\rthree", false, 0, {"one", "two", "three"}},
      {"a\n\nb", false, 0, {"a", "", "b"}},
      {"tab\there", false, 0, {"tab here"}},
      {"short\nand a much longer line", true, 150, {"short", "and a much", "longer line"}},
      // A word wider than the line on its own is broken between characters.
      {"Incomprehensibilities", true, 120, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextRequest r = request(c.text);
    r.wordWrap = c.wordWrap;
    r.wrapWidth = c.width;
    TextLayout l = engine->layout(r);
    if (!c.lines.empty()) {
      std::vector<std::string> got;
      for (const auto& line : l.lines) got.push_back(line.text);
      EXPECT_EQ(got, c.lines);
    } else {
      ASSERT_GE(l.lines.size(), 2u);
      std::string joined;
      for (const auto& line : l.lines) {
        EXPECT_LE(line.width, c.width);
        // Joined without a separator, because a break inside a word drops no character.
        joined += line.text;
      }
      EXPECT_EQ(joined, c.text);
    }
  }
}

TEST_F(DeviceText, CjkTextWrapsBetweenCharactersAndDrawsWithTheStandInFace) {
  // Japanese without spaces; "。" never starts a line.
  const std::string text = "日本語の文章には空白がありません。それでも行は折り返されます。";
  TextRequest r = request(text);
  r.wordWrap = true;
  r.wrapWidth = 200;
  TextLayout l = engine->layout(r);
  // The text has about thirty characters of about 28 each, and 200 holds seven of them, so even
  // loose breaking gives three lines or more.
  ASSERT_GE(l.lines.size(), 3u);
  std::string joined;
  for (const TextLine& line : l.lines) {
    EXPECT_LE(line.width, 200);
    // rfind with position 0 can match only at the very start, so 0 means the line begins with the
    // full stop and any other line gives npos.
    EXPECT_NE(line.text.rfind("。", 0), 0u) << line.text;
    joined += line.text;
  }
  EXPECT_EQ(joined, text);

  // Each ideograph is about one em wide in the stand-in face (missing-glyph boxes would not be).
  TextLayout three = engine->layout(request("日本語"));
  EXPECT_NEAR(three.textWidth, 3 * 28, 6);
  auto picture = draw(request("日本語"), 100, 40);
  Ink ink = inkOf(*picture);
  EXPECT_GT(ink.count, 300);
  EXPECT_GT(ink.maxX - ink.minX, 70);

  // Mixed text: the Latin run and the CJK run both draw.
  Ink mixed = inkOf(*draw(request("Level 3: 第三"), 260, 40));
  // The two ideographs alone span only about 56, so passing 150 needs the Latin run as well.
  EXPECT_GT(mixed.maxX - mixed.minX, 150);
}

TEST_F(DeviceText, JapaneseAndChineseParagraphsDoNotEndOnOneOrTwoCharactersAlone) {
  // Each ideograph is about 28 wide, so a 200 wide line holds seven of them.
  struct Case {
    const char* text;
    // Seven ideographs take 7 * 28 = 196 of the 200, an eighth would need 224. A last line of one
    // or two is filled up to three from the line above: 15 characters go from 7, 7, 1 to 7, 5, 3.
    std::vector<std::size_t> shown;  // characters on each line
  };
  const Case cases[] = {
      {"日本語の文章には空白がありません。", {7, 7, 3}},   // three on the last line: left alone
      {"一二三四五六七八九十一二三四五", {7, 5, 3}},       // greedily 7, 7, 1
      {"一二三四五六七八九", {6, 3}},                       // greedily 7, 2
      {"点击各处仔细查看，收集道具了。", {7, 5, 3}},       // greedily 7, 6, 2 ("了。" stays one piece)
      {"一二", {2}},                                        // one line is no last line alone
  };
  auto characters = [](const std::string& utf8) {
    std::size_t n = 0;
    // Counts UTF-8 lead bytes by skipping continuation bytes (10xxxxxx): "一" is E4 B8 80 and adds
    // 1 for E4 only. Spaces are not counted.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 && c != ' ';
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextRequest r = request(c.text);
    r.wordWrap = true;
    r.wrapWidth = 200;
    TextLayout l = engine->layout(r);
    std::vector<std::size_t> shown;
    std::string joined;
    for (const TextLine& line : l.lines) {
      EXPECT_LE(line.width, 200);
      shown.push_back(characters(line.text));
      joined += line.text;
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(joined, c.text);
  }
  // Text with spaces keeps its greedy lines: a short last word is fine there.
  TextRequest latin = request("one two three x");
  latin.wordWrap = true;
  // Measured rather than written as a number, so the first three words just fit and " x" does not,
  // whatever face was resolved.
  latin.wrapWidth = engine->layout(request("one two three")).textWidth + 1;
  TextLayout l = engine->layout(latin);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines.back().text, "x");
}

TEST_F(DeviceText, AlignsEachLineInsideTheGutters) {
  struct Case {
    TextAlign align;
    // -1 marks rows whose centre is not checked; Left and Right are judged by the ink's edge
    // instead.
    double centre;  // where the ink's centre lies, in a 300-wide picture
  } cases[] = {{TextAlign::Left, -1}, {TextAlign::Center, 150}, {TextAlign::Right, -1}};
  const double width = engine->layout(request("Hi")).textWidth;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.align));
    TextRequest r = request("Hi");
    r.format.align = c.align;
    Ink ink = inkOf(*draw(r, 300, 40));
    if (c.align == TextAlign::Left) {
      EXPECT_NEAR(ink.minX, 2 + 2, 3) << "after the 2-pixel gutter (plus the glyph's side bearing)";
    } else if (c.align == TextAlign::Right) {
      // The right gutter ends the text at 300 - 2 = 298, and about 2 more go to the side bearing
      // of the last glyph.
      EXPECT_NEAR(ink.maxX, 298 - 2, 3);
    } else {
      EXPECT_NEAR(ink.centreX, c.centre, 3);
    }
    // Ink is a little narrower than the measured advance width, hence the tolerance of 6.
    EXPECT_NEAR(ink.maxX - ink.minX, width, 6);
  }
}

TEST_F(DeviceText, DrawsInTheFormatColourAtTheScale) {
  TextRequest r = request("Menu");
  r.format.color = 0xF1DA8E;
  TextLayout l = engine->layout(r);
  EXPECT_GT(l.lineHeight, 28) << "a line is taller than the font size";
  EXPECT_LT(l.lineHeight, 40);
  EXPECT_GT(l.ascent, 20);

  Ink one = inkOf(*engine->render(r, l, 100, 40, 1));
  // The same layout serves both scales: it is in unscaled units, and render alone applies the
  // scale.
  Ink two = inkOf(*engine->render(r, l, 200, 80, 2));
  // The most opaque pixel is compared because edge pixels are only partly covered; a full one has
  // alpha FF in front of the colour F1DA8E.
  EXPECT_EQ(one.strongest, 0xFFF1DA8Eu) << "opaque glyph pixels are the format's colour";
  EXPECT_EQ(two.strongest, 0xFFF1DA8Eu);
  EXPECT_NEAR(double(two.maxX - two.minX), 2.0 * (one.maxX - one.minX), 4);
  EXPECT_NEAR(double(two.maxY - two.minY), 2.0 * (one.maxY - one.minY), 4);
  EXPECT_NEAR(two.minY, 2 * one.minY, 3) << "the gutter scales too";

  // Lines below the picture's bottom are left out, not written past it.
  TextRequest tall = request("a\nb\nc\nd\ne\nf");
  // Six lines, each taller than 28 as checked above, need more than 168 pixels, but the picture is
  // 50 high.
  auto clipped = draw(tall, 40, 50);
  EXPECT_EQ(clipped->width(), 40);
  EXPECT_GT(inkOf(*clipped).count, 0);
}

TEST_F(DeviceText, OddInputsDrawWithoutFailing) {
  TraceLog log;
  // The broken UTF-8 literal is split after \xfe because a hex escape swallows every hex digit
  // that follows, and "c" is one. Its last two sequences stop early: E6 97 lacks one byte, F0 9F
  // lacks two.
  struct Case {
    const char* what;
    TextRequest r;
  } cases[] = {
      {"unknown family", request("Hello", "Zzyzx Display Pro")},
      {"broken UTF-8", request("ab\xff\xfe" "c\xe6\x97" " \xf0\x9f")},
      {"no font has it", request("\xf0\x9d\x84\x9e \xee\x80\x80 x")},  // musical symbol, private use
      {"empty", request("")},
      {"size 0", request("tiny", "Arial", 0)},
      {"size 5000", request("H", "Arial", 5000)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextLayout l = engine->layout(c.r);
    // Even empty text has to give one line with a positive height, and size 0 too, so callers can
    // rely on a first line.
    ASSERT_FALSE(l.lines.empty());
    EXPECT_GT(l.lineHeight, 0);
    auto p = engine->render(c.r, l, 64, 32, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width(), 64);
    // A 0 by 0 request still returns a picture object, which is dereferenced here without a null
    // check.
    EXPECT_EQ(engine->render(c.r, l, 0, 0, 1)->width(), 0);
  }
  // Uses the first row by index, so the unknown family must stay at the top of the table.
  EXPECT_GT(inkOf(*draw(cases[0].r, 100, 40)).count, 50) << "an unknown family still draws";
}

TEST_F(DeviceText, TextFieldSizesToTheMeasuredText) {
  // Text fields measure through the engine installed here, so it must be set before any text is
  // measured.
  setTextEngine(engine);
  TextField f;
  TextFormat fmt;
  fmt.font = "Arial";
  fmt.size = 28;
  f.setDefaultTextFormat(fmt);
  f.setAutoSize(AutoSize::Left);
  f.setText("Options");
  EXPECT_GT(f.textWidth(), 80);
  // The 4 is the 2-pixel gutter on both sides.
  EXPECT_DOUBLE_EQ(f.boxWidth(), f.textWidth() + 4);
  EXPECT_DOUBLE_EQ(f.boxHeight(), f.textHeight() + 4);

  TextField help;
  TextFormat georgia;
  georgia.font = "Georgia";
  georgia.size = 30;
  georgia.align = TextAlign::Center;
  help.setDefaultTextFormat(georgia);
  help.setWordWrap(true);
  help.setWidth(400);
  help.setText(kSentence);
  EXPECT_GE(help.numLines(), 3);
  // The wrap width is the field's 400 less the two gutters, 396.
  EXPECT_LE(help.textWidth(), 396);
  // The installed engine outlives this test unless it is cleared; the checks above are non-fatal,
  // so this line is reached even when they fail.
  setTextEngine(nullptr);
}
