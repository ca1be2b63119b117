// The image pack as an asset package: decoding side by side, "complete" once, shared pixels.
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "quillfen/util/packageFormats/EndOfFileError.h"
#include "quillfen/util/packageFormats/ImagePackWriter.h"
#include "quillfen/util/packageFormats/PackageError.h"
#include "quillfen/util/packageFormats/ParallelDecoder.h"
#include "quillfen/util/packageFormats/QuillEscapePackage.h"

using namespace packages_test;
using quillfen::util::EndOfFileError;
using quillfen::util::ImagePackReader;
using quillfen::util::ImagePackWriter;
using quillfen::util::PackageError;
using quillfen::util::ParallelDecoder;
using quillfen::util::QuillEscapePackage;

namespace {
// Loads packs written by the test itself. The counter stays attached to the one pack member, so a
// test that loads it twice sets the count back to 0 or allows for what is already there.
class ImagePackTest : public PackageFixture {
 protected:
  QuillEscapePackage pack;
  EventCounter complete;

  void SetUp() override {
    PackageFixture::SetUp();
    complete.attach(pack, platform::events::COMPLETE);
  }
  void TearDown() override {
    pack.dispose();
    PackageFixture::TearDown();
  }

  // Writes a pack into the scratch folder and returns its path. Calls that leave out the name
  // share one file, so a later pack replaces the earlier one.
  std::string write(const std::vector<ImagePackReader::Picture>& pictures, const std::string& name = "pack.qep") {
    const std::string path = (dir / name).string();
    EXPECT_TRUE(ImagePackWriter::writeFile(path, pictures));
    return path;
  }
  // Loads path, checks nothing is raised inside load, and steps frames until "complete".
  void loadToCompletion(const std::string& path) {
    complete.during([&] { pack.load(path); });
    EXPECT_FALSE(complete.insideCall);
    // An ASSERT in a helper leaves only the helper. The calling test goes on after a timeout and
    // fails at its own checks.
    ASSERT_TRUE(stepUntil([&] { return complete.count > 0; }));
  }
};

std::uint32_t colorAt(int x, int y) { return platform::argb(255, 40 * x, 50 * y, 200); }
// Columns 0, 1 and 2 should come out with alpha 0x00, 0x80 and 0xFF, so one row covers
// transparent, partly transparent and opaque.
std::uint32_t maskAt(int x, int) { return x == 0 ? 0xFF000000u : x == 1 ? 0xFF808080u : 0xFFFFFFFFu; }
}  // namespace

TEST_F(ImagePackTest, MaskedPictureTakesTheMaskRedAsAlphaAndTheOtherStaysOpaque) {
  auto color = picture(3, 2, colorAt);
  auto mask = picture(3, 2, maskAt);
  // Each entry is a colour and a mask. An empty mask string means the picture has none and keeps
  // the alpha of its colour.
  loadToCompletion(write({{png(*color), png(*mask)}, {png(*color), ""}}));
  frames(5);
  EXPECT_EQ(complete.count, 1);
  ASSERT_EQ(pack.size(), 2u);

  auto masked = pack.createBitmap(0)->bitmapData();
  auto opaque = pack.createBitmap(1)->bitmapData();
  ASSERT_TRUE(masked && opaque);
  ASSERT_EQ(masked->width(), 3);
  ASSERT_EQ(masked->height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(masked->getPixel32(x, y), (colorAt(x, y) & 0xFFFFFF) | (std::uint32_t(platform::redOf(maskAt(x, y))) << 24));
      EXPECT_EQ(opaque->getPixel32(x, y), colorAt(x, y));
    }
}

TEST_F(ImagePackTest, PicturesOfOneIndexShareTheirPixelsWhichOnlyThePackReleases) {
  useFakeDecoder();
  loadToCompletion(write({{fakePicture(0xFF00FF00u), ""}, {fakePicture(0xFF0000FFu), ""}}));
  // An index may be given as a number or as its decimal text, and both must lead to the same
  // picture.
  auto a = pack.createBitmap(1), b = pack.createBitmap("1"), other = pack.createBitmap(0);
  ASSERT_TRUE(a->bitmapData());
  EXPECT_EQ(a->bitmapData(), b->bitmapData());
  EXPECT_NE(a->bitmapData(), other->bitmapData());
  EXPECT_EQ(b->bitmapData()->getPixel32(1, 1), 0xFF0000FFu);

  // A document that disposes the pictures it was handed leaves the package's pixels alone.
  a->bitmapData()->dispose();
  // b shows the same object that a was just told to dispose, so an unchanged width proves the call
  // left the pixels alone.
  EXPECT_EQ(b->bitmapData()->width(), 2);
  EXPECT_TRUE(b->bitmapData()->packageOwned());

  pack.dispose();
  // Here the Bitmaps do not keep the pixels alive. After the pack is disposed they still hold a
  // BitmapData, but it is empty and marked disposed, so a document must not go on drawing it.
  EXPECT_EQ(b->bitmapData()->width(), 0);
  EXPECT_TRUE(b->bitmapData()->disposed());
  EXPECT_TRUE(other->bitmapData()->disposed());
  EXPECT_FALSE(pack.createBitmap(1)->bitmapData());
}

