/*
 * Loads a movie's pictures and hands them out as Bitmaps. load() reads the archive on the calling
 * thread, passes the decoding to the decoder, and publishes the result in its callback just before
 * the event goes out. A published Movie is not altered: releasing or reloading a picture builds a
 * changed copy and swaps it in, which keeps movies in the shared table intact. Pictures let go
 * wait in _released as encoded bytes until createBitmap() asks for them.
 */
#include "quillfen/util/packageFormats/MovieAssetPackage.h"

#include "platform/events/Event.h"
#include "platform/media/ImageDecoder.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/MovieArchive.h"

namespace quillfen::util {

// The table holds shared pointers, so its movies outlive the packages that loaded them.
std::unordered_map<std::string, std::shared_ptr<const MovieAssetPackage::Movie>>& MovieAssetPackage::sharedMovies() {
  static std::unordered_map<std::string, std::shared_ptr<const Movie>> movies;
  return movies;
}

void MovieAssetPackage::forgetSharedMoviesForTests() { sharedMovies().clear(); }

void MovieAssetPackage::problem(const std::string& line) {
  platform::trace(line);
  _problems.push_back(line);
}

void MovieAssetPackage::load(const std::string& path) {
  // Comes first so that the callback of an earlier load cannot publish its movie over the state
  // reset below.
  _decoder.cancel();
  _movie.reset();
  _path = path;
  _problems.clear();
  _missing.clear();
  _released.clear();

  if (Platform::isAppStore()) {
    auto found = sharedMovies().find(path);
    if (found != sharedMovies().end()) {
      // An empty job list makes the decoder call back later, so the event is not sent inside
      // load(). The captured pointer keeps the movie alive even if the table is emptied meanwhile.
      _decoder.start({}, [this, movie = found->second](std::vector<ParallelDecoder::Result>) {
        _movie = movie;
        dispatchEvent(platform::Event(platform::events::COMPLETE));
      });
      return;
    }
  }

  std::string error;
  auto archive = MovieArchive::open(path, &error);
  // Records the reason at once but sends the event through an empty decoder run, so listeners hear
  // of it after load() has returned.
  auto fail = [this](const std::string& reason) {
    problem(reason);
    _decoder.start({}, [this, reason](std::vector<ParallelDecoder::Result>) {
      dispatchEvent(platform::IOErrorEvent(platform::events::IO_ERROR, reason));
    });
  };
  if (!archive) {
    fail(error);
    return;
  }
  // Added directly rather than through problem(), because MovieArchive has already traced these
  // entries.
  for (const std::string& left : archive->leftOut()) _problems.push_back(path + ": entry " + left);

  // What the headers state is checked before anything is decoded, so that a damaged or hostile
  // package cannot take more memory than the budget. An entry without a PNG or JPEG header is left
  // to the decoder, which refuses what it cannot read.
  std::vector<MovieArchive::Entry> entries = archive->takeEntries();
  std::uint64_t pixels = 0;
  for (const auto& entry : entries) {
    int width = 0, height = 0;
    if (platform::imageHeaderSize(entry.bytes, width, height) && width > 0 && height > 0)
      pixels += std::uint64_t(width) * std::uint64_t(height);
  }
  // The limit is 50,331,648 pixels: four pictures of 4000 x 3000 (48,000,000) pass, a fifth
  // (60,000,000) does not.
  if (pixels > MAX_PIXELS) {
    fail(path + ": the pictures state " + std::to_string(pixels) + " pixels, more than " + std::to_string(MAX_PIXELS));
    return;
  }

  std::vector<std::string> names;
  std::vector<ParallelDecoder::Job> jobs;
  std::vector<std::size_t> weights;
  names.reserve(entries.size());
  jobs.reserve(entries.size());
  weights.reserve(entries.size());
  for (auto& entry : entries) {
    names.push_back(std::move(entry.name));
    // Must be read before the next line moves the bytes away. The encoded size stands in for the
    // decoding effort, so larger entries are started first.
    weights.push_back(entry.bytes.size());
    jobs.push_back([bytes = std::move(entry.bytes)] { return platform::decodeImage(bytes); });
  }
  entries.clear();
  _decoder.start(std::move(jobs), [this, path, names = std::move(names)](std::vector<ParallelDecoder::Result> pictures) {
    auto movie = std::make_shared<Movie>();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      // Results come back in job order whatever order they were decoded in, so names[i] belongs to
      // pictures[i]. A null result is an entry that failed.
      if (pictures[i]) {
        pictures[i]->setPackageOwned(true);
        movie->pictures.emplace(names[i], std::move(pictures[i]));
      } else
        problem(path + ": entry " + names[i] + " does not decode");
    }
    // A damaged movie is never shared: the next load reads the file again.
    if (Platform::isAppStore() && _problems.empty()) sharedMovies()[path] = movie;
    if (core::Configuration::debugShowLoadMessages) platform::trace("Loaded " + path);
    // Set before the event, since a listener may call createBitmap() straight away.
    _movie = std::move(movie);
    dispatchEvent(platform::Event(platform::events::COMPLETE));
  }, weights);
}

