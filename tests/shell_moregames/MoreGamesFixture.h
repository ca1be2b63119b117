// Helpers shared by the scenarios of the more-games screen, the bonus hub and the prompts: an
// application folder with the build's menu package and a catalogue of two other games with their
// icons, link openers (one noting what lay on the menu root at each opening, one refusing all),
// and small look-ups into screen documents.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShellApp.h"
#include "platform/links/LinkOpener.h"
#include "platform/display/TextField.h"
#include "platform/media/BitmapData.h"
#include "platform/sdl/SdlImageCodec.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/language/Language.h"

namespace shelltest {

struct CatalogueGame {
  std::string id, title, link;
  std::uint32_t colour;  // the icon's ground
};

inline const std::vector<CatalogueGame>& catalogueGames() {
  static const std::vector<CatalogueGame> games{
      {"fenwick", "Fenwick Hollow", "https://play.example.org/fenwick", 0xFF1E5B63},
      {"marrowgate", "Marrowgate Mill", "https://play.example.org/marrowgate", 0xFF6B2A3A}};
  return games;
}

// An application folder with the build's menu package and a catalogue whose Google Play
// more-games list is moreGames (ids); every game of catalogueGames() has an icon file.
inline std::filesystem::path applicationWithCatalogue(const std::vector<std::string>& moreGames) {
  namespace fs = std::filesystem;
  const fs::path app = freshFolder("app");
  fs::create_directories(app / "Data" / "Menu");
  fs::copy_file(buildFolder() / "Data" / "Menu" / "Menu", app / "Data" / "Menu" / "Menu");
  const fs::path icons = app / "Data" / "IconsForOtherGames";
  std::string games, list;
  for (const CatalogueGame& g : catalogueGames()) {
    games += "<Game Id=\"" + g.id + "\"><Title text=\"" + g.title + "\"/><Icon link=\"" + g.id +
             "/Icon.jpg\"/><GooglePlay link=\"" + g.link + "\"/></Game>";
    fs::create_directories(icons / g.id);
    // The icon: a lit window on the game's colour, a dark band at the foot.
    platform::BitmapData icon(256, 256, false, g.colour);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const int dx = x - 128, dy = y - 110;
        if (dx * dx + dy * dy < 64 * 64) icon.setPixel32(x, y, platform::argb(255, 240, 190 - dy / 2, 90));
        if (y > 200) icon.setPixel32(x, y, 0xFF2B3A22);
      }
    EXPECT_TRUE(platform::savePng(icon, (icons / g.id / "Icon.jpg").string()));
  }
  for (const std::string& id : moreGames) list += "<Game>" + id + "</Game>";
  std::ofstream(icons / "moregames.xml")
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Tenvoro><Version>3</Version><APIVersion>2</APIVersion><Games>"
      << games << "</Games><MoreGames_GooglePlay>" << list
      << "</MoreGames_GooglePlay><FeaturedGames_GooglePlay></FeaturedGames_GooglePlay></Tenvoro>\n";
  return app;
}

// Accepts http(s) links like the recording opener and notes, at each opening, the names of the
// menu root's children.
class RootNotingLinkOpener : public platform::RecordingLinkOpener {
 public:
  explicit RootNotingLinkOpener(std::function<std::vector<std::string>()> rootNames) : _rootNames(std::move(rootNames)) {}
  bool open(const std::string& url) override {
    rootsAtOpening.push_back(_rootNames());
    return RecordingLinkOpener::open(url);
  }
  std::vector<std::vector<std::string>> rootsAtOpening;

 private:
  std::function<std::vector<std::string>()> _rootNames;
};

// Refuses every link, as a system without a browser would.
class RefusingLinkOpener : public platform::LinkOpener {
 public:
  bool open(const std::string&) override { return false; }
};

// The narrator panel of a narrator screen's document (its last child), or nullptr.
inline quillfen::escapes::Actor* narratorOf(platform::Container& document) {
  if (!document.numChildren()) return nullptr;
  return dynamic_cast<quillfen::escapes::Actor*>(document.getChildAt(document.numChildren() - 1));
}

inline std::string text(std::string_view key) { return quillfen::language::Language::shared().getText(key); }

// The topmost child of the menu root.
inline platform::Container& topOf(ShellApp& app) {
  return *dynamic_cast<platform::Container*>(app.root().getChildAt(app.root().numChildren() - 1));
}

// A child of the topmost screen by name (a button of a screen not typed here).
inline platform::DisplayObject* topChild(ShellApp& app, const std::string& name) {
  return topOf(app).getChildByName(name);
}

}  // namespace shelltest
