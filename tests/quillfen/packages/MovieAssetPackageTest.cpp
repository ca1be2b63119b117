// The movie package: a ZIP archive of "<id>.png" / "<id>.jpg" pictures, looked up by id.
#include <gtest/gtest.h>

#include <algorithm>

#include "PackageFixture.h"
#include "platform/net/IOErrorEvent.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "zipwriter/ZipWriter.h"

using namespace packages_test;
using quillfen::util::MovieAssetPackage;
using quillfen::util::Platform;

namespace {
// The counters are attached once and keep adding up over several loads, so a test that loads again
// has to set them back to 0 first.
class MovieTest : public PackageFixture {
 protected:
  MovieAssetPackage movie;
  EventCounter complete, ioError;
  std::string lastErrorText;

  void SetUp() override {
    PackageFixture::SetUp();
    complete.attach(movie, platform::events::COMPLETE);
    ioError.attach(movie, platform::events::IO_ERROR);
    // A second listener beside the counter keeps the message. The event arrives as its base type,
    // so the cast picks out the class that carries a text.
    movie.addEventListener(platform::events::IO_ERROR, [this](platform::Event& e) {
      if (auto* io = dynamic_cast<platform::IOErrorEvent*>(&e)) lastErrorText = io->text();
    });
  }
  void TearDown() override {
    // The member's destructor would run only after the fixture has dropped the runtime and the
    // decoder, so the package is let go here while both still exist.
    movie.dispose();
    PackageFixture::TearDown();
  }

  // The room's movie: real PNG and JPEG pictures, one entry that is no picture (unless left out)
  // and one that is not a picture file at all.
  fs::path writeRoomMovie(const fs::path& path, bool withBroken = true) {
    zipwriter::ZipWriter zip;
    // Column 0 is half transparent and the rest opaque, and red and green grow with x and y. A
    // lost alpha, a swapped axis or a shifted row therefore changes some pixel.
    EXPECT_TRUE(zip.add("Room1Door_doorClosed.png", png(*picture(4, 3, [](int x, int y) {
      return platform::argb(x == 0 ? 0x80 : 255, 10 * x, 20 * y, 30);
    }))));
    EXPECT_TRUE(zip.add("Room1Door_key.jpg", jpeg(8, 8, 0x0000FF)));
    // The same id in both formats, red as png and green as jpg, so the colour alone tells which
    // entry a lookup chose.
    EXPECT_TRUE(zip.add("Both.png", png(*picture(1, 1, [](int, int) { return 0xFFFF0000u; }))));
    EXPECT_TRUE(zip.add("Both.jpg", jpeg(8, 8, 0x00FF00)));
    // With this entry the movie still loads but reports a problem. Tests that need a movie without
    // problems pass false.
    if (withBroken) {
      EXPECT_TRUE(zip.add("Broken.png", "not a picture"));
    }
    EXPECT_TRUE(zip.add("Notes.txt", "not a picture entry"));
    fs::create_directories(path.parent_path());
    // The checks here are EXPECT because a gtest ASSERT returns without a value, which a function
    // returning a path cannot do.
    EXPECT_TRUE(zip.write(path)) << zip.error();
    return path;
  }

  // Loads path and steps frames until either event has come. Both counts must be 0 on entry, or an
  // old event ends the wait at once. The flags are raised only around load, so an event raised
  // inside it is told apart from one raised by a later frame.
  void loadToEvent(const std::string& path) {
    auto during = [&] { movie.load(path); };
    complete.calling = ioError.calling = true;
    during();
    complete.calling = ioError.calling = false;
    EXPECT_FALSE(complete.insideCall) << "complete inside load";
    EXPECT_FALSE(ioError.insideCall) << "ioError inside load";
    ASSERT_TRUE(stepUntil([&] { return complete.count + ioError.count > 0; }));
    // Frames beyond the first event give a wrongly repeated or second event time to show up in the
    // counts.
    frames(5);
  }
};
}  // namespace

