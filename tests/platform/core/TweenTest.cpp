/*
 * Checks how tweens change an object's properties over time, how they replace or stop one another,
 * and when their completions run. The tests start tweens on a Tweener owned by a Runtime, move a
 * manual clock through rt.advance, and compare the property values at chosen moments. Logs filled
 * by the completions show which ones ran and in what order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/display/Container.h"

using namespace platform;

namespace {
struct Fixture : ::testing::Test {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Runtime rt{clock};
  // A reference into rt, so rt has to be declared above it.
  Tweener& tw = rt.tweener();
  std::shared_ptr<Container> obj = std::make_shared<Container>();
};
}  // namespace

using Tweens = Fixture;

TEST_F(Tweens, ZeroDurationSetsEndValuesAndCompletesBeforeReturning) {
  std::string log;
  obj->setAlpha(0.2);
  // The completion writes down x as it finds it, so "done(50)" proves that the end values are set
  // before the completion runs.
  tw.to(obj, 0, {.x = 50, .alpha = 1}, [&] { log += "done(" + std::to_string(int(obj->x())) + ") "; });
  log += "after ";
  EXPECT_EQ(log, "done(50) after ");
  EXPECT_DOUBLE_EQ(obj->alpha(), 1);
  EXPECT_EQ(tw.count(), 0u);
  // A completion attached to a finished tween runs at once.
  auto t = tw.to(obj, 0, {.y = 3});
  bool attached = false;
  t->onComplete([&] { attached = true; });
  EXPECT_TRUE(attached);
}

TEST_F(Tweens, DefaultEaseIsExponentialOut) {
  tw.to(obj, 1, {.x = 100});
  rt.advance(250, 250);
  // The curve is 1 - 2^(-10t). At a quarter of the time it gives 1 - 2^-2.5, so x is about 82.3;
  // at half time it is 96.875.
  EXPECT_NEAR(obj->x(), 100 * (1 - std::pow(2, -2.5)), 1e-9);
  rt.advance(250, 250);
  EXPECT_NEAR(obj->x(), 100 * (1 - std::pow(2, -5)), 1e-9);
  rt.advance(500, 500);
  EXPECT_DOUBLE_EQ(obj->x(), 100);  // exactly the end value
  // The bare formula gives 1 - 2^-10, about 0.999, at the end, so the end point needs an exact
  // value of its own.
  EXPECT_DOUBLE_EQ(easeExpoOut(1), 1);
  EXPECT_DOUBLE_EQ(easeExpoOut(0), 0);
}

TEST_F(Tweens, NewTweenOfAPropertyReplacesTheRunningOnePropertyByProperty) {
  std::string log;
  tw.to(obj, 1, {.x = 100, .y = 100}, [&] { log += "first "; });
  rt.advance(500, 500);
  tw.to(obj, 1, {.x = -10}, [&] { log += "second "; });
  // Both tweens finish within this step. The first, left with y only, was due at 1000 ms and the
  // second at 1500 ms, and their completions run in that order.
  rt.advance(1000, 1000);
  EXPECT_DOUBLE_EQ(obj->x(), -10);
  EXPECT_DOUBLE_EQ(obj->y(), 100);  // the first tween went on with y
  EXPECT_EQ(log, "first second ");

  // A tween left with no property is dropped without its completion.
  log.clear();
  tw.to(obj, 1, {.alpha = 0}, [&] { log += "replaced "; });
  tw.to(obj, 1, {.alpha = 0.5}, [&] { log += "winner "; });
  rt.advance(1000, 1000);
  EXPECT_EQ(log, "winner ");
  EXPECT_DOUBLE_EQ(obj->alpha(), 0.5);

  // apply() sets at once and ends the running tween of that property without completion.
  log.clear();
  tw.to(obj, 1, {.scaleX = 3}, [&] { log += "scaled "; });
  tw.apply(obj.get(), {.scaleX = 2});
  rt.advance(1000, 500);
  EXPECT_DOUBLE_EQ(obj->scaleX(), 2);
  EXPECT_EQ(log, "");
}

TEST_F(Tweens, StopAppliesEndValuesAndRunsCompletionsInCreationOrder) {
  std::string log;
  auto other = std::make_shared<Container>();
  tw.to(obj, 2, {.x = 10}, [&] { log += "x "; });
  tw.to(obj, 2, {.alpha = 0}, [&] {
    log += "alpha ";
    // Made by a completion while stopping: keeps running.
    tw.to(obj, 1, {.y = 5}, [&] { log += "y "; });
  });
  tw.to(other, 2, {.x = 7});
  rt.advance(100, 100);
  // The y tween is created by a completion during this call and must not be finished by it, or a
  // completion that starts its own tween again would never let stop return.
  tw.stop(obj.get());
  EXPECT_EQ(log, "x alpha ");
  EXPECT_DOUBLE_EQ(obj->x(), 10);
  EXPECT_DOUBLE_EQ(obj->alpha(), 0);
  EXPECT_TRUE(tw.isTweening(obj.get()));   // the y tween
  EXPECT_TRUE(tw.isTweening(other.get()));
  rt.advance(1000, 1000);
  EXPECT_EQ(log, "x alpha y ");
  tw.stop(nullptr);  // nothing happens
}

TEST_F(Tweens, ReflectWithRepeatPlaysForwardAndBackAndEndsWhereItShould) {
  obj->setAlpha(1);
  bool done = false;
  // Three legs forth-back-forth: ends on the end value.
  tw.to(obj, 0.4, {.alpha = 0})->linear().repeat(2).reflect().onComplete([&] { done = true; });
  // A leg lasts 400 ms, so this is halfway through the first one. All three legs together take 1.2
  // s, and the completion must wait for the last.
  rt.advance(200, 200);
  EXPECT_NEAR(obj->alpha(), 0.5, 1e-9);
  rt.advance(400, 200);  // 0.6 s: halfway back
  EXPECT_NEAR(obj->alpha(), 0.5, 1e-9);
  rt.advance(200, 200);  // 0.8 s: back at the start
  EXPECT_NEAR(obj->alpha(), 1, 1e-9);
  EXPECT_FALSE(done);
  rt.advance(400, 200);
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(obj->alpha(), 0);

  // Two legs (forth and back) end on the start value, also when stopped early.
  obj->setX(0);
  tw.to(obj, 0.4, {.x = 100})->linear().repeat(1).reflect();
  rt.advance(300, 300);
  // At 300 ms x is on its way to 100. Stopping must jump to where the full run would have ended,
  // which after two legs is the start value 0.
  tw.stop(obj.get());
  EXPECT_DOUBLE_EQ(obj->x(), 0);
}

TEST_F(Tweens, RepeatWithoutReflectRestartsFromTheStart) {
  int done = 0;
  tw.to(obj, 1, {.x = 10})->linear().repeat(1).onComplete([&] { ++done; });
  rt.advance(1500, 500);
  // At 1500 ms the second pass is half done, so x is 5 again and the completion has not been due
  // yet.
  EXPECT_NEAR(obj->x(), 5, 1e-9);
  rt.advance(500, 500);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(obj->x(), 10);
}

TEST_F(Tweens, VisibilityIsNeverTouchedUnlessAsked) {
  tw.to(obj, 0.5, {.alpha = 0});
  rt.advance(1000);
  EXPECT_TRUE(obj->visible());
  obj->setAlpha(0);
  obj->setVisible(false);
  tw.to(obj, 0.5, {.alpha = 1});
  rt.advance(1000);
  EXPECT_FALSE(obj->visible());
  tw.to(obj, 0.5, {.alpha = 0})->autoVisible(true);
  rt.advance(1000);
  EXPECT_FALSE(obj->visible());
  tw.to(obj, 0.5, {.alpha = 1})->autoVisible(true);
  // No time has passed since the call: an object that is to fade in has to be shown at once, or
  // the fade would run unseen.
  EXPECT_TRUE(obj->visible());
}

TEST_F(Tweens, RotationGoesThroughTheVirtualAccessor) {
  // Keeps the angle exactly as it was given, past 360 as well. Halfway from 350 to 450 must
  // therefore read 400, which needs the tween to both read and write through the overrides.
  struct Remembering : Container {
    double remembered = 0;
    double rotation() const override { return remembered; }
    void setRotation(double d) override {
      remembered = d;
      Container::setRotation(d);
    }
  };
  auto r = std::make_shared<Remembering>();
  r->setRotation(350);
  tw.to(r, 1, {.rotation = 450})->linear();
  rt.advance(500, 500);
  EXPECT_DOUBLE_EQ(r->rotation(), 400);
  rt.advance(500, 500);
  EXPECT_DOUBLE_EQ(r->rotation(), 450);
}

TEST_F(Tweens, ATweenOfADestroyedObjectIsDroppedSilently) {
  bool done = false;
  {
    // The only owner goes at the end of the block. If the tween kept the object alive, it would
    // run to its end and call the completion.
    auto temp = std::make_shared<Container>();
    tw.to(temp, 1, {.x = 1}, [&] { done = true; });
  }
  rt.advance(2000);
  EXPECT_FALSE(done);
  EXPECT_EQ(tw.count(), 0u);
}

TEST_F(Tweens, StopWithinEndsEveryTweenOfASubtree) {
  auto child = std::make_shared<Container>();
  obj->addChild(child);
  auto outside = std::make_shared<Container>();
  std::string log;
  tw.to(child, 1, {.x = 5}, [&] { log += "child "; });
  tw.to(obj, 1, {.y = 5}, [&] { log += "obj "; });
  tw.to(outside, 1, {.y = 5}, [&] { log += "outside "; });
  // With false as the second argument the tweens still jump to their end values, but their
  // completions are left out.
  tw.stopWithin(obj.get(), false);
  EXPECT_EQ(log, "");
  EXPECT_DOUBLE_EQ(child->x(), 5);
  EXPECT_TRUE(tw.isTweening(outside.get()));
  EXPECT_FALSE(tw.isTweening(child.get()));
}
