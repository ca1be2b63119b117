// A level whose package is damaged on disk: the level page says so in the player's language, the
// log names the package and the entry, nothing crashes, and once the file is repaired the level
// plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "platform/display/TextField.h"
#include "platform/storage/ScratchFolder.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/kelvara/Room1.h"
#include "quillfen/language/Language.h"
#include "quillfen/util/packageFormats/MovieArchive.h"
#include "zipwriter/ZipWriter.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;
using quillfen::util::MovieArchive;
using quillfen::view::level::LevelSelect;

// The level's archive written again, each entry's bytes passed through change (nothing: left out).
std::string rewritten(const std::string& archive, const std::function<std::optional<std::string>(
                                                      const std::string& name, const std::string& bytes)>& change) {
  // The archive is unpacked and packed again in the same entry order, so an entry that change
  // hands back as it came differs in nothing the test cares about, and the damage stays confined
  // to the one entry the callback picks out.
  auto movie = MovieArchive::fromBytes(archive);
  EXPECT_TRUE(movie);
  zipwriter::ZipWriter zip;
  for (const auto& entry : movie->entries())
    if (auto bytes = change(entry.name, entry.bytes)) {
      EXPECT_TRUE(zip.add(entry.name, *bytes));
    }
  // The zip goes through a file on disk because the writer takes a path. Its bytes are read back
  // before returning, so the next call can use the same folder name again.
  const fs::path file = freshFolder("zip") / "Room1";
  EXPECT_TRUE(zip.write(file)) << zip.error();
  return ScratchFolder::get(file);
}

// The message panel on a level page, and its text.
std::string messageOn(LevelSelectScreen& screen) {
  // An empty result covers a missing panel, a hidden one and one whose text cannot be reached. The
  // wait in the test relies on this: it polls until the result is no longer empty.
  auto* panel = dynamic_cast<platform::Container*>(screen.getChildByName("#levelUnreadable"));
  if (!panel || !panel->visible() || panel->numChildren() < 2) return "";
  // The panel's second child is the box, and the box's first child is the text field. A change to
  // that order in the panel makes this return an empty string rather than fail here.
  auto* box = dynamic_cast<platform::Container*>(panel->getChildAt(1));
  auto* text = box && box->numChildren() ? dynamic_cast<platform::TextField*>(box->getChildAt(0)) : nullptr;
  return text ? text->text() : "";
}

// Takes the first button in child order, which the test treats as level 1: the package it damages
// is Room1 and the log line it expects names level 1. The result is nullptr when the page has no
// such button, and the callers dereference it unchecked.
LevelButtonView* firstLevelButton(LevelSelectScreen& screen) {
  for (const auto& child : screen.children())
    if (auto* b = dynamic_cast<LevelButtonView*>(child.get())) return b;
  return nullptr;
}

