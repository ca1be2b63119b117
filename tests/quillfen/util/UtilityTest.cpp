/*
 * Checks callback calling, shuffling, the random source and link opening. Utility::execute fits
 * the given arguments to what a callable accepts, cutting extra ones and padding missing pointers
 * with null; the static assertions test that count at compile time and the Execute tests test the
 * calls. Shuffle draws its numbers from Random, whose source is process-wide, so tests either seed
 * it or replace it with scripted numbers and reset it afterwards. Link failures show up as one
 * trace line and never as an exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/links/LinkOpener.h"
#include "platform/storage/TraceLog.h"
#include "quillfen/util/Random.h"
#include "quillfen/util/Utility.h"

using namespace quillfen::util;

namespace {
struct Thing {
  int id;
};

// Which arguments a callback received, as text: "1,null" and so on.
std::string show(const Thing* t) { return t ? std::to_string(t->id) : "null"; }

// Asks for the count as a call would, with the callable as an lvalue and the arguments as
// forwarding references. The result is the number of arguments to pass, or -1 when no count fits.
template <class F, class... Args>
constexpr long countFor() {
  return detail::argumentCount<F&, std::tuple<Args&&...>>();
}

// The number of arguments chosen for each callback shape, worked out by the compiler.
using OneThing = void (*)(Thing*);
using TwoThings = void (*)(Thing*, Thing*);
using FourThings = void (*)(Thing*, Thing*, Thing*, Thing*);
using FiveThings = void (*)(Thing*, Thing*, Thing*, Thing*, Thing*);
using NoArgs = void (*)();
using TwoInts = void (*)(int, int);
using TextAndThing = void (*)(std::string, Thing*);
static_assert(countFor<NoArgs, Thing*>() == 0);
static_assert(countFor<OneThing, Thing*, Thing*, Thing*>() == 1);
// One argument given and one null added makes two; with no arguments at all, as in the next line,
// both are added.
static_assert(countFor<TwoThings, Thing*>() == 2);
static_assert(countFor<TwoThings>() == 2);
static_assert(countFor<FourThings>() == 4);
static_assert(countFor<FiveThings>() == -1);    // padding stops at four
static_assert(countFor<TwoInts, int>() == -1);  // numbers are never padded
// The given string fills the first place and null the second. A missing string has no such filler
// here.
static_assert(countFor<TextAndThing, std::string>() == 2);
static_assert(countFor<std::function<void(std::shared_ptr<Thing>)>>() == 1);

// Shared under two names so that tests report as separate suites. The reset matters because a
// script or seed left in Random would change the draws of later tests.
struct Fixture : ::testing::Test {
  void TearDown() override { Random::resetForTests(); }
};
using Execute = Fixture;
using Shuffle = Fixture;

// Replaces the random source by a list of numbers, given out in order.
void script(std::vector<double> values) {
  // The position lives on the heap because the closure cannot change its own captures and may be
  // copied; copies then share one position. It wraps at the end of the list, so the list must not
  // be empty.
  auto at = std::make_shared<std::size_t>(0);
  Random::replace([values = std::move(values), at] { return values.at((*at)++ % values.size()); });
}
}  // namespace

TEST_F(Execute, PassesExactlyTheArgumentsTheCallableDeclares) {
  Thing a{1}, b{2}, c{3};
  std::string got;
  auto two = [&](Thing* x, Thing* y) { got = show(x) + "," + show(y); };
  auto one = [&](Thing* x) { got = show(x); };
  auto none = [&] { got = "none"; };
  auto four = [&](Thing* w, Thing* x, Thing* y, Thing* z) {
    got = show(w) + "," + show(x) + "," + show(y) + "," + show(z);
  };
  // Accepts any number of arguments, so there is nothing to cut and all that are given arrive.
  auto all = [&](auto... xs) { got = std::to_string(sizeof...(xs)); };

  struct Case {
    const char* what;
    std::function<void()> call;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"two declared, one given: padded with null", [&] { Utility::execute(two, &a); }, "1,null"},
      {"two declared, two given", [&] { Utility::execute(two, &a, &b); }, "1,2"},
      {"two declared, three given: cut", [&] { Utility::execute(two, &a, &b, &c); }, "1,2"},
      {"one declared, three given", [&] { Utility::execute(one, &a, &b, &c); }, "1"},
      {"none declared, one given", [&] { Utility::execute(none, &a); }, "none"},
      {"four declared, none given", [&] { Utility::execute(four); }, "null,null,null,null"},
      {"four declared, one given", [&] { Utility::execute(four, &b); }, "2,null,null,null"},
      {"variadic takes everything", [&] { Utility::execute(all, &a, &b, &c); }, "3"},
      {"std::function, none given",
       [&] { Utility::execute(std::function<void(Thing*)>([&](Thing* x) { got = show(x); })); }, "null"},
      {"null function pointer", [&] { Utility::execute(static_cast<OneThing>(nullptr), &a); }, ""},
      {"empty std::function", [&] { Utility::execute(std::function<void(Thing*)>(), &a); }, ""},
      {"nullptr", [&] { Utility::execute(nullptr, &a); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared each round, so the rows with a null or empty callable, which expect "", prove that
    // nothing was called.
    got.clear();
    c.call();
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(Execute, KeepsValueCategoriesAndPadsSmartPointersAndFunctions) {
  std::unique_ptr<int> moved;
  // A unique_ptr cannot be copied, so this compiles only if the argument is moved all the way
  // through to the parameter.
  Utility::execute([&](std::unique_ptr<int> p) { moved = std::move(p); }, std::make_unique<int>(7));
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, 7);

  std::string text = "kept";
  // The non-const reference binds to the caller's own string, and the appended text shows that no
  // copy was passed. The two missing arguments are filled with a null shared_ptr and an empty
  // function.
  Utility::execute(
      [](std::string& s, std::shared_ptr<Thing> t, std::function<void()> f) {
        s += t ? "+thing" : "+null";
        if (!f) s += "+nofn";
      },
      text);
  EXPECT_EQ(text, "kept+null+nofn");

  int result = 0;
  // The extra text is cut and the callback's return value is dropped; the capture shows that 21
  // arrived.
  Utility::execute([&](int x) { return result = x * 2; }, 21, "ignored");
  EXPECT_EQ(result, 42);
}

TEST_F(Shuffle, ReturnsAShuffledCopyAndLeavesTheListAlone) {
  Random::seed(7);
  const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
  auto copy = list;
  auto shuffled = Utility::shuffle(copy);
  EXPECT_EQ(copy, list);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));
  // Lists of zero and one element have nothing to swap but must still come back as they are.
  EXPECT_TRUE(Utility::shuffle(std::vector<int>{}).empty());
  EXPECT_EQ(Utility::shuffle(std::vector<std::string>{"only"}), std::vector<std::string>{"only"});
}

TEST_F(Shuffle, FollowsTheSwapRuleSoEveryOrderOfThreeIsReachable) {
  // j = i + int((n - i) * r): for three elements r picks j from {0, 1, 2}, then from {1, 2}.
  const std::vector<char> list = {'a', 'b', 'c'};
  // The key holds the offsets added to i, not the indexes. For {2, 1}: i = 0 swaps a and c, giving
  // "cba"; then i = 1 takes j = 1 + 1 = 2 and swaps b and a, giving "cab".
  const std::map<std::pair<int, int>, std::string> expected = {
      {{0, 0}, "abc"}, {{0, 1}, "acb"}, {{1, 0}, "bac"}, {{1, 1}, "bca"}, {{2, 0}, "cba"}, {{2, 1}, "cab"},
  };
  std::set<std::string> seen;
  for (const auto& [picks, order] : expected) {
    // The added half aims at the middle of each pick's interval, away from rounding at its edges:
    // pick 2 of three gives 2.5 / 3, about 0.83, and int(3 * 0.83) is 2. The last number covers a
    // draw for the final element, where int(1 * 0.5) is 0 and moves nothing.
    script({(picks.first + 0.5) / 3, (picks.second + 0.5) / 2, 0.5});
    auto s = Utility::shuffle(list);
    std::string got(s.begin(), s.end());
    EXPECT_EQ(got, order) << picks.first << "," << picks.second;
    seen.insert(got);
  }
  EXPECT_EQ(seen.size(), 6u);

  // A source that misbehaves cannot push an index past the end.
  script({1.0, 2.0, std::numeric_limits<double>::quiet_NaN()});
  auto s = Utility::shuffle(list);
  EXPECT_TRUE(std::is_permutation(s.begin(), s.end(), list.begin()));
}

TEST_F(Shuffle, EveryOrderIsAboutEquallyLikely) {
  Random::seed(2024);
  std::map<std::vector<int>, int> counts;
  const int rounds = 24000;
  for (int i = 0; i < rounds; ++i) ++counts[Utility::shuffle(std::vector<int>{0, 1, 2, 3})];
  // Four elements have 4! = 24 orders. This has to be checked first, since an order that never
  // came up has no entry for the loop below to find.
  ASSERT_EQ(counts.size(), 24u);
  // The mean is 24000 / 24 = 1000 with a standard deviation of about 31, so 150 allows nearly five
  // deviations. The fixed seed makes the outcome repeatable.
  for (const auto& [order, n] : counts) EXPECT_NEAR(n, rounds / 24, 150);
}

TEST(RandomSource, SeedsRepeatAndReplacedSourcesStayInsideZeroToOne) {
  Random::seed(99);
  std::vector<double> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::next());
  Random::seed(99);
  // Exact comparison is right here: the same seed has to replay the same doubles, not close ones.
  for (double v : first) EXPECT_EQ(Random::next(), v);

  struct Case {
    double given, expected;
  };
  // Values below zero and NaN become 0, and values from 1 upwards become the largest double below
  // 1. That keeps int(n * r) below n for callers such as the shuffle.
  const std::vector<Case> cases = {
      {0.25, 0.25},       {0.0, 0.0}, {-3.0, 0.0}, {1.0, std::nextafter(1.0, 0.0)}, {7.5, std::nextafter(1.0, 0.0)},
      {std::nan(""), 0.0}};
  for (const auto& c : cases) {
    auto previous = Random::replace([v = c.given] { return v; });
    EXPECT_EQ(Random::next(), c.expected) << c.given;
    // Puts back what replace returned, so scripted sources do not pile up and the check after the
    // loop sees the state from before it.
    Random::replace(previous);
  }
  EXPECT_FALSE(Random::replace(nullptr));  // the built-in generator was in use
  Random::resetForTests();
  double r = Random::next();
  EXPECT_TRUE(r >= 0 && r < 1);
}

TEST(OpenLink, RefusedOrFailingLinksWriteTheOneTraceLine) {
  TraceLog log;
  Utility::openLink("https://example.org/");  // no runtime at all
  EXPECT_EQ(log.take(), std::vector<std::string>{"Error occurred! Utility::openLink"});

  platform::Runtime rt(std::make_shared<platform::ManualClock>());
  auto recording = std::make_shared<platform::RecordingLinkOpener>();
  rt.setLinks(recording);
  Utility::openLink("https://example.org/game");
  EXPECT_EQ(recording->opened, std::vector<std::string>{"https://example.org/game"});
  EXPECT_TRUE(log.take().empty());

  Utility::openLink("javascript:alert(1)");
  auto lines = log.take();
  // Counted and not compared as a whole list, so further trace lines about the refused address may
  // stand beside this one.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error occurred! Utility::openLink"), 1);
  // Still the one link from before: the refused address never reached the opener.
  EXPECT_EQ(recording->opened.size(), 1u);

  struct Throwing : platform::LinkOpener {
    bool open(const std::string&) override { throw std::runtime_error("no browser"); }
  };
  // The opener's exception has to stop inside openLink; if it got out, this test would fail before
  // reading the trace.
  rt.setLinks(std::make_shared<Throwing>());
  Utility::openLink("https://example.org/");
  EXPECT_EQ(log.take(), std::vector<std::string>{"Error occurred! Utility::openLink"});
}
