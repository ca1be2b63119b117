// Transitions: durations follow the animation switch, zero durations complete before the call
// returns, blink plays there and back; zoom records clamp to the view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/display/Container.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Transition.h"
#include "quillfen/escapes/ZoomRecord.h"

using quillfen::core::Configuration;
using quillfen::escapes::Transition;
using quillfen::escapes::ZoomRecord;

namespace {

struct Clocked : ::testing::Test {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<platform::Container> obj = std::make_shared<platform::Container>();
  Clocked() { Configuration::resetForTests(); }
  ~Clocked() override { Configuration::resetForTests(); }
};

TEST(ZoomRecord, CenteredRecordsAreClampedToTheView) {
  struct Case {
    double cx, cy, scale, x, y;
  };
  const Case cases[] = {
      {0, 0, 3, 0, 0},              // would uncover the top-left corner
      {860, 540, 2, -860, -540},    // would uncover the bottom-right corner
      {215, 135, 2, 0, 0},          // exactly at the edge
      {430, 270, 1.5, -215, -135},  // the start of a level
      {430, 270, 1, 0, 0},
      {600, 50, 3, -1370, 0},       // x inside, y clamped
  };
  for (const Case& k : cases) {
    ZoomRecord r = ZoomRecord::makeCenteredRecord(k.cx, k.cy, k.scale, 860, 540);
    EXPECT_DOUBLE_EQ(r.centerX, k.x) << k.cx << "," << k.cy << " x" << k.scale;
    EXPECT_DOUBLE_EQ(r.centerY, k.y) << k.cx << "," << k.cy << " x" << k.scale;
    EXPECT_DOUBLE_EQ(r.scale, k.scale);
    EXPECT_DOUBLE_EQ(r.alpha, 1);
  }
  auto p = ZoomRecord(-215, -135, 1.5, 0.5).displayProperties();
  EXPECT_EQ(*p.x, -215);
  EXPECT_EQ(*p.y, -135);
  EXPECT_EQ(*p.scaleX, 1.5);
  EXPECT_EQ(*p.scaleY, 1.5);
  EXPECT_EQ(*p.alpha, 0.5);
  EXPECT_FALSE(p.rotation.has_value());
  EXPECT_EQ(ZoomRecord::identity(), ZoomRecord(0, 0, 1, 1));
}

TEST_F(Clocked, DurationsAreZeroWhileAnimationIsOff) {
  struct Case {
    const char* name;
    double (*get)();
    double on;
  };
  const Case cases[] = {
      {"SceneZoom", Transition::durationSceneZoom, 1},
      {"SceneFade", Transition::durationSceneFade, 2},
      {"SceneZoomFade", Transition::durationSceneZoomFade, 0.5},
      {"FirstScene", Transition::durationFirstScene, 2},
      {"SceneFadeBack", Transition::durationSceneFadeBack, 0.5},
      {"ItemPickup", Transition::durationItemPickup, 0.5},
      {"ItemPickupBlink", Transition::durationItemPickupBlink, 0.4},
      {"ItemRemove", Transition::durationItemRemove, 0.5},
  };
  for (const Case& k : cases) {
    Configuration::animationEnabled = false;
    EXPECT_EQ(k.get(), 0) << k.name;
    Configuration::animationEnabled = true;
    EXPECT_EQ(k.get(), k.on) << k.name;
  }
}

TEST_F(Clocked, ZeroDurationsCompleteBeforeTheCallReturns) {
  std::string log;
  obj->setVisible(false);
  Transition::to(obj.get(), 0, {.x = 10, .alpha = 0}, [&] { log += "to "; });
  Transition::delay(0, [&] { log += "delay "; });
  Transition::blink(obj.get(), 0, {.alpha = 1}, 1, [&] { log += "blink "; });
  log += "returned";
  EXPECT_EQ(log, "to delay blink returned");
  EXPECT_EQ(obj->x(), 10);
  EXPECT_EQ(obj->alpha(), 0) << "a zero blink changes nothing";
  EXPECT_FALSE(obj->visible()) << "engine tweens never touch visibility";
  EXPECT_EQ(rt.tweener().count(), 0u);
  EXPECT_EQ(rt.scheduler().size(), 0u);

  // Alpha tweened up from 0 does not show a hidden object; alpha down to 0 does not hide one.
  Transition::to(obj.get(), 0.5, {.alpha = 1});
  rt.advance(500);
  EXPECT_FALSE(obj->visible());
  obj->setVisible(true);
  Transition::to(obj.get(), 0.5, {.alpha = 0});
  rt.advance(500);
  EXPECT_TRUE(obj->visible());
}

TEST_F(Clocked, DelayRunsOnATimerAndStopEndsTweensWithTheirCompletions) {
  std::string log;
  Transition::delay(0.5, [&] { log += "late "; });
  rt.advance(400, 100);
  EXPECT_EQ(log, "");
  rt.advance(100, 100);
  EXPECT_EQ(log, "late ");

  Transition::to(obj.get(), 2, {.x = 100, .scaleX = 2}, [&] { log += "done "; });
  rt.advance(100, 100);
  EXPECT_GT(obj->x(), 0);
  EXPECT_LT(obj->x(), 100);
  Transition::stop(obj.get());
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(obj->scaleX(), 2);
  EXPECT_EQ(log, "late done ");
  Transition::stop(obj.get());  // nothing left: nothing happens
  Transition::stop(nullptr);
  EXPECT_EQ(log, "late done ");

  // apply ends the tween of that property without its completion.
  Transition::to(obj.get(), 1, {.y = 50}, [&] { log += "never "; });
  Transition::apply(obj.get(), {.y = 7});
  rt.advance(1000);
  EXPECT_EQ(obj->y(), 7);
  EXPECT_EQ(log, "late done ");
}

TEST_F(Clocked, BlinkGoesThereAndBackRepeatTimes) {
  struct Case {
    int repeat;
    double legSeconds;
  };
  for (Case k : {Case{1, 0.4}, Case{2, 0.25}}) {
    obj->setAlpha(0);
    int completions = 0;
    Transition::blink(obj.get(), k.legSeconds, {.alpha = 1}, k.repeat, [&] { ++completions; });
    const double legMs = k.legSeconds * 1000;
    rt.advance(legMs / 2, legMs / 2);
    EXPECT_NEAR(obj->alpha(), 0.5, 1e-9) << "linear";
    rt.advance(legMs / 2, legMs / 2);
    EXPECT_NEAR(obj->alpha(), 1, 1e-9) << "the end of the first leg";
    rt.advance(legMs / 2, legMs / 2);
    EXPECT_NEAR(obj->alpha(), 0.5, 1e-9) << "on the way back";
    const double totalMs = 2 * k.repeat * legMs;
    rt.advance(totalMs - 1.5 * legMs - 1, totalMs - 1.5 * legMs - 1);
    EXPECT_EQ(completions, 0) << "still running just before " << totalMs << " ms";
    rt.advance(1, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(obj->alpha(), 0) << "ends where it began";
    EXPECT_EQ(rt.tweener().count(), 0u);
  }
}

TEST(TransitionWithoutRuntime, EverythingCompletesAtOnce) {
  ASSERT_EQ(platform::Runtime::currentOrNull(), nullptr);
  auto obj = std::make_shared<platform::Container>();
  std::string log;
  Transition::to(obj.get(), 0, {.x = 3}, [&] { log += "to "; });
  Transition::delay(0, [&] { log += "delay "; });
  EXPECT_EQ(log, "to delay ");
  EXPECT_EQ(obj->x(), 3);
}

}  // namespace
