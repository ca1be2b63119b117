/*
 * Runs whole catalogue synchronisations against a loopback HTTP server and scratch folders, then
 * compares requests, trace lines, stored files and the number of "sync" events. A typical test
 * installs a catalogue, puts answers on the server, calls syncWith, which runs frames until the
 * manager is idle, and then checks the results. Reading the requests or the trace lines also
 * empties them, so each check sees only what came since the last read. freshManager acts as a
 * program restart: it zeroes syncs but leaves the files on disk. Snapshots of a folder tree taken
 * before and after show that nothing in it changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/net/LoopbackServer.h"
#include "platform/storage/AtomicFile.h"
#include "quillfen/moreGames/CatalogueFixture.h"
#include "quillfen/moreGames/CatalogueSync.h"
#include "quillfen/util/Assert.h"

using namespace cattest;
using quillfen::moreGames::GameIcon;
using quillfen::moreGames::GameIconManager;
using Icons = std::vector<std::shared_ptr<GameIcon>>;

namespace {
// The id brindlemoor has no Game entry in these catalogues, so picks yield g1 and g2 only. With g2
// as the sole featured game, that pick needs no scripted random number.
const Lists kLists{{"g1", "g2", "brindlemoor"}, {"g2"}};

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines of lines that are in the given list, in their order.
std::vector<std::string> only(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  // Repeats are kept, so a line traced twice makes an exact comparison fail.
  std::vector<std::string> out;
  for (auto& l : lines)
    if (contains(wanted, l)) out.push_back(l);
  return out;
}

// server must stay declared before url: members are initialised in that order, and folderUrl needs
// the port that the server's constructor binds.
struct Sync : CatalogueTest {
  CatalogueServer server;
  std::string url = server.folderUrl();
};
}  // namespace

// Three rounds run on the same storage folder: a first download, the same version again, and a
// newer version that drops a game.
TEST_F(Sync, NewerCatalogueReplacesTheStoredCopyAndPicksUseIt) {
  install(catalogueXml("1", {{"g1", "Installed One"}}, kLists));
  ScratchFolder::put(installed / "g1" / "Icon.jpg", pngBytes(4, 4));
  const auto installedBefore = snapshot(app);

  // The widths 8 and 12 differ from the installed 4, so a loaded picture's width tells which file
  // it came from.
  const std::string icon1 = pngBytes(8, 8), icon2 = pngBytes(12, 6);
  server.put("moregames.xml", catalogueXml("2", {{"g1", "First"}, {"g2", "Second"}}, kLists));
  server.put("g1/Icon.jpg", icon1);
  server.put("g2/Icon.jpg", icon2);
  syncWith(url);

  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(server.takeRequests(), (std::vector<std::string>{"moregames.xml", "g1/Icon.jpg", "g2/Icon.jpg"}));
  // Saving starts only after the last download, so a failed picture cannot leave a half-saved set.
  // No removal lines appear because version 1 was the installed copy and nothing had been
  // downloaded before.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "New version of XML available.", "Old version: 1", "New version: 2",
                         "Downloading new content...", "Downloaded " + url + "g1/Icon.jpg.",
                         "Downloaded " + url + "g2/Icon.jpg.", "Downloading complete!", "---",
                         "Saving downloaded content...", "Saved g1/Icon.jpg.", "Saved g2/Icon.jpg.",
                         "Saved moregames.xml.", "Saving complete!", "---"}));
  // The snapshot lists folders as entries too, so the exact count also shows that no staging
  // folder is left behind.
  auto stored = snapshot(storage);
  EXPECT_EQ(stored.size(), 6u) << "the downloads folder, two game folders, two icons, the catalogue";
  EXPECT_EQ(stored["IconsForOtherGames/g1/Icon.jpg"], icon1);
  EXPECT_EQ(stored["IconsForOtherGames/g2/Icon.jpg"], icon2);
  EXPECT_EQ(manager().getIconsXML()->version(), 2);
  EXPECT_EQ(snapshot(app), installedBefore) << "the installed copy is never changed";

  // Later picks use the downloaded catalogue and pictures.
  scriptRandom({0.0, 0.0});
  Icons picked;
  manager().getMoreGamesIcons([&](Icons list) { picked = std::move(list); });
  // The result arrives through the callback while frames run. A timeout is not checked here; the
  // size assertion below catches it before the list is indexed.
  pump([&] { return picked.size() == 2; });
  ASSERT_EQ(picked.size(), 2u);
  // Sorted by title so that the checks do not depend on the order of the picks.
  std::sort(picked.begin(), picked.end(), [](auto& a, auto& b) { return a->titleText < b->titleText; });
  EXPECT_EQ(picked[0]->titleText, "First");
  EXPECT_EQ(picked[0]->icon->bitmapData()->width(), 8);
  EXPECT_TRUE(picked[0]->icon->smoothing());
  EXPECT_EQ(picked[1]->titleText, "Second");
  EXPECT_EQ(picked[1]->icon->bitmapData()->width(), 12);
  // The fixture runs as the Google Play platform, so the link comes from that store's element.
  EXPECT_EQ(picked[1]->link, storeLink("GooglePlay", "g2"));

  // The same catalogue again: up to date, nothing fetched but the catalogue.
  freshManager();
  // Version 2 against a stored 2 is not newer, so no picture is requested, yet the event is still
  // raised.
  syncWith(url);
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(server.takeRequests(), std::vector<std::string>{"moregames.xml"});
  EXPECT_EQ(lines(), std::vector<std::string>{"XML is up to date."});
  EXPECT_EQ(snapshot(storage), stored);

  // A newer one without g1: g1's folder goes, a folder no catalogue listed stays.
  ScratchFolder::put(downloads / "stray" / "keep.txt", "mine");
  // g2/Icon.jpg is still served from the first round; only the picture of g3 has to be added.
  server.put("moregames.xml", catalogueXml("3", {{"g2", "Second"}, {"g3", "Third"}}, kLists));
  server.put("g3/Icon.jpg", pngBytes(2, 2));
  freshManager();
  syncWith(url);
  EXPECT_EQ(syncs, 1);
  const auto traced = lines();
  // Removal goes by the ids of the old catalogue, so g2 is cleared and then saved again although
  // version 3 still lists it. The catalogue file comes last in both the removal and the saving.
  EXPECT_EQ(only(traced, {"Removing old content...", "Removed contents of g1 directory.",
                          "Removed contents of g2 directory.", "Removed moregames.xml.", "Removing complete!",
                          "Saved g2/Icon.jpg.", "Saved g3/Icon.jpg.", "Saved moregames.xml."}),
            (std::vector<std::string>{"Removing old content...", "Removed contents of g1 directory.",
                                      "Removed contents of g2 directory.", "Removed moregames.xml.",
                                      "Removing complete!", "Saved g2/Icon.jpg.", "Saved g3/Icon.jpg.",
                                      "Saved moregames.xml."}));
  EXPECT_FALSE(fs::exists(downloads / "g1"));
  EXPECT_TRUE(fs::exists(downloads / "g3" / "Icon.jpg"));
  EXPECT_EQ(ScratchFolder::get(downloads / "stray" / "keep.txt"), "mine");
  EXPECT_FALSE(fs::exists(storage / quillfen::moreGames::CatalogueSync::STAGING_DIRECTORY_NAME));
}

// A received catalogue is taken only when its version is a greater number than the current one.
TEST_F(Sync, VersionsCompareAsNumbers) {
  struct Case {
    std::optional<std::string> current, received;
    bool taken;
  };
  // Compared as text, 10 would lose to 9. 1.25 is older than 1.5 because these are decimals, not
  // dotted parts. Surrounding spaces are ignored, and an empty or absent current version loses to
  // 1. Unreadable text on either side means not taken, and 0x10 is not read as 16.
  const Case cases[] = {
      {"9", "10", true},      {"10", "9", false},    {"1", "1", false},     {"1", "1.5", true},
      {"1.5", "1.25", false}, {" 2 ", "3", true},    {"abc", "99", false},  {"1", "abc", false},
      {"", "1", true},        {std::nullopt, "1", true}, {"1", std::nullopt, false}, {"1", "0x10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.current ? *c.current : "(none)") + " -> " + (c.received ? *c.received : "(none)"));
    // A catalogue taken in an earlier case would otherwise be the current one instead of the
    // installed copy.
    fs::remove_all(storage);
    fs::create_directories(storage);
    install(catalogueXml(c.current, {{"g1"}}, kLists));
    server.put("moregames.xml", catalogueXml(c.received, {{"g1"}}, kLists));
    server.put("g1/Icon.jpg", pngBytes(3, 3));
    server.takeRequests();
    freshManager();
    syncWith(url);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(fs::exists(downloads / "moregames.xml"), c.taken);
    EXPECT_EQ(contains(lines(), "XML is up to date."), !c.taken);
    // A taken catalogue costs two requests, itself and one icon; otherwise only the catalogue is
    // fetched.
    EXPECT_EQ(server.takeRequests().size(), c.taken ? 2u : 1u);
  }
}

// Once a newer catalogue is accepted, one bad picture abandons the whole update: no file changes
// and no event.
TEST_F(Sync, PictureThatFailsLeavesTheStoredCopyAndRaisesNoSync) {
  struct Case {
    const char* what;
    std::string iconLink;  // of game g2
    int status;
    std::string body;
    // Total requests, the catalogue included. Three means both icons were asked for, two means the
    // work stopped after the first picture, and one means a link was refused before any picture
    // was requested.
    std::size_t requests;
    bool failWrite = false;  // the first picture written to the staging folder fails
  };
  const std::string goodIcon = pngBytes(4, 4);
  // The oversize body is one byte above the limit. The last three links point outside the server
  // folder, and they stop the update even though g1's link is good.
  const Case cases[] = {
      {"a staged file cannot be written", "auto", 200, goodIcon, 2, true},
      {"missing icon", "auto", 404, "", 3},
      {"server error", "auto", 500, "oops", 3},
      {"not a picture", "auto", 200, "<html>surprise</html>", 3},
      {"oversize picture", "auto", 200,
       std::string(quillfen::moreGames::CatalogueSync::MAX_PICTURE_BYTES + 1, 'x'), 3},
      {"link out of the folder", "../other/Icon.jpg", 200, "", 1},
      {"absolute link", "http://127.0.0.1:1/Icon.jpg", 200, "", 1},
      {"rooted link", "/etc/passwd", 200, "", 1},
  };
  // A copy downloaded earlier, which must survive every case.
  install(catalogueXml("1", {{"g1"}}, kLists));
  // The stored version 2 lies between the installed 1 and the offered 3, so each case gets past
  // the version check, and the final version shows which copy is in use.
  ScratchFolder::put(downloads / "moregames.xml", catalogueXml("2", {{"g1", "Old"}}, kLists));
  ScratchFolder::put(downloads / "g1" / "Icon.jpg", pngBytes(5, 5));
  const auto before = snapshot(storage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.put("moregames.xml", catalogueXml("3", {{"g1", "New"}, {"g2", "Two", c.iconLink}}, kLists));
    server.put("g1/Icon.jpg", pngBytes(9, 9));
    server.put("g2/Icon.jpg", c.body, c.status);
    server.takeRequests();
    freshManager();
    // Set right before the synchronisation, so that the write which meets the fault is the first
    // staged picture.
    if (c.failWrite) platform::AtomicFile::injectFaultForTests(platform::AtomicFile::Fault::FailRename);
    syncWith(url);
    EXPECT_EQ(syncs, 0);
    EXPECT_EQ(server.takeRequests().size(), c.requests);
    // The whole tree is compared, so leftover staging files would fail here too.
    EXPECT_EQ(snapshot(storage), before);
    const auto traced = lines();
    EXPECT_FALSE(contains(traced, "Downloading complete!"));
    // The old copy may be removed only after the new one is complete.
    EXPECT_FALSE(contains(traced, "Removing old content..."));
    EXPECT_EQ(manager().getIconsXML()->version(), 2);
  }
}

// Unlike a failing picture, a failure to get a usable newer catalogue still ends with the event.
TEST_F(Sync, AnswersWithoutANewerCatalogueRaiseSyncAndChangeNothing) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool refused;  // nobody listening on the port
    std::string line;
  };
  // The last catalogue is well formed and newer, 9 against 2, so only its lack of games stops it.
  // Taking it would leave the player with an empty catalogue.
  const Case cases[] = {
      {"refused connection", 200, "", true, ""},
      {"no catalogue there", 404, "gone", false, ""},
      {"malformed XML", 200, "<Tenvoro><Version>5</Version><Games>", false, ""},
      {"empty reply", 200, "", false, ""},
      {"not XML at all", 200, std::string("\x89PNG\r\n\x1a\n", 8), false, ""},
      {"newer catalogue without games", 200, catalogueXml("9", {}, kLists), false,
       "The new catalogue lists no game; nothing changed."},
  };
  install(catalogueXml("1", {{"g1"}}, kLists));
  ScratchFolder::put(downloads / "moregames.xml", catalogueXml("2", {{"g1"}}, kLists));
  const auto before = snapshot(storage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshManager();
    if (c.refused) {
      syncWith("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/appscreens/brindlemoor/");
    } else {
      server.put("moregames.xml", c.body, c.status);
      syncWith(url);
    }
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(snapshot(storage), before);
    const auto traced = lines();
    EXPECT_FALSE(traced.empty()) << "the failure is traced";
    // An empty line means that the case does not fix the wording of the trace.
    if (!c.line.empty()) {
      EXPECT_TRUE(contains(traced, c.line));
    }
    // A failed fetch must not be reported as being up to date.
    EXPECT_FALSE(contains(traced, "XML is up to date."));
  }
}

// Ids become folder names, so an id such as ".." must be refused when saving, when removing and
// when looking up an icon.
TEST_F(Sync, GameIdsThatAreNoFolderNamesNeverNameAPath) {
  install(catalogueXml("1", {{"g1"}}, kLists));
  // An old downloaded catalogue that lists such ids too: removal must not follow them.
  ScratchFolder::put(downloads / "moregames.xml",
                     catalogueXml("2", {{".."}, {"."}, {"a/b"}, {""}}, kLists));
  // From the downloads folder ".." leads to the storage folder, where this file lies. Removal that
  // followed the old catalogue's ids would delete it.
  ScratchFolder::put(storage / "progress.json", "precious");
  ScratchFolder::put(scratch / "outside.txt", "untouched");
  // The links themselves are acceptable, so the id alone is the reason for skipping a game.
  server.put("moregames.xml",
             catalogueXml("3", {{"..", "", "up/Icon.jpg"}, {"a/b", "", "ab/Icon.jpg"}, {"", "", "none/Icon.jpg"},
                                {"ok", "Fine"}},
                          kLists));
  // The pictures of the refused games are served as well, so a request for one would succeed and
  // show up in the list.
  for (const char* link : {"up/Icon.jpg", "ab/Icon.jpg", "none/Icon.jpg", "ok/Icon.jpg"})
    server.put(link, pngBytes(2, 2));
  syncWith(url);

  // Bad ids skip only their own games; the update goes on with ok and finishes normally.
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(server.takeRequests(), (std::vector<std::string>{"moregames.xml", "ok/Icon.jpg"}));
  auto stored = snapshot(storage);
  EXPECT_EQ(stored["progress.json"], "precious");
  EXPECT_EQ(stored.count("IconsForOtherGames/ok/Icon.jpg"), 1u);
  EXPECT_EQ(stored.size(), 5u) << "progress.json, the downloads folder, ok/, its icon, the catalogue";
  EXPECT_EQ(ScratchFolder::get(scratch / "outside.txt"), "untouched");
  EXPECT_TRUE(contains(lines(), "Game id \"..\" is not a folder name; nothing is stored for it."));
  EXPECT_EQ(GameIconManager::getGameIconFile(".."), std::nullopt);
}

// The final argument 0 builds format 1, where a game's title is a picture link and not text. Each
// game's icon is requested before its title picture.
TEST_F(Sync, FormatOneFetchesTitlePicturesToo) {
  install(catalogueXml("1", {{"g1"}}, kLists));
  const std::string title = pngBytes(30, 9);
  server.put("moregames.xml", catalogueXml("2", {{"g1", "g1/Title.png"}, {"g2"}}, kLists, 0));
  server.put("g1/Icon.jpg", pngBytes(6, 6));
  server.put("g1/Title.png", title);
  server.put("g2/Icon.jpg", pngBytes(7, 7));
  syncWith(url);
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(server.takeRequests(),
            (std::vector<std::string>{"moregames.xml", "g1/Icon.jpg", "g1/Title.png", "g2/Icon.jpg"}));
  EXPECT_EQ(ScratchFolder::get(downloads / "g1" / "Title.png"), title);
  EXPECT_TRUE(contains(lines(), "Saved g1/Title.png."));

  // The featured pick of format 1 reads FeaturedGames and the title picture; no title text.
  std::shared_ptr<GameIcon> featured;
  manager().getFeaturedGameIcon([&](std::shared_ptr<GameIcon> icon) { featured = icon; });
  ASSERT_TRUE(pump([&] { return featured != nullptr; }));
  EXPECT_EQ(featured->link, storeLink("GooglePlay", "g2"));
  // Format 1 has no title text, and the icon then carries a single space, not an empty string.
  EXPECT_EQ(featured->titleText, " ");
  EXPECT_EQ(featured->title->bitmapData()->width(), GameIcon::TITLE_WIDTH) << "g2 has no title picture";

  Icons picked;
  scriptRandom({0.0, 0.0});
  manager().getMoreGamesIcons([&](Icons list) { picked = list; });
  ASSERT_TRUE(pump([&] { return picked.size() == 2; }));
  for (auto& icon : picked) EXPECT_EQ(icon->titleText, " ");
}

// The damaged copy claims version 99. If that were believed, version 5 would look older and the
// copy would never be repaired.
TEST_F(Sync, DamagedDownloadedCatalogueCountsAsAbsentAndIsRepaired) {
  install(catalogueXml("4", {{"g1", "Installed"}}, kLists));
  ScratchFolder::put(downloads / "moregames.xml", "<Tenvoro><Version>99");
  // The installed version 4 is used while the downloaded file cannot be parsed.
  EXPECT_EQ(manager().getIconsXML()->version(), 4);
  server.put("moregames.xml", catalogueXml("5", {{"g1", "Repaired"}}, kLists));
  server.put("g1/Icon.jpg", pngBytes(2, 2));
  // Drops the trace lines gathered so far, so the check below sees only those of the
  // synchronisation.
  lines();
  syncWith(url);
  EXPECT_EQ(syncs, 1);
  // The damaged file is cleared away although no game ids could be read from it.
  EXPECT_TRUE(contains(lines(), "Removed moregames.xml."));
  EXPECT_EQ(manager().getIconsXML()->version(), 5);
}

TEST_F(Sync, SyncBeforeInitIsAProgrammingError) {
  // Undoes the init that SetUp made through freshManager.
  GameIconManager::resetForTests();
  try {
    manager().sync(url, "brindlemoor");
    FAIL() << "sync before init must throw";
  } catch (const quillfen::util::AssertionError& e) {
    EXPECT_STREQ(e.what(), "Call init before sync!");
  }
  // The error is thrown before anything is sent.
  EXPECT_TRUE(server.takeRequests().empty());

  // A second sync drops the first without its event.
  manager().init("moregames.xml");
  // This manager was not set up by freshManager, so the test counts events with a listener of its
  // own.
  int events = 0;
  manager().addEventListener(quillfen::moreGames::GameIconManagerEvent::SYNC, [&](platform::Event&) { ++events; });
  install(catalogueXml("1", {{"g1"}}, kLists));
  // The version equals the installed one, so the synchronisation ends without pictures.
  server.put("moregames.xml", catalogueXml("1", {{"g1"}}, kLists));
  manager().sync(url, "brindlemoor");
  // No frame runs between the two calls, so the first is still under way when the second replaces
  // it.
  manager().sync(url, "brindlemoor");
  ASSERT_TRUE(pump([&] { return !manager().syncing(); }));
  // A late event from the dropped synchronisation would arrive in these frames and make the count
  // 2.
  frames();
  EXPECT_EQ(events, 1);
}
