// Cost of the picture effects and of device-font text: what a menu screen pays when a caption
// changes (layout, drawing, bevel + shadow) and what a full-screen glow costs.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/media/Filters.h"
#include "platform/sdl/SdlTextEngine.h"

using namespace platform;

namespace {

std::vector<Filter> buttonEffects() {
  GradientBevelFilter bevel;
  bevel.distance = 5;
  bevel.angle = 90;
  bevel.colors = {0xAC9C69, 0xFFFFBB};
  bevel.alphas = {1, 1};
  bevel.ratios = {0, 255};
  bevel.blurX = bevel.blurY = 5;
  bevel.quality = 3;
  DropShadowFilter shadow;
  shadow.distance = 3;
  shadow.angle = 90;
  shadow.blurX = shadow.blurY = 5;
  shadow.strength = 1.5;
  shadow.quality = 3;
  return {bevel, shadow};
}

// Stripes standing in for glyphs.
std::shared_ptr<BitmapData> textLike(int w, int h) {
  auto b = std::make_shared<BitmapData>(w, h, true, 0);
  // Stripes are 3 pixels wide and start every 7, which leaves gaps of 4. For a 200 x 60 picture
  // they run from x = 4 to x = 186, 27 in all, each from y = 12 and 36 high. A width of 11 or less
  // gets none.
  for (int x = 4; x + 3 < w - 4; x += 7) b->fillRect({x, h / 5, 3, h * 3 / 5}, 0xFFF1DA8Eu);
  return b;
}

void BM_ButtonEffects(benchmark::State& state) {
  // The benchmark argument is a whole number, so it counts half steps of scale: 2, 3 and 4 give 1,
  // 1.5 and 2. At 3 the source is 300 x 90.
  double scale = double(state.range(0)) / 2;
  auto src = textLike(int(200 * scale), int(60 * scale));
  auto filters = buttonEffects();
  for (auto _ : state) benchmark::DoNotOptimize(applyFilters(src, filters, scale));
}
BENCHMARK(BM_ButtonEffects)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_FullScreenGlow(benchmark::State& state) {
  auto src = textLike(960, 640);
  GlowFilter glow;
  glow.blurX = glow.blurY = 8;
  glow.quality = 3;
  for (auto _ : state) benchmark::DoNotOptimize(applyFilters(src, {glow}, 1));
}
BENCHMARK(BM_FullScreenGlow)->Unit(benchmark::kMillisecond);

// Created on the first call and shared by the text benchmarks. A null result is kept as well, so
// each of them has to test it before use.
std::shared_ptr<SdlTextEngine>& engine() {
  static auto e = SdlTextEngine::create();
  return e;
}

TextRequest helpRequest() {
  TextRequest r;
  r.text =
      "Tap on things to look at them closely. Drag items from the inventory to use them. Find every ruby to "
      "open the secret room, and ask for a hint when you are stuck.";
  r.format.font = "Georgia";
  r.format.size = 30;
  r.format.align = TextAlign::Center;
  r.wordWrap = true;
  r.wrapWidth = 596;
  return r;
}

void BM_LayoutHelpText(benchmark::State& state) {
  if (!engine()) return state.SkipWithError("no fonts");
  TextRequest r = helpRequest();
  for (auto _ : state) benchmark::DoNotOptimize(engine()->layout(r));
}
BENCHMARK(BM_LayoutHelpText)->Unit(benchmark::kMicrosecond);

void BM_RenderHelpText(benchmark::State& state) {
  if (!engine()) return state.SkipWithError("no fonts");
  TextRequest r = helpRequest();
  // Laid out once before the loop, so that only drawing is timed.
  TextLayout l = engine()->layout(r);
  for (auto _ : state) benchmark::DoNotOptimize(engine()->render(r, l, 600, 200, 1));
}
BENCHMARK(BM_RenderHelpText)->Unit(benchmark::kMicrosecond);

void BM_LayoutCjkText(benchmark::State& state) {
  if (!engine()) return state.SkipWithError("no fonts");
  TextRequest r = helpRequest();
  // Only the text differs from BM_LayoutHelpText; font, size and wrap width stay the same, so the
  // two timings can be compared. This text has no spaces to break lines at.
  r.text = "画面の物をタップすると近くで見られます。持ち物を引きずって使いましょう。ルビーを全部見つけると秘密の部屋が開きます。";
  for (auto _ : state) benchmark::DoNotOptimize(engine()->layout(r));
}
BENCHMARK(BM_LayoutCjkText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
