// A server that answers with catalogues and pictures built to hurt: every synchronisation must stay
// within its budgets and leave the stored copy as it was, and the next start must read no more
// than before.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "platform/media/ImageDecoder.h"
#include "quillfen/moreGames/Catalogue.h"
#include "quillfen/moreGames/CatalogueFixture.h"
#include "quillfen/moreGames/CatalogueSync.h"

using namespace cattest;
using quillfen::moreGames::Catalogue;
using quillfen::moreGames::CatalogueSync;
using quillfen::moreGames::GameIcon;
using Icons = std::vector<std::shared_ptr<GameIcon>>;

namespace {
const Lists kLists{{"g1", "g2"}, {"g1"}};

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(part) != std::string::npos; });
}

std::uintmax_t bytesUnder(const fs::path& folder) {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) total += it->file_size(ec);
  return total;
}

// A PNG of noise, which does not compress: about 3 bytes per pixel.
std::string noisePng(int side) {
  platform::BitmapData picture(side, side, false, 0xFF000000u);
  std::mt19937 random(7);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) picture.setPixel32(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
  const fs::path file = fs::temp_directory_path() / ("brindlemoor-noise-" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(platform::savePng(picture, file.string()));
  std::string bytes = ScratchFolder::get(file);
  fs::remove(file);
  return bytes;
}

// The start of a PNG whose header states width x height: what a decoder would have to allocate
// for is known before a single pixel is read.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  auto be32 = [&](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  be32(13);
  b += "IHDR";
  be32(width);
  be32(height);
  b += std::string("\x08\x02\x00\x00\x00", 5);
  be32(0);  // a checksum no decoder gets to check
  b += std::string(200 * 1024, '\0');  // about what such a picture weighs on the wire
  return b;
}

// Counts the pictures handed to the decoder and the largest stated side among them.
struct CountingDecoder {
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> largestSide = std::make_shared<std::atomic<int>>(0);
  platform::ImageDecoderFn previous;
  CountingDecoder() {
    previous = platform::setImageDecoder(nullptr);
    platform::setImageDecoder([calls = calls, largest = largestSide, next = previous](const std::string& bytes) {
      ++*calls;
      int w = 0, h = 0;
      if (platform::imageHeaderSize(bytes, w, h)) *largest = std::max({largest->load(), w, h});
      return next(bytes);
    });
  }
  ~CountingDecoder() { platform::setImageDecoder(previous); }
};

struct Hostile : CatalogueTest {
  CatalogueServer server;
  std::string url = server.folderUrl();
  std::map<std::string, std::string> before;

  // An installed catalogue and a copy downloaded earlier with its icon: what every case must keep.
  void SetUp() override {
    CatalogueTest::SetUp();
    install(catalogueXml("1", {{"g1", "Installed"}}, kLists));
    ScratchFolder::put(downloads / "moregames.xml", catalogueXml("2", {{"g1", "Stored"}, {"g2", "Two"}}, kLists));
    ScratchFolder::put(downloads / "g1" / "Icon.jpg", pngBytes(5, 5));
    before = snapshot(storage);
  }

  // Synchronises as syncWith() does, noting the most bytes the storage folder held meanwhile.
  std::uintmax_t syncMeasuringStorage() {
    std::uintmax_t most = 0;
    manager().sync(url, "brindlemoor");
    EXPECT_TRUE(pump([&] {
      most = std::max(most, bytesUnder(storage));
      return !manager().syncing();
    }));
    rt.frame();
    return most;
  }

  // What the next start shows: the more-games pick of a fresh manager.
  Icons nextStartPick() {
    freshManager();
    scriptRandom({0.0, 0.0});
    Icons picked;
    manager().getMoreGamesIcons([&](Icons list) { picked = std::move(list); });
    EXPECT_TRUE(pump([&] { return picked.size() == 2; }));
    std::sort(picked.begin(), picked.end(), [](auto& a, auto& b) { return a->titleText < b->titleText; });
    return picked;
  }

