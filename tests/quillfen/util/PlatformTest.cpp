/*
 * Checks how Platform takes its store name and turns asset names into paths. The choice of asset
 * folder depends on whether a data folder lies beside the application: if so, assets resolve
 * inside it, otherwise the test asset folder is used and the run counts as development. Platform
 * keeps its state statically and works the folder out once, so a test that wants another layout
 * has to reset it and call init again. Unacceptable asset names give an empty path and a trace
 * line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/ScratchFolder.h"
#include "platform/storage/TraceLog.h"
#include "platform/system/Paths.h"
#include "quillfen/util/Assert.h"
#include "quillfen/util/Platform.h"

using namespace quillfen::util;
namespace fs = std::filesystem;

namespace {
// Resets before as well as after each test, because Platform's state is static and an earlier test
// in the same process may have left a name or folder behind.
struct PlatformPaths : ::testing::Test {
  ScratchFolder scratch;
  TraceLog log;
  void SetUp() override { Platform::resetForTests(); }
  void TearDown() override {
    Platform::resetForTests();
    platform::resetPathsForTests();
  }
};
}  // namespace

TEST_F(PlatformPaths, InitAcceptsExactlyTheFourStoreNames) {
  struct Case {
    std::string name;
    bool accepted, android;
  };
  const std::vector<Case> cases = {
      {"Test", true, false},  {"GooglePlay", true, true},   {"Amazon", true, true},   {"AppStore", true, false},
      {"test", false, false}, {"googleplay", false, false}, {"AMAZON", false, false}, {"Android", false, false},
      {"", false, false},     {"Test ", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::resetForTests();
    // Starts each row from a known valid name, so that a refused init can be seen to leave it
    // untouched.
    Platform::init("AppStore");
    if (!c.accepted) {
      try {
        Platform::init(c.name);
        ADD_FAILURE() << "accepted";
      } catch (const AssertionError& e) {
        EXPECT_STREQ(e.what(), "Platform is not correct.");
      }
      EXPECT_EQ(Platform::name(), "AppStore");  // nothing kept from the refused call
      continue;
    }
    Platform::init(c.name);
    EXPECT_EQ(Platform::name(), c.name);
    // True for two stores: GooglePlay and Amazon both count as Android, AppStore and Test do not.
    EXPECT_EQ(Platform::isAndroid(), c.android);
    EXPECT_EQ(Platform::isGooglePlay(), c.name == "GooglePlay");
    EXPECT_EQ(Platform::isAmazon(), c.name == "Amazon");
    EXPECT_EQ(Platform::isAppStore(), c.name == "AppStore");
  }
}

TEST_F(PlatformPaths, WithADataFolderAssetsResolveInsideIt) {
  // Writing this file also creates app/Data, and the presence of that folder is what makes the run
  // a non-development one.
  ScratchFolder::put(scratch / "app" / "Data" / "Menu" / "Menu", "zip");
  platform::setApplicationDirectory(scratch / "app");
  Platform::init(Platform::GOOGLE_PLAY);
  EXPECT_FALSE(Platform::isDevelopmentEnvironment());
  EXPECT_EQ(Platform::virtualApplicationDirectory(), scratch / "app" / "Data");
  EXPECT_EQ(Platform::resolvePath("Menu/Menu"), (scratch / "app" / "Data" / "Menu" / "Menu").string());
  EXPECT_TRUE(Platform::fileExists("Menu/Menu"));
  EXPECT_FALSE(Platform::fileExists("Rooms/Room3"));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlatformPaths, WithoutADataFolderAssetsComeFromTheTestAssetFolderAndStaySo) {
  const fs::path app = scratch / "build" / "bin" / "app";
  fs::create_directories(app);
  ScratchFolder::put(scratch / "build" / "Assets" / "Data" / "Menu" / "Menu", "zip");
  platform::setApplicationDirectory(app);
  Platform::init(Platform::TEST);
  EXPECT_TRUE(Platform::isDevelopmentEnvironment());
  // Compared as text because the dots stay in the path: from build/bin/app two steps up lead to
  // build, then down to Assets/Data. The next check uses fs::equivalent, which follows the dots on
  // disk.
  EXPECT_EQ(Platform::virtualApplicationDirectory().string(), app.string() + "/../../Assets/Data");
  EXPECT_TRUE(
      fs::equivalent(Platform::resolvePath("Menu/Menu"), scratch / "build" / "Assets" / "Data" / "Menu" / "Menu"));
  EXPECT_TRUE(Platform::fileExists("Menu/Menu"));

  // Worked out once: a Data folder that appears later changes nothing.
  fs::create_directories(app / "Data");
  EXPECT_TRUE(Platform::isDevelopmentEnvironment());
  EXPECT_TRUE(Platform::fileExists("Menu/Menu"));

  // Other test paths and folder names given to init.
  Platform::resetForTests();
  // Resetting is needed first, as the folder found above would otherwise be kept. The file lies in
  // app/assets/Pack, matching the test path and folder name passed to init.
  ScratchFolder::put(app / "assets" / "Pack" / "Menu" / "Menu", "zip");
  Platform::init(Platform::TEST, "assets/", "Pack");
  EXPECT_TRUE(Platform::isDevelopmentEnvironment());  // there is no app/Pack
  EXPECT_TRUE(Platform::fileExists("Menu/Menu"));
  EXPECT_EQ(Platform::virtualApplicationDirectory().string(), app.string() + "/assets/Pack");
}

TEST_F(PlatformPaths, PathsThatCouldPointElsewhereAreRefused) {
  ScratchFolder::put(scratch / "app" / "Data" / "Menu" / "Menu", "zip");
  // A real file that the climbing names below would reach: from app/Data, "../../secret" leads to
  // scratch/secret. Their refusal therefore cannot be explained by a missing file.
  ScratchFolder::put(scratch / "secret", "s");
  platform::setApplicationDirectory(scratch / "app");
  Platform::init(Platform::TEST);
  // Absolute, climbing, empty and backslash names are covered. The last one needs its explicit
  // length of 3, or the string would end at the embedded zero and become the harmless name "a".
  for (std::string bad : {std::string("/etc/passwd"), std::string("../../secret"), std::string("Menu/../../../secret"),
                          std::string(".."), std::string(""), std::string("Menu\\..\\..\\x"), std::string("a\0b", 3)}) {
    SCOPED_TRACE(bad);
    // Drops lines left from before this round so that the count below belongs to this name alone.
    log.take();
    EXPECT_EQ(Platform::resolvePath(bad), "");
    EXPECT_FALSE(Platform::fileExists(bad));
    // Two lines because both calls refuse the name and trace it: one from resolvePath, one from
    // fileExists.
    EXPECT_EQ(log.take().size(), 2u);
  }
  // A good name still resolves after the refusals, so they left the chosen folder intact.
  EXPECT_TRUE(Platform::fileExists("Menu/Menu"));
}
