/*
 * Asks the manager for its two kinds of pick, a list of more games and a single featured game, and
 * checks the entries handed to the callbacks. A typical test installs a catalogue, scripts the
 * random draws where the order depends on them, starts a pick and then runs the loop until the
 * callback has fired. Pictures are read asynchronously, so a result may be examined only after
 * that wait. In the links "#" marks a blank entry, while an empty link marks a listed id that has
 * no game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/links/LinkOpener.h"
#include "quillfen/moreGames/CatalogueFixture.h"

using namespace cattest;
using quillfen::moreGames::GameIcon;
using quillfen::util::Platform;
using Icons = std::vector<std::shared_ptr<GameIcon>>;

namespace {
struct Picks : CatalogueTest {
  // The links of a pick's entries, in the order the pick delivered them.
  std::vector<std::string> moreGames(int quantity = 2) {
    // An optional tells "no answer yet" from an answer with no entries: a quantity of 0 delivers
    // an empty list, and the wait must end on it.
    std::optional<Icons> result;
    manager().getMoreGamesIcons([&](Icons list) { result = std::move(list); }, quantity);
    EXPECT_TRUE(pump([&] { return result.has_value(); }));
    std::vector<std::string> links;
    if (result)
      for (auto& icon : *result) links.push_back(icon->link);
    return links;
  }
  // The outcome of the wait is not checked here, so a pick that never answers returns null.
  // Callers assert the pointer before they use it.
  std::shared_ptr<GameIcon> featured() {
    std::shared_ptr<GameIcon> result;
    manager().getFeaturedGameIcon([&](std::shared_ptr<GameIcon> icon) { result = std::move(icon); });
    pump([&] { return result != nullptr; });
    return result;
  }
  std::string gp(const std::string& id) { return storeLink("GooglePlay", id); }
};
}  // namespace

TEST_F(Picks, MoreGamesLeaveOutTheOwnGameAndFillUpWithBlankEntries) {
  struct Case {
    std::vector<std::string> list;
    int quantity;
    // One number for each entry drawn from the list; blank entries need none. With the own id
    // gone, {0.99, 0.5} on a and b fits index 0.99 * 2 -> 1, which is b, then 0.5 * 1 -> 0, which
    // is the remaining a.
    std::vector<double> random;
    std::vector<std::string> links;
  };
  const std::vector<GameDef> games = {{"a", "A"}, {"b", "B"}, {"brindlemoor", "Own"}};
  const Case cases[] = {
      {{"a", "brindlemoor", "b"}, 2, {0.0, 0.0}, {gp("a"), gp("b")}},
      {{"a", "brindlemoor", "b"}, 2, {0.99, 0.5}, {gp("b"), gp("a")}},
      {{"brindlemoor"}, 2, {}, {"#", "#"}},
      {{}, 2, {}, {"#", "#"}},
      {{"a"}, 3, {0.7}, {gp("a"), "#", "#"}},
      {{"a", "a"}, 2, {0.0, 0.0}, {gp("a"), gp("a")}},  // the list's own repeats stay
      {{"brindlemoor", "brindlemoor"}, 2, {0.0}, {gp("brindlemoor"), "#"}},  // only the first own id goes
      {{"zzz"}, 1, {0.0}, {""}},  // an id without a game: an empty link
      {{"a", "b"}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.list) + " x" + std::to_string(c.quantity));
    // The first list feeds the more-games pick and the second the featured pick, which this test
    // leaves empty.
    install(catalogueXml("1", games, {c.list, {}}));
    // A new manager for each row, so that nothing held from the previous catalogue can answer this
    // one.
    freshManager();
    manager().sync("http://127.0.0.1:1/", "brindlemoor");  // only to tell the manager its own id
    manager().init("moregames.xml");
    scriptRandom(c.random);
    EXPECT_EQ(moreGames(c.quantity), c.links);
  }
}

TEST_F(Picks, EntriesAreDeliveredInTheOrderTheyBecomeReady) {
  install(catalogueXml("1", {{"c", "Cee"}}, {{"c"}, {}}));
  // The name says JPEG but the bytes are PNG. The 10 x 20 size checked below shows that the
  // content decides how it is decoded.
  ScratchFolder::put(installed / "c" / "Icon.jpg", pngBytes(10, 20));
  Icons result;
  // No quantity is given, and two entries are expected: one for the single listed id and one blank
  // to fill up.
  manager().getMoreGamesIcons([&](Icons list) { result = list; });
  EXPECT_TRUE(result.empty()) << "the icon is read asynchronously";
  ASSERT_TRUE(pump([&] { return !result.empty(); }));
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0]->link, "#") << "the blank entry was ready first";
  EXPECT_EQ(result[1]->link, gp("c"));
  EXPECT_EQ(result[1]->titleText, "Cee");
  EXPECT_EQ(result[1]->icon->bitmapData()->width(), 10);
  EXPECT_EQ(result[1]->icon->bitmapData()->height(), 20);
  EXPECT_TRUE(result[1]->icon->smoothing());

  // A callback that declares no parameter is fine too.
  int calls = 0;
  manager().getMoreGamesIcons([&] { ++calls; });
  pump([&] { return calls == 1; });
  // Further frames after the first call give a second, unwanted delivery the chance to show up in
  // the count.
  frames();
  EXPECT_EQ(calls, 1);
}

TEST_F(Picks, EachStoreReadsItsOwnListsAndLinks) {
  struct Case {
    std::string platform;
    std::string store;  // "" for a platform that is no store
  };
  const std::vector<GameDef> games = {{"x-AppStore"}, {"x-GooglePlay"}, {"x-Amazon"}};
  // Both lists are given as plain "x", yet each store must answer with its own game, such as
  // x-Amazon on Amazon.
  install(catalogueXml("1", games, {{"x"}, {"x"}}, 2, true));
  for (const Case& c : {Case{Platform::GOOGLE_PLAY, "GooglePlay"}, Case{Platform::AMAZON, "Amazon"},
                        Case{Platform::APP_STORE, "AppStore"}, Case{Platform::TEST, ""}}) {
    SCOPED_TRACE(c.platform);
    // Catalogue and manager stay the same from row to row, so the lists have to follow the
    // platform set at the time of the pick.
    Platform::init(c.platform);
    scriptRandom({0.0, 0.0, 0.0});
    if (c.store.empty()) {
      EXPECT_EQ(moreGames(1), std::vector<std::string>{"#"});
      bool called = false;
      manager().getFeaturedGameIcon([&] { called = true; });
      // Silence has no condition to wait for, so some frames are run before checking that nothing
      // came.
      frames();
      EXPECT_FALSE(called);
      continue;
    }
    EXPECT_EQ(moreGames(1), std::vector<std::string>{storeLink(c.store, "x-" + c.store)});
    auto icon = featured();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->link, storeLink(c.store, "x-" + c.store));
  }
}

TEST_F(Picks, FeaturedPickReadsTheTitlePictureAndNeverAnswersAnEmptyList) {
  install(catalogueXml("1", {{"brindlemoor", "Own"}, {"f", "Eff"}}, {{}, {"brindlemoor"}}));
  manager().sync("http://127.0.0.1:1/", "brindlemoor");
  auto own = featured();
  ASSERT_TRUE(own) << "the featured pick does not leave out the own game";
  EXPECT_EQ(own->titleText, "Own");

  ScratchFolder::put(installed / "f" / "Title.png", pngBytes(50, 15));
  ScratchFolder::put(installed / "f" / "Icon.jpg", "not a picture");
  install(catalogueXml("1", {{"f", "Eff"}}, {{}, {"f"}}));
  // Empties the log, so that the search below sees only what this pick wrote.
  log.take();
  auto f = featured();
  ASSERT_TRUE(f);
  // 50 is the width of the file written above; a blank title would be 300 wide.
  EXPECT_EQ(f->title->bitmapData()->width(), 50);
  EXPECT_TRUE(f->title->smoothing());
  EXPECT_EQ(f->icon->bitmapData()->width(), GameIcon::ICON_SIZE_LARGE) << "an icon that does not decode";
  EXPECT_EQ(f->icon->bitmapData()->getPixel32(0, 0), 0xFFFFFFFFu);
  bool traced = false;
  for (auto& line : log.take()) traced = traced || line.find("cannot be shown") != std::string::npos;
  EXPECT_TRUE(traced);

  // Only the more-games list has an id now. The featured pick must neither borrow from it nor call
  // back with null.
  install(catalogueXml("1", {{"f"}}, {{"f"}, {}}));
  bool called = false;
  manager().getFeaturedGameIcon([&](std::shared_ptr<GameIcon>) { called = true; });
  frames(5);
  EXPECT_FALSE(called);
}

TEST_F(Picks, MissingOrDamagedCataloguesGiveBlankEntries) {
  // No installed catalogue at all, then a damaged one.
  EXPECT_EQ(moreGames(), (std::vector<std::string>{"#", "#"}));
  // The elements are never closed, so this text is not well-formed XML.
  install("<Tenvoro><Games>");
  EXPECT_EQ(moreGames(), (std::vector<std::string>{"#", "#"}));
  // An unmatched id in format 2 has an empty title, in format 1 the blank " ".
  install(catalogueXml("1", {}, {{"nobody"}, {}}));
  std::optional<Icons> result;
  manager().getMoreGamesIcons([&](Icons list) { result = list; }, 1);
  ASSERT_TRUE(pump([&] { return result.has_value(); }));
  EXPECT_EQ(result->at(0)->titleText, "");
  install(catalogueXml("1", {}, {{"nobody"}, {}}, 0));
  // Without the reset the wait below would end at once on the previous answer.
  result.reset();
  manager().getMoreGamesIcons([&](Icons list) { result = list; }, 1);
  ASSERT_TRUE(pump([&] { return result.has_value(); }));
  EXPECT_EQ(result->at(0)->titleText, " ");
  EXPECT_EQ(result->at(0)->link, "");
}

TEST_F(Picks, BlankEntryAndItsLink) {
  GameIcon blank;
  EXPECT_EQ(blank.titleText, " ");
  EXPECT_EQ(blank.link, "#");
  ASSERT_TRUE(blank.title && blank.icon);
  EXPECT_EQ(blank.title->bitmapData()->width(), 300);
  EXPECT_EQ(blank.title->bitmapData()->height(), 90);
  // The last pixel of a 300 x 90 picture, which shows that the white fill reaches the far corner.
  EXPECT_EQ(blank.title->bitmapData()->getPixel32(299, 89), 0xFFFFFFFFu);
  EXPECT_EQ(blank.icon->bitmapData()->width(), 256);
  EXPECT_FALSE(blank.icon->bitmapData()->transparent());
  // Changes the displayed size from 256 to 180, a scale of about 0.7.
  blank.scaleIconForCoverScreen();
  EXPECT_DOUBLE_EQ(blank.icon->width(), 180);
  EXPECT_DOUBLE_EQ(blank.icon->height(), 180);
  EXPECT_TRUE(blank.icon->smoothing());

  auto opener = std::make_shared<platform::RecordingLinkOpener>();
  rt.setLinks(opener);
  log.take();
  // Only web links may reach the opener. "#" and "" are links that picks really deliver, so
  // opening a blank or unmatched entry must end in a log line and nothing more.
  for (const char* link : {"#", "", "-", "javascript:alert(1)", "file:///etc/passwd", "amzn://apps/android?p=x"}) {
    blank.link = link;
    blank.openLink();
  }
  EXPECT_TRUE(opener->opened.empty());
  const auto refused = log.take();
  // Six links and six lines: one for each refusal.
  EXPECT_EQ(refused.size(), 6u);
  for (auto& line : refused) EXPECT_EQ(line, "Error occurred! Utility::openLink");
  blank.link = "https://play.google.com/store/apps/details?id=com.example";
  blank.openLink();
  EXPECT_EQ(opener->opened, std::vector<std::string>{blank.link});
}