  void expectStoredCopyIntact() {
    EXPECT_EQ(snapshot(storage), before) << "the stored copy and nothing else";
    EXPECT_EQ(manager().getIconsXML()->version(), 2);
    auto picked = nextStartPick();
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0]->titleText, "Stored");
    EXPECT_EQ(picked[0]->icon->bitmapData()->width(), 5);
  }
};
}  // namespace

TEST_F(Hostile, CataloguesBeyondTheLimitsAreRefusedWithOneLine) {
  std::string deep = "<Tenvoro><Version>9</Version><APIVersion>2</APIVersion>";
  for (int i = 0; i < 20000; ++i) deep += "<a>";
  for (int i = 0; i < 20000; ++i) deep += "</a>";
  deep += "</Tenvoro>";
  std::vector<GameDef> thousands;
  for (int i = 0; i < 3000; ++i) thousands.push_back({"game" + std::to_string(i), "T"});
  std::string padded = catalogueXml("9", {{"g1"}}, kLists);
  padded.insert(padded.find("<Games>"), std::string(Catalogue::MAX_DOCUMENT_BYTES, ' '));

  struct Case {
    const char* what;
    std::string body;
    std::string line;  // a part of the one line that says why
  };
  const Case cases[] = {
      {"20,000 nested elements", deep, "nested deeper than 8"},
      {"a catalogue over the size limit", padded, "1048576"},
      {"3,000 games", catalogueXml("9", thousands, kLists), "lists 3000 games, more than 100"},
  };
  server.generate([](const std::string&) { return CatalogueServer::Answer{200, pngBytes(4, 4)}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.put("moregames.xml", c.body);
    server.takeRequests();
    freshManager();
    lines();
    syncWith(url);
    EXPECT_EQ(syncs, 1) << "a refused catalogue is an answer";
    EXPECT_EQ(server.takeRequests(), std::vector<std::string>{"moregames.xml"}) << "no picture is fetched";
    const auto traced = lines();
    EXPECT_TRUE(anyLineHas(traced, c.line));
    EXPECT_FALSE(anyLineHas(traced, "Removing old content..."));
    expectStoredCopyIntact();
  }
}

TEST_F(Hostile, PicturesBeyondTheBudgetsEndTheSyncAndLeaveNoTrace) {
  CountingDecoder decoder;
  const std::string noise = noisePng(CatalogueSync::MAX_PICTURE_SIDE);
  ASSERT_GT(noise.size(), 700u * 1024) << "a picture that fills most of its byte budget";
  ASSERT_LE(noise.size(), CatalogueSync::MAX_PICTURE_BYTES);
  std::vector<GameDef> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back({"game" + std::to_string(i), "T"});

  struct Case {
    const char* what;
    std::vector<GameDef> games;
    std::string icon;  // served for every icon
    std::size_t mostRequests;
    std::string line;
  };
  const Case cases[] = {
      {"100 large icons, more bytes than the whole budget", hundred, noise,
       1 + CatalogueSync::MAX_TOTAL_BYTES / noise.size() + 1, "body larger than"},
      {"an icon of 8192 x 8192 pixels", {{"g1"}, {"huge"}}, "", 3, "8192 x 8192 pixels, larger than 512 x 512"},
      {"an icon one byte over its budget", {{"g1"}, {"fat"}}, std::string(CatalogueSync::MAX_PICTURE_BYTES + 1, 'x'),
       3, "body larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.put("moregames.xml", catalogueXml("9", c.games, kLists));
    server.put("g1/Icon.jpg", pngBytes(6, 6));
    const std::string icon = c.icon;
    server.generate([icon](const std::string& path) -> std::optional<CatalogueServer::Answer> {
      if (path.find("Icon.jpg") == std::string::npos) return std::nullopt;
      return CatalogueServer::Answer{200, path == "huge/Icon.jpg" ? pngHeaderOnly(8192, 8192) : icon};
    });
    server.takeRequests();
    freshManager();
    lines();
    *decoder.largestSide = 0;
    const std::uintmax_t most = syncMeasuringStorage();
    EXPECT_EQ(syncs, 0);
    const auto requests = server.takeRequests();
    EXPECT_LE(requests.size(), c.mostRequests);
    EXPECT_LE(most, bytesUnder(storage) + CatalogueSync::MAX_TOTAL_BYTES) << "staged pictures stay within budget";
    EXPECT_LE(decoder.largestSide->load(), CatalogueSync::MAX_PICTURE_SIDE) << "nothing larger reaches the decoder";
    const auto traced = lines();
    EXPECT_TRUE(anyLineHas(traced, c.line));
    EXPECT_FALSE(anyLineHas(traced, "Downloading complete!"));
    EXPECT_FALSE(fs::exists(storage / CatalogueSync::STAGING_DIRECTORY_NAME));
    expectStoredCopyIntact();
  }
}

TEST_F(Hostile, SyncThatFailsHalfWayKeepsTheOldCopyAndTheNextOneSucceeds) {
  std::vector<GameDef> six;
  for (int i = 1; i <= 6; ++i) six.push_back({"g" + std::to_string(i), "New " + std::to_string(i)});
  server.put("moregames.xml", catalogueXml("3", six, kLists));
  for (int i = 1; i <= 6; ++i) server.put("g" + std::to_string(i) + "/Icon.jpg", pngBytes(7, 7));
  server.put("g4/Icon.jpg", "", 503);
  syncWith(url);
  EXPECT_EQ(syncs, 0);
  EXPECT_EQ(server.takeRequests().size(), 5u) << "the catalogue, three icons, the one that failed";
  EXPECT_FALSE(fs::exists(storage / CatalogueSync::STAGING_DIRECTORY_NAME)) << "three icons were staged, then dropped";
  expectStoredCopyIntact();

  // The server mends; the next start takes the new catalogue whole.
  server.put("g4/Icon.jpg", pngBytes(7, 7));
  freshManager();
  syncWith(url);
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(manager().getIconsXML()->version(), 3);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(fs::exists(downloads / ("g" + std::to_string(i)) / "Icon.jpg")) << i;
  auto picked = nextStartPick();
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0]->titleText, "New 1");
  EXPECT_EQ(picked[0]->icon->bitmapData()->width(), 7);
}

