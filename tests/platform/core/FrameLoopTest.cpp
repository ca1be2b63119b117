/*
 * Runs a Runtime by hand on a manual clock and checks what a frame does and in which order: queued
 * input, pollers, timers, tweens, then the enter-frame broadcast. Time stands still until a test
 * moves it, so a frame without an advance runs only work that is already due. Several tests append
 * words to a log from their callbacks and compare the whole string, which checks order and number
 * of calls at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/display/Container.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {
struct Loop : ::testing::Test {
  // Declared before rt, because members are initialised in order and rt is built from it. The test
  // and the runtime share the one clock.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Runtime rt{clock};
};
}  // namespace

TEST_F(Loop, TimersRunByDueTimeThenCreationAndNewOnesWaitForTheNextFrame) {
  std::string log;
  auto& s = rt.scheduler();
  s.setTimeout(20, [&] { log += "b "; });
  s.setTimeout(10, [&] { log += "a "; });
  s.setTimeout(20, [&] { log += "c "; });
  // The nested post is made while the frame is running timers and must wait for the next frame.
  // Otherwise a callback that posts itself again would keep one frame going for ever.
  s.post([&] {
    log += "post ";
    rt.scheduler().post([&] { log += "nested "; });
  });
  rt.frame();
  EXPECT_EQ(log, "post ");
  rt.frame();
  EXPECT_EQ(log, "post nested ");
  // At 25 ms all three timers are overdue. The 10 ms one runs first although it was made second,
  // and the two 20 ms ones keep their order of creation.
  clock->advance(25);
  rt.frame();
  EXPECT_EQ(log, "post nested a b c ");
}

TEST_F(Loop, CancelledTimersNeverRunAndTimerGroupsCancelTogether) {
  int runs = 0;
  auto& s = rt.scheduler();
  auto id = s.setTimeout(5, [&] { ++runs; });
  EXPECT_TRUE(s.cancel(id));
  EXPECT_FALSE(s.cancel(id));
  {
    TimerGroup group(s);
    group.setTimeout(5, [&] { ++runs; });
    group.setTimeout(50, [&] { ++runs; });
    rt.advance(10);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(group.pendingCount(), 1u);
  }  // destroyed with one timer pending
  rt.advance(100);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(s.size(), 0u);
}

TEST_F(Loop, OneFrameRunsInputThenTimersThenTweensThenEnterFrame) {
  std::string log;
  auto obj = std::make_shared<Container>();
  obj->addEventListener(events::ENTER_FRAME, [&](Event&) { log += "frame "; });
  rt.scheduler().post([&] { log += "timer "; });
  rt.tweener().to(obj, 0.001, {.x = 1}, [&] { log += "tween "; });
  rt.queueInput([&] { log += "input "; });
  rt.addPoller([&] { log += "io "; });
  clock->advance(16);
  rt.frame();
  EXPECT_EQ(log, "input io timer tween frame ");
}

TEST_F(Loop, EnterFrameSkipsListenersDestroyedDuringTheBroadcast) {
  int second = 0;
  auto a = std::make_shared<Container>();
  auto b = std::make_shared<Container>();
  // The listener on a drops the only owner of b in the middle of the broadcast, so b must be left
  // out although it was registered when the broadcast began.
  a->addEventListener(events::ENTER_FRAME, [&](Event&) { b.reset(); });
  b->addEventListener(events::ENTER_FRAME, [&](Event&) { ++second; });
  rt.frame();
  EXPECT_EQ(second, 0);
  a->removeEventListeners(events::ENTER_FRAME);
  rt.frame();
}

TEST_F(Loop, WithCatchErrorsOneFailingHandlerIsTracedAndTheFrameGoesOn) {
  std::string traced;
  auto old = setTraceSink([&](const std::string& l) { traced += l + "\n"; });
  rt.setCatchErrors(true);
  bool later = false;
  rt.scheduler().post([] { throw std::runtime_error("broken timer"); });
  rt.scheduler().post([&] { later = true; });
  rt.frame();
  setTraceSink(old);
  EXPECT_TRUE(later);
  EXPECT_NE(traced.find("broken timer"), std::string::npos);
  // Without it (tests) the failure surfaces.
  rt.setCatchErrors(false);
  rt.scheduler().post([] { throw std::runtime_error("again"); });
  EXPECT_THROW(rt.frame(), std::runtime_error);
}

TEST_F(Loop, ActivationIsDispatchedOnTheStageOnlyOnChange) {
  std::string log;
  rt.stage().addEventListener(events::ACTIVATE, [&](Event&) { log += "on "; });
  rt.stage().addEventListener(events::DEACTIVATE, [&](Event&) { log += "off "; });
  rt.setActive(true);
  rt.setActive(false);
  rt.setActive(false);
  rt.setActive(true);
  // The first setActive(true) logs nothing, since the runtime starts out active.
  EXPECT_EQ(log, "off on ");
}

TEST_F(Loop, TheNewestRuntimeIsCurrent) {
  EXPECT_EQ(&Runtime::current(), &rt);
  {
    Runtime inner{std::make_shared<ManualClock>()};
    EXPECT_EQ(&Runtime::current(), &inner);
  }
  EXPECT_EQ(&Runtime::current(), &rt);
}

TEST_F(Loop, AdvanceEndsExactlyAtItsTargetSoATimerDueThenFiresInTheLastFrame) {
  // Spans whose 1/60 s steps do not add up exactly in floating point.
  for (double span : {1000.0, 250.0, 100.0 / 3, 7.0}) {
    const double start = clock->nowMs();
    int frames = 0, fired = 0;
    auto listener = rt.stage().addEventListener(platform::events::ENTER_FRAME, [&](platform::Event&) { ++frames; });
    rt.scheduler().setTimeout(span, [&] { ++fired; });
    rt.advance(span);
    rt.stage().removeEventListener(listener);
    EXPECT_EQ(fired, 1) << span;
    EXPECT_DOUBLE_EQ(clock->nowMs(), start + span) << span;
    // For 250 ms the quotient is 15, so 15 frames; for 7 ms it is 0.42, so one short frame. Taking
    // off 1e-6 keeps a quotient that rounding pushed just over a whole number from counting one
    // frame too many.
    EXPECT_EQ(frames, int(std::ceil(span / (1000.0 / 60) - 1e-6))) << span;
  }
}
