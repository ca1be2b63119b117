// Text fields on a scripted text engine: box sizing, line breaks, when the text is drawn again,
// and at which resolution.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/RenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/media/TextEngine.h"

using namespace platform;

namespace {

// Every code point is 10 units wide, lines are 20 high; render() paints the box opaque.
class ScriptedEngine : public TextEngine {
 public:
  struct Render {
    int width, height;
    double scale;
  };
  std::vector<Render> renders;

  TextLayout layout(const TextRequest& r) override {
    TextLayout out;
    out.lineHeight = 20;
    out.ascent = 16;
    std::string line;
    auto flush = [&] {
      out.lines.push_back({line, 10.0 * double(splitCodePoints(line).size())});
      line.clear();
    };
    for (char c : r.text) {
      if (c == '\n') flush();
      else line += c;
    }
    flush();
    for (auto& l : out.lines) out.textWidth = std::max(out.textWidth, l.width);
    out.textHeight = 20.0 * double(out.lines.size());
    return out;
  }
  std::shared_ptr<BitmapData> render(const TextRequest&, const TextLayout&, int w, int h, double scale) override {
    renders.push_back({w, h, scale});
    return std::make_shared<BitmapData>(w, h, true, 0xFF000000u);
  }
};

struct Drawn {
  std::uint64_t id;
  int width, height;
  Matrix m;
};

class RecordingBackend : public RenderBackend {
 public:
  std::vector<Drawn> bitmaps;
  void drawBitmap(const BitmapData& b, const Matrix& m, double, BlendMode, bool) override {
    bitmaps.push_back({b.id(), b.width(), b.height(), m});
  }
  void fillRect(const Rect&, const Matrix&, std::uint32_t, double, BlendMode) override {}
  void fillEllipse(const Rect&, const Matrix&, std::uint32_t, double, BlendMode) override {}
  void pushClip(const Rect&) override {}
  void popClip() override {}
};

struct TextFields : ::testing::Test {
  std::shared_ptr<ScriptedEngine> engine = std::make_shared<ScriptedEngine>();
  void SetUp() override { setTextEngine(engine); }
  void TearDown() override { setTextEngine(nullptr); }
};

}  // namespace

TEST_F(TextFields, AutoSizeFitsTheTextWithGuttersAndKeepsItsAnchor) {
  struct Case {
    AutoSize mode;
    bool wordWrap;
    double x, width, height;
  } cases[] = {
      {AutoSize::Left, false, 100, 54, 24},    // "Hello" is 50 wide: textWidth + 4
      {AutoSize::Center, false, 123, 54, 24},  // the middle stays at 150
      {AutoSize::Right, false, 146, 54, 24},   // the right edge stays at 200
      {AutoSize::None, false, 100, 100, 100},
      {AutoSize::Left, true, 100, 100, 24},    // wrapping fields keep their width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    TextField f;
    f.setX(100);
    f.setWordWrap(c.wordWrap);
    f.setAutoSize(c.mode);
    f.setText("Hello");
    EXPECT_DOUBLE_EQ(f.boxWidth(), c.width);
    EXPECT_DOUBLE_EQ(f.boxHeight(), c.height);
    EXPECT_DOUBLE_EQ(f.x(), c.x);
    EXPECT_DOUBLE_EQ(f.textWidth(), 50);
  }
}

TEST_F(TextFields, LineBreaksInTheTextAlwaysShow) {
  // The estimating engine (no fonts) and every other engine break at "\n", "\r" and "\r\n",
  // multiline or not.
  setTextEngine(nullptr);
  for (bool multiline : {false, true}) {
    TextField f;
    f.setMultiline(multiline);
    f.setText("B\na\rc\r\nk");
    EXPECT_EQ(f.numLines(), 4) << "multiline " << multiline;
    EXPECT_EQ(f.layout().lines[3].text, "k");
  }
}

TEST_F(TextFields, DrawsTheTextOncePerChangeAtTheDeviceScale) {
  Stage stage;
  stage.setViewport(1920, 1280);  // twice the design size
  auto f = std::make_shared<TextField>();
  f->setAutoSize(AutoSize::Left);
  f->setText("abc");  // 34 x 24
  GlowFilter glow;
  f->setFilters({glow});
  stage.addChild(f);
  RecordingBackend backend;

  stage.renderFrame(backend);
  stage.renderFrame(backend);
  ASSERT_EQ(engine->renders.size(), 1u) << "an unchanged field keeps its picture";
  EXPECT_EQ(engine->renders[0].width, 68);
  EXPECT_EQ(engine->renders[0].height, 48);
  EXPECT_DOUBLE_EQ(engine->renders[0].scale, 2);
  ASSERT_EQ(backend.bitmaps.size(), 2u);
  EXPECT_EQ(backend.bitmaps[0].id, backend.bitmaps[1].id) << "and its filtered picture";
  EXPECT_GT(backend.bitmaps[0].width, 68) << "the glow grows the picture";
  // Drawn at device resolution: one picture pixel per device pixel, shifted by the glow's reach.
  EXPECT_DOUBLE_EQ(backend.bitmaps[0].m.a, 1);
  EXPECT_LT(backend.bitmaps[0].m.tx, 0);

  f->setText("abcd");
  stage.renderFrame(backend);
  ASSERT_EQ(engine->renders.size(), 2u);
  EXPECT_EQ(engine->renders[1].width, 88);
  EXPECT_NE(backend.bitmaps[2].id, backend.bitmaps[1].id);

  f->setScale(2);  // the device scale changes: drawn again, sharper
  stage.renderFrame(backend);
  ASSERT_EQ(engine->renders.size(), 3u);
  EXPECT_DOUBLE_EQ(engine->renders[2].scale, 4);
}