TEST_F(Hostile, SwapInterruptedByACrashIsFinishedOrUndoneAtTheNextStart) {
  const fs::path retired = storage / CatalogueSync::RETIRED_DIRECTORY_NAME;
  server.put("moregames.xml", catalogueXml("2", {{"g1"}}, kLists));  // up to date: nothing else happens

  // Set aside, the new folder never in place: the old copy comes back.
  fs::rename(downloads, retired);
  ScratchFolder::put(storage / CatalogueSync::STAGING_DIRECTORY_NAME / "half.jpg", "half");
  syncWith(url);
  EXPECT_EQ(syncs, 1);
  expectStoredCopyIntact();

  // The new folder in place, the old one not yet cleared: the old catalogue's own content goes,
  // what it did not list moves over.
  const auto newCopy = snapshot(downloads);
  fs::rename(downloads, retired);
  ScratchFolder::put(retired / "stray" / "keep.txt", "mine");
  ScratchFolder::put(retired / "g2" / "Icon.jpg", "old g2");
  ScratchFolder::put(downloads / "moregames.xml", catalogueXml("2", {{"g1", "Stored"}, {"g2", "Two"}}, kLists));
  ScratchFolder::put(downloads / "g1" / "Icon.jpg", newCopy.at("g1/Icon.jpg"));
  freshManager();
  syncWith(url);
  EXPECT_FALSE(fs::exists(retired));
  EXPECT_EQ(ScratchFolder::get(downloads / "stray" / "keep.txt"), "mine");
  EXPECT_FALSE(fs::exists(downloads / "g2")) << "the old catalogue listed it";
  fs::remove_all(downloads / "stray");
  expectStoredCopyIntact();
}

