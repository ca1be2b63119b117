/*
 * Runs FileUtility against real files in a scratch folder that holds an application folder to read
 * from and a storage folder to write to. Text reads, writes and removals answer at once, while
 * pictures and bytes are handed to callbacks that run when the test moves the runtime on. Refused
 * and failed operations are counted through the trace log. The fixture swaps process-wide settings
 * (paths, image decoder, file system support), so its clean-up has to put them back for later
 * tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/media/ImageDecoder.h"
#include "platform/storage/ScratchFolder.h"
#include "platform/storage/TraceLog.h"
#include "platform/system/Paths.h"
#include "quillfen/util/FileUtility.h"

using namespace quillfen::util;
namespace fs = std::filesystem;

namespace {
// A picture format for tests: "PIC <width> <height>".
std::shared_ptr<platform::BitmapData> decodeTestPicture(const std::string& bytes) {
  int w = 0, h = 0;
  // Both numbers must be read and be positive. "PIC 4 3" gives a 4 by 3 picture; "not a picture"
  // converts nothing and gives null, which stands for undecodable data.
  if (std::sscanf(bytes.c_str(), "PIC %d %d", &w, &h) != 2 || w <= 0 || h <= 0) return nullptr;
  return std::make_shared<platform::BitmapData>(w, h, true, 0xFF00FF00u);
}

// The member order matters: app and storage are built from scratch, so scratch has to be declared
// before them.
struct Files : ::testing::Test {
  ScratchFolder scratch;
  fs::path app = scratch / "app";
  fs::path storage = scratch / "storage";
  TraceLog log;
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  platform::ImageDecoderFn previousDecoder;

  void SetUp() override {
    // The text starts with a three-byte UTF-8 byte order mark. Reading it as text drops the mark,
    // reading it as bytes keeps it.
    ScratchFolder::put(app / "Data" / "IconsForOtherGames" / "moregames.xml", "\xEF\xBB\xBF<Tenvoro/>");
    ScratchFolder::put(app / "Data" / "IconsForOtherGames" / "g1" / "Icon.jpg", "PIC 4 3");
    ScratchFolder::put(scratch / "outside", "untouched");
    platform::setApplicationDirectory(app);
    platform::setStorageDirectory(storage);
    previousDecoder = platform::setImageDecoder(decodeTestPicture);
  }
  void TearDown() override {
    platform::setImageDecoder(previousDecoder);
    // Set here as well as in the test that switches it off, so that a test which stops early
    // cannot leave later ones without a file system.
    FileUtility::setSupportedForTests(true);
    platform::resetPathsForTests();
  }
  fs::path installed(const std::string& rel) { return app / "Data" / "IconsForOtherGames" / rel; }
};
}  // namespace

TEST_F(Files, ReadsAnywhereWritesOnlyInsideTheStorageFolder) {
  EXPECT_EQ(FileUtility::applicationDirectory(), app);
  EXPECT_EQ(FileUtility::storageDirectory(), storage);
  EXPECT_EQ(FileUtility::readTextFromFile(installed("moregames.xml")), "<Tenvoro/>");
  EXPECT_EQ(FileUtility::readTextFromFile(installed("missing.xml")), std::nullopt);

  auto target = FileUtility::resolveInside(storage, "IconsForOtherGames/g1/Icon.jpg");
  // A fatal check, because target is dereferenced from here on.
  ASSERT_TRUE(target);
  // The length is given because the third byte is zero and a plain literal would end there. No
  // line of the test makes the g1 folder under storage, so success also means that missing parent
  // folders get created.
  EXPECT_TRUE(FileUtility::writeBytesToFile(std::string("\xFF\xD8\x00", 3), *target));
  EXPECT_TRUE(FileUtility::writeTextToFile("<v2/>", storage / "IconsForOtherGames" / "moregames.xml"));
  EXPECT_EQ(ScratchFolder::get(*target), std::string("\xFF\xD8\x00", 3));
  EXPECT_TRUE(FileUtility::exists(storage / "IconsForOtherGames" / "g1"));
  EXPECT_TRUE(log.lines.empty());

  // Escapes: by the relative part, or by a full path outside the storage folder.
  EXPECT_FALSE(FileUtility::resolveInside(storage, "../outside"));
  // The first ".." only cancels g1; the second climbs out of storage and would reach the real file
  // scratch/outside.
  EXPECT_FALSE(FileUtility::resolveInside(storage, "g1/../../outside"));
  EXPECT_FALSE(FileUtility::writeTextToFile("x", scratch / "outside"));
  EXPECT_FALSE(FileUtility::writeTextToFile("x", storage / ".." / "outside"));
  EXPECT_FALSE(FileUtility::writeTextToFile("x", installed("moregames.xml")));
  // The storage folder itself is no valid target either, although it does not lie outside.
  EXPECT_FALSE(FileUtility::writeTextToFile("x", storage));
  EXPECT_FALSE(FileUtility::remove(scratch / "outside"));
  // One line for each refusal above: two from resolveInside, four from writeTextToFile and one
  // from remove.
  EXPECT_EQ(log.take().size(), 7u);
  EXPECT_EQ(ScratchFolder::get(scratch / "outside"), "untouched");
  EXPECT_EQ(ScratchFolder::get(installed("moregames.xml")), "\xEF\xBB\xBF<Tenvoro/>");

  // The folder still holds g1/Icon.jpg and moregames.xml, so this removal has to be recursive.
  EXPECT_TRUE(FileUtility::remove(storage / "IconsForOtherGames"));
  EXPECT_FALSE(FileUtility::exists(*target));
}

TEST_F(Files, PicturesAndBytesArriveLaterThroughExecute) {
  std::vector<std::string> events;
  FileUtility::readBitmapFromFile(installed("g1/Icon.jpg"), [&](std::shared_ptr<platform::Bitmap> picture) {
    events.push_back("picture " + std::to_string(picture->bitmapData()->width()) + "x" +
                     std::to_string(picture->bitmapData()->height()));
  });
  // The callback may leave out the parameter; it is still called once the picture has been read.
  FileUtility::readBitmapFromFile(installed("g1/Icon.jpg"), [&] { events.push_back("picture, ignored"); });
  FileUtility::readBytesFromFile(installed("moregames.xml"),
                                 [&](std::string bytes) { events.push_back("bytes " + std::to_string(bytes.size())); });
  // A null callback is accepted and adds no event to the list below.
  FileUtility::readBytesFromFile(installed("moregames.xml"), nullptr);
  // Nothing has run yet, even though the files exist: callbacks wait for the next frame, so a
  // caller can finish its own set-up first.
  EXPECT_TRUE(events.empty());
  rt.frame();
  // The callbacks ran in the order of the requests. The 13 bytes are the 3 of the byte order mark
  // plus the 10 of "<Tenvoro/>".
  EXPECT_EQ(events, (std::vector<std::string>{"picture 4x3", "picture, ignored", "bytes 13"}));
}

TEST_F(Files, UnreadableOrUndecodablePicturesCallNothing) {
  ScratchFolder::put(storage / "broken.png", "not a picture");
  bool called = false;
  auto onComplete = [&](std::shared_ptr<platform::Bitmap>) { called = true; };
  FileUtility::readBitmapFromFile(storage / "broken.png", onComplete);
  FileUtility::readBitmapFromFile(storage / "missing.png", onComplete);
  FileUtility::readBytesFromFile(storage / "missing.bin", [&] { called = true; });
  // Time is moved on before checking, since a wrong callback would come late and not during the
  // calls above.
  rt.advance(100);
  EXPECT_FALSE(called);
  // The caller hears nothing, so the trace is the sign of failure: one line each for the
  // undecodable picture, the missing picture and the missing bytes.
  EXPECT_EQ(log.take().size(), 3u);
}

TEST_F(Files, WithoutAFileSystemEveryOperationFailsQuietlyForItsCaller) {
  FileUtility::setSupportedForTests(false);
  EXPECT_FALSE(FileUtility::isSupported());
  bool called = false;
  // This file exists on disk, so false here comes from the switch and not from a missing file.
  EXPECT_FALSE(FileUtility::exists(installed("moregames.xml")));
  EXPECT_EQ(FileUtility::readTextFromFile(installed("moregames.xml")), std::nullopt);
  EXPECT_FALSE(FileUtility::writeTextToFile("x", storage / "x.txt"));
  EXPECT_FALSE(FileUtility::remove(storage / "x.txt"));
  FileUtility::readBitmapFromFile(installed("g1/Icon.jpg"), [&] { called = true; });
  FileUtility::readBytesFromFile(installed("moregames.xml"), [&] { called = true; });
  rt.advance(100);
  EXPECT_FALSE(called);
  // Asks the disk directly, because FileUtility::exists answers false for any path while support
  // is off.
  EXPECT_FALSE(fs::exists(storage / "x.txt"));
  FileUtility::setSupportedForTests(true);
  EXPECT_TRUE(FileUtility::isSupported());
}