std::size_t MovieAssetPackage::releaseUnused() {
  if (!_movie || Platform::isAppStore()) return 0;
  std::vector<std::string> unused;
  // A count of 1 means that the movie's map is the sole holder. The names are gathered before the
  // map is copied below, because the copy raises the counts.
  for (const auto& [name, picture] : _movie->pictures)
    if (picture.use_count() == 1) unused.push_back(name);
  if (unused.empty()) return 0;
  // Their encoded bytes stay (a small part of what they take decoded), so that each comes back
  // alone, decoded as it was, when it is asked for.
  std::string error;
  auto archive = MovieArchive::open(_path, &error);
  if (!archive) {
    problem(error);
    return 0;
  }
  std::unordered_set<std::string> wanted(unused.begin(), unused.end());
  auto kept = std::make_shared<Movie>(*_movie);
  std::size_t released = 0;
  for (auto& entry : archive->takeEntries()) {
    // Going by the entries found in the file means that a picture no longer stored there stays
    // decoded.
    if (!wanted.count(entry.name)) continue;
    kept->pictures.erase(entry.name);
    _released[entry.name] = std::move(entry.bytes);
    ++released;
  }
  _movie = std::move(kept);
  return released;
}

// entryName must be in _released, as createBitmap() has checked. The bytes are dropped before the
// result is tested, so a picture that fails is not decoded again and from then on counts as
// missing.
std::shared_ptr<platform::BitmapData> MovieAssetPackage::reload(const std::string& entryName) {
  auto found = _released.find(entryName);
  std::shared_ptr<platform::BitmapData> picture = platform::decodeImage(found->second);
  _released.erase(found);
  if (!picture) {
    problem(_path + ": entry " + entryName + " does not decode");
    return nullptr;
  }
  picture->setPackageOwned(true);
  auto movie = std::make_shared<Movie>(*_movie);
  movie->pictures.emplace(entryName, picture);
  _movie = std::move(movie);
  return picture;
}

std::shared_ptr<platform::Bitmap> MovieAssetPackage::createBitmap(const std::string& assetId) {
  if (_movie) {
    for (const char* kind : {"png", "jpg"}) {
      const std::string name = MovieArchive::entryName(assetId, kind);
      auto found = _movie->pictures.find(name);
      if (found != _movie->pictures.end()) return std::make_shared<platform::Bitmap>(found->second);
      // When the reload fails, the search goes on with the next kind and may end as a missing
      // picture.
      if (_released.count(name))
        if (auto picture = reload(name)) return std::make_shared<platform::Bitmap>(picture);
    }
    // insert() reports whether the id is new, which limits the line to one per id until the next
    // load().
    if (_missing.insert(assetId).second) problem(_path + ": no picture " + assetId);
  }
  return std::make_shared<platform::Bitmap>();
}

// _problems is left alone, so problems() can still be read afterwards.
void MovieAssetPackage::dispose() {
  if (Platform::isAppStore()) return;
  _decoder.cancel();
  _movie.reset();
  _released.clear();
}

}  // namespace quillfen::util
