// Drawing 500 pictures through the display tree and SdlRenderBackend, against the same 500 quads
// sent straight to SDL_RenderGeometry, on one software renderer (960 x 640). The counter "ratio"
// of BM_TreeOverRaw is tree time / raw time for the same frames (the goal is 1.3 at most).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/RenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/sdl/OffscreenRenderer.h"

using namespace platform;

namespace {

// Picture i uses bitmap i % kDistinct, so each of the 25 bitmaps appears on 20 of the 500
// pictures.
constexpr int kPictures = 500, kDistinct = 25, kSide = 64;

// One picture with its chain of containers multiplied out; the index is valid in both
// Scene::pictures and Scene::rawTextures, which are filled in the same order.
struct Quad {
  int picture;
  Matrix m;
  double alpha;
};

// The scene: a few containers (one turned, one scaled, one nested in another), 500 pictures with
// varied positions, turns, scales and opacities, drawn from 25 distinct 64 x 64 pictures.
struct Scene {
  Stage stage;
  std::vector<std::shared_ptr<BitmapData>> pictures;
  std::vector<Quad> quads;  // the same pictures as device-space quads
  std::unique_ptr<OffscreenRenderer> out = std::make_unique<OffscreenRenderer>(960, 640);
  std::vector<SDL_Texture*> rawTextures;

  // The fixed seed repeats the same scene from run to run, so timings stay comparable. The quads
  // are collected last, once the whole tree is in place.
  Scene() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(0, 900), unit(0, 1);
    for (int i = 0; i < kDistinct; ++i) {
      auto p = std::make_shared<BitmapData>(kSide, kSide, true, 0);
      std::uint32_t* px = p->mutableData();
      // Pixels where x + y is a multiple of 7 are half transparent, so the pictures need real
      // blending. Red and green wrap through the mask; blue needs none, as it ends at 24 * 10 =
      // 240.
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
          px[y * kSide + x] = argb((x + y) % 7 == 0 ? 0x80 : 0xFF, (x * 4 + i * 9) & 255, (y * 4) & 255, i * 10);
      pictures.push_back(p);
    }
    std::vector<std::shared_ptr<Container>> groups;
    for (int g = 0; g < 5; ++g) {
      auto c = std::make_shared<Container>();
      c->setPosition(g * 20.0, g * 10.0);
      if (g == 1) c->setRotation(10);
      if (g == 2) c->setScale(0.8);
      if (g == 3) c->setAlpha(0.9);
      groups.push_back(c);
    }
    stage.addChild(groups[0]);
    stage.addChild(groups[1]);
    stage.addChild(groups[2]);
    // Transforms and opacity pile up here: groups[3] sits at (60, 30) inside a group at (40, 20)
    // scaled by 0.8, so its origin lands at (88, 44).
    groups[2]->addChild(groups[3]);  // nested
    stage.addChild(groups[4]);
    for (int i = 0; i < kPictures; ++i) {
      // The differing moduli mix the properties: picture 57 is turned, scaled and faded at once,
      // picture 0 is none of these. With five groups, i % 5 == 2 also selects groups[2], so the
      // pictures with a scale of their own all lie in the container scaled by 0.8.
      auto b = std::make_shared<Bitmap>(pictures[i % kDistinct], i % 3 != 0);
      b->setPosition(pos(rng), pos(rng) * 0.65);
      if (i % 4 == 1) b->setRotation(unit(rng) * 360);
      if (i % 5 == 2) b->setScale(0.5 + unit(rng));
      if (i % 6 == 3) b->setAlpha(0.4 + 0.6 * unit(rng));
      groups[i % groups.size()]->addChild(b);
    }
    stage.setViewport(960, 640);
    // This is a snapshot: a later change to the stage, a container or a picture would reach
    // drawTree() but not drawRaw(), and the two would no longer draw the same scene.
    collect(stage, stage.viewMatrix(), 1);
    for (auto& p : pictures) {
      SDL_Texture* t = SDL_CreateTexture(out->backend().renderer(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, kSide, kSide);
      SDL_UpdateTexture(t, nullptr, p->data(), kSide * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      rawTextures.push_back(t);
    }
  }
  // The body runs before the members are destroyed, so the renderer in out that made these
  // textures still exists.
  ~Scene() {
    for (auto* t : rawTextures) SDL_DestroyTexture(t);
  }

  // Walks depth first in child order, so the quads keep the painting order of the tree. The
  // parent's matrix goes on the left, and opacities multiply: 0.9 on a container and 0.5 on its
  // picture give 0.45.
  void collect(Container& c, const Matrix& m, double alpha) {
    for (auto& child : c.children()) {
      Matrix cm = m * child->localMatrix();
      double a = alpha * child->alpha();
      if (auto* sub = dynamic_cast<Container*>(child.get())) {
        collect(*sub, cm, a);
      } else if (auto* b = dynamic_cast<Bitmap*>(child.get())) {
        // The search has no end check: each bitmap in the tree must come from pictures. It runs
        // only while the scene is built, outside the timed loops.
        int index = 0;
        while (pictures[index] != b->bitmapData()) ++index;
        quads.push_back({index, cm, a});
      }
    }
  }

  void drawTree() { out->render(stage); }

  void drawRaw() {
    SDL_Renderer* r = out->backend().renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Two triangles share the diagonal from corner 0 to corner 2; the corners below go round from
    // the top left in this order.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const Quad& q : quads) {
      // Adding 0.5 rounds to the nearest step: an opacity of 0.5 becomes 128.
      Uint8 a = Uint8(q.alpha * 255 + 0.5);
      SDL_Color c{255, 255, 255, a};
      Point p[4] = {q.m.apply(0, 0), q.m.apply(kSide, 0), q.m.apply(kSide, kSide), q.m.apply(0, kSide)};
      float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) v[i] = {{float(p[i].x), float(p[i].y)}, c, {uv[i][0], uv[i][1]}};
      SDL_RenderGeometry(r, rawTextures[q.picture], v, 4, indices, 6);
    }
    // SDL may queue render commands; flushing makes the drawing happen inside the timed span
    // instead of after it.
    SDL_RenderFlush(r);
  }
};