TEST_F(MovieTest, IdsFindTheirPngFirstThenTheirJpg) {
  loadToEvent(writeRoomMovie(dir / "Room1").string());
  EXPECT_EQ(complete.count, 1);
  EXPECT_EQ(ioError.count, 0);
  ASSERT_TRUE(movie.loaded());

  struct Lookup {
    const char* id;
    int width;             // 0: no pixels
    std::uint32_t corner;  // pixel (width - 1, 0)
  };
  // The first corner is pixel (3, 0) of the door: red 10 * 3 = 30, green 20 * 0 = 0, blue 30, and
  // opaque because only column 0 is not. The rows with width 0 show that an id is matched with its
  // case and without its extension.
  for (const Lookup& c : {Lookup{"Room1Door_doorClosed", 4, platform::argb(255, 30, 0, 30)},
                          Lookup{"Both", 1, 0xFFFF0000u},  // the png wins over the jpg
                          Lookup{"Broken", 0, 0},          // does not decode
                          Lookup{"Notes", 0, 0},
                          Lookup{"Room1Door_doorClosed.png", 0, 0},
                          Lookup{"room1door_doorclosed", 0, 0},
                          Lookup{"", 0, 0},
                          Lookup{"Unknown", 0, 0}}) {
    auto bitmap = movie.createBitmap(c.id);
    // An id without a picture still gives a Bitmap. Only its bitmapData is null, so callers have
    // to test that and not the Bitmap.
    ASSERT_TRUE(bitmap) << c.id;
    if (!c.width) {
      EXPECT_FALSE(bitmap->bitmapData()) << c.id;
      continue;
    }
    ASSERT_TRUE(bitmap->bitmapData()) << c.id;
    EXPECT_EQ(bitmap->bitmapData()->width(), c.width) << c.id;
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(c.width - 1, 0), c.corner) << c.id;
  }
  auto jpg = movie.createBitmap("Room1Door_key")->bitmapData();
  ASSERT_TRUE(jpg);
  EXPECT_EQ(jpg->width(), 8);
  // JPEG is lossy, so the blue is compared with a tolerance of 3 and taken from the middle of the
  // picture.
  EXPECT_NEAR(platform::blueOf(jpg->getPixel32(4, 4)), 255, 3);
  EXPECT_EQ(platform::alphaOf(movie.createBitmap("Room1Door_doorClosed")->bitmapData()->getPixel32(0, 0)), 0x80);
  EXPECT_TRUE(traced("Loaded " + (dir / "Room1").string()));
}

// A level holds each picture once: every Bitmap of one id shows the package's one decoded picture,
// an owner that disposes its picture (as a disposed sprite does) leaves it to the others, and the
// pixels outlive the package for as long as a Bitmap shows them.
TEST_F(MovieTest, PicturesOfOneIdShareOnePictureThatLastsAsLongAsAnyBitmapShowsIt) {
  const fs::path path = writeRoomMovie(dir / "Room1");
  std::shared_ptr<platform::Bitmap> kept, other;
  {
    // A package local to this block, so that it is destroyed at the closing brace while kept lives
    // on outside.
    MovieAssetPackage package;
    EventCounter done;
    done.attach(package, platform::events::COMPLETE);
    package.load(path.string());
    ASSERT_TRUE(stepUntil([&] { return done.count > 0; }));
    kept = package.createBitmap("Room1Door_doorClosed");
    other = package.createBitmap("Room1Door_doorClosed");
    ASSERT_TRUE(kept->bitmapData());
    // This compares pointers, not pixels: both Bitmaps must refer to the same BitmapData object.
    EXPECT_EQ(kept->bitmapData(), other->bitmapData());
    EXPECT_NE(package.createBitmap("Both")->bitmapData(), kept->bitmapData());

    // kept refers to this very object, so the call must leave the pixels in place. If it freed
    // them, the next check would find kept disposed.
    other->bitmapData()->dispose();
    EXPECT_FALSE(kept->bitmapData()->disposed());
    EXPECT_EQ(package.createBitmap("Room1Door_doorClosed")->bitmapData()->width(), 4);
    package.dispose();
    // A disposed package hands out no pixels for an id it knew, although kept still shows that
    // picture.
    EXPECT_FALSE(package.createBitmap("Room1Door_doorClosed")->bitmapData());
  }
  // Leaves kept as the only one of the two Bitmaps, so the pixels read below depend on it alone.
  other.reset();
  // Read every pixel after the package is gone (the sanitizer sees any use of freed pixels).
  const auto& picture = *kept->bitmapData();
  ASSERT_EQ(picture.width(), 4);
  ASSERT_EQ(picture.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(picture.getPixel32(x, y), platform::argb(x == 0 ? 0x80 : 255, 10 * x, 20 * y, 30)) << x << "," << y;
}

// The menu's package lets go of what no screen shows while a level runs, and gives it back as it
// was when a screen asks again; what is on show stays as it is.
TEST_F(MovieTest, PicturesLetGoAreReadAgainAsTheyWereWhenAskedFor) {
  loadToEvent(writeRoomMovie(dir / "Room1").string());
  const std::vector<std::string> ids = {"Room1Door_doorClosed", "Room1Door_key", "Both"};
  std::vector<std::vector<std::uint32_t>> before;
  for (const std::string& id : ids) {
    auto picture = movie.createBitmap(id)->bitmapData();
    ASSERT_TRUE(picture) << id;
    // The pixels are copied and the local pointer ends with the loop body. Holding the pictures
    // themselves would keep them in use, and releaseUnused would let go of fewer.
    before.emplace_back(picture->data(), picture->data() + picture->width() * picture->height());
  }
  auto shown = movie.createBitmap("Both");
  // A raw pointer, used only to compare identity, so that it does not count as another owner. The
  // Bitmap in shown is what keeps the picture in use.
  const platform::BitmapData* shownPicture = shown->bitmapData().get();

  // The door, the key and the jpg that the png of "Both" hides; the shown picture stays.
  EXPECT_EQ(movie.releaseUnused(), 3u);
  EXPECT_EQ(movie.releasedCount(), 3u);
  EXPECT_EQ(movie.createBitmap("Both")->bitmapData().get(), shownPicture);
  EXPECT_EQ(movie.releasedCount(), 3u) << "asking for a picture kept reads nothing";

  // Each round starts with three pictures let go. Asking for the door and the key reads two of
  // them again, which leaves one, and the release at the end brings the number back to three, so
  // the second round repeats the same path.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      auto picture = movie.createBitmap(ids[i])->bitmapData();
      ASSERT_TRUE(picture) << ids[i];
      EXPECT_EQ(std::vector<std::uint32_t>(picture->data(), picture->data() + picture->width() * picture->height()),
                before[i])
          << ids[i] << " in round " << round;
    }
    EXPECT_EQ(movie.releasedCount(), 1u) << "only the hidden jpg stays let go";
    // The result is the number let go by this call, here the door and the key, and not the total,
    // which is three again.
    EXPECT_EQ(movie.releaseUnused(), 2u);
  }
  EXPECT_TRUE(movie.loaded());
  EXPECT_FALSE(movie.createBitmap("Broken")->bitmapData());
}

