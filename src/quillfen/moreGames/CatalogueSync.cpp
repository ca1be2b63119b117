#include "quillfen/moreGames/CatalogueSync.h"

#include <system_error>

#include "platform/media/ImageDecoder.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/system/Trace.h"
#include "quillfen/moreGames/GameIconManager.h"
#include "quillfen/moreGames/GameIconManagerEvent.h"
#include "quillfen/util/FileUtility.h"

namespace quillfen::moreGames {

namespace fs = std::filesystem;
using platform::trace;
using util::FileUtility;

namespace {
std::optional<fs::path> stagedPath(const std::string& relative) {
  return FileUtility::resolveInside(FileUtility::storageDirectory(),
                                    CatalogueSync::STAGING_DIRECTORY_NAME + "/" + relative);
}

void removeStaging() {
  auto folder = FileUtility::resolveInside(FileUtility::storageDirectory(), CatalogueSync::STAGING_DIRECTORY_NAME);
  if (folder && FileUtility::exists(*folder)) FileUtility::remove(*folder);
}
}  // namespace

CatalogueSync::CatalogueSync(GameIconManager& manager, std::string url, std::string fileName)
    : _manager(manager), _url(std::move(url)), _fileName(std::move(fileName)) {
  _loader.addEventListener(platform::events::COMPLETE, [this](platform::Event&) { onComplete(); });
  _loader.addEventListener(platform::events::IO_ERROR, [this](platform::Event& e) {
    auto* io = dynamic_cast<platform::IOErrorEvent*>(&e);
    onError(io ? io->text() : "I/O error");
  });
}

void CatalogueSync::start() {
  _phase = Phase::Catalogue;
  _loader.dataFormat = platform::DataFormat::Text;
  _loader.options.maxBodyBytes = MAX_CATALOGUE_BYTES;
  _loader.load(_url + _fileName);
}

void CatalogueSync::end(bool raiseSync) {
  _phase = Phase::Ended;
  _loader.close();
  _requests.clear();
  _downloaded = {};
  if (raiseSync) _manager.dispatchEvent(GameIconManagerEvent(GameIconManagerEvent::SYNC));
}

void CatalogueSync::onError(const std::string& text) {
  if (_phase == Phase::Ended) return;
  trace(text);
  // A failed catalogue request is an answer; a failed picture leaves the stored copy for the next start.
  end(_phase == Phase::Catalogue);
}

void CatalogueSync::onComplete() {
  if (_phase == Phase::Catalogue)
    onCatalogue(_loader.data());
  else if (_phase == Phase::Pictures)
    onPicture(_loader.data());
}

void CatalogueSync::onCatalogue(const std::string& text) {
  std::string error;
  auto received = Catalogue::parse(text, &error);
  if (!received) {
    trace("The catalogue from " + _url + _fileName + " is not valid XML (" + error + "); nothing changed.");
    end(true);
    return;
  }
  const double newVersion = received->version();
  const double oldVersion = _manager.getIconsXML()->version();
  if (!(newVersion > oldVersion)) {
    trace("XML is up to date.");
    end(true);
    return;
  }
  trace("New version of XML available.");
  trace("Old version: " + Catalogue::formatVersion(oldVersion));
  trace("New version: " + Catalogue::formatVersion(newVersion));
  trace("Downloading new content...");
  if (received->games().empty()) {
    trace("The new catalogue lists no game; nothing changed.");
    end(true);
    return;
  }
  _downloaded = DownloadedIcons{received, {}};
  if (!planDownloads()) {
    end(false);
    return;
  }
  _phase = Phase::Pictures;
  _next = 0;
  downloadNext();
}

bool CatalogueSync::planDownloads() {
  const bool titles = _downloaded.iconsXML->apiVersion() == 1;
  for (pugi::xml_node game : _downloaded.iconsXML->games()) {
    const std::string id = game.attribute("Id").value();
    if (!Catalogue::isPlainName(id)) {
      trace("Game id \"" + id + "\" is not a folder name; nothing is stored for it.");
      continue;
    }
    const std::size_t index = _downloaded.iconDirectories.size();
    _downloaded.iconDirectories.push_back({id, std::nullopt, std::nullopt});
    auto plan = [&](pugi::xml_node element, bool title) {
      if (!element) return true;
      const std::string link = element.attribute("link").value();
      if (link.empty()) return true;
      if (!Catalogue::isRelativeLink(link)) {
        trace("Refused the picture link \"" + link + "\" of game " + id + ".");
        return false;
      }
      _requests.push_back({index, title, link});
      return true;
    };
    if (!plan(game.child("Icon"), false)) return false;
    if (titles && !plan(game.child("Title"), true)) return false;
  }
  return true;
}

void CatalogueSync::downloadNext() {
  if (_next >= _requests.size()) {
    trace("Downloading complete!");
    trace("---");
    replaceStoredCopy();
    return;
  }
  _loader.dataFormat = platform::DataFormat::Binary;
  _loader.options.maxBodyBytes = MAX_PICTURE_BYTES;
  _loader.load(_url + _requests[_next].link);
}

void CatalogueSync::onPicture(const std::string& bytes) {
  const Request& request = _requests[_next];
  const std::string link = _url + request.link;
  if (!platform::decodeImage(bytes)) {
    trace("The picture " + link + " does not decode; nothing changed.");
    end(false);
    return;
  }
  trace("Downloaded " + link + ".");
  IconDirectory& directory = _downloaded.iconDirectories[request.directory];
  (request.title ? directory.titleData : directory.iconData) = bytes;
  ++_next;
  downloadNext();
}

void CatalogueSync::replaceStoredCopy() {
  if (!writeStaged()) {
    trace("Saving downloaded content failed; the stored catalogue is unchanged.");
    removeStaging();
    end(false);
    return;
  }
  removeOldIconsIfExist();
  moveStagedIn();
  removeStaging();
  end(true);
}

bool CatalogueSync::writeStaged() {
  removeStaging();
  auto put = [](const std::string& relative, const std::string& bytes) {
    auto path = stagedPath(relative);
    return path && FileUtility::writeBytesToFile(bytes, *path);
  };
  for (const IconDirectory& d : _downloaded.iconDirectories) {
    if (d.iconData && !put(d.directoryName + "/" + GameIconManager::ICON_FILE_NAME, *d.iconData)) return false;
    if (d.titleData && !put(d.directoryName + "/" + GameIconManager::TITLE_FILE_NAME, *d.titleData)) return false;
  }
  return put(_fileName, _downloaded.iconsXML->toXml());
}

void CatalogueSync::removeOldIconsIfExist() {
  auto oldFile = GameIconManager::downloadedPath(_fileName);
  if (!oldFile || !FileUtility::exists(*oldFile)) return;
  trace("Removing old content...");
  std::shared_ptr<Catalogue> old;
  if (auto text = FileUtility::readTextFromFile(*oldFile)) old = Catalogue::parse(*text);
  if (old) {
    for (pugi::xml_node game : old->games()) {
      const std::string id = game.attribute("Id").value();
      if (!Catalogue::isPlainName(id)) continue;
      auto folder = GameIconManager::downloadedPath(id);
      if (!folder || !FileUtility::exists(*folder)) continue;
      if (FileUtility::remove(*folder)) trace("Removed contents of " + id + " directory.");
    }
  }
  if (FileUtility::remove(*oldFile)) trace("Removed " + _fileName + ".");
  trace("Removing complete!");
  trace("---");
}

void CatalogueSync::moveStagedIn() {
  trace("Saving downloaded content...");
  auto move = [](const std::string& relative, const std::string& bytes) {
    auto from = stagedPath(relative);
    auto to = GameIconManager::downloadedPath(relative);
    if (!to) return false;
    std::error_code ec;
    if (from) {
      fs::create_directories(to->parent_path(), ec);
      ec.clear();
      fs::rename(*from, *to, ec);
      if (!ec) return true;
    }
    // A rename that fails (another file system, a folder in the way) falls back to writing.
    return FileUtility::writeBytesToFile(bytes, *to);
  };
  for (const IconDirectory& d : _downloaded.iconDirectories) {
    for (auto [data, name] : {std::pair{&d.iconData, &GameIconManager::ICON_FILE_NAME},
                              std::pair{&d.titleData, &GameIconManager::TITLE_FILE_NAME}}) {
      if (!*data) continue;
      const std::string relative = d.directoryName + "/" + *name;
      if (move(relative, **data))
        trace("Saved " + relative + ".");
      else
        trace("Could not save " + relative + ".");
    }
  }
  if (move(_fileName, _downloaded.iconsXML->toXml()))
    trace("Saved " + _fileName + ".");
  else
    trace("Could not save " + _fileName + ".");
  trace("Saving complete!");
  trace("---");
}

}  // namespace quillfen::moreGames