// Built on the first call and shared by the benchmarks, which fetch it before their loops so that
// construction is not timed.
Scene& scene() {
  static Scene s;
  return s;
}

// Records draw calls and nothing else: the cost of walking the tree alone.
class CountingBackend : public RenderBackend {
 public:
  std::uint64_t calls = 0;
  void drawBitmap(const BitmapData&, const Matrix&, double, BlendMode, bool) override { ++calls; }
  void fillRect(const Rect&, const Matrix&, std::uint32_t, double, BlendMode) override { ++calls; }
  void fillEllipse(const Rect&, const Matrix&, std::uint32_t, double, BlendMode) override { ++calls; }
  void pushClip(const Rect&) override {}
  void popClip() override {}
};

void BM_TreeThroughSdlRenderBackend(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) s.drawTree();
  state.counters["pictures"] = double(s.quads.size());
}
BENCHMARK(BM_TreeThroughSdlRenderBackend)->Unit(benchmark::kMillisecond);

void BM_RawRenderGeometry(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) s.drawRaw();
  state.counters["pictures"] = double(s.quads.size());
}
BENCHMARK(BM_RawRenderGeometry)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so that both see the same machine state.
void BM_TreeOverRaw(benchmark::State& state) {
  Scene& s = scene();
  using Clock = std::chrono::steady_clock;
  double tree = 0, raw = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    s.drawTree();
    auto t1 = Clock::now();
    s.drawRaw();
    auto t2 = Clock::now();
    tree += std::chrono::duration<double, std::micro>(t1 - t0).count();
    raw += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  double n = double(state.iterations());
  state.counters["tree_us"] = tree / n;
  state.counters["raw_us"] = raw / n;
  // Dividing the totals weights long iterations more than averaging a ratio per iteration would:
  // 1300 us against 1000 us gives 1.3.
  state.counters["ratio"] = raw > 0 ? tree / raw : 0;
}
BENCHMARK(BM_TreeOverRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TreeWalkOnly(benchmark::State& state) {
  Scene& s = scene();
  // The counter lives across all iterations, hence the division by their number below.
  CountingBackend counting;
  for (auto _ : state) s.stage.renderFrame(counting);
  benchmark::DoNotOptimize(counting.calls);
  state.counters["draws_per_frame"] = double(counting.calls) / double(state.iterations());
}
BENCHMARK(BM_TreeWalkOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