TEST(UnreadableLevel, ADamagedPackageIsExplainedOnTheLevelPageAndPlaysOnceRepaired) {
  // Registered once, ahead of the loop, for all three shells. The repaired half of each round
  // expects a real Room1 object, not merely some room.
  quillfen::kelvara::GameMain::registerRooms();
  const fs::path built = buildFolder() / "Data";
  const std::string whole = ScratchFolder::get(built / "Rooms" / "Room1");
  ASSERT_FALSE(whole.empty());
  // An entry the main scene shows, to leave out or to damage.
  std::string victim;
  const auto archive = MovieArchive::fromBytes(whole);
  ASSERT_TRUE(archive);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Once victim is set the first condition fails, so the first matching entry is kept.
  for (const auto& entry : archive->entries())
    if (victim.empty() && entry.name.rfind("Room1Main_", 0) == 0) victim = entry.name;
  ASSERT_FALSE(victim.empty());
  // Cuts a three-letter extension and its dot: a name like Room1Main_Door.png would become
  // Room1Main_Door. The missing-entry log line names the picture without its extension, while the
  // damaged-entry line carries the full entry name.
  const std::string victimId = victim.substr(0, victim.size() - 4);

  struct Case {
    const char* what;
    std::string bytes;
    std::string logged;  // a part of the log that names what is wrong
    std::string language;
    std::string message;
  };
  // The damage sits at three depths. The first two archives are valid zips, one lacking an entry
  // and one holding an entry cut to 64 bytes, so they open and fail later, on the picture. The
  // third loses its second half, and with it the directory a zip keeps at its end, so it does not
  // open at all. Each case also uses another language, which checks the translated messages along
  // the way.
  const Case cases[] = {
      {"an entry missing",
       rewritten(whole, [&](auto& name, auto& bytes) -> std::optional<std::string> {
         if (name == victim) return std::nullopt;
         return bytes;
       }),
       "Rooms/Room1: no picture " + victimId, "en-GB", "This level cannot be loaded. Please reinstall the game."},
      {"an entry damaged",
       rewritten(whole, [&](auto& name, auto& bytes) -> std::optional<std::string> {
         return name == victim ? bytes.substr(0, 64) : bytes;
       }),
       "Rooms/Room1: entry " + victim + " does not decode", "de-DE",
       "Dieses Level kann nicht geladen werden. Bitte installiere das Spiel neu."},
      {"the archive cut short", whole.substr(0, whole.size() / 2), "Rooms/Room1: Not a zip archive", "ja-JP",
       "このレベルを読み込めません。ゲームを再インストールしてください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path app = freshFolder("app");
    fs::create_directories(app / "Data" / "Menu");
    fs::copy_file(built / "Menu" / "Menu", app / "Data" / "Menu" / "Menu");
    // The menu package beside it is intact, so the title screen and the level page work as usual
    // and the failure belongs to the room package alone.
    ScratchFolder::put(app / "Data" / "Rooms" / "Room1", c.bytes);

    ShellApp::Options options;
    options.gameRooms = true;
    options.applicationDirectory = app;
    options.languages = {c.language};
    ShellApp shell(freshFolder("storage"), options);
    shell.start();
    auto* cover = shell.top<CoverScreen>();
    ASSERT_NE(cover, nullptr);
    shell.tap(*cover->playButton);
    auto* page = shell.top<LevelSelectScreen>();
    ASSERT_NE(page, nullptr);
    shell.tap(*firstLevelButton(*page));
    // Asking for a page other than the tapped one keeps the wait from ending on the old page. The
    // top screen may also be something else for a while, hence the null check.
    ASSERT_TRUE(shell.waitFor([&] {
      auto* top = shell.top<LevelSelectScreen>();
      return top && top != page && !messageOn(*top).empty();
    })) << "the level page comes back with the message";
    shell.advance(600);
    // Fetched again because page still points to the screen that was tapped, which the new one has
    // replaced.
    page = shell.top<LevelSelectScreen>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(messageOn(*page), c.message);
    EXPECT_EQ(LevelSelect::currentRoom(), nullptr) << "no room without its pictures";
    EXPECT_EQ(shell.root().numChildren(), 1) << "the page alone, no black cover left over it";
    EXPECT_TRUE(shell.traced(c.logged));
    EXPECT_TRUE(shell.traced("LevelSelect: level 1 cannot be played"));
    shell.screenshot(std::string("unreadable-level-") + c.language);

    // Repaired: the same button starts the level.
    ScratchFolder::put(app / "Data" / "Rooms" / "Room1", whole);
    // The file was swapped under the running shell, with no restart in between. If the failed load
    // were remembered, no room would appear and the wait below would run out.
    shell.tap(*firstLevelButton(*page));
    ASSERT_TRUE(shell.waitFor([] { return LevelSelect::currentRoom() != nullptr; }));
    shell.advance(600);
    EXPECT_NE(dynamic_cast<quillfen::kelvara::Room1*>(LevelSelect::currentRoom().get()), nullptr);
    EXPECT_EQ(shell.top<LevelSelectScreen>(), nullptr);
  }
}

}  // namespace
}  // namespace shelltest
