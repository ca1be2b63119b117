// Series stepping with and without wrapping, direct selection, the start rule, and combination
// locks played by taps: opening order, a failing predicate, a start on the answer, inert dials after
// opening and the debug solve.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "quillfen/escapes/CombinationLock.h"
#include "quillfen/escapes/Series.h"
#include "quillfen/room/RoomKit.h"

using namespace roomkit;
using quillfen::escapes::CombinationLock;
using quillfen::escapes::Series;

namespace {

// The three states share one place and start hidden, and the last argument makes s2 the correct
// one. "other" belongs to the scene but is kept out of the series, to test selecting a stranger.
// The package defaults to null so that a test can build the scene without a room.
struct Room9Dial : Doc {
  explicit Room9Dial(std::shared_ptr<quillfen::util::IPackage> p = nullptr) : Doc("Room9Dial", std::move(p)) {
    for (int i = 1; i <= 3; ++i) picture("s" + std::to_string(i), 100, 100, 50, 50, false, true, i == 2);
    picture("other", 300, 100, 50, 50, false);
  }
};

TEST(Series, StepsAndSelectionsRaiseTheirMessagesInOrder) {
  // One row of the table: what is shown at the start, the steps to play, and the journal and index
  // expected afterwards. An index of -1 means that nothing is selected.
  struct Case {
    const char* name;
    std::string shown;  // the states visible at the start, e.g. "s2"
    bool repeat;
    std::string seriesName;
    std::vector<std::string> steps;  // next, previous, set <state>, index <i>
    std::vector<std::string> journal;
    int index;
  };
  // Indices count from 0, so "forward wraps round" starts at 1, goes to 2 and then to 0. A step
  // that cannot move still hides and shows its state but raises no series message, and that
  // missing "Dial.next" or "Dial.previous" is what tells the two apart. With nothing selected
  // there is no state to hide, so the journal begins with a show.
  const std::vector<Case> cases = {
      {"forward wraps round", "s2", true, "Dial", {"next", "next"},
       {"Room9Dial.s2.hide", "Room9Dial.s3.show", "Dial.next", "Room9Dial.s3.hide", "Room9Dial.s1.show", "Dial.next"}, 0},
      {"forward stops at the last without wrapping", "s3", false, "Dial", {"next"},
       {"Room9Dial.s3.hide", "Room9Dial.s3.show"}, 2},
      {"back from the first wraps to the last", "s1", true, "Dial", {"previous"},
       {"Room9Dial.s1.hide", "Room9Dial.s3.show", "Dial.previous"}, 2},
      {"back from the first stays without wrapping", "s1", false, "Dial", {"previous"},
       {"Room9Dial.s1.hide", "Room9Dial.s1.show"}, 0},
      {"no state shown: the first step shows the first", "", true, "Dial", {"next"},
       {"Room9Dial.s1.show", "Dial.next"}, 0},
      {"no state shown: a step back shows the first", "", false, "Dial", {"previous"},
       {"Room9Dial.s1.show", "Dial.previous"}, 0},
      {"selecting an object outside the list selects nothing", "s2", true, "Dial", {"set other"},
       {"Room9Dial.s2.hide"}, -1},
      {"selecting the selected state shows it again", "s2", true, "Dial", {"set s2"},
       {"Room9Dial.s2.hide", "Room9Dial.s2.show", "Dial.set"}, 1},
      {"an empty name gives messages of an empty first part", "s1", true, "", {"next", "set s1"},
       {"Room9Dial.s1.hide", "Room9Dial.s2.show", ".next", "Room9Dial.s2.hide", "Room9Dial.s1.show", ".set"}, 0},
      {"setIndex shows without a series message; outside the list it changes nothing", "s1", true, "Dial",
       {"index 2", "index 3", "index -2", "index -1"},
       {"Room9Dial.s1.hide", "Room9Dial.s3.show", "Room9Dial.s3.hide"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stagehand hand;
    Room room(nullptr);
    auto dial = room.createScene<Room9Dial>();
    // The series reads its start from these flags, so they must be set before it is built. An
    // empty "shown" equals none of the names and leaves all three hidden.
    for (const char* s : {"s1", "s2", "s3"}) (*dial)[s]->setVisible(c.shown == s);
    // The null third argument means no preset selection, which leaves the start to the visible
    // state.
    auto series = std::make_shared<Series>(c.seriesName, std::vector<Sprite>{(*dial)["s1"], (*dial)["s2"], (*dial)["s3"]},
                                           nullptr, c.repeat);
    // Created after the setup, so that the visibility changes above stay out of the expected list.
    Journal journal(room, *hand.sound);
    for (const std::string& step : c.steps) {
      // Splits a step at the space: "set s2" gives the verb "set" and the argument "s2", while
      // "next" leaves the argument empty.
      std::istringstream in(step);
      std::string verb, arg;
      in >> verb >> arg;
      if (verb == "next") series->next(room);
      if (verb == "previous") series->previous(room);
      if (verb == "set") series->setSelected(room, (*dial)[arg].get());
      if (verb == "index") series->setIndex(room, std::stoi(arg));
    }
    EXPECT_EQ(joined(journal.take()), joined(c.journal));
    EXPECT_EQ(series->index(), c.index);
    // Only s2, at index 1, carries the correct mark. An empty selection at -1 therefore has to
    // report false.
    EXPECT_EQ(series->correct(), c.index == 1);
  }
}

TEST(Series, StartsOnTheFirstStateWhoseOwnFlagIsSet) {
  Stagehand hand;
  Room room(nullptr);
  Room9Dial doc;
  // The group is hidden while b inside it is not. This separates an object's own flag from whether
  // it can really be seen, and the own flag decides: a is off and b is on, so the answer is 1
  // although c is on as well.
  auto hidden = doc.group("hiddenGroup", false);
  auto a = doc.picture("a", 0, 0, 10, 10, false, true, false, hidden.get());
  auto b = doc.picture("b", 0, 0, 10, 10, true, true, false, hidden.get());
  auto c = doc.picture("c", 0, 0, 10, 10, true);
  b->setAlpha(3.0 / 255);
  EXPECT_EQ(Series("x", {a, b, c}).index(), 1);         // inside a hidden group, all but transparent
  EXPECT_EQ(Series("x", {a, b, c}, c).index(), 2);      // a preset selection wins
  EXPECT_EQ(Series("x", {a, b}, doc["s1"]).index(), -1);  // a preset outside the list selects nothing
  // The one state is hidden and there is no preset, so nothing is selected.
  EXPECT_EQ(Series("x", {a}).index(), -1);
  // A list without any series counts as correct, as there is none that could be wrong.
  EXPECT_TRUE(Series::seriesCorrect({}));
}

TEST(Series, SwapExchangesIndicesAndBuildersRunOnCorrectAfterEveryCorrectStep) {
  Stagehand hand;
  Room room(nullptr);
  auto dial = room.createScene<Room9Dial>();
  // The twin is built outside the room but has the same scene name, so both sets of states write
  // "Room9Dial." messages. In the swap below only their order tells them apart.
  Room9Dial twin;
  (*dial)["s1"]->setVisible(true);
  twin["s3"]->setVisible(true);
  auto one = std::make_shared<Series>("One", std::vector<Sprite>{(*dial)["s1"], (*dial)["s2"], (*dial)["s3"]});
  auto two = std::make_shared<Series>("Two", std::vector<Sprite>{twin["s1"], twin["s2"], twin["s3"]}, nullptr, false);
  Journal journal(room, *hand.sound);
  // One stands at 0 and Two at 2. The journal's first pair is Two going from s3 to s1, the second
  // is One going from s1 to s3. A swap raises no message under the name of either series.
  one->swap(room, *two);
  EXPECT_EQ(one->index(), 2);
  EXPECT_EQ(two->index(), 0);
  EXPECT_EQ(journal.take(), (std::vector<std::string>{"Room9Dial.s3.hide", "Room9Dial.s1.show", "Room9Dial.s1.hide",
                                                       "Room9Dial.s3.show"}));

  // Counts the continuations. Each runs after its step and only if the series is then correct, so
  // the three correct steps below bring it to 3 and the last one, to s3, adds nothing.
  int correct = 0;
  auto forward = room.actionSeriesNext(two, [&] { ++correct; });
  auto back = room.actionSeriesPrevious(one, [&] { ++correct; });
  auto pick = room.actionSeriesSet(one, (*dial)["s2"], [&] { ++correct; });
  // The predicate looks at the selection at the time it is called, so the same object answers true
  // after one step and false after a later one.
  auto onS2 = room.predicateSeriesSelection(two, twin["s2"]);
  forward();  // Two: s1 -> s2, correct
  EXPECT_TRUE(onS2());
  back();  // One: s3 -> s2, correct
  pick();  // One: s2 again, still correct
  EXPECT_EQ(correct, 3);
  forward();  // Two: s2 -> s3
  EXPECT_FALSE(onS2());
  EXPECT_EQ(correct, 3);
}

// A scene with two dial groups whose states are their children, and a key the lock reveals.
struct Room9Lock : Doc {
  // Both dials start on their first state. The answers are a2 and b3, so dialA needs one tap and
  // dialB two, which lets a test see a tap on the way that does not open the lock.
  explicit Room9Lock(std::shared_ptr<quillfen::util::IPackage> p) : Doc("Room9Lock", std::move(p)) {
    auto a = group("dialA", true, 100, 100);
    auto b = group("dialB", true, 300, 100);
    for (int i = 1; i <= 3; ++i) {
      picture("a" + std::to_string(i), 0, 0, 80, 80, i == 1, true, i == 2, a.get());
      picture("b" + std::to_string(i), 0, 0, 80, 80, i == 1, true, i == 3, b.get());
    }
    picture("key", 500, 100, 40, 40, false);
  }
  // The order of this list is the order in which the taps step through the states.
  std::vector<Sprite> states(const std::string& stem) const {
    return {(*this)[stem + "1"], (*this)[stem + "2"], (*this)[stem + "3"]};
  }
};

// Shared setup for the lock tests: a room with the scene wired, started and on the stage. The
// journal is left empty at first and built last, so that it holds messages from the taps alone.
struct LockBench : Stagehand {
  std::shared_ptr<Room> room = std::make_shared<Room>(nullptr);
  std::shared_ptr<Room9Lock> lock = room->createScene<Room9Lock>();
  std::unique_ptr<Journal> journal;
  std::shared_ptr<CombinationLock> combination;

  explicit LockBench(Room::Predicate predicate = {}, bool debugger = false) {
    // Set before the lock is made, so the runtime has the same mode while the lock is wired and
    // when a click arrives.
    rt.setDebugger(debugger);
    // The two lists run in parallel: the first dial steps through the first list of states, the
    // second dial through the second. An empty predicate puts no condition on the taps.
    combination = room->actionCombinationLock({(*lock)["dialA"], (*lock)["dialB"]},
                                              {lock->states("a"), lock->states("b")},
                                              room->actionEnable({(*lock)["key"]}), "Combination", predicate);
    room->startRoom(lock);
    stage().addChild(room);
    journal = std::make_unique<Journal>(*room, *sound);
  }
  // The destructor body runs before the members are released, so the room leaves the stage while
  // both still exist.
  ~LockBench() { stage().removeChild(room.get()); }
  void tapDial(const char* name) { tap(stage(), *(*lock)[name]); }
};

TEST(CombinationLock, OpensOnTheTapThatMakesEveryDialCorrect) {
  LockBench bench;
  bench.tapDial("dialA");
  EXPECT_FALSE(bench.combination->solved());
  // The effects of a tap come first, the state change and then the series message. The dial's own
  // "used" message closes the tap.
  EXPECT_EQ(bench.journal->take(), (std::vector<std::string>{"Room9Lock.a1.hide", "Room9Lock.a2.show",
                                                              "Combination.next", "Room9Lock.dialA.used.emptyHanded"}));
  bench.tapDial("dialB");
  bench.tapDial("dialB");
  EXPECT_TRUE(bench.combination->solved());
  // The tap that reaches b2 leaves the lock shut. The one that reaches b3 shows the key after its
  // "Combination.next" and before the dial's "used".
  EXPECT_EQ(bench.journal->take(),
            (std::vector<std::string>{"Room9Lock.b1.hide", "Room9Lock.b2.show", "Combination.next",
                                      "Room9Lock.dialB.used.emptyHanded", "Room9Lock.b2.hide", "Room9Lock.b3.show",
                                      "Combination.next", "Room9Lock.key.show", "Room9Lock.dialB.used.emptyHanded"}));
  // Opened: the dials take no taps at all any more.
  tapCentre(bench.stage(), *(*bench.lock)["dialA"]);
  tapCentre(bench.stage(), *(*bench.lock)["dialB"]);
  EXPECT_TRUE(bench.journal->take().empty());
  // The taps after opening left dialA on its answer and raised not even a "used" message.
  EXPECT_TRUE((*bench.lock)["a2"]->visible());
}

TEST(CombinationLock, AFailingPredicateLeavesOnlyTheUsedMessage) {
  bool allowed = false;
  // The predicate captures the flag by reference and is asked on each tap, so changing the flag is
  // enough to let the next tap through.
  LockBench bench([&] { return allowed; });
  bench.tapDial("dialA");
  EXPECT_EQ(bench.journal->take(), std::vector<std::string>{"Room9Lock.dialA.used.emptyHanded"});
  allowed = true;
  bench.tapDial("dialA");
  // The four are the hide, the show, "Combination.next" and the dial's "used" message.
  EXPECT_EQ(bench.journal->take().size(), 4u);
}

TEST(CombinationLock, DialsThatStartOnTheAnswerOpenOnlyAfterGoingRound) {
  Stagehand hand;
  auto room = std::make_shared<Room>(nullptr);
  auto lock = room->createScene<Room9Lock>();
  (*lock)["a1"]->setVisible(false);
  (*lock)["a2"]->setVisible(true);
  (*lock)["b1"]->setVisible(false);
  (*lock)["b3"]->setVisible(true);
  int opened = 0;
  // Both dials already stand on their answers here, yet building the lock does not open it: the
  // check belongs to a step.
  auto combination = room->actionCombinationLock({(*lock)["dialA"], (*lock)["dialB"]},
                                                 {lock->states("a"), lock->states("b")}, [&] { ++opened; });
  room->startRoom(lock);
  hand.stage().addChild(room);
  // These two taps take dialA from a2 to a3 and then to a1, both wrong, while dialB stays on b3.
  for (int i = 0; i < 2; ++i) tap(hand.stage(), *(*lock)["dialA"]);
  EXPECT_EQ(opened, 0);
  tap(hand.stage(), *(*lock)["dialA"]);  // round again to its answer
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(combination->solved());
  hand.stage().removeChild(room.get());
}

TEST(CombinationLock, SecondaryClickSolvesOnlyUnderADebuggingRuntime) {
  for (bool debugger : {false, true}) {
    SCOPED_TRACE(debugger);
    LockBench bench({}, debugger);
    // The click lands on dialB, but the solve works on the whole lock, whichever dial was clicked.
    secondaryTap(bench.stage(), *(*bench.lock)["dialB"]);
    EXPECT_EQ(bench.combination->solved(), debugger);
    if (!debugger) {
      // Without the debugger the click leaves no trace at all, not even a "used" message.
      EXPECT_TRUE(bench.journal->take().empty());
      continue;
    }
    // The solve steps each dial forward in the lock's order until it is correct: once for dialA,
    // twice for dialB. The key then appears as after a normal opening, but no dial reports "used".
    EXPECT_EQ(bench.journal->take(),
              (std::vector<std::string>{"Room9Lock.a1.hide", "Room9Lock.a2.show", "Combination.next",
                                        "Room9Lock.b1.hide", "Room9Lock.b2.show", "Combination.next",
                                        "Room9Lock.b2.hide", "Room9Lock.b3.show", "Combination.next",
                                        "Room9Lock.key.show"}));
  }
}

}  // namespace
