/*
 * Exercises FileSystem against real folders on disk: which relative paths it resolves, what reads,
 * writes, listings and removals do inside the two roots, and when the asynchronous forms report
 * back. The fixture points the application and storage directories into one scratch folder and
 * puts a file beside them that has to survive. Refusals are counted as trace lines, and take()
 * empties that count between steps. The two directories are process-wide settings, so each test
 * sets them first and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/ScratchFolder.h"
#include "platform/storage/TraceLog.h"
#include "platform/system/Paths.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// scratch/app (application directory), scratch/storage (storage directory), scratch/outside.
struct Files : ::testing::Test {
  // Declared first because the three paths below are built from it by their initialisers.
  ScratchFolder scratch;
  fs::path app = scratch / "app";
  fs::path storage = scratch / "storage";
  fs::path outside = scratch / "outside";
  TraceLog log;

  void SetUp() override {
    ScratchFolder::put(app / "Data" / "Menu" / "Menu", "menu");
    ScratchFolder::put(outside / "secret", "secret");
    fs::create_directories(storage / "sub");
    setApplicationDirectory(app);
    setStorageDirectory(storage);
  }
  // Without the reset a later test in this process could start with directories inside a scratch
  // folder that is already deleted.
  void TearDown() override { resetPathsForTests(); }
};
}  // namespace

TEST_F(Files, PathsThatCouldLeaveTheirRootAreRefused) {
  // The first four links lead out of storage: to a folder, to a file, to a target that does not
  // exist, and by a relative route. The next three stay inside, and the last two point at each
  // other, so following them never ends.
  fs::create_symlink(outside, storage / "linkOut");
  fs::create_symlink(outside / "secret", storage / "linkOutFile");
  fs::create_symlink(outside / "created-through-link", storage / "dangling");
  fs::create_symlink("../outside", storage / "relativeOut");
  fs::create_symlink(storage / "sub", storage / "linkIn");
  fs::create_symlink("sub", storage / "relativeIn");
  fs::create_symlink(".", storage / "linkToRoot");
  fs::create_symlink("loopB", storage / "loopA");
  fs::create_symlink("loopA", storage / "loopB");

  struct Case {
    std::string relative;
    bool accepted;
  };
  // Links are judged by where they lead, so linkIn/x passes and linkOut/new fails although neither
  // file exists. Spelling is judged too: sub/../a would stay inside the root and is refused all
  // the same. linkToRoot/x names something below the root, while linkToRoot alone leads to the
  // root itself and fails. The length 3 keeps the zero byte in the string, which would otherwise
  // end after one character.
  const std::vector<Case> cases = {
      {"a.txt", true},
      {"sub/dir/file.bin", true},
      {"linkIn/x", true},
      {"relativeIn/x", true},
      {"linkToRoot/x", true},
      {"name..with..dots", true},
      {"", false},
      {"/etc/passwd", false},
      {(outside / "secret").string(), false},
      {"..", false},
      {"../outside/secret", false},
      {"sub/../../outside/secret", false},
      {"sub/../a", false},
      {"./a", false},
      {"a//b", false},
      {"a/", false},
      {std::string("a\0b", 3), false},
      {"sub\\..\\..\\outside", false},
      {"linkOut/secret", false},
      {"linkOut/new", false},
      {"linkOutFile", false},
      {"dangling", false},
      {"relativeOut/secret", false},
      {"linkToRoot", false},
      {"loopA", false},
      {"loopA/x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    // Drops the lines that the refused calls at the end of the previous round left behind, so that
    // the counts below belong to resolve() alone.
    log.take();
    auto resolved = FileSystem::resolve(FileRoot::Storage, c.relative);
    EXPECT_EQ(resolved.has_value(), c.accepted);
    if (c.accepted) {
      // The answer keeps the path as it was spelled: linkIn/x comes back as storage/linkIn/x, not
      // as storage/sub/x.
      EXPECT_EQ(*resolved, storage / c.relative);
      EXPECT_TRUE(log.take().empty());
      continue;
    }
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_FALSE(FileSystem::readBytes(FileRoot::Storage, c.relative).has_value());
    EXPECT_FALSE(FileSystem::writeBytes(FileRoot::Storage, c.relative, "overwritten"));
    EXPECT_FALSE(FileSystem::remove(FileRoot::Storage, c.relative));
    // linkOutFile does lead to an existing file, yet the answer is false, because a refused path
    // counts as absent.
    EXPECT_FALSE(FileSystem::exists(FileRoot::Storage, c.relative));
  }
  // Nothing outside was read into, changed or created.
  EXPECT_EQ(ScratchFolder::get(outside / "secret"), "secret");
  EXPECT_FALSE(fs::exists(outside / "created-through-link"));
  EXPECT_FALSE(fs::exists(outside / "new"));
  EXPECT_FALSE(fs::exists(scratch / "a"));
  // The application root follows the same rules.
  EXPECT_FALSE(FileSystem::resolve(FileRoot::Application, "../outside/secret").has_value());
  EXPECT_TRUE(FileSystem::resolve(FileRoot::Application, "Data/Menu/Menu").has_value());
}

TEST_F(Files, StorageFilesAreWrittenReadListedAndRemoved) {
  ASSERT_TRUE(
      FileSystem::writeBytes(FileRoot::Storage, "IconsForOtherGames/g1/Icon.jpg", std::string("\xFF\xD8\x00", 3)));
  ASSERT_TRUE(FileSystem::writeText(FileRoot::Storage, "IconsForOtherGames/moregames.xml", "\xEF\xBB\xBF<Tenvoro/>"));
  EXPECT_EQ(FileSystem::readBytes(FileRoot::Storage, "IconsForOtherGames/g1/Icon.jpg"), std::string("\xFF\xD8\x00", 3));
  EXPECT_EQ(FileSystem::readText(FileRoot::Storage, "IconsForOtherGames/moregames.xml"), "<Tenvoro/>");
  // readText() drops the three-byte mark at the front, readBytes() hands it over unchanged.
  EXPECT_EQ(FileSystem::readBytes(FileRoot::Storage, "IconsForOtherGames/moregames.xml"), "\xEF\xBB\xBF<Tenvoro/>");
  EXPECT_TRUE(FileSystem::exists(FileRoot::Storage, "IconsForOtherGames/g1"));

  // Replacing keeps no temporary files around, and list() would not show them anyway.
  ASSERT_TRUE(FileSystem::writeText(FileRoot::Storage, "IconsForOtherGames/moregames.xml", "<v2/>"));
  ScratchFolder::put(storage / "IconsForOtherGames" / ".moregames.xml.tmp-1-1", "<v");
  // Compared in order, although a directory iterator promises none, so list() has to return sorted
  // names. It does not descend: Icon.jpg inside g1 is absent.
  EXPECT_EQ(FileSystem::list(FileRoot::Storage, "IconsForOtherGames"),
            (std::vector<std::string>{"g1", "moregames.xml"}));
  EXPECT_EQ(FileSystem::list(FileRoot::Storage), (std::vector<std::string>{"IconsForOtherGames", "sub"}));
  EXPECT_TRUE(FileSystem::list(FileRoot::Storage, "missing").empty());

  EXPECT_TRUE(FileSystem::remove(FileRoot::Storage, "IconsForOtherGames/g1"));
  EXPECT_FALSE(FileSystem::exists(FileRoot::Storage, "IconsForOtherGames/g1/Icon.jpg"));
  EXPECT_TRUE(FileSystem::remove(FileRoot::Storage, "IconsForOtherGames/g1"));  // nothing left to remove
  EXPECT_EQ(FileSystem::readBytes(FileRoot::Storage, "IconsForOtherGames/g1/Icon.jpg"), std::nullopt);

  // Removing a link inside the root removes the link, not what it points to.
  fs::create_symlink(storage / "sub", storage / "linkIn");
  ScratchFolder::put(storage / "sub" / "keep", "k");
  EXPECT_TRUE(FileSystem::remove(FileRoot::Storage, "linkIn"));
  EXPECT_EQ(ScratchFolder::get(storage / "sub" / "keep"), "k");
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Files, TheApplicationRootIsReadOnly) {
  EXPECT_EQ(FileSystem::readText(FileRoot::Application, "Data/Menu/Menu"), "menu");
  EXPECT_TRUE(FileSystem::exists(FileRoot::Application, "Data/Menu"));
  EXPECT_EQ(FileSystem::list(FileRoot::Application, "Data"), std::vector<std::string>{"Menu"});
  EXPECT_FALSE(FileSystem::writeText(FileRoot::Application, "Data/Menu/Menu", "changed"));
  EXPECT_FALSE(FileSystem::writeText(FileRoot::Application, "new.txt", "new"));
  EXPECT_FALSE(FileSystem::remove(FileRoot::Application, "Data"));
  // One line for each refused change: two writes and one removal.
  EXPECT_EQ(log.take().size(), 3u);
  EXPECT_EQ(ScratchFolder::get(app / "Data" / "Menu" / "Menu"), "menu");
  EXPECT_FALSE(fs::exists(app / "new.txt"));
}

TEST_F(Files, AsynchronousFormsCompleteInALaterFrameNeverInsideTheCall) {
  Runtime rt(std::make_shared<ManualClock>());
  ScratchFolder::put(storage / "in.bin", "bytes");
  std::vector<std::string> events;
  auto record = [&](std::string what) { events.push_back(std::move(what)); };

  FileSystem::readBytesAsync(FileRoot::Storage, "in.bin",
                             [&](std::optional<std::string> b) { record("read " + b.value_or("<none>")); });
  FileSystem::readBytesAsync(FileRoot::Storage, "missing.bin",
                             [&](std::optional<std::string> b) { record("read " + b.value_or("<none>")); });
  FileSystem::writeBytesAsync(FileRoot::Storage, "out/new.bin", "new",
                              [&](bool ok) { record(ok ? "written" : "not written"); });
  FileSystem::writeBytesAsync(FileRoot::Application, "x", "new",
                              [&](bool ok) { record(ok ? "written" : "not written"); });
  FileSystem::removeAsync(FileRoot::Storage, "in.bin", [&](bool ok) { record(ok ? "removed" : "not removed"); });
  FileSystem::removeAsync(FileRoot::Storage, "../outside", [&](bool ok) { record(ok ? "removed" : "not removed"); });
  FileSystem::writeBytesAsync(FileRoot::Storage, "quiet.bin", "q");  // no callback at all
  // Seven calls have been made and no callback has run, so a caller can finish its own work before
  // any completion reaches it.
  EXPECT_TRUE(events.empty());

  rt.frame();
  // Completions arrive in the order of the calls, six of them from one frame. Failures come
  // through the same callback: nullopt for the missing file, false for the read-only root and for
  // the path that leads out.
  EXPECT_EQ(events, (std::vector<std::string>{"read bytes", "read <none>", "written", "not written", "removed",
                                              "not removed"}));
  EXPECT_EQ(ScratchFolder::get(storage / "out" / "new.bin"), "new");
  EXPECT_EQ(ScratchFolder::get(storage / "quiet.bin"), "q");
  EXPECT_FALSE(fs::exists(storage / "in.bin"));
  EXPECT_TRUE(fs::exists(outside / "secret"));
  rt.frame();
  EXPECT_EQ(events.size(), 6u);
}

TEST_F(Files, WithoutARuntimeTheWorkIsDoneAndTheCompletionDropped) {
  // A Runtime left alive by another test could take the completion, so its absence is asserted
  // first.
  ASSERT_EQ(Runtime::currentOrNull(), nullptr);
  bool called = false;
  FileSystem::writeBytesAsync(FileRoot::Storage, "late.bin", "x", [&](bool) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(fs::exists(storage / "late.bin"));
  // The write itself went through; the single line is for the completion that had nowhere to go.
  EXPECT_EQ(log.take().size(), 1u);
}
