// Shared pieces of the catalogue tests: a loopback server for the icon server folder, a catalogue
// text builder, real PNG pictures, and a fixture with an installed catalogue in a scratch
// application folder, a scratch storage folder and a runtime on a manual clock.
#pragma once
#include "support/Httplib.h"
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Runtime.h"
#include "platform/media/BitmapData.h"
#include "platform/net/curl/CurlHttpClient.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/storage/ScratchFolder.h"
#include "platform/storage/TraceLog.h"
#include "platform/system/Paths.h"
#include "quillfen/moreGames/GameIconManager.h"
#include "quillfen/moreGames/GameIconManagerEvent.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/Random.h"

namespace cattest {

namespace fs = std::filesystem;

// Serves the paths it was given, 404 for everything else, on 127.0.0.1, and logs every request.
class CatalogueServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  CatalogueServer() {
    signal(SIGPIPE, SIG_IGN);
    _server.set_keep_alive_timeout(1);
    // One request per connection, so that stopping never waits for an idle connection to time out.
    _server.set_keep_alive_max_count(1);
    _server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(_mutex);
      _requests.push_back(req.path);
      auto it = _answers.find(req.path);
      if (it == _answers.end() && _generator && req.path.rfind(FOLDER, 0) == 0) {
        if (auto answer = _generator(req.path.substr(FOLDER.size()))) {
          res.status = answer->status;
          res.set_content(answer->body, "application/octet-stream");
          return;
        }
      }
      if (it == _answers.end()) {
        res.status = 404;
        res.set_content("not here", "text/plain");
        return;
      }
      res.status = it->second.status;
      res.set_content(it->second.body, "application/octet-stream");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_server.is_running() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CatalogueServer() {
    _server.stop();
    _thread.join();
  }

  static inline const std::string FOLDER = "/appscreens/brindlemoor/";
  std::string folderUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + FOLDER; }

  // Serves body at FOLDER + relative.
  void put(const std::string& relative, std::string body, int status = 200) {
    std::lock_guard lock(_mutex);
    _answers[FOLDER + relative] = {status, std::move(body)};
  }
  // Answers the paths that were not put from a function of the path relative to FOLDER (nothing:
  // 404), so that many links can share one body.
  void generate(std::function<std::optional<Answer>(const std::string&)> generator) {
    std::lock_guard lock(_mutex);
    _generator = std::move(generator);
  }
  // The requested paths relative to FOLDER, in order; then forgets them.
  std::vector<std::string> takeRequests() {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& p : _requests) out.push_back(p.rfind(FOLDER, 0) == 0 ? p.substr(FOLDER.size()) : p);
    _requests.clear();
    return out;
  }

 private:
  httplib::Server _server;
  int _port = -1;
  std::thread _thread;
  std::mutex _mutex;
  std::map<std::string, Answer> _answers;
  std::function<std::optional<Answer>(const std::string&)> _generator;
  std::vector<std::string> _requests;
};

struct GameDef {
  std::string id;
  std::string title = "";     // the title text (format 2) or the title picture link (format 1)
  std::string icon = "auto";  // "auto": <id>/Icon.jpg; "": no Icon element
};

struct Lists {
  std::vector<std::string> moreGames, featured;
};

inline std::string storeLink(const std::string& store, const std::string& id) {
  return "https://" + store + ".example.org/" + id;
}

// A catalogue text. apiVersion 0: format 1 (no APIVersion element, one list pair for all
// stores). version nullopt: no Version element. The same lists go to every store, except that
// perStore adds the store's name to each id (so tests can tell the lists apart).
inline std::string catalogueXml(std::optional<std::string> version, const std::vector<GameDef>& games,
                                const Lists& lists, int apiVersion = 2, bool perStore = false) {
  std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Tenvoro>\n  <!-- test catalogue -->\n";
  if (version) x += "  <Version>" + *version + "</Version>\n";
  if (apiVersion) x += "  <APIVersion>" + std::to_string(apiVersion) + "</APIVersion>\n";
  x += "  <Games>\n";
  for (const GameDef& g : games) {
    x += "    <Game Id=\"" + g.id + "\">";
    if (apiVersion == 0 && !g.title.empty()) x += "<Title link=\"" + g.title + "\"/>";
    if (apiVersion != 0) x += "<Title text=\"" + g.title + "\"/>";
    if (!g.icon.empty()) x += "<Icon link=\"" + (g.icon == "auto" ? g.id + "/Icon.jpg" : g.icon) + "\"/>";
    for (const char* store : {"AppStore", "GooglePlay", "Amazon"})
      x += std::string("<") + store + " link=\"" + storeLink(store, g.id) + "\"/>";
    x += "</Game>\n";
  }
  x += "  </Games>\n";
  auto list = [&](const std::string& name, const std::vector<std::string>& ids, const std::string& suffix) {
    x += "  <" + name + ">";
    for (const auto& id : ids) x += "<Game> " + id + suffix + " </Game>";
    x += "</" + name + ">\n";
  };
  if (apiVersion == 0) {
    list("MoreGames", lists.moreGames, "");
    list("FeaturedGames", lists.featured, "");
  } else {
    for (const char* store : {"AppStore", "GooglePlay", "Amazon"}) {
      const std::string suffix = perStore ? std::string("-") + store : "";
      list(std::string("MoreGames_") + store, lists.moreGames, suffix);
      list(std::string("FeaturedGames_") + store, lists.featured, suffix);
    }
  }
  return x + "</Tenvoro>\n";
}

