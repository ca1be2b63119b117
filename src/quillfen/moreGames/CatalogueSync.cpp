/*
 * Downloads a newer catalogue and its pictures into a staging folder, then puts that folder in
 * place of the downloads folder by renaming. One loader serves the whole run: _phase routes its
 * completions first to the catalogue check, then to the picture check, with _next marking the
 * picture in flight. The helpers that merge and drop folders serve both the swap and the recovery
 * of an interrupted one. A run finishes through end(), which empties the shared state, so whatever
 * still needs _downloaded must happen before it.
 */
#include "quillfen/moreGames/CatalogueSync.h"

#include <algorithm>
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
std::optional<fs::path> storageFolder(const std::string& name) {
  return FileUtility::resolveInside(FileUtility::storageDirectory(), name);
}

std::optional<fs::path> stagedPath(const std::string& relative) {
  return storageFolder(CatalogueSync::STAGING_DIRECTORY_NAME + "/" + relative);
}

bool isFolder(const std::optional<fs::path>& path) {
  std::error_code ec;
  return path && fs::is_directory(*path, ec);
}

void removeFolder(const std::string& name) {
  auto folder = storageFolder(name);
  if (folder && FileUtility::exists(*folder)) FileUtility::remove(*folder);
}

void removeStaging() { removeFolder(CatalogueSync::STAGING_DIRECTORY_NAME); }

// Moves what is left in the retired folder into the downloads folder (an entry of the same name
// that is there already wins; folders of the same name are merged one level deep), then removes
// the retired folder.
void carryOverAndRemove(const fs::path& retired, const fs::path& downloads) {
  std::error_code ec;
  for (fs::directory_iterator it(retired, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path to = downloads / it->path().filename();
    std::error_code e;
    if (!fs::exists(to, e)) {
      fs::rename(it->path(), to, e);
      continue;
    }
    // On a clash only two folders are merged; an old file that meets a newer namesake stays behind
    // and goes with the retired folder. For example, an old X/a.dat moves into an existing X
    // unless X already holds an a.dat.
    if (!fs::is_directory(to, e) || !it->is_directory(e)) continue;
    for (fs::directory_iterator inner(it->path(), e), innerEnd; !e && inner != innerEnd; inner.increment(e)) {
      std::error_code e2;
      const fs::path innerTo = to / inner->path().filename();
      if (!fs::exists(innerTo, e2)) fs::rename(inner->path(), innerTo, e2);
    }
  }
  FileUtility::remove(retired);
}
// Deletes the catalogue file in folder and the folders of the games it lists, telling each step in
// the trace log when report is on.
void dropListedContent(const fs::path& folder, const std::string& fileName, bool report) {
  auto say = [report](const std::string& line) {
    if (report) trace(line);
  };
  auto oldFile = FileUtility::resolveInside(folder, fileName);
  if (!oldFile || !FileUtility::exists(*oldFile)) return;
  say("Removing old content...");
  std::shared_ptr<Catalogue> old;
  // If the old catalogue cannot be read or parsed, only the file itself is removed below and the
  // game folders stay where they are.
  if (auto text = FileUtility::readTextFromFile(*oldFile, Catalogue::MAX_DOCUMENT_BYTES)) old = Catalogue::parse(*text);
  if (old) {
    for (pugi::xml_node game : old->games()) {
      const std::string id = game.attribute("Id").value();
      // The id comes from file content and names a folder to delete, so an empty id, "." or ".."
      // must not get through: it could point at the whole folder or its parent.
      if (!Catalogue::isPlainName(id)) continue;
      auto gameFolder = FileUtility::resolveInside(folder, id);
      if (!gameFolder || !FileUtility::exists(*gameFolder)) continue;
      if (FileUtility::remove(*gameFolder)) say("Removed contents of " + id + " directory.");
    }
  }
  // The file goes last: should the process die while the game folders are being deleted, the list
  // is still there for recoverInterruptedSwap() to work through again.
  if (FileUtility::remove(*oldFile)) say("Removed " + fileName + ".");
  say("Removing complete!");
  say("---");
}
}  // namespace

// Tells from the folders present how far a swap got. A retired folder without a downloads folder
// means it stopped between the two renames, so the old copy returns; with both present only the
// clean-up was left. The staging folder is discarded in either case, even a complete one, as a
// later synchronisation can fetch it again.
void CatalogueSync::recoverInterruptedSwap(const std::string& fileName) {
  removeStaging();
  auto retired = storageFolder(RETIRED_DIRECTORY_NAME);
  auto downloads = storageFolder(GameIconManager::ICONS_DOWNLOAD_DIRECTORY_NAME);
  if (!isFolder(retired) || !downloads) return;
  std::error_code ec;
  if (!fs::exists(*downloads, ec)) {
    // The old folder was set aside but the new one never took its place: put the old one back.
    fs::rename(*retired, *downloads, ec);
    if (ec) trace("Could not restore " + downloads->string() + ": " + ec.message());
    return;
  }
  // The new folder is in place: finish clearing the old one and moving over what it kept.
  dropListedContent(*retired, fileName, false);
  carryOverAndRemove(*retired, *downloads);
}