TEST_F(ImagePackTest, IdsThatAreNoPictureIndexGiveABitmapWithoutPixels) {
  useFakeDecoder();
  const std::string path = write({{fakePicture(0xFF111111u), ""}, {fakePicture(0xFF222222u), ""}});
  pack.load(path);
  EXPECT_FALSE(pack.createBitmap(0)->bitmapData()) << "no pictures before complete";
  ASSERT_TRUE(stepUntil([&] { return complete.count > 0; }));
  // The pack holds indexes 0 and 1, so "2" is one past the end. The others are signs, spaces,
  // fractions, hex or a number too large for 32 bits, and none may be cut down to a valid index.
  for (const char* id : {"2", "-1", "abc", "", " 1", "1 ", "1.0", "0x1", "99999999999"})
    EXPECT_FALSE(pack.createBitmap(id)->bitmapData()) << "id \"" << id << "\"";
  EXPECT_FALSE(pack.createBitmap(-1)->bitmapData());
  EXPECT_FALSE(pack.createBitmap(2)->bitmapData());
  // Leading zeros are accepted: "01" is index 1 and gives the second picture.
  EXPECT_EQ(pack.createBitmap("01")->bitmapData()->getPixel32(0, 0), 0xFF222222u);
}

TEST_F(ImagePackTest, CompleteComesOnceAfterTheLastDecodeWhateverOrderTheyFinishIn) {
  useFakeDecoder();
  // Picture 0 is held back: the others finish first.
  std::vector<ImagePackReader::Picture> parts = {{gatedPicture(0xFF000000u), ""}};
  for (std::uint32_t i = 1; i < 6; ++i) parts.push_back({fakePicture(0xFF000000u + i), ""});
  complete.during([&] { pack.load(write(parts)); });
  EXPECT_FALSE(complete.insideCall);
  // The decoder counts on entry, so 6 decodes with one at the gate means that all pictures have
  // been started and only picture 0 is held back.
  ASSERT_TRUE(stepUntil([&] { return fakeDecodes == 6 && gate.waiting() == 1; }));
  frames(10);
  EXPECT_EQ(complete.count, 0) << "complete before the last picture";
  // The size stays 0 until complete, so pictures already decoded are not visible early.
  EXPECT_EQ(pack.size(), 0u);

  gate.open();
  ASSERT_TRUE(stepUntil([&] { return complete.count > 0; }));
  frames(10);
  EXPECT_EQ(complete.count, 1);
  ASSERT_EQ(pack.size(), 6u);
  for (std::uint32_t i = 0; i < 6; ++i) EXPECT_EQ(pack.createBitmap(i)->bitmapData()->getPixel32(0, 0), 0xFF000000u + i);
}

TEST_F(ImagePackTest, PicturesThatDoNotDecodeStayEmptyAndStillCount) {
  useFakeDecoder();
  // Four outcomes in one pack: a colour that does not decode, a good pair, a good colour with a
  // bad mask, and no colour at all.
  loadToCompletion(write({{"garbage", ""},
                          {fakePicture(0xFF445566u), fakePicture(0xFF7F0000u)},
                          {fakePicture(0xFF445566u), "garbage mask"},
                          {"", ""}}));
  EXPECT_EQ(complete.count, 1);
  ASSERT_EQ(pack.size(), 4u);
  EXPECT_FALSE(pack.createBitmap(0)->bitmapData());
  // The mask's red 0x7F replaces the alpha and the colour 445566 stays.
  EXPECT_EQ(pack.createBitmap(1)->bitmapData()->getPixel32(0, 0), 0x7F445566u);
  // A bad mask leaves the whole picture empty. It is not shown opaque with its colour alone.
  EXPECT_FALSE(pack.createBitmap(2)->bitmapData());
  EXPECT_FALSE(pack.createBitmap(3)->bitmapData());
  EXPECT_TRUE(traced("pictures left empty: 0, 2, 3")) << ::testing::PrintToString(traceLines());
}

TEST_F(ImagePackTest, APackOfNoPicturesCompletesAtTheNextFrame) {
  // There is no decode whose end could raise the event, yet loadToCompletion still requires it to
  // come from a frame and not from inside load.
  loadToCompletion(write({}));
  frames(3);
  EXPECT_EQ(complete.count, 1);
  EXPECT_EQ(pack.size(), 0u);
}