TEST_F(Hostile, StoredFormIsFlatAndStoredPicturesAreReadWithinTheirSize) {
  // The stored catalogue is written without indentation: a deep document cannot grow on disk.
  std::string nested = catalogueXml("3", {{"g1", "Flat"}}, kLists);
  std::string inner;
  for (int i = 0; i < 4; ++i) inner += "<x>";
  for (int i = 0; i < 4; ++i) inner += "</x>";
  nested.insert(nested.find("<Games>"), inner);
  server.put("moregames.xml", nested);
  server.put("g1/Icon.jpg", pngBytes(6, 6));
  syncWith(url);
  ASSERT_EQ(syncs, 1);
  const std::string stored = ScratchFolder::get(downloads / "moregames.xml");
  EXPECT_EQ(stored.find('\t'), std::string::npos);
  EXPECT_LE(stored.size(), nested.size()) << "never larger than what was received";
  EXPECT_EQ(Catalogue::parse(stored)->game("g1").child("Title").attribute("text").value(), std::string("Flat"));

  // Files an older version left: a huge stored catalogue counts as damaged (the installed one
  // answers) and an icon stated at 8192 x 8192 is never decoded, on the event thread or any other.
  CountingDecoder decoder;
  ScratchFolder::put(downloads / "g1" / "Icon.jpg", pngHeaderOnly(8192, 8192));
  auto picked = nextStartPick();
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[1]->titleText, "Flat");
  EXPECT_EQ(picked[1]->icon->bitmapData()->width(), GameIcon::ICON_SIZE_LARGE) << "the default icon";
  EXPECT_EQ(*decoder.calls, 0);
  EXPECT_TRUE(anyLineHas(lines(), "is 8192 x 8192 pixels, larger than 512 x 512"));

  ScratchFolder::put(downloads / "moregames.xml", std::string(Catalogue::MAX_DOCUMENT_BYTES + 1, ' '));
  EXPECT_EQ(manager().getIconsXML()->version(), 1) << "the installed catalogue";
  EXPECT_TRUE(anyLineHas(lines(), "downloaded catalogue moregames.xml is damaged"));
}

TEST(CatalogueText, ListIdsAndVersionsReadTheSameBeforeAndAfterStoring) {
  quillfen::util::Platform::init(quillfen::util::Platform::GOOGLE_PLAY);
  struct Case {
    const char* what;
    std::string version, id;  // as written inside <Version> and a list's <Game>
    double readVersion;
    std::string readId;
  };
  const Case cases[] = {
      {"plain", "4", " g1 ", 4, "g1"},
      {"split by a comment", "1<!-- next release: 2 -->2", "g<!-- x -->1", 12, "g1"},
      {"split by a processing instruction", "3<?pi?>", "g<?pi x?>2", 3, "g2"},
      {"CDATA", "<![CDATA[5]]>", "<![CDATA[g]]>3", 5, "g3"},
      {"entities", "&#55;", "g&amp;4", 7, "g&4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "<Tenvoro><Version>" + c.version + "</Version><APIVersion>2</APIVersion><Games/>" +
                             "<MoreGames_GooglePlay><Game>" + c.id + "</Game></MoreGames_GooglePlay></Tenvoro>";
    auto received = Catalogue::parse(text);
    ASSERT_TRUE(received);
    auto stored = Catalogue::parse(received->toXml());
    ASSERT_TRUE(stored);
    for (auto* catalogue : {received.get(), stored.get()}) {
      EXPECT_EQ(catalogue->version(), c.readVersion);
      EXPECT_EQ(catalogue->moreGamesIds(), std::vector<std::string>{c.readId});
    }
  }
  quillfen::util::Platform::resetForTests();
}