CatalogueSync::CatalogueSync(GameIconManager& manager, std::string url, std::string fileName)
    : _manager(manager), _url(std::move(url)), _fileName(std::move(fileName)) {
  _loader.addEventListener(platform::events::COMPLETE, [this](platform::Event&) { onComplete(); });
  _loader.addEventListener(platform::events::IO_ERROR, [this](platform::Event& e) {
    auto* io = dynamic_cast<platform::IOErrorEvent*>(&e);
    onError(io ? io->text() : "I/O error");
  });
}

void CatalogueSync::start() {
  // Comes before the request because onCatalogue() compares with the version of the stored copy,
  // which has to be back in place by then.
  recoverInterruptedSwap(_fileName);
  _phase = Phase::Catalogue;
  _loader.dataFormat = platform::DataFormat::Text;
  _loader.options.maxBodyBytes = MAX_CATALOGUE_BYTES;
  _loader.load(_url + _fileName);
}

void CatalogueSync::end(bool raiseSync) {
  // Set first, so that an event still arriving from the loader finds the run ended and does
  // nothing.
  _phase = Phase::Ended;
  _loader.close();
  _requests.clear();
  _downloaded = {};
  // Raised last: a listener may call sync() on the manager, which cancels this object from within
  // its own end(); with the state already cleared, that second end() changes nothing.
  if (raiseSync) _manager.dispatchEvent(GameIconManagerEvent(GameIconManagerEvent::SYNC));
}

void CatalogueSync::fail(const std::string& line) {
  trace(line);
  removeStaging();
  end(false);
}

void CatalogueSync::onError(const std::string& text) {
  if (_phase == Phase::Ended) return;
  trace(text);
  // A failed catalogue request is an answer; a failed picture leaves the stored copy for the next start.
  if (_phase == Phase::Pictures) removeStaging();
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
    trace("The catalogue from " + _url + _fileName + " is not valid (" + error + "); nothing changed.");
    end(true);
    return;
  }
  const double newVersion = received->version();
  const double oldVersion = _manager.getIconsXML()->version();
  // Written as a negated comparison so that a received version that is not a number counts as not
  // newer: with 1.5 stored, 1.6 goes on, while 1.5 and NaN stop here.
  if (!(newVersion > oldVersion)) {
    trace("XML is up to date.");
    end(true);
    return;
  }
  trace("New version of XML available.");
  trace("Old version: " + Catalogue::formatVersion(oldVersion));
  trace("New version: " + Catalogue::formatVersion(newVersion));
  trace("Downloading new content...");
  const std::size_t games = received->games().size();
  if (games == 0) {
    trace("The new catalogue lists no game; nothing changed.");
    end(true);
    return;
  }
  if (games > MAX_GAMES) {
    trace("The new catalogue lists " + std::to_string(games) + " games, more than " + std::to_string(MAX_GAMES) +
          "; nothing changed.");
    end(true);
    return;
  }
  _downloaded = DownloadedIcons{received, {}};
  if (!planDownloads()) {
    end(false);
    return;
  }
  removeStaging();
  _phase = Phase::Pictures;
  _next = 0;
  _totalBytes = 0;
  downloadNext();
}

// Turns the catalogue into a flat list of requests. index ties a request to its game's entry in
// iconDirectories, where the size is noted later. A format 1 game at index 0 with both pictures
// gives {0, false, icon link} and {0, true, title link}. One refused link stops the whole plan
// before anything is fetched, whereas a game with an unusable id is merely skipped.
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
  // Never more than the pictures still fit in the total budget, and never more than one picture.
  _loader.options.maxBodyBytes = std::min(MAX_PICTURE_BYTES, MAX_TOTAL_BYTES - _totalBytes);
  _loader.load(_url + _requests[_next].link);
}

