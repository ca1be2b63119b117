// One synchronisation of the catalogue with the server folder, driven by GameIconManager.
//
// start() fetches url + file name as text (at most 1 MiB). A failed request (no answer, an answer
// outside 2xx, a body over the cap) writes its error text and ends with SYNC; a reply that is not a
// well-formed catalogue writes one line and ends with SYNC, changing nothing. Otherwise the
// versions of the reply and of the current catalogue are compared as numbers: unless the reply's is
// greater, "XML is up to date." and SYNC. A newer catalogue ("New version of XML available.", "Old
// version: <v>", "New version: <v>", "Downloading new content...") that lists no game changes
// nothing and ends with SYNC; else the pictures of its games are fetched one after another in
// document order (icons, and title pictures in format 1, at most 4 MiB each; "Downloaded <link>."
// each), skipping games whose id is not a plain folder name. A picture link that is not a plain
// relative path, a failed picture request, or a picture that does not decode ends the
// synchronisation silently: nothing is deleted or written and no SYNC is raised.
//
// With every picture in hand ("Downloading complete!", "---") the new content is first written to
// a staging folder beside the downloads folder; only when all of it is there are the old downloaded
// catalogue's game folders and file removed ("Removing old content...", "Removed contents of <id>
// directory.", "Removed <file>.", "Removing complete!", "---") and the staged files moved in
// ("Saving downloaded content...", "Saved <Id>/Icon.jpg.", ..., "Saved <file>." last, "Saving
// complete!", "---"); then SYNC. A staging write that fails leaves the stored copy as it was and
// ends silently. Folders the old catalogue does not list stay.
//
// The object must be kept alive until the frame after it was dropped (the manager does this), as
// its last act may run inside its own request's completion.
#pragma once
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
  static constexpr std::size_t MAX_CATALOGUE_BYTES = 1024 * 1024;
  static constexpr std::size_t MAX_PICTURE_BYTES = 4 * 1024 * 1024;
  static inline const std::string STAGING_DIRECTORY_NAME = "IconsForOtherGames.new";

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

  void onComplete();
  void onError(const std::string& text);
  void onCatalogue(const std::string& text);
  bool planDownloads();
  void downloadNext();
  void onPicture(const std::string& bytes);
  void replaceStoredCopy();
  bool writeStaged();
  void removeOldIconsIfExist();
  void moveStagedIn();
  void end(bool raiseSync);
};

}  // namespace quillfen::moreGames
