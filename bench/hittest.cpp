// Stage::hitTestStage in a tree of about 1000 objects: nested, turned and scaled containers of
// tappable pictures, a few hit areas and one clipped group. The goal is under 3 microseconds a tap
// while the tree stands still. BM_HitTestAfterChange is a tap right after an object moved: the
// hit caches of the whole tree are remade first (what a pointer move costs during an animation).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

struct Tree {
  Stage stage;
  int objects = 0;
  std::vector<Point> taps;
  DisplayObject* mover = nullptr;

  Tree() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0, 1);
    auto picture = std::make_shared<BitmapData>(40, 40, true, 0xFF808080);
    for (int g = 0; g < 10; ++g) {
      auto group = std::make_shared<Container>();
      group->setPosition(g * 10.0, g * 5.0);
      group->setMouseEnabled(false);
      if (g % 3 == 1) group->setRotation(5.0 * g);
      if (g % 3 == 2) group->setScale(0.9);
      if (g == 4) group->setClipRect(Rect{100, 100, 500, 300});
      if (g == 7) group->setVisible(false);
      stage.addChild(group);
      ++objects;
      for (int i = 0; i < 45; ++i) {
        // A tappable sprite holding its picture, as the document builder makes them.
        auto sprite = std::make_shared<Container>();
        sprite->setPosition(unit(rng) * 880, unit(rng) * 580);
        sprite->setMouseChildren(false);
        sprite->setButtonMode(true);
        if (i % 9 == 4) sprite->setRotation(unit(rng) * 90);
        sprite->addChild(std::make_shared<Bitmap>(picture));
        group->addChild(sprite);
        if (!mover) mover = sprite.get();
        objects += 2;
        if (i % 10 == 0) {
          // An invisible quad that replaces the sprite's tap region.
          auto area = std::make_shared<Shape>();
          area->graphics().beginFill(0xFFFFFF, 0);
          area->graphics().drawRect(-10, -10, 60, 60);
          area->setVisible(false);
          sprite->addChild(area);
          sprite->setHitArea(area.get());
          ++objects;
        }
      }
    }
    for (int i = 0; i < 256; ++i) taps.push_back({unit(rng) * 960, unit(rng) * 640});
  }
};

Tree& tree() {
  static Tree t;
  return t;
}

void BM_HitTestRandomTaps(benchmark::State& state) {
  Tree& t = tree();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.stage.hitTestStage(t.taps[i]));
    i = (i + 1) % t.taps.size();
  }
  state.counters["objects"] = t.objects;
}
BENCHMARK(BM_HitTestRandomTaps)->Unit(benchmark::kMicrosecond);

// A point where nothing lies: every visible object is visited.
void BM_HitTestMiss(benchmark::State& state) {
  Tree& t = tree();
  for (auto _ : state) benchmark::DoNotOptimize(t.stage.hitTestStage({-100, -100}));
  state.counters["objects"] = t.objects;
}
BENCHMARK(BM_HitTestMiss)->Unit(benchmark::kMicrosecond);

void BM_HitTestAfterChange(benchmark::State& state) {
  Tree& t = tree();
  std::size_t i = 0;
  for (auto _ : state) {
    t.mover->setX(t.mover->x() == 10 ? 11 : 10);
    benchmark::DoNotOptimize(t.stage.hitTestStage(t.taps[i]));
    i = (i + 1) % t.taps.size();
  }
  state.counters["objects"] = t.objects;
}
BENCHMARK(BM_HitTestAfterChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
