// The cross-promotion catalogue: which other games of the maker to show, with their titles, icons
// and store links, kept up to date from the server folder. One shared instance (shared()).
//
// Files: the installed catalogue "IconsForOtherGames/<file name>" in the asset folder, with the
// pictures "IconsForOtherGames/<Id>/Icon.jpg" (and "Title.png") beside it, is never changed. A
// downloaded copy lives at the same relative places in the storage folder and takes precedence:
// getIconsXML() is the downloaded catalogue when it exists and parses, else the installed one
// (else an empty one), read anew at each use; a game's picture is its downloaded file when that
// exists, else its installed one. Ids that are not plain folder names (see Catalogue) have no files.
//
// init(xmlName) names the catalogue file; sync(url, gameId) before it throws AssertionError("Call
// init before sync!"). sync() asks url + file name for the server's catalogue and returns at once
// (see CatalogueSync for what follows); it ends by raising GameIconManagerEvent::SYNC, except when a
// picture of a newer catalogue could not be fetched or stored, which ends it silently with the
// stored copy unchanged. A new sync() drops a running one.
//
// getMoreGamesIcons(callback, quantity) picks up to quantity different games of the current
// store's more-games list, this game's own id (the first occurrence) left out, at random
// (Random::next()), and calls back once with exactly quantity entries in the order they became
// ready; places without a game get blank entries, which are ready at once. getFeaturedGameIcon
// picks one game of the featured list (own id not left out) and calls back with its entry, title
// picture read when one exists; with an empty list it never calls back. An entry takes the link of
// the current store's element ("" without one, "#" on a platform that is no store), the title text
// in format 2, and its icon read asynchronously when the file exists; pictures are read and decoded
// off the event thread (PictureReader), and one whose header states more than MAX_PICTURE_SIDE
// pixels a side is not decoded at all. A picture that cannot be read, is too large or does not
// decode leaves the default one (one trace line) and the entry is ready all the same.
// Callbacks run through Utility::execute, so they may declare no parameter.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/media/BitmapData.h"
#include "quillfen/moreGames/Catalogue.h"
#include "quillfen/moreGames/GameIcon.h"
#include "quillfen/moreGames/PictureReader.h"
#include "quillfen/util/Utility.h"

namespace quillfen::moreGames {

class CatalogueSync;

class GameIconManager : public platform::EventDispatcher {
 public:
  static inline const std::string ICONS_DIRECTORY_NAME = "IconsForOtherGames";
  static inline const std::string ICONS_DOWNLOAD_DIRECTORY_NAME = "IconsForOtherGames";
  static inline const std::string ICON_FILE_NAME = "Icon.jpg";
  static inline const std::string TITLE_FILE_NAME = "Title.png";
  // The largest width and height of a picture an entry shows (the screens draw icons at 256 and
  // titles at 300 x 90).
  static constexpr int MAX_PICTURE_SIDE = 512;

  static GameIconManager& shared();
  // Drops the shared instance (and any synchronisation it runs); the next shared() makes a new one.
  static void resetForTests();

  GameIconManager();
  ~GameIconManager() override;

  void init(const std::string& xmlName);
  void sync(const std::string& url, const std::string& gameId);

  template <class F>
  void getMoreGamesIcons(F callback, int quantity = 2) {
    moreGamesIcons(
        [cb = std::move(callback)](std::vector<std::shared_ptr<GameIcon>> list) mutable {
          util::Utility::execute(cb, std::move(list));
        },
        quantity);
  }

  template <class F>
  void getFeaturedGameIcon(F callback) {
    featuredGameIcon([cb = std::move(callback)](std::shared_ptr<GameIcon> icon) mutable {
      util::Utility::execute(cb, std::move(icon));
    });
  }

  bool initialized() const { return _initialized; }
  const std::string& iconsXmlFileName() const { return _iconsXmlFileName; }
  const std::string& url() const { return _url; }
  const std::string& gameId() const { return _gameId; }
  // Whether a synchronisation is under way.
  bool syncing() const;

  std::shared_ptr<Catalogue> getIconsXML() const;
  // The picture files of a game that exist now (downloaded first), or nothing.
  static std::optional<std::filesystem::path> getGameIconFile(const std::string& id);
  static std::optional<std::filesystem::path> getGameTitleFile(const std::string& id);

  // Where the copies lie: relative names under the downloads folder of the storage directory
  // (nothing when refused), and under the installed folder of the asset directory.
  static std::optional<std::filesystem::path> downloadedPath(const std::string& relative);
  static std::optional<std::filesystem::path> installedPath(const std::string& relative);

 private:
  std::string _iconsXmlFileName;
  bool _initialized = false;
  std::string _url;
  std::string _gameId;
  std::shared_ptr<CatalogueSync> _sync;
  PictureReader _pictures;

  void moreGamesIcons(std::function<void(std::vector<std::shared_ptr<GameIcon>>)> done, int quantity);
  void featuredGameIcon(std::function<void(std::shared_ptr<GameIcon>)> done);
  static std::optional<std::filesystem::path> pictureFile(const std::string& id, const std::string& fileName);
  void buildEntry(const Catalogue& catalogue, const std::string& id,
                  std::function<void(std::shared_ptr<GameIcon>)> ready);
  // Reads and decodes a picture, calling back on a later frame with it (null when it failed).
  void readPicture(const std::filesystem::path& file, std::function<void(std::shared_ptr<platform::BitmapData>)> done);
};

}  // namespace quillfen::moreGames
