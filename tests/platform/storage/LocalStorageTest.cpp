/*
 * Checks that named JSON objects survive on disk: LocalStorage keeps one file per name, and
 * StoredObject holds a shared copy in memory that reaches the file by flush(). The typical test
 * writes a record, disturbs the folder or injects a fault, and then reads back to see that either
 * the old or the new record is there in full. Reads separate a missing file from a damaged one,
 * and a failed write leaves one trace line. The fixture gives each test its own folder, so
 * leftovers can be counted by listing it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/LocalStorage.h"
#include "platform/storage/ScratchFolder.h"
#include "platform/storage/StoredObject.h"
#include "platform/storage/TraceLog.h"
#include "platform/system/Paths.h"

using namespace platform;
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {
struct Storage : ::testing::Test {
  // Comes first because storage takes its path during construction.
  ScratchFolder scratch;
  LocalStorage storage{scratch.path()};
  TraceLog log;

  // nlohmann turns a braced list into an object when each element is a pair starting with a
  // string, so the outermost braces give an object with the one key save.
  const json record = {{"save", {{"musicOn", true}, {"coreLevels", {{"count", 15}, {"shift", 0}}}}}};

  std::vector<std::string> temporaries() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(scratch.path()))
      if (AtomicFile::isTemporaryName(e.path().filename().string())) out.push_back(e.path().filename().string());
    return out;
  }
};
}  // namespace

TEST_F(Storage, WrittenObjectsReadBackFromOneJsonFileEach) {
  EXPECT_EQ(storage.read("BrindleMoor").status, LocalStorage::Status::Missing);
  EXPECT_FALSE(storage.exists("BrindleMoor"));

  ASSERT_TRUE(storage.write("BrindleMoor", record));
  EXPECT_EQ(storage.pathOf("BrindleMoor"), scratch / "BrindleMoor.json");
  EXPECT_TRUE(fs::is_regular_file(scratch / "BrindleMoor.json"));
  EXPECT_TRUE(storage.exists("BrindleMoor"));
  auto back = storage.read("BrindleMoor");
  EXPECT_EQ(back.status, LocalStorage::Status::Ok);
  EXPECT_EQ(back.value, record);

  // A string that is not UTF-8 is written with replacement characters instead of throwing.
  ASSERT_TRUE(storage.write("Odd", json{{"name", std::string("caf\xE9")}}));
  EXPECT_EQ(storage.read("Odd").status, LocalStorage::Status::Ok);

  EXPECT_TRUE(storage.remove("BrindleMoor"));
  EXPECT_FALSE(storage.exists("BrindleMoor"));
  EXPECT_EQ(storage.read("BrindleMoor").status, LocalStorage::Status::Missing);
  EXPECT_TRUE(storage.remove("BrindleMoor"));  // already gone
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Storage, TheDefaultFolderIsTheStorageDirectoryAtTheTimeOfEachCall) {
  ScratchFolder other;
  setStorageDirectory(scratch.path());
  // Built without a folder, so it asks for the storage directory on each call: A lands in the
  // first folder and B in the second, though the object is the same.
  LocalStorage defaults;
  ASSERT_TRUE(defaults.write("A", json::object()));
  setStorageDirectory(other.path());
  ASSERT_TRUE(defaults.write("B", json::object()));
  resetPathsForTests();
  EXPECT_TRUE(fs::exists(scratch / "A.json"));
  EXPECT_TRUE(fs::exists(other / "B.json"));
}

TEST_F(Storage, DamagedFilesReadAsDamagedWithOneTraceLine) {
  struct Case {
    const char* what;
    std::string content;
    LocalStorage::Status expected;
  };
  // The 200000 brackets are well formed, but a parser that recursed once per level could run out
  // of stack. The read has to give up and answer Damaged instead of crashing.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The explicit lengths keep zero bytes that would otherwise end the string. Zeros after a
  // complete object are tolerated: 8 characters of text and 3 zeros make the 11 bytes that read as
  // Ok. A zero followed by \xFF is damage, as the 4 bytes of the binary tail show. An empty object
  // is Ok, while an empty file is not.
  const std::vector<Case> cases = {
      {"empty", "", LocalStorage::Status::Damaged},
      {"truncated", R"({"save": {"musicOn": tr)", LocalStorage::Status::Damaged},
      {"cut after a key", R"({"save":)", LocalStorage::Status::Damaged},
      {"array", "[1, 2, 3]", LocalStorage::Status::Damaged},
      {"number", "42", LocalStorage::Status::Damaged},
      {"string", R"("save")", LocalStorage::Status::Damaged},
      {"null", "null", LocalStorage::Status::Damaged},
      {"binary", std::string("\x00\xFF\xFE\x01\x89PNG\r\n\x1A\n", 12), LocalStorage::Status::Damaged},
      {"object with binary tail", std::string("{}\x00\xFF", 4), LocalStorage::Status::Damaged},
      {"invalid UTF-8 in a string", "{\"a\": \"\xFF\xFE\"}", LocalStorage::Status::Damaged},
      {"nested too deeply", "{\"a\": " + deep + "}", LocalStorage::Status::Damaged},
      {"deep array", deep, LocalStorage::Status::Damaged},
      {"only zero bytes", std::string(64, '\0'), LocalStorage::Status::Damaged},
      {"empty object", "{}", LocalStorage::Status::Ok},
      {"zero padding after the text", std::string("{\"a\": 1}\0\0\0", 11), LocalStorage::Status::Ok},
      {"byte-order mark and spaces", "\xEF\xBB\xBF  {\"a\": 1}\n", LocalStorage::Status::Ok},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder::put(scratch / "Record.json", c.content);
    log.take();
    auto result = storage.read("Record");
    EXPECT_EQ(result.status, c.expected);
    // A damaged file still yields an empty object and not null, so a caller can go on and set keys
    // on it.
    EXPECT_TRUE(result.value.is_object());
    EXPECT_EQ(log.take().size(), c.expected == LocalStorage::Status::Damaged ? 1u : 0u);
    if (c.expected == LocalStorage::Status::Damaged) {
      EXPECT_TRUE(result.value.empty());
    }
  }
  // Something that is not a file at all.
  fs::remove(scratch / "Record.json");
  // A folder with the record's name is there but cannot be read, so it counts as damaged rather
  // than missing, while exists() answers false for it.
  fs::create_directory(scratch / "Record.json");
  EXPECT_EQ(storage.read("Record").status, LocalStorage::Status::Damaged);
  EXPECT_FALSE(storage.exists("Record"));
}

TEST_F(Storage, AFailedOrInterruptedWriteKeepsThePreviousRecord) {
  const json next = {{"save", {{"musicOn", false}}}};
  for (auto fault : {AtomicFile::Fault::CrashMidWrite, AtomicFile::Fault::FailSync, AtomicFile::Fault::FailRename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // Restores the old record, since the round before ended by writing next.
    ASSERT_TRUE(storage.write("BrindleMoor", record));
    log.take();
    // The fault hits one write and is then spent: the write further down succeeds without anything
    // being switched off.
    AtomicFile::injectFaultForTests(fault);
    EXPECT_FALSE(storage.write("BrindleMoor", next));
    EXPECT_EQ(log.take().size(), 1u);

    auto back = storage.read("BrindleMoor");
    EXPECT_EQ(back.status, LocalStorage::Status::Ok);
    EXPECT_EQ(back.value, record);
    // Only a crash leaves its half-written temporary file behind; reads never look at it.
    EXPECT_EQ(temporaries().size(), fault == AtomicFile::Fault::CrashMidWrite ? 1u : 0u);
    EXPECT_TRUE(storage.exists("BrindleMoor"));

    // The next write succeeds and sweeps the leftover away.
    ASSERT_TRUE(storage.write("BrindleMoor", next));
    EXPECT_EQ(storage.read("BrindleMoor").value, next);
    EXPECT_TRUE(temporaries().empty());
  }
}

TEST_F(Storage, AStaleTemporaryFromAnEarlierRunIsIgnoredThenCleaned) {
  ASSERT_TRUE(storage.write("BrindleMoor", record));
  // Half a record, which would read as damaged if it were ever taken for the real file.
  ScratchFolder::put(scratch / ".BrindleMoor.json.tmp-4242-1", R"({"save": {"mus)");
  ScratchFolder::put(scratch / ".Other.json.tmp-4242-2", "x");
  EXPECT_EQ(storage.read("BrindleMoor").value, record);
  ASSERT_TRUE(storage.write("BrindleMoor", record));
  EXPECT_EQ(temporaries(), std::vector<std::string>{".Other.json.tmp-4242-2"});  // not ours to remove
}

TEST_F(Storage, RealWriteFailuresReturnFalseWithATraceLine) {
  // A folder in place of the file: the rename over it fails.
  fs::create_directory(scratch / "Blocked.json");
  fs::create_directory(scratch / "Blocked.json" / "inside");
  EXPECT_FALSE(storage.write("Blocked", record));
  // A storage folder that cannot exist, because a file stands where its parent should be.
  ScratchFolder::put(scratch / "plain", "x");
  LocalStorage impossible(scratch / "plain" / "sub");
  EXPECT_FALSE(impossible.write("BrindleMoor", record));
  // Only objects are stored.
  EXPECT_FALSE(storage.write("List", json::array({1, 2})));
  EXPECT_EQ(log.take().size(), 3u);
  EXPECT_TRUE(temporaries().empty());
  EXPECT_FALSE(fs::exists(scratch / "List.json"));
}

TEST_F(Storage, NamesOutsideTheSafeAlphabetAreRefused) {
  // The longest good name has 128 characters and the longest bad one 129, which pins the limit
  // from both sides. Dots are allowed inside a name but not in front, where the names of temporary
  // files have theirs.
  for (const std::string& good :
       std::vector<std::string>{"BrindleMoor", "a", "save-1.bak", "A_b.c-9", std::string(128, 'n')}) {
    SCOPED_TRACE(good);
    EXPECT_TRUE(LocalStorage::isValidName(good));
    EXPECT_TRUE(storage.write(good, json::object()));
  }
  const std::vector<std::string> bad = {"",          ".hidden",     "..",
                                        "../escape", "a/b",         "a\\b",
                                        "a b",       "caf\xC3\xA9", std::string("a\0b", 3),
                                        "/abs",      "x:y",         std::string(129, 'n')};
  // Counted after the good names were written, so the folder holds their 5 files and must hold
  // just as many after the refusals.
  auto before = std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator());
  for (const auto& name : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(LocalStorage::isValidName(name));
    log.take();
    EXPECT_FALSE(storage.write(name, json::object()));
    EXPECT_EQ(storage.read(name).status, LocalStorage::Status::Missing);
    EXPECT_FALSE(storage.pathOf(name).has_value());
    EXPECT_FALSE(storage.remove(name));
    EXPECT_FALSE(storage.exists(name));
    EXPECT_EQ(log.take().size(), 3u);  // write, read, remove
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), before);
  // The name ../escape would land here if it were simply joined to the folder.
  EXPECT_FALSE(fs::exists(scratch.path().parent_path() / "escape.json"));
}

TEST_F(Storage, CopyAsideKeepsTheFileAsItIsUnderASuffixedName) {
  const std::string damaged = R"({"save": {"musicOn": tr)";
  ScratchFolder::put(scratch / "BrindleMoor.json", damaged);
  // The suffix goes between the name and .json, which makes the copy a record of its own: further
  // down one is read back as BrindleMoor.backup.
  ASSERT_TRUE(storage.copyAside("BrindleMoor", "damaged"));
  EXPECT_EQ(ScratchFolder::get(scratch / "BrindleMoor.damaged.json"), damaged);
  EXPECT_EQ(ScratchFolder::get(scratch / "BrindleMoor.json"), damaged);

  ASSERT_TRUE(storage.write("BrindleMoor", record));
  EXPECT_EQ(ScratchFolder::get(scratch / "BrindleMoor.damaged.json"), damaged);
  ASSERT_TRUE(storage.copyAside("BrindleMoor", "backup"));
  EXPECT_EQ(storage.read("BrindleMoor.backup").value, record);

  log.take();
  // Three ways to fail, one line each: nothing to copy, a suffix that would leave the folder, and
  // an empty suffix.
  EXPECT_FALSE(storage.copyAside("Nothing", "backup"));
  EXPECT_FALSE(storage.copyAside("BrindleMoor", "../x"));
  EXPECT_FALSE(storage.copyAside("BrindleMoor", ""));
  EXPECT_EQ(log.take().size(), 3u);
  EXPECT_TRUE(temporaries().empty());
}

TEST_F(Storage, StoredObjectsAreSharedByNameAndFlushAtomically) {
  auto a = StoredObject::get("BrindleMoor", storage);
  EXPECT_EQ(a->readStatus(), LocalStorage::Status::Missing);
  EXPECT_TRUE(a->data().is_object());
  // The same pointer comes back while somebody holds the object, so edits made through one holder
  // are seen by the others.
  EXPECT_EQ(StoredObject::get("BrindleMoor", storage), a);

  a->data()["save"] = record["save"];
  ASSERT_TRUE(a->flush());
  EXPECT_EQ(storage.read("BrindleMoor").value, record);

  // A failing flush leaves the file as it was; an object that is no longer an object is not written.
  a->data()["save"]["musicOn"] = false;
  // This makes the first flush fail at the rename; the second fails because the data has become an
  // array. Neither change reaches the file.
  AtomicFile::injectFaultForTests(AtomicFile::Fault::FailRename);
  EXPECT_FALSE(a->flush());
  a->data() = json::array();
  EXPECT_FALSE(a->flush());
  EXPECT_EQ(storage.read("BrindleMoor").value, record);

  a.reset();  // the last holder lets go: the next get reads the file again
  auto b = StoredObject::get("BrindleMoor", storage);
  EXPECT_EQ(b->readStatus(), LocalStorage::Status::Ok);
  // The edits that never reached the file are gone with the old object.
  EXPECT_EQ(b->data(), record);

  ScratchFolder::put(scratch / "Broken.json", "{");
  auto broken = StoredObject::get("Broken", storage);
  EXPECT_EQ(broken->readStatus(), LocalStorage::Status::Damaged);
  // Has to come before flush(), which replaces the broken file and with it the only copy of its
  // bytes.
  EXPECT_TRUE(broken->copyAside("damaged"));
  broken->data()["fresh"] = 1;
  EXPECT_TRUE(broken->flush());
  EXPECT_EQ(storage.read("Broken").value, json({{"fresh", 1}}));
  EXPECT_EQ(ScratchFolder::get(scratch / "Broken.damaged.json"), "{");

  EXPECT_TRUE(b->clear());
  EXPECT_FALSE(storage.exists("BrindleMoor"));
  EXPECT_TRUE(b->data().empty());

  // A refused name still gives an object to work with, but it starts as missing and cannot be
  // saved.
  auto refused = StoredObject::get("../up", storage);
  EXPECT_EQ(refused->readStatus(), LocalStorage::Status::Missing);
  EXPECT_FALSE(refused->flush());
}
