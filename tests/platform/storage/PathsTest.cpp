/*
 * Checks where the platform keeps its directories: the storage directory comes from the
 * environment or from an explicit setting, the application directory from the running executable
 * unless set. The environment cases swap HOME and XDG_DATA_HOME for one round at a time and
 * compare both the path returned and the folder made on disk. resetPathsForTests() separates
 * rounds and tests, because these settings belong to the whole process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/ScratchFolder.h"
#include "platform/storage/TraceLog.h"
#include "platform/system/Paths.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// Sets an environment variable (or unsets it for nullopt) and puts the old value back afterwards.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, std::optional<std::string> value) : _name(name) {
    // Copied before setenv() runs, since the buffer getenv() points to may change with it.
    if (const char* old = getenv(name)) _old = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~EnvironmentVariable() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

struct Paths : ::testing::Test {
  ScratchFolder scratch;
  TraceLog log;
  void SetUp() override { resetPathsForTests(); }
  void TearDown() override { resetPathsForTests(); }
};
}  // namespace

TEST_F(Paths, StorageDirectoryFollowsXdgDataHomeElseHomeAndIsCreatedOnFirstUse) {
  const std::string home = (scratch / "home").string();
  const std::string xdg = (scratch / "xdg").string();
  struct Case {
    std::optional<std::string> xdgDataHome;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {xdg, scratch / "xdg" / "brindlemoor"},
      {std::nullopt, scratch / "home" / ".local" / "share" / "brindlemoor"},
      {"", scratch / "home" / ".local" / "share" / "brindlemoor"},
      {"relative/data", scratch / "home" / ".local" / "share" / "brindlemoor"},  // must be absolute
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdgDataHome.value_or("<unset>"));
    EnvironmentVariable homeVar("HOME", home);
    EnvironmentVariable xdgVar("XDG_DATA_HOME", c.xdgDataHome);
    std::error_code ec;
    // The last three cases share one folder. Deleting it makes each round prove that the folder is
    // created again.
    fs::remove_all(c.expected, ec);
    // Belongs after the variables are set and before the first call, or the answer of the previous
    // round could be returned.
    resetPathsForTests();
    EXPECT_EQ(storageDirectory(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Paths, SetDirectoriesWinAndAStorageFolderThatCannotBeMadeIsOneTraceLine) {
  setStorageDirectory(scratch / "a" / "b");
  EXPECT_EQ(storageDirectory(), scratch / "a" / "b");
  EXPECT_TRUE(fs::is_directory(scratch / "a" / "b"));

  ScratchFolder::put(scratch / "file", "x");
  setStorageDirectory(scratch / "file" / "storage");
  // The path is returned even though a plain file blocks the folder, so getting a path does not
  // prove that the folder exists.
  EXPECT_EQ(storageDirectory(), scratch / "file" / "storage");
  EXPECT_EQ(storageDirectory(), scratch / "file" / "storage");
  EXPECT_EQ(log.take().size(), 1u);  // once, not on every call

  setApplicationDirectory(scratch / "app");
  EXPECT_EQ(applicationDirectory(), scratch / "app");
}

TEST_F(Paths, TheApplicationDirectoryHoldsTheRunningExecutable) {
  // Tied to the name of the test program: it has to be built as test_platform_storage.
  EXPECT_TRUE(fs::is_regular_file(applicationDirectory() / "test_platform_storage"));
  EXPECT_TRUE(applicationDirectory().is_absolute());
}
