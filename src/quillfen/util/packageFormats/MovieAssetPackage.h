// MovieAssetPackage: a movie file (a ZIP archive of "<id>.png" / "<id>.jpg" entries, see
// MovieArchive) as an asset package; its pictures are named by text ids.
//
// load(path) first cancels whatever the package was loading, then:
//  - on the App Store build (Platform::isAppStore()), when a movie was loaded before under the same
//    path, takes it from the table shared by the whole run: the file is not read again and
//    "complete" comes at the next timer phase;
//  - otherwise reads the archive at once and decodes every picture side by side on worker threads.
//    After the last one: on the App Store build the movie goes into the table under path; with
//    Configuration::debugShowLoadMessages the trace line "Loaded <path>"; then "complete".
// A file that cannot be opened or is not a ZIP archive, and one whose pictures state more than
// MAX_PIXELS pixels in all in their headers (nothing is decoded then), gives one trace line with the
// reason and then, at the next timer phase, an "ioError" event (platform::IOErrorEvent carrying that
// text) in place of "complete". An entry that cannot be read or does not decode gives one trace
// line naming the package and the entry; its id counts as missing and
// "complete" still follows. Nothing is raised inside load(), and load() does not throw.
//
// createBitmap(id) gives the picture of the symbol "<id>::png" (entry "<id>.png"), else of
// "<id>::jpg" (entry "<id>.jpg"), as a new Bitmap. Every Bitmap of one id shares the package's
// one decoded picture: a level holds its pictures once. The pictures are package-owned
// (BitmapData::packageOwned) for good, so a Bitmap's owner that disposes its picture leaves it to
// the others; the pixels last as long as the package or any Bitmap holds them. An id the movie
// does not hold, and every id before "complete", gives a Bitmap without pixels; an id asked
// for after "complete" that the movie does not hold is traced once, naming the package.
//
// problems() lists, one line each naming the package and the entry, what the last load() could not
// give: the failure of the whole file, the entries left out, and the ids asked for but missing. A
// movie with problems is never put into the App Store build's table, so the next load reads the
// file again (once it is repaired, the level plays).
//
// releaseUnused() lets go of the pictures that no Bitmap shows (the package alone holds them) and
// returns how many: for a package that lives for the whole run, such as the menu's, while a level
// runs. It keeps their encoded bytes (read again from the file), and createBitmap() of one of them
// decodes it anew, as it was, before it returns. It lets go of nothing on the App Store build,
// whose movies are shared, before "complete", or when the file can no longer be read (one trace
// line).
//
// dispose() stops the decoding and forgets the movie (its pictures go with the last Bitmap that
// shows them); on the App Store build it does nothing, so
// the movie stays in the table for the next load of the same path.
#pragma once
#include <memory>
#include <string>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/media/BitmapData.h"
#include "quillfen/util/packageFormats/IPackage.h"
#include "quillfen/util/packageFormats/ParallelDecoder.h"

namespace quillfen::util {

class MovieAssetPackage : public IPackage {
 public:
  MovieAssetPackage() = default;
  ~MovieAssetPackage() override = default;

  using IPackage::createBitmap;
  std::shared_ptr<platform::Bitmap> createBitmap(const std::string& assetId) override;
  void dispose() override;
  void load(const std::string& path) override;

  // The most pixels the pictures of one package may have in all (about 190 MiB decoded).
  static constexpr std::uint64_t MAX_PIXELS = 48ull << 20;

  // Whether a movie is loaded (between "complete" and dispose()).
  bool loaded() const { return _movie != nullptr; }
  const std::vector<std::string>& problems() const { return _problems; }
  std::size_t releaseUnused();
  // How many pictures are let go and not yet read again.
  std::size_t releasedCount() const { return _released.size(); }

  // Empties the App Store build's table of loaded movies (tests).
  static void forgetSharedMoviesForTests();

 private:
  // The decoded pictures of one movie file, by entry name.
  struct Movie {
    std::unordered_map<std::string, std::shared_ptr<platform::BitmapData>> pictures;
  };
  static std::unordered_map<std::string, std::shared_ptr<const Movie>>& sharedMovies();

  std::shared_ptr<const Movie> _movie;
  ParallelDecoder _decoder;
  std::string _path;
  std::vector<std::string> _problems;
  std::unordered_set<std::string> _missing;
  std::unordered_map<std::string, std::string> _released;  // entry names let go, with their bytes
  std::shared_ptr<platform::BitmapData> reload(const std::string& entryName);
  void problem(const std::string& line);
};

}  // namespace quillfen::util
