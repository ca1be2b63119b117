/*
 * Exercises the saved game record from two sides: what the static Save calls report in memory, and
 * what JSON lies in the storage folder. The fixture points storage at a scratch folder and resets
 * Save around each test, because that state is shared by the whole process. A test either changes
 * the game through Save and reads the file back, or writes a file itself and calls restart() so
 * that Save loads it. The later tests cover damaged files, failed writes and backups, and the last
 * one checks the level and diamond tables alone, without storage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/ScratchFolder.h"
#include "platform/storage/TraceLog.h"
#include "platform/system/Paths.h"
#include "quillfen/save/Diamonds.h"
#include "quillfen/save/Levels.h"
#include "quillfen/save/Save.h"

using namespace quillfen::save;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
// Compared with whole trace lines, so a change in the wording of the message makes failedLoad()
// report no failure.
const std::string kFailed = "Loading save file failed!";

// Indices count from 0 while levels count from 1: flags(15, {0, 1, 2}) marks levels 1 to 3. Each
// index must be below n, since the write is not range checked.
std::vector<bool> flags(std::size_t n, std::set<std::size_t> on = {}) {
  std::vector<bool> v(n, false);
  for (auto i : on) v[i] = true;
  return v;
}

// What a fresh game holds. A table's flag at index i stands for level shift + i + 1, so index 0 of
// the expansion table, with shift 15, is level 16. Only level 1 starts available.
json defaultRecord() {
  return {{"musicOn", true},
          {"soundsOn", true},
          {"animationOn", false},
          {"coreLevels", {{"count", 15}, {"shift", 0}, {"available", flags(15, {0})}, {"finished", flags(15)}}},
          {"expansionLevels", {{"count", 3}, {"shift", 15}, {"available", flags(3)}, {"finished", flags(3)}}},
          {"diamonds", {{"collected", flags(15)}}},
          {"ratingShown", false},
          {"secretRoomOpened", false}};
}

// A record that differs from the defaults everywhere it can.
json playedRecord() {
  json r = defaultRecord();
  r["musicOn"] = false;
  r["soundsOn"] = false;
  r["animationOn"] = true;
  r["coreLevels"]["available"] = flags(15, {0, 1, 2});
  r["coreLevels"]["finished"] = flags(15, {0, 1});
  r["expansionLevels"]["available"] = flags(3, {0});
  r["diamonds"]["collected"] = flags(15, {0, 4, 14});
  r["ratingShown"] = true;
  r["secretRoomOpened"] = true;
  return r;
}

// Shared setup for the tests that touch storage. The trace log is part of it because a failed load
// shows itself by a traced line and not by a return value.
struct SaveRecord : ::testing::Test {
  ScratchFolder scratch;
  TraceLog log;
  // Built from scratch, so it has to stay declared after it: members are initialised in
  // declaration order.
  fs::path file = scratch / "BrindleMoor.json";

  void SetUp() override {
    // The folder is set before Save is reset, so that whatever Save does from here on finds the
    // scratch folder and not a real one.
    platform::setStorageDirectory(scratch.path());
    Save::resetForTests();
  }
  void TearDown() override {
    Save::resetForTests();
    // The page test installs a callback that refers to its own local variables. Clearing it here
    // keeps a later test from calling it after those are gone, even if that test ended early.
    Levels::setRoomExists(nullptr);
    platform::resetPathsForTests();
  }
  // The record sits under a "save" key in the file. Passing something other than an object is
  // allowed, and the damage table uses that to store a plain number.
  void store(const json& record) { ScratchFolder::put(file, json{{"save", record}}.dump()); }
  // Throws when the file is absent or is not JSON, so a test that calls this right after a setter
  // also proves that the setter wrote a file.
  json stored() { return json::parse(ScratchFolder::get(file))["save"]; }
  // A new process over the same storage folder.
  void restart() {
    Save::resetForTests();
    Save::load();
  }
  // Takes the collected lines out of the log, so each call answers for the time since the previous
  // one. The damage table relies on this, as it has rows without a failure after rows with one.
  bool failedLoad() {
    auto lines = log.take();
    return std::find(lines.begin(), lines.end(), kFailed) != lines.end();
  }
};
}  // namespace

TEST_F(SaveRecord, FirstRunHasTheDefaultsAndWritesNothing) {
  Save::load();
  EXPECT_FALSE(fs::exists(file));
  // A file that does not exist counts as a first run, not as a failed load, so no message is
  // traced.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(Save::serialize(), defaultRecord());
  EXPECT_TRUE(Save::isMusicEnabled());
  EXPECT_TRUE(Save::areSoundsEnabled());
  EXPECT_FALSE(Save::isAnimationEnabled());
  EXPECT_TRUE(Save::isLevelAvailable(1));
  for (int level = 2; level <= 18; ++level) {
    EXPECT_FALSE(Save::isLevelAvailable(level)) << level;
    EXPECT_FALSE(Save::isLevelFinished(level)) << level;
  }
  EXPECT_EQ(Save::diamondsCollected(), 0);
  EXPECT_EQ(Save::diamondsMissing(), 15);
  EXPECT_FALSE(Save::ratingShown());
  EXPECT_FALSE(Save::getSecretRoomOpened());
  EXPECT_EQ(Save::lastPlayedLevelPage(), 1);
}

TEST_F(SaveRecord, EverySetterWritesTheWholeRecordAtOnceButLevelMarksWaitForUpdate) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<void(json&)> expect;
  };
  const Case cases[] = {
      {"music", [] { Save::setMusicOn(false); }, [](json& r) { r["musicOn"] = false; }},
      {"sounds", [] { Save::setSoundsOn(false); }, [](json& r) { r["soundsOn"] = false; }},
      {"animation", [] { Save::setAnimationOn(true); }, [](json& r) { r["animationOn"] = true; }},
      {"ruby", [] { Save::addDiamondDiscovery(7); }, [](json& r) { r["diamonds"]["collected"][7] = true; }},
      {"rating", [] { Save::markRatingAsShown(); }, [](json& r) { r["ratingShown"] = true; }},
      {"secret", [] { Save::setSecretRoomOpened(true); }, [](json& r) { r["secretRoomOpened"] = true; }},
  };
  // Grows with each case and is never set back. Every comparison therefore also checks that the
  // earlier changes are still in the file, which a setter writing only its own field would fail.
  json expected = defaultRecord();
  for (const Case& c : cases) {
    c.change();
    c.expect(expected);
    EXPECT_EQ(stored(), expected) << c.what;
  }

  Save::makeLevelAvailable(2);
  Save::makeLevelFinished(1);
  EXPECT_EQ(stored(), expected) << "level marks are not written by themselves";
  // One update() stores both marks. Level 2 becomes available[1] and level 1 becomes finished[0],
  // as the lists count from 0.
  EXPECT_TRUE(Save::update());
  expected["coreLevels"]["available"][1] = true;
  expected["coreLevels"]["finished"][0] = true;
  EXPECT_EQ(stored(), expected);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveRecord, LevelsOutsideBothTablesChangeNothing) {
  Save::makeLevelAvailable(16);  // after level 15: the expansion table's first flag
  EXPECT_TRUE(Save::isLevelAvailable(16));
  // Values on both sides of the valid range 1 to 18, including ones far beyond it, must neither
  // reach a flag nor be reported as set.
  for (int level : {0, -1, 19, 666, 667, 1 << 30}) {
    Save::makeLevelAvailable(level);
    Save::makeLevelFinished(level);
    EXPECT_FALSE(Save::isLevelAvailable(level)) << level;
    EXPECT_FALSE(Save::isLevelFinished(level)) << level;
  }
  json expected = defaultRecord();
  expected["expansionLevels"]["available"][0] = true;
  EXPECT_EQ(Save::serialize(), expected);

  // Three levels after a shift of 15, so the table holds 16 to 18. Level 15 belongs to the table
  // before it, and 19 is past the end.
  Levels table(3, 15);
  EXPECT_FALSE(table.containsLevel(15));
  EXPECT_TRUE(table.containsLevel(16));
  EXPECT_TRUE(table.containsLevel(18));
  EXPECT_FALSE(table.containsLevel(19));
  EXPECT_EQ(table.count(), 3);
}

// With three levels to a page, level n is on page (n - 1) / 3 + 1. After levels 1 to 5 the first
// unfinished one is 6, on page 2; after 1, 2 and 4 it is 3, still on page 1.
TEST_F(SaveRecord, LastPlayedPageIsThePageOfTheFirstUnfinishedLevel) {
  struct Case {
    std::set<int> finished;
    // Whether the room check says that level 17 exists. With levels 1 to 15 finished, the answer
    // is page 6 if it does, and stays at page 5 if it does not.
    bool levelSeventeen;
    int page;
  };
  std::set<int> all15, all18;
  for (int i = 1; i <= 15; ++i) all15.insert(i);
  all18 = all15;
  all18.insert({16, 17, 18});
  const Case cases[] = {
      {{}, false, 1},       {{1, 2, 3}, false, 2},   {{1, 2, 4}, false, 1}, {{1, 2, 3, 4, 5}, false, 2},
      {all15, false, 5},    {{2, 3, 4, 5, 6}, false, 1},
      {all15, true, 6},     {all18, true, 6},
  };
  for (const Case& c : cases) {
    // Finished marks would otherwise add up from case to case and move the first unfinished level.
    Save::resetForTests();
    Levels::setRoomExists([&](int level) { return c.levelSeventeen && level == 17; });
    for (int level : c.finished) Save::makeLevelFinished(level);
    EXPECT_EQ(Save::lastPlayedLevelPage(), c.page) << c.finished.size() << " finished, level 17: " << c.levelSeventeen;
  }
  // The last callback refers to the loop variable, which no longer exists. Without a callback the
  // limits are those of the core levels: 15 levels, 5 pages.
  Levels::setRoomExists(nullptr);
  EXPECT_EQ(Levels::maximumLevel(), 15);
  EXPECT_EQ(Levels::maximumPages(), 5);
  EXPECT_EQ(Levels::levelsPerPage(), 3);
}

TEST_F(SaveRecord, RubiesAreCountedAndCompletedInAscendingOrder) {
  // Ids run from 0 to 14. Twelve are found here; the repeated 3 and the ids 15 and -1 just outside
  // the range add nothing, which leaves three missing.
  for (int id = 0; id < 12; ++id) Save::addDiamondDiscovery(id);
  EXPECT_EQ(Save::diamondsCollected(), 12);
  Save::addDiamondDiscovery(3);  // again: still 12
  Save::addDiamondDiscovery(15);
  Save::addDiamondDiscovery(-1);
  EXPECT_EQ(Save::diamondsMissing(), 3);
  EXPECT_FALSE(Save::wasDiamondFound(15));

  Save::enableAllDiamonds();
  EXPECT_EQ(Save::diamondsMissing(), 0);
  // Read from the file without a call to update(), so completing the set has to store the record
  // by itself.
  EXPECT_EQ(stored()["diamonds"]["collected"], flags(15, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(SaveRecord, RecordOutlivesARestartAndTheEraseKeyKeepsABackup) {
  store(playedRecord());
  restart();
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(Save::serialize(), playedRecord());
  EXPECT_FALSE(Save::isMusicEnabled());
  EXPECT_TRUE(Save::isLevelFinished(2));
  EXPECT_EQ(Save::diamondsCollected(), 3);
  // Levels 1 and 2 are finished in the played record, so the first unfinished one is 3, the last
  // level of page 1.
  EXPECT_EQ(Save::lastPlayedLevelPage(), 1);

  Save::addDiamondDiscovery(9);
  restart();
  EXPECT_TRUE(Save::wasDiamondFound(9));

  // Any code but the erase key must be refused and leave the record alone.
  EXPECT_FALSE(Save::eraseOnKey(45));
  EXPECT_TRUE(Save::wasDiamondFound(9));
  EXPECT_TRUE(Save::eraseOnKey(Save::ERASE_KEY_CODE));
  EXPECT_EQ(Save::serialize(), defaultRecord());
  EXPECT_EQ(stored(), defaultRecord()) << "stored at once";
  Save::eraseOnKey(Save::ERASE_KEY_CODE);  // a second press must not push the real record out
  // The backup holds the record as it stood at the first erase, so it includes ruby 9, which was
  // added after the played record was loaded.
  json played = playedRecord();
  played["diamonds"]["collected"][9] = true;
  EXPECT_EQ(json::parse(ScratchFolder::get(scratch / "BrindleMoor.backup.json"))["save"], played);

  // Loading again shows that the erased state comes from the file and that the backup is not
  // picked up in its place.
  restart();
  EXPECT_EQ(Save::serialize(), defaultRecord());
}

TEST_F(SaveRecord, DamagedRecordsKeepEveryFieldThatReadsWellWithoutACrash) {
  struct Case {
    const char* what;
    std::function<void(json&)> damage;
    // Whether the load traces its failure message. A wrong type or a missing table does; a missing
    // on/off field does not.
    bool failed;
    // What the loaded record shows (the played record's values, or the defaults where a field does
    // not read).
    bool musicOn, animationOn, level3Available;
    // The ruby list is taken whole or not at all: one null entry gives 0, not 2. Its length is
    // free, though: two entries give 2, and of twenty only the first 15 count.
    int rubies;
    bool ratingShown, secretRoomOpened;
  };
  // A missing on/off field reads as false, even musicOn, whose default is true; one of the wrong
  // type takes the default. A level table needs its exact count and shift, or it falls back to its
  // defaults, where level 3 is not available. The count 4294967311 is 2^32 + 15 and would pass as
  // 15 if it were cut to 32 bits before the comparison. Flag lists may be short, which leaves the
  // remaining levels unavailable, or long, which ignores the surplus.
  const Case cases[] = {
      {"intact", [](json&) {}, false, false, true, true, 3, true, true},
      {"no musicOn", [](json& r) { r.erase("musicOn"); }, false, false, true, true, 3, true, true},
      {"no secretRoomOpened", [](json& r) { r.erase("secretRoomOpened"); }, false, false, true, true, 3, true, false},
      {"no ratingShown", [](json& r) { r.erase("ratingShown"); }, false, false, true, true, 3, false, true},
      {"musicOn a text", [](json& r) { r["musicOn"] = "yes"; }, true, true, true, true, 3, true, true},
      {"animationOn a number", [](json& r) { r["animationOn"] = 1; }, true, false, false, true, 3, true, true},
      {"no coreLevels", [](json& r) { r.erase("coreLevels"); }, true, false, true, false, 3, true, true},
      {"coreLevels a list", [](json& r) { r["coreLevels"] = json::array(); }, true, false, true, false, 3, true, true},
      {"huge count", [](json& r) { r["coreLevels"]["count"] = 2000000000; }, true, false, true, false, 3, true, true},
      {"count past 64 bits", [](json& r) { r["coreLevels"]["count"] = 18446744073709551615ull; }, true, false, true,
       false, 3, true, true},
      {"count wrapping to 15", [](json& r) { r["coreLevels"]["count"] = 4294967311ll; }, true, false, true, false, 3,
       true, true},
      {"count 10", [](json& r) { r["coreLevels"]["count"] = 10; }, true, false, true, false, 3, true, true},
      {"count a fraction", [](json& r) { r["coreLevels"]["count"] = 15.5; }, true, false, true, false, 3, true, true},
      {"shift hugely negative", [](json& r) { r["coreLevels"]["shift"] = -9223372036854775807ll; }, true, false, true,
       false, 3, true, true},
      {"shift 3", [](json& r) { r["coreLevels"]["shift"] = 3; }, true, false, true, false, 3, true, true},
      {"no finished list", [](json& r) { r["coreLevels"].erase("finished"); }, true, false, true, false, 3, true, true},
      {"available entry a text", [](json& r) { r["coreLevels"]["available"][1] = "x"; }, true, false, true, false, 3,
       true, true},
      {"short available list", [](json& r) { r["coreLevels"]["available"] = {true, true}; }, false, false, true, false, 3,
       true, true},
      {"long available list", [](json& r) { r["coreLevels"]["available"] = flags(40, {2, 30}); }, false, false, true,
       true, 3, true, true},
      {"expansion shift 0", [](json& r) { r["expansionLevels"]["shift"] = 0; }, true, false, true, true, 3, true, true},
      {"20 rubies", [](json& r) { r["diamonds"]["collected"] = flags(20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                                          15, 16, 17, 18, 19}); },
       false, false, true, true, 15, true, true},
      {"two rubies listed", [](json& r) { r["diamonds"]["collected"] = {true, true}; }, false, false, true, true, 2, true,
       true},
      {"rubies not a list", [](json& r) { r["diamonds"]["collected"] = 15; }, true, false, true, true, 0, true, true},
      {"ruby entry null", [](json& r) { r["diamonds"]["collected"][4] = nullptr; }, true, false, true, true, 0, true,
       true},
      {"ratingShown a text", [](json& r) { r["ratingShown"] = "yes"; }, true, false, true, true, 3, false, true},
      {"two fields wrong", [](json& r) { r["soundsOn"] = 0; r["secretRoomOpened"] = "x"; }, true, false, true, true, 3,
       true, false},
      {"save a number", [](json& r) { r = 5; }, true, true, false, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json record = playedRecord();
    c.damage(record);
    store(record);
    const std::string before = ScratchFolder::get(file);
    restart();
    EXPECT_EQ(failedLoad(), c.failed);
    EXPECT_EQ(Save::isMusicEnabled(), c.musicOn);
    EXPECT_EQ(Save::isAnimationEnabled(), c.animationOn);
    // Level 3 is available in the played record but not in the defaults, so it tells which of the
    // two the core table came from.
    EXPECT_EQ(Save::isLevelAvailable(3), c.level3Available);
    EXPECT_EQ(Save::diamondsCollected(), c.rubies);
    EXPECT_EQ(Save::diamondsMissing(), 15 - c.rubies);
    EXPECT_EQ(Save::ratingShown(), c.ratingShown);
    EXPECT_EQ(Save::getSecretRoomOpened(), c.secretRoomOpened);
    EXPECT_EQ(ScratchFolder::get(file), before) << "loading writes nothing";
  }
}

TEST_F(SaveRecord, EachDamagedFileIsKeptUnderANumberOfItsOwnBeforeTheFirstWriteReplacesIt) {
  // The second entry is valid JSON with one bad field, and it is kept aside just like unreadable
  // text. The third contains zero bytes, so its length is passed explicitly; otherwise the string
  // would end at the first of them.
  const std::string garbage[] = {"not json at all", "{\"save\": {\"musicOn\": false, \"coreLevels\": 7}}",
                                 std::string("\0\0\xff\xfe", 4), "[1, 2, 3]", ""};
  int n = 0;
  for (const std::string& bytes : garbage) {
    SCOPED_TRACE(n);
    ScratchFolder::put(file, bytes);
    restart();
    EXPECT_TRUE(failedLoad()) << bytes;
    EXPECT_EQ(ScratchFolder::get(file), bytes);

    // The first write after a failed load. It has to set the damaged bytes aside before the new
    // record takes over the file name.
    Save::setSoundsOn(false);
    // Raises n, so the first file goes to number 1, and the check for n + 1 below looks for a
    // second copy of the same damage.
    const fs::path kept = scratch / ("BrindleMoor.damaged" + std::to_string(++n) + ".json");
    EXPECT_EQ(ScratchFolder::get(kept), bytes);
    json expected = Save::serialize();
    EXPECT_EQ(stored(), expected);
    EXPECT_FALSE(expected["soundsOn"]);
    Save::setSoundsOn(true);  // only the first write keeps the damaged file
    EXPECT_EQ(ScratchFolder::get(kept), bytes);
    EXPECT_FALSE(fs::exists(scratch / ("BrindleMoor.damaged" + std::to_string(n + 1) + ".json")));
  }
  // Five damages, five copies; each later one never overwrote an earlier one.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ScratchFolder::get(scratch / ("BrindleMoor.damaged" + std::to_string(k) + ".json")), garbage[k - 1]);

  // A sixth pushes out the oldest only; a copy from an older game version is never touched.
  ScratchFolder::put(scratch / "BrindleMoor.damaged.json", "older");
  ScratchFolder::put(file, "{sixth");
  restart();
  // At most five numbered copies remain. The new one takes number 6, above the highest, and number
  // 1 goes; the freed number is not used again.
  Save::update();
  EXPECT_FALSE(fs::exists(scratch / "BrindleMoor.damaged1.json"));
  for (int k = 2; k <= 5; ++k) EXPECT_TRUE(fs::exists(scratch / ("BrindleMoor.damaged" + std::to_string(k) + ".json")));
  EXPECT_EQ(ScratchFolder::get(scratch / "BrindleMoor.damaged6.json"), "{sixth");
  EXPECT_EQ(ScratchFolder::get(scratch / "BrindleMoor.damaged.json"), "older");
}

// Searches the raw text, because a parsed nlohmann::json object sorts its keys by name and would
// hide the order in the file.
TEST_F(SaveRecord, TheRecordIsStoredWithItsKeysInTheRecordsOwnOrder) {
  Save::setMusicOn(false);
  const std::string text = ScratchFolder::get(file);
  std::vector<std::size_t> at;
  for (const char* key : {"\"musicOn\"", "\"soundsOn\"", "\"animationOn\"", "\"coreLevels\"", "\"count\"", "\"shift\"",
                          "\"available\"", "\"finished\"", "\"expansionLevels\"", "\"diamonds\"", "\"collected\"",
                          "\"ratingShown\"", "\"secretRoomOpened\""}) {
    // Finds the first occurrence, so "count" to "finished" are the ones inside coreLevels and must
    // come before "expansionLevels".
    at.push_back(text.find(key));
    // A missing key gives npos, the largest value, which would still pass as sorted if it were the
    // last one.
    EXPECT_NE(at.back(), std::string::npos) << key;
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
  EXPECT_EQ(stored(), Save::serialize());
}

TEST_F(SaveRecord, WritesThatFailLeaveThePreviousFile) {
  store(playedRecord());
  restart();
  const std::string before = ScratchFolder::get(file);
  // The fault hits one rename only: nothing switches it off, yet the update() further down
  // succeeds.
  platform::AtomicFile::injectFaultForTests(platform::AtomicFile::Fault::FailRename);
  Save::setMusicOn(true);
  EXPECT_EQ(ScratchFolder::get(file), before);
  EXPECT_TRUE(Save::isMusicEnabled()) << "the running game keeps the change";
  EXPECT_TRUE(Save::update()) << "and the next write stores it";
  EXPECT_TRUE(stored()["musicOn"]);

  // A damaged file that cannot be kept aside is not overwritten either.
  ScratchFolder::put(file, "{broken");
  restart();
  log.take();
  platform::AtomicFile::injectFaultForTests(platform::AtomicFile::Fault::FailRename);
  // Here the rename that fails is the one that sets the damaged file aside. The write is given up
  // with it, since going on would destroy the only copy.
  EXPECT_FALSE(Save::update());
  EXPECT_EQ(ScratchFolder::get(file), "{broken");
  // The failed attempt is not forgotten: this call first keeps the damaged bytes and then stores
  // the record, which holds the defaults as nothing could be read.
  EXPECT_TRUE(Save::update());
  EXPECT_EQ(ScratchFolder::get(scratch / "BrindleMoor.damaged1.json"), "{broken");
  EXPECT_EQ(stored(), defaultRecord());
}

TEST(SaveParts, TablesReadTheirOwnFormBackAndRefuseOthersUnchanged) {
  Levels core(15);
  core.makeAvailable(1);
  core.makeAvailable(15);
  core.finish(7);
  Levels copy(15);
  copy.deserialize(core.serialize());
  EXPECT_EQ(copy.serialize(), core.serialize());

  // No value at all, a list instead of an object, a flag list that is a single boolean, a count
  // given as text and a negative count.
  const json refused[] = {json(), json::array(), json{{"count", 15}, {"shift", 0}, {"available", true}, {"finished", {}}},
                          json{{"count", "15"}, {"shift", 0}, {"available", {}}, {"finished", {}}},
                          json{{"count", -1}, {"shift", 0}, {"available", {}}, {"finished", {}}}};
  for (const json& data : refused) {
    EXPECT_THROW(copy.deserialize(data), LevelsFormatError) << data;
    // A refused record must not leave the table half changed, so the data has to be checked in
    // full before any flag is replaced.
    EXPECT_EQ(copy.serialize(), core.serialize()) << data;
  }

  Diamonds rubies;
  rubies.add(0);
  rubies.add(14);
  Diamonds back;
  back.deserialize(rubies.serialize());
  EXPECT_EQ(back.collected(), 2);
  EXPECT_TRUE(back.wasFound(14));
  // The first entry reads well and the second does not. Rubies 0 and 14 must both still be there
  // afterwards, so the old list cannot be cleared before the new one is known to be good.
  EXPECT_THROW(back.deserialize(json{{"collected", {true, 3}}}), DiamondsFormatError);
  EXPECT_EQ(back.serialize(), rubies.serialize());
}