// PNG bytes of a width x height picture.
inline std::string pngBytes(int width, int height, std::uint32_t argb = 0xFF3366AAu) {
  static int counter = 0;
  const fs::path file = fs::temp_directory_path() / ("brindlemoor-png-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(counter++) + ".png");
  platform::BitmapData picture(width, height, false, argb);
  EXPECT_TRUE(platform::savePng(picture, file.string()));
  std::string bytes = ScratchFolder::get(file);
  fs::remove(file);
  return bytes;
}

// Every file under folder, by its path relative to folder, with its bytes.
inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  if (!fs::exists(folder, ec)) return out;
  for (auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string rel = fs::relative(entry.path(), folder).generic_string();
    out[rel] = entry.is_regular_file() ? ScratchFolder::get(entry.path()) : std::string("<folder>");
  }
  return out;
}

struct CatalogueTest : ::testing::Test {
  ScratchFolder scratch;
  fs::path app = scratch / "app";
  fs::path storage = scratch / "storage";
  fs::path installed = app / "Data" / "IconsForOtherGames";
  fs::path downloads = storage / "IconsForOtherGames";
  TraceLog log;
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<platform::CurlHttpClient> http = std::make_shared<platform::CurlHttpClient>();
  int syncs = 0;

  static void SetUpTestSuite() { platform::installSdlImageDecoder(); }

  void SetUp() override {
    fs::create_directories(installed);
    fs::create_directories(storage);
    platform::setApplicationDirectory(app);
    platform::setStorageDirectory(storage);
    quillfen::util::Platform::init(quillfen::util::Platform::GOOGLE_PLAY);
    rt.setHttp(http);
    freshManager();
  }
  void TearDown() override {
    quillfen::moreGames::GameIconManager::resetForTests();
    quillfen::util::Random::replace({});
    quillfen::util::Platform::resetForTests();
    platform::resetPathsForTests();
  }

  quillfen::moreGames::GameIconManager& manager() { return quillfen::moreGames::GameIconManager::shared(); }

  // A manager as a new start makes it: init with "moregames.xml", counting its "sync" events.
  void freshManager() {
    quillfen::moreGames::GameIconManager::resetForTests();
    syncs = 0;
    manager().init("moregames.xml");
    manager().addEventListener(quillfen::moreGames::GameIconManagerEvent::SYNC, [this](platform::Event& e) {
      ++syncs;
      EXPECT_FALSE(e.bubbles());
    });
  }

  void install(const std::string& xml) { ScratchFolder::put(installed / "moregames.xml", xml); }

  // Runs frames until done() holds, at most 10 s of real time.
  bool pump(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      rt.frame();
      http->wait(5);
    }
    return true;
  }
  // Starts a synchronisation with the server and waits for its end.
  void syncWith(const std::string& url) {
    manager().sync(url, "brindlemoor");
    EXPECT_TRUE(pump([this] { return !manager().syncing(); })) << "the synchronisation never ended";
    rt.frame();
  }
  void frames(int n = 3) {
    for (int i = 0; i < n; ++i) rt.frame();
  }
  // The trace lines since the last call, without the loader's own error texts.
  std::vector<std::string> lines() { return log.take(); }
};

// Scripted random numbers, one per pick.
inline void scriptRandom(std::vector<double> numbers) {
  auto shared = std::make_shared<std::vector<double>>(std::move(numbers));
  auto index = std::make_shared<std::size_t>(0);
  quillfen::util::Random::replace([shared, index] {
    return *index < shared->size() ? (*shared)[(*index)++] : 0.0;
  });
}

}  // namespace cattest