TEST_F(MovieTest, FilesThatCannotBeOpenedTraceAndRaiseIoErrorInsteadOfComplete) {
  // The bytes of a whole archive, from which the damaged cases are cut.
  const std::string zip = readFile(writeRoomMovie(dir / "Room1"));
  struct Case {
    const char* name;
    std::string bytes;  // nothing written when empty
  };
  // The end record of a ZIP archive is at least 22 bytes long, so dropping the last 10 bytes
  // leaves the entries whole but the record that leads to them incomplete.
  for (const Case& c : {Case{"missing", ""}, Case{"not a zip", "QEP0 or anything else that is no archive"},
                        Case{"cut in half", zip.substr(0, zip.size() / 2)},
                        Case{"cut before the end record", zip.substr(0, zip.size() - 10)}}) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir / "Bad";
    // The missing case writes nothing and relies on the path being absent. Removing the file each
    // time keeps that true in whatever order the cases stand.
    fs::remove(path);
    if (!c.bytes.empty()) writeFile(path, c.bytes);
    complete.count = ioError.count = 0;
    lastErrorText.clear();
    // Remembers where this case's lines begin. The first line traced after it must be the very
    // text the error event carried.
    const std::size_t linesBefore = traceLines().size();
    loadToEvent(path.string());
    EXPECT_EQ(complete.count, 0);
    EXPECT_EQ(ioError.count, 1);
    EXPECT_FALSE(movie.loaded());
    EXPECT_NE(lastErrorText.find(path.string()), std::string::npos) << lastErrorText;
    auto lines = traceLines();
    ASSERT_GT(lines.size(), linesBefore);
    EXPECT_EQ(lines[linesBefore], lastErrorText);
  }
}