void CatalogueSync::onPicture(const std::string& bytes) {
  const Request request = _requests[_next];
  const std::string link = _url + request.link;
  // The subtraction cannot wrap, because _totalBytes grows only after this check has passed. With
  // 15.5 MiB stored, 0.5 MiB is left, which is less than the 1 MiB allowed for one picture.
  if (bytes.size() > MAX_TOTAL_BYTES - _totalBytes) {
    fail("The pictures of the new catalogue exceed " + std::to_string(MAX_TOTAL_BYTES) + " bytes at " + link +
         "; nothing changed.");
    return;
  }
  int width = 0, height = 0;
  if (!platform::imageHeaderSize(bytes, width, height) || width <= 0 || height <= 0) {
    fail("The picture " + link + " is not a PNG or JPEG picture; nothing changed.");
    return;
  }
  // The stated size is bounded before decoding, since a small compressed file can unfold into a
  // very large bitmap.
  if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
    fail("The picture " + link + " is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, larger than " + std::to_string(MAX_PICTURE_SIDE) + " x " + std::to_string(MAX_PICTURE_SIDE) +
         "; nothing changed.");
    return;
  }
  // Decoding is only a test here; the bytes are stored as they arrived.
  if (!platform::decodeImage(bytes)) {
    fail("The picture " + link + " does not decode; nothing changed.");
    return;
  }
  trace("Downloaded " + link + ".");
  IconDirectory& directory = _downloaded.iconDirectories[request.directory];
  const std::string& name = request.title ? GameIconManager::TITLE_FILE_NAME : GameIconManager::ICON_FILE_NAME;
  auto path = stagedPath(directory.directoryName + "/" + name);
  if (!path || !FileUtility::writeBytesToFile(bytes, *path)) {
    fail("Saving downloaded content failed; the stored catalogue is unchanged.");
    return;
  }
  (request.title ? directory.titleBytes : directory.iconBytes) = bytes.size();
  _totalBytes += bytes.size();
  ++_next;
  downloadNext();
}

// Compares the disk with what was received, so that a short file is noticed while the old copy is
// still in place. A picture noted as 4096 bytes but 4000 bytes long on disk makes the copy
// incomplete.
bool CatalogueSync::stagedCopyIsComplete() {
  auto catalogueFile = stagedPath(_fileName);
  if (!catalogueFile) return false;
  auto text = FileUtility::readTextFromFile(*catalogueFile, Catalogue::MAX_DOCUMENT_BYTES);
  auto staged = text ? Catalogue::parse(*text) : nullptr;
  if (!staged || !(staged->version() == _downloaded.iconsXML->version()) ||
      staged->games().size() != _downloaded.iconsXML->games().size())
    return false;
  for (const IconDirectory& d : _downloaded.iconDirectories) {
    for (auto [size, name] : {std::pair{&d.iconBytes, &GameIconManager::ICON_FILE_NAME},
                              std::pair{&d.titleBytes, &GameIconManager::TITLE_FILE_NAME}}) {
      if (!*size) continue;
      auto path = stagedPath(d.directoryName + "/" + *name);
      std::error_code ec;
      if (!path || fs::file_size(*path, ec) != **size || ec) return false;
    }
  }
  return true;
}

// The catalogue joins the pictures in the staging folder and everything is verified before the
// downloads folder is touched, so a failure up to that point costs only the staging folder.
void CatalogueSync::replaceStoredCopy() {
  auto staging = storageFolder(STAGING_DIRECTORY_NAME);
  auto downloads = storageFolder(GameIconManager::ICONS_DOWNLOAD_DIRECTORY_NAME);
  auto retired = storageFolder(RETIRED_DIRECTORY_NAME);
  auto catalogueFile = stagedPath(_fileName);
  if (!staging || !downloads || !retired || !catalogueFile ||
      !FileUtility::writeTextToFile(_downloaded.iconsXML->toXml(), *catalogueFile) || !stagedCopyIsComplete()) {
    fail("Saving downloaded content failed; the stored catalogue is unchanged.");
    return;
  }
  std::error_code ec;
  const bool hadDownloads = fs::exists(*downloads, ec);
  if (hadDownloads) {
    // A leftover retired folder has to go first, because renaming onto a folder that is not empty
    // fails.
    removeFolder(RETIRED_DIRECTORY_NAME);
    fs::rename(*downloads, *retired, ec);
    if (ec) {
      fail("Could not set the stored catalogue aside (" + ec.message() + "); it is unchanged.");
      return;
    }
  }
  fs::rename(*staging, *downloads, ec);
  if (ec) {
    // Kept now, because the rename back overwrites ec.
    const std::string reason = ec.message();
    if (hadDownloads) fs::rename(*retired, *downloads, ec);
    fail("Could not put the new catalogue in place (" + reason + "); the stored catalogue is unchanged.");
    return;
  }
  if (hadDownloads) {
    // The listed content goes before the carry-over. If the old catalogue lists A and B, the new
    // one B and C, and the old folder also holds X, then A and the old B are deleted and only X
    // moves over.
    removeOldIconsIfExist(*retired);
    carryOverAndRemove(*retired, *downloads);
  }
  // Needs _downloaded, which end() clears.
  reportSaved();
  end(true);
}

void CatalogueSync::removeOldIconsIfExist(const fs::path& retired) { dropListedContent(retired, _fileName, true); }

void CatalogueSync::reportSaved() {
  trace("Saving downloaded content...");
  for (const IconDirectory& d : _downloaded.iconDirectories) {
    if (d.iconBytes) trace("Saved " + d.directoryName + "/" + GameIconManager::ICON_FILE_NAME + ".");
    if (d.titleBytes) trace("Saved " + d.directoryName + "/" + GameIconManager::TITLE_FILE_NAME + ".");
  }
  trace("Saved " + _fileName + ".");
  trace("Saving complete!");
  trace("---");
}

}  // namespace quillfen::moreGames
