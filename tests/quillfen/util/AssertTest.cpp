/*
 * Table-driven checks of Assert and MathUtility::clamp. Each table row holds an input and its
 * outcome, and one loop runs the rows, so a new case needs a new row and no new code. Assert is
 * driven through closures because its argument types differ from row to row. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "quillfen/util/Assert.h"
#include "quillfen/util/MathUtility.h"

using namespace quillfen::util;

TEST(AssertCheck, FalsyValuesFailWithExactlyTheMessageAndTruthyOnesPass) {
  // These two locals are captured by reference in the pointer and null text rows, so they have to
  // outlive the loop that runs the closures.
  int value = 5;
  const char* nullText = nullptr;
  struct Case {
    const char* what;
    std::function<void()> check;
    bool fails;
  };
  const std::vector<Case> cases = {
      {"true", [] { Assert(true, "m"); }, false},
      {"false", [] { Assert(false, "m"); }, true},
      {"1", [] { Assert(1, "m"); }, false},
      {"-1", [] { Assert(-1, "m"); }, false},
      {"0", [] { Assert(0, "m"); }, true},
      {"0u", [] { Assert(0u, "m"); }, true},
      {"0.5", [] { Assert(0.5, "m"); }, false},
      {"0.0", [] { Assert(0.0, "m"); }, true},
      {"-0.0", [] { Assert(-0.0, "m"); }, true},
      {"NaN", [] { Assert(std::numeric_limits<double>::quiet_NaN(), "m"); }, true},
      {"NaN float", [] { Assert(std::nanf(""), "m"); }, true},
      {"infinity", [] { Assert(std::numeric_limits<double>::infinity(), "m"); }, false},
      {"pointer", [&] { Assert(&value, "m"); }, false},
      {"null pointer", [] { Assert(static_cast<int*>(nullptr), "m"); }, true},
      {"nullptr", [] { Assert(nullptr, "m"); }, true},
      {"shared_ptr", [] { Assert(std::make_shared<int>(0), "m"); }, false},
      {"empty shared_ptr", [] { Assert(std::shared_ptr<int>(), "m"); }, true},
      {"text", [] { Assert("text", "m"); }, false},
      {"\"0\" is a text, not a number", [] { Assert("0", "m"); }, false},
      {"empty text", [] { Assert("", "m"); }, true},
      {"null text", [&] { Assert(nullText, "m"); }, true},
      {"string", [] { Assert(std::string("x"), "m"); }, false},
      {"empty string", [] { Assert(std::string(), "m"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.fails) {
      EXPECT_NO_THROW(c.check());
      continue;
    }
    // Caught by hand because the message is compared as well as the type. ADD_FAILURE records the
    // miss without throwing, and an exception of another type leaves the loop and fails the whole
    // test.
    try {
      c.check();
      ADD_FAILURE() << "no failure";
    } catch (const AssertionError& e) {
      EXPECT_STREQ(e.what(), "m");
    }
  }
}

TEST(AssertCheck, TheDefaultMessageIsEmptyAndTheErrorIsALogicError) {
  try {
    Assert(0);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "");
  }
  EXPECT_THROW(Assert(false, "Platform is not correct."), std::logic_error);
  EXPECT_NO_THROW(Assert("non-empty"));
}

TEST(Clamp, TestsTheLowerBoundFirst) {
  struct Case {
    double value, min, max, expected;
  };
  const std::vector<Case> cases = {
      {5, 0, 10, 5},         {-1, 0, 10, 0},         {11, 0, 10, 10},  {0, 0, 10, 0},  {10, 0, 10, 10},
      {-100, -860, 0, -100}, {-2000, -860, 0, -860}, {30, -860, 0, 0}, {5, 10, 0, 10},  // below min: min, although it
                                                                                        // is above max
      {20, 10, 0, 0},                                                                   // not below min, above max: max
  };
  for (const auto& c : cases)
    EXPECT_EQ(MathUtility::clamp(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
  // NaN equals nothing, itself included, so it cannot be a table row compared with EXPECT_EQ. Both
  // bound comparisons are false for it and it comes back unchanged.
  EXPECT_TRUE(std::isnan(MathUtility::clamp(std::nan(""), 0.0, 1.0)));
  // Checked by the compiler, which keeps clamp usable in constant expressions and with integers: 7
  // is above 3, so 3.
  static_assert(MathUtility::clamp(7, 1, 3) == 3);
}