TEST_F(MovieTest, TheAppStoreBuildKeepsLoadedMoviesForTheWholeRun) {
  struct Case {
    const char* platform;
    bool secondLoadCompletes;
  };
  for (const Case& c : {Case{"AppStore", true}, Case{"GooglePlay", false}}) {
    SCOPED_TRACE(c.platform);
    // The platform and the table of shared movies outlive a package, so both are cleared for each
    // case. Otherwise the second case would start from the first one's state.
    Platform::resetForTests();
    MovieAssetPackage::forgetSharedMoviesForTests();
    Platform::init(c.platform);
    // Written without the broken entry, because a movie with problems is not shared and the App
    // Store case would then fail.
    const fs::path path = writeRoomMovie(dir / c.platform / "Room2", false);
    {
      MovieAssetPackage first;
      EventCounter done;
      done.attach(first, platform::events::COMPLETE);
      first.load(path.string());
      ASSERT_TRUE(stepUntil([&] { return done.count > 0; }));
      first.dispose();
      // On the App Store build the package still counts as loaded after dispose. On the other one
      // dispose really empties it.
      EXPECT_EQ(first.loaded(), c.secondLoadCompletes) << "dispose does nothing on the App Store build";
    }
    fs::remove(path);  // a second load cannot read the file again

    complete.count = ioError.count = 0;
    // With the file gone, a completed load can only have come from the shared table, and the other
    // platform has to report an error.
    loadToEvent(path.string());
    EXPECT_EQ(complete.count, c.secondLoadCompletes ? 1 : 0);
    EXPECT_EQ(ioError.count, c.secondLoadCompletes ? 0 : 1);
    EXPECT_EQ(movie.createBitmap("Both")->bitmapData() != nullptr, c.secondLoadCompletes);
  }
}

TEST_F(MovieTest, PathsResolvedThroughPlatformLoadAndLoadMessagesFollowTheSwitch) {
  const fs::path app = dir / "app";
  writeRoomMovie(app / "Data" / "Rooms" / "Room3");
  platform::setApplicationDirectory(app);
  Platform::init("Test");
  for (bool showMessages : {true, false}) {
    // A static setting that outlives the package. The fixture resets it before and after each
    // test.
    quillfen::core::Configuration::debugShowLoadMessages = showMessages;
    const std::string path = Platform::resolvePath("Rooms/Room3");
    // loadToEvent stops waiting once a count is above 0, so the event of the first pass must not
    // be left standing here.
    complete.count = 0;
    traces.clear();
    loadToEvent(path);
    EXPECT_EQ(complete.count, 1);
    EXPECT_TRUE(movie.createBitmap("Room1Door_key")->bitmapData());
    EXPECT_EQ(traced("Loaded " + path), showMessages);
  }
}

TEST_F(MovieTest, DisposeWhileDecodingStopsAndNeverCompletes) {
  useFakeDecoder();
  zipwriter::ZipWriter zip;
  // Every picture waits at the gate, so no decode can finish before the gate is opened.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(zip.add("P" + std::to_string(i) + ".png", gatedPicture(0xFF000000u + i)));
  ASSERT_TRUE(zip.write(dir / "Gated"));
  movie.load((dir / "Gated").string());
  // Waits until at least one worker stands at the gate, so that dispose falls in the middle of
  // decoding and not before it.
  ASSERT_TRUE(stepUntil([&] { return gate.waiting() > 0; }));
  std::atomic<bool> disposing{false};
  // The main thread will be inside dispose, so another thread has to open the gate. Opening it
  // after dispose returned could leave a dispose that waits for running decodes stuck until the
  // gate's ten seconds are over.
  std::thread opener([&] {
    while (!disposing) std::this_thread::yield();
    gate.open();
  });
  disposing = true;
  movie.dispose();
  opener.join();
  frames(10);
  EXPECT_EQ(complete.count, 0);
  EXPECT_FALSE(movie.loaded());
  // Each worker may finish the one picture it holds, so the decodes may not exceed the number of
  // workers. A higher count means that new pictures were started after dispose.
  EXPECT_LE(std::size_t(fakeDecodes.load()), quillfen::util::ParallelDecoder::workerCount(40));
}

// A PNG signature and header stating width x height, and nothing a decoder could use.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  // The length is given because the literal contains zero bytes, at which a plain C string would
  // end: 8 bytes of signature, 4 of chunk length and 4 of chunk type make 16.
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores sizes with the highest byte first, so 4096 becomes 00 00 10 00.
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char((v >> shift) & 0xFF));
  return b + std::string("\x08\x06\0\0\0\0\0\0\0", 9) + std::string(4096, '\0');
}

