/*
 * Picks games to promote from the stored catalogue and owns the synchronisation that renews it.
 * init() has to name the catalogue file before either works. A pick reads the catalogue afresh,
 * preferring the downloaded copy to the installed one, so a finished synchronisation shows at the
 * next pick. buildEntry() is the step both kinds of pick share: it fills the texts at once and
 * hands the entry to a callback, directly or after the icon is read.
 */
#include "quillfen/moreGames/GameIconManager.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/system/Trace.h"
#include "quillfen/moreGames/CatalogueSync.h"
#include "quillfen/util/Assert.h"
#include "quillfen/util/FileUtility.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/Random.h"

namespace quillfen::moreGames {

namespace fs = std::filesystem;
using util::FileUtility;

namespace {
std::unique_ptr<GameIconManager>& instance() {
  static std::unique_ptr<GameIconManager> m;
  return m;
}

// Keeps an object alive until the next frame: it may be dropped from inside its own callback.
template <class T>
void dropLater(std::shared_ptr<T> object) {
  if (!object) return;
  if (auto* rt = platform::Runtime::currentOrNull()) {
    rt->scheduler().post([object] {});
    return;
  }
  // Without a runtime there is no next frame, so the object is kept until the process ends.
  static std::vector<std::shared_ptr<void>> graveyard;
  graveyard.push_back(std::move(object));
}

// count must be at least 1, as count - 1 wraps at 0. With four entries a draw of 0.6 gives 2.4 and
// so index 2; a draw of 1.0 would give 4 and is held to 3.
std::size_t randomIndex(std::size_t count) {
  auto index = static_cast<std::size_t>(util::Random::next() * static_cast<double>(count));
  return std::min(index, count - 1);
}
}  // namespace

GameIconManager& GameIconManager::shared() {
  auto& m = instance();
  if (!m) m = std::make_unique<GameIconManager>();
  return *m;
}

void GameIconManager::resetForTests() { instance().reset(); }

GameIconManager::GameIconManager() = default;

GameIconManager::~GameIconManager() {
  // The synchronisation holds a reference to this manager, so it is stopped before the manager
  // goes.
  if (_sync) _sync->cancel();
}

void GameIconManager::init(const std::string& xmlName) {
  _iconsXmlFileName = xmlName;
  _initialized = true;
}

bool GameIconManager::syncing() const { return _sync && _sync->running(); }

void GameIconManager::sync(const std::string& url, const std::string& gameId) {
  util::Assert(_initialized, "Call init before sync!");
  _url = url;
  _gameId = gameId;
  if (_sync) _sync->cancel();
  // sync() may be called by a SYNC listener, that is from inside the old synchronisation's own
  // end(), so the old object is cancelled now but freed later.
  dropLater(std::move(_sync));
  _sync = std::make_shared<CatalogueSync>(*this, _url, _iconsXmlFileName);
  _sync->start();
}

std::optional<fs::path> GameIconManager::downloadedPath(const std::string& relative) {
  return FileUtility::resolveInside(FileUtility::storageDirectory(), ICONS_DOWNLOAD_DIRECTORY_NAME + "/" + relative);
}

std::optional<fs::path> GameIconManager::installedPath(const std::string& relative) {
  std::string path = util::Platform::resolvePath(ICONS_DIRECTORY_NAME + "/" + relative);
  if (path.empty()) return std::nullopt;
  return fs::path(path);
}

// A damaged downloaded catalogue falls back to the installed one, which can lower the version the
// next synchronisation has to beat: with a damaged 9 and an installed 7, an 8 from the server is
// fetched.
std::shared_ptr<Catalogue> GameIconManager::getIconsXML() const {
  if (!_initialized) {
    platform::trace("The catalogue was asked for before init");
    return Catalogue::empty();
  }
  auto load = [this](const std::optional<fs::path>& file, const char* which) -> std::shared_ptr<Catalogue> {
    if (!file || !FileUtility::exists(*file)) return nullptr;
    // The size limit also spares reading a huge file at every pick.
    auto text = FileUtility::readTextFromFile(*file, Catalogue::MAX_DOCUMENT_BYTES);
    std::string error = "it cannot be read or is larger than " + std::to_string(Catalogue::MAX_DOCUMENT_BYTES) + " bytes";
    std::shared_ptr<Catalogue> catalogue = text ? Catalogue::parse(*text, &error) : nullptr;
    if (!catalogue) platform::trace(std::string("The ") + which + " catalogue " + _iconsXmlFileName + " is damaged (" + error + ")");
    return catalogue;
  };
  if (auto downloaded = load(downloadedPath(_iconsXmlFileName), "downloaded")) return downloaded;
  if (auto installed = load(installedPath(_iconsXmlFileName), "installed")) return installed;
  return Catalogue::empty();
}

// Icon and title are looked up separately, so one may come from the download and the other from
// the installation.
std::optional<fs::path> GameIconManager::pictureFile(const std::string& id, const std::string& fileName) {
  if (!Catalogue::isPlainName(id)) return std::nullopt;
  const std::string relative = id + "/" + fileName;
  if (auto downloaded = downloadedPath(relative); downloaded && FileUtility::exists(*downloaded)) return downloaded;
  if (auto installed = installedPath(relative); installed && FileUtility::exists(*installed)) return installed;
  return std::nullopt;
}

std::optional<fs::path> GameIconManager::getGameIconFile(const std::string& id) {
  return pictureFile(id, ICON_FILE_NAME);
}

std::optional<fs::path> GameIconManager::getGameTitleFile(const std::string& id) {
  return pictureFile(id, TITLE_FILE_NAME);
}

void GameIconManager::readPicture(const fs::path& file, std::function<void(std::shared_ptr<platform::BitmapData>)> done) {
  _pictures.read(file, MAX_PICTURE_SIDE, std::move(done));
}

// ready runs before this returns when there is no icon file. The catalogue is used only before the
// read starts and is not captured, so the caller may let it go.
void GameIconManager::buildEntry(const Catalogue& catalogue, const std::string& id,
                                 std::function<void(std::shared_ptr<GameIcon>)> ready) {
  auto entry = std::make_shared<GameIcon>();
  pugi::xml_node game = catalogue.game(id);
  const std::string store = Catalogue::storeName();
  // pugixml returns an empty text for a missing game, element or attribute, so the blank "#" can
  // become "" here, which openLink() refuses as well.
  if (!store.empty()) entry->link = game.child(store.c_str()).attribute("link").value();
  if (catalogue.apiVersion() > 1) entry->titleText = game.child("Title").attribute("text").value();
  auto file = getGameIconFile(id);
  if (!file) {
    ready(entry);
    return;
  }
  readPicture(*file, [entry, ready = std::move(ready)](std::shared_ptr<platform::BitmapData> picture) {
    if (picture) entry->icon = std::make_shared<platform::Bitmap>(std::move(picture), true);
    ready(entry);
  });
}

void GameIconManager::moreGamesIcons(std::function<void(std::vector<std::shared_ptr<GameIcon>>)> done, int quantity) {
  if (quantity <= 0) {
    done({});
    return;
  }
  auto catalogue = getIconsXML();
  std::vector<std::string> candidates = catalogue->moreGamesIds();
  if (auto own = std::find(candidates.begin(), candidates.end(), _gameId); own != candidates.end())
    candidates.erase(own);

  struct Pick {
    std::size_t quantity;
    std::vector<std::shared_ptr<GameIcon>> result;
    std::function<void(std::vector<std::shared_ptr<GameIcon>>)> done;
  };
  // Shared by the callbacks, which can outlive this call. They add entries in the order they get
  // ready, and the one that reaches quantity calls done.
  auto pick = std::make_shared<Pick>(Pick{static_cast<std::size_t>(quantity), {}, std::move(done)});
  auto ready = [pick](std::shared_ptr<GameIcon> entry) {
    pick->result.push_back(std::move(entry));
    if (pick->result.size() == pick->quantity && pick->done) {
      auto callback = std::move(pick->done);
      pick->done = nullptr;
      callback(pick->result);
    }
  };
  for (int i = 0; i < quantity; ++i) {
    // Once the candidates run out, blank entries make up the number: three wanted from two
    // candidates gives two games and one blank.
    if (candidates.empty()) {
      ready(std::make_shared<GameIcon>());
      continue;
    }
    const std::size_t index = randomIndex(candidates.size());
    const std::string id = candidates[index];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    buildEntry(*catalogue, id, ready);
  }
}

void GameIconManager::featuredGameIcon(std::function<void(std::shared_ptr<GameIcon>)> done) {
  auto catalogue = getIconsXML();
  const std::vector<std::string> list = catalogue->featuredIds();
  if (list.empty()) return;
  const std::string id = list[randomIndex(list.size())];
  // The title is read only after the icon step is over, so done gets the entry with both pictures
  // settled; a title that cannot be read leaves the blank one.
  buildEntry(*catalogue, id, [this, id, done = std::move(done)](std::shared_ptr<GameIcon> entry) {
    auto title = getGameTitleFile(id);
    if (!title) {
      done(std::move(entry));
      return;
    }
    readPicture(*title, [entry, done](std::shared_ptr<platform::BitmapData> picture) {
      if (picture) entry->title = std::make_shared<platform::Bitmap>(std::move(picture), true);
      done(entry);
    });
  });
}

}  // namespace quillfen::moreGames