TEST_F(ImagePackTest, FilesThatAreNoPackThrowOutOfLoadAndNeverComplete) {
  useFakeDecoder();
  const std::string good = ImagePackWriter::encode({{fakePicture(0xFF000001u), ""}, {fakePicture(0xFF000002u), ""}});
  struct Case {
    const char* name;
    std::string bytes;
    bool endOfFile;
  };
  // The third case overwrites bytes 8 to 11 with 0x7F. Read as one 32-bit number that is
  // 2,139,062,143 in either byte order, far more than this small file holds.
  for (const Case& c : {Case{"wrong magic", "QEPX" + good.substr(4), false},
                        Case{"truncated", good.substr(0, good.size() - 1), true},
                        Case{"sizes beyond the file", good.substr(0, 8) + std::string(4, '\x7f') + good.substr(12), true}}) {
    writeFile(dir / "bad.qep", c.bytes);
    QuillEscapePackage bad;
    EventCounter done;
    done.attach(bad, platform::events::COMPLETE);
    try {
      bad.load((dir / "bad.qep").string());
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const EndOfFileError&) {
      EXPECT_TRUE(c.endOfFile) << c.name;
    } catch (const PackageError& e) {
      EXPECT_FALSE(c.endOfFile) << c.name;
      EXPECT_EQ(e.what(), PackageError::CANT_READ) << c.name;
    }
    frames(5);
    EXPECT_EQ(done.count, 0) << c.name;
    // The file has to be rejected before any picture reaches a worker, even where the pictures in
    // front of the damage are whole.
    EXPECT_EQ(fakeDecodes, 0) << c.name << ": decoding started";
  }
  EXPECT_THROW(pack.load((dir / "missing.qep").string()), PackageError);
}

TEST_F(ImagePackTest, DisposeWhileDecodingSkipsTheRestAndNeverCompletes) {
  useFakeDecoder();
  // More pictures than there are workers, so some are still waiting their turn when dispose is
  // called.
  const std::size_t n = ParallelDecoder::workerCount(1000) + 20;
  std::vector<ImagePackReader::Picture> parts(n, {gatedPicture(0xFF123456u), gatedPicture(0xFFFFFFFFu)});
  pack.load(write(parts));
  ASSERT_TRUE(stepUntil([&] { return gate.waiting() > 0; }));
  std::atomic<bool> disposing{false};
  std::thread opener([&] {
    while (!disposing) std::this_thread::yield();
    gate.open();
  });
  // Set just before dispose, because this thread is then blocked and can no longer open the gate
  // itself.
  disposing = true;
  pack.dispose();  // waits for the held-back decodes, which the other thread lets go
  opener.join();
  frames(10);
  EXPECT_EQ(complete.count, 0);
  // Each worker finishes the picture it holds (colour and mask); no picture starts after dispose.
  EXPECT_LE(std::size_t(fakeDecodes.load()), 2 * ParallelDecoder::workerCount(n));
  // The pictures that did finish are dropped too: a disposed load leaves nothing to look up.
  EXPECT_FALSE(pack.createBitmap(0)->bitmapData());

  // The package can load again afterwards.
  loadToCompletion(write({{fakePicture(0xFF000009u), ""}}, "again.qep"));
  EXPECT_EQ(pack.createBitmap(0)->bitmapData()->getPixel32(0, 0), 0xFF000009u);
}

TEST_F(ImagePackTest, PacksStatingMoreThanTheBudgetAreRefusedBeforeAnyDecoding) {
  useFakeDecoder();
  auto header = [](std::uint32_t width, std::uint32_t height) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
      for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char((v >> shift) & 0xFF));
    return b + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
  };
  struct Case {
    const char* what;
    std::vector<ImagePackReader::Picture> pictures;
    bool refused;
  };
  // Two of 8192 x 4096 state 67,108,864 pixels, whether the second is a colour or a mask, while
  // 8192 x 6144 states 50,331,648 and passes. The long one states 2,147,483,647 * 2 =
  // 4,294,967,294, which a signed 32-bit product could not hold.
  const Case cases[] = {
      {"colours over the budget", {{header(8192, 4096), ""}, {header(8192, 4096), ""}}, true},
      {"masks count too", {{header(8192, 4096), header(8192, 4096)}}, true},
      {"one side as large as a header can say", {{header(0x7FFFFFFF, 2), ""}}, true},
      {"the budget itself", {{header(8192, 6144), ""}, {fakePicture(0xFF000001u), ""}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = write(c.pictures);
    fakeDecodes = 0;
    complete.count = 0;
    if (c.refused) {
      // An image pack reports the refusal by throwing out of load, where the movie package raises
      // an error event from a later frame.
      try {
        pack.load(path);
        ADD_FAILURE() << "loaded";
      } catch (const PackageError& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": the pictures state"), std::string::npos) << e.what();
      }
      frames(5);
      EXPECT_EQ(fakeDecodes, 0);
      EXPECT_EQ(complete.count, 0);
    } else {
      loadToCompletion(path);
      // Both pictures are tried. The header-only one fails to decode, and the pack completes all
      // the same.
      EXPECT_EQ(fakeDecodes, 2);
    }
  }
}
