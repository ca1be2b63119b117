// One synchronisation of the catalogue with the server folder, driven by GameIconManager.
//
// start() fetches url + file name as text (at most Catalogue::MAX_DOCUMENT_BYTES). A failed request
// (no answer, an answer outside 2xx, a body over the cap) writes its error text and ends with SYNC;
// a reply that is not a well-formed catalogue (also one too large or nested too deep) writes one
// line and ends with SYNC, changing nothing. Otherwise the versions of the reply and of the current
// catalogue are compared as numbers: unless the reply's is greater, "XML is up to date." and SYNC.
// A newer catalogue ("New version of XML available.", "Old version: <v>", "New version: <v>",
// "Downloading new content...") that lists no game, or more than MAX_GAMES, changes nothing and
// ends with SYNC; else the pictures of its games are fetched one after another in document order
// (icons, and title pictures in format 1; "Downloaded <link>." each), skipping games whose id is
// not a plain folder name.
//
// Budgets: each picture at most MAX_PICTURE_BYTES, all of them together at most MAX_TOTAL_BYTES,
// and at most MAX_PICTURE_SIDE pixels wide and high as its header states (checked before it is
// decoded). Each picture is written to the staging folder STAGING_DIRECTORY_NAME as soon as it has
// arrived and decoded, so only one is ever held in memory. A picture link that is not a plain
// relative path, a failed picture request, a picture over a budget or one that does not decode,
// or a staging write that fails, ends the synchronisation silently: the staging folder is removed,
// nothing else is touched and no SYNC is raised.
//
// With every picture in hand ("Downloading complete!", "---") the catalogue is written to the
// staging folder without indentation and everything staged is read back (the catalogue must parse
// to the same version, each picture must have its size). Then the folders are swapped: the
// downloads folder is renamed to RETIRED_DIRECTORY_NAME and the staging folder takes its name, so
// the stored copy is either wholly the old one or wholly the new one. The old content is then
// dropped as the old downloaded catalogue lists it ("Removing old content...", "Removed contents of
// <id> directory.", "Removed <file>.", "Removing complete!", "---"); whatever else the old folder
// held (folders the old catalogue does not list) moves into the new one. Last the new content is
// reported ("Saving downloaded content...", "Saved <Id>/Icon.jpg.", ..., "Saved <file>.", "Saving
// complete!", "---"), then SYNC. A swap interrupted by a crash is finished (or undone, when the
// new folder never took its place) by the next start().
//
// The object must be kept alive until the frame after it was dropped (the manager does this), as
// its last act may run inside its own request's completion.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/UrlLoader.h"
#include "quillfen/moreGames/DownloadedIcons.h"

namespace quillfen::moreGames {

class GameIconManager;

class CatalogueSync {
 public:
  static constexpr std::size_t MAX_CATALOGUE_BYTES = Catalogue::MAX_DOCUMENT_BYTES;
  static constexpr std::size_t MAX_GAMES = 100;
  static constexpr std::size_t MAX_PICTURE_BYTES = 1024 * 1024;
  static constexpr std::size_t MAX_TOTAL_BYTES = 16 * 1024 * 1024;
  static constexpr int MAX_PICTURE_SIDE = 512;
  static inline const std::string STAGING_DIRECTORY_NAME = "IconsForOtherGames.new";
  static inline const std::string RETIRED_DIRECTORY_NAME = "IconsForOtherGames.old";

  // Finishes or undoes a folder swap that a crash interrupted (fileName: the catalogue file's
  // name); start() calls it first.
  static void recoverInterruptedSwap(const std::string& fileName);

  CatalogueSync(GameIconManager& manager, std::string url, std::string fileName);
  CatalogueSync(const CatalogueSync&) = delete;
  CatalogueSync& operator=(const CatalogueSync&) = delete;

  void start();
  // Stops at once, without SYNC and without touching any file.
  void cancel() { end(false); }
  bool running() const { return _phase != Phase::Ended; }

 private:
  enum class Phase { Idle, Catalogue, Pictures, Ended };
  struct Request {
    std::size_t directory;
    bool title;
    std::string link;
  };

  GameIconManager& _manager;
  std::string _url;
  std::string _fileName;
  platform::UrlLoader _loader;
  Phase _phase = Phase::Idle;
  DownloadedIcons _downloaded;
  std::vector<Request> _requests;
  std::size_t _next = 0;
  std::size_t _totalBytes = 0;

  void onComplete();
  void onError(const std::string& text);
  void onCatalogue(const std::string& text);
  bool planDownloads();
  void downloadNext();
  void onPicture(const std::string& bytes);
  void fail(const std::string& line);
  void replaceStoredCopy();
  bool stagedCopyIsComplete();
  void removeOldIconsIfExist(const std::filesystem::path& retired);
  void reportSaved();
  void end(bool raiseSync);
};

}  // namespace quillfen::moreGames