TEST_F(MovieTest, EveryProblemNamesThePackageAndTheEntry) {
  const std::string path = writeRoomMovie(dir / "Room1").string();
  loadToEvent(path);
  ASSERT_EQ(complete.count, 1) << "a damaged entry does not stop the rest";
  EXPECT_EQ(movie.problems(), std::vector<std::string>{path + ": entry Broken.png does not decode"});
  // The lookup has a side effect: asking for a picture that did not decode adds "no picture
  // Broken" to the problems, which the list below expects.
  EXPECT_EQ(movie.createBitmap("Broken")->bitmapData(), nullptr);
  EXPECT_NE(movie.createBitmap("Room1Door_key")->bitmapData(), nullptr);
  movie.createBitmap("Room1Door_gone");
  movie.createBitmap("Room1Door_gone");
  // The order matters: first the problem found while loading, then the failed lookups in the order
  // they were made.
  EXPECT_EQ(movie.problems(), (std::vector<std::string>{path + ": entry Broken.png does not decode",
                                                        path + ": no picture Broken",
                                                        path + ": no picture Room1Door_gone"}))
      << "each missing id once";
  auto lines = traceLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), path + ": no picture Room1Door_gone"), 1);

  // A new load starts a new list.
  writeRoomMovie(dir / "Room1", false);
  complete.count = 0;
  loadToEvent(path);
  EXPECT_TRUE(movie.problems().empty());
}

TEST_F(MovieTest, PicturesStatingMoreThanTheBudgetAreRefusedBeforeAnyDecoding) {
  useFakeDecoder();
  struct Case {
    const char* what;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    bool refused;
  };
  // Each 4096 x 4096 picture states 16,777,216 pixels. Three of them come to 50,331,648, exactly
  // what 8192 x 6144 states and what must still pass, so it is the fourth that goes over.
  const Case cases[] = {
      {"four of 4096 x 4096", {{4096, 4096}, {4096, 4096}, {4096, 4096}, {4096, 4096}}, true},
      {"one of 65535 x 65535", {{65535, 65535}}, true},
      {"just the budget", {{8192, 6144}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zipwriter::ZipWriter zip;
    for (std::size_t i = 0; i < c.sizes.size(); ++i)
      ASSERT_TRUE(zip.add("Huge" + std::to_string(i) + ".png", pngHeader(c.sizes[i].first, c.sizes[i].second)));
    ASSERT_TRUE(zip.add("Small.png", fakePicture(0xFF00FF00u)));
    const fs::path path = dir / "Hostile";
    ASSERT_TRUE(zip.write(path)) << zip.error();
    complete.count = ioError.count = 0;
    fakeDecodes = 0;
    loadToEvent(path.string());
    EXPECT_EQ(ioError.count, c.refused ? 1 : 0);
    EXPECT_EQ(complete.count, c.refused ? 0 : 1);
    if (c.refused) {
      EXPECT_EQ(fakeDecodes, 0) << "nothing is decoded";
      EXPECT_NE(lastErrorText.find(path.string() + ": the pictures state"), std::string::npos) << lastErrorText;
      EXPECT_NE(lastErrorText.find("more than " + std::to_string(MovieAssetPackage::MAX_PIXELS)), std::string::npos);
      // The refusal is the only problem listed. Entries that were not tried are not reported one
      // by one.
      ASSERT_EQ(movie.problems().size(), 1u);
    } else {
      // The decoder counts attempts, not successes. The header-only picture is tried and fails,
      // and the small one succeeds, which makes 1 + 1 = 2.
      EXPECT_EQ(fakeDecodes, int(c.sizes.size()) + 1);
    }
  }
}

TEST_F(MovieTest, ADamagedMovieIsNeverSharedSoTheRepairedFileIsReadAgain) {
  Platform::init("AppStore");
  const fs::path path = writeRoomMovie(dir / "Room3");
  loadToEvent(path.string());
  // The rest of the test depends on this movie having a problem, so the test stops here if it has
  // none.
  ASSERT_FALSE(movie.problems().empty());
  movie.dispose();

  // The same path as before, so a table that had kept the damaged movie would answer this load
  // with it.
  writeRoomMovie(path, false);  // repaired
  complete.count = 0;
  loadToEvent(path.string());
  ASSERT_EQ(complete.count, 1);
  EXPECT_TRUE(movie.problems().empty()) << "read again, not taken from the table";
  movie.dispose();

  fs::remove(path);  // whole now, and shared: the file is not needed again
  complete.count = 0;
  loadToEvent(path.string());
  EXPECT_EQ(complete.count, 1);
  EXPECT_NE(movie.createBitmap("Both")->bitmapData(), nullptr);
}
