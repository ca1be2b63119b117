#include "quillfen/util/packageFormats/MovieAssetPackage.h"

#include "platform/events/Event.h"
#include "platform/media/ImageDecoder.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/MovieArchive.h"

namespace quillfen::util {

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
  _decoder.cancel();
  _movie.reset();
  _path = path;
  _problems.clear();
  _missing.clear();

  if (Platform::isAppStore()) {
    auto found = sharedMovies().find(path);
    if (found != sharedMovies().end()) {
      _decoder.start({}, [this, movie = found->second](std::vector<ParallelDecoder::Result>) {
        _movie = movie;
        dispatchEvent(platform::Event(platform::events::COMPLETE));
      });
      return;
    }
  }

  std::string error;
  auto archive = MovieArchive::open(path, &error);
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
    weights.push_back(entry.bytes.size());
    jobs.push_back([bytes = std::move(entry.bytes)] { return platform::decodeImage(bytes); });
  }
  entries.clear();
  _decoder.start(std::move(jobs), [this, path, names = std::move(names)](std::vector<ParallelDecoder::Result> pictures) {
    auto movie = std::make_shared<Movie>();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      if (pictures[i])
        movie->pictures.emplace(names[i], std::move(pictures[i]));
      else
        problem(path + ": entry " + names[i] + " does not decode");
    }
    // A damaged movie is never shared: the next load reads the file again.
    if (Platform::isAppStore() && _problems.empty()) sharedMovies()[path] = movie;
    if (core::Configuration::debugShowLoadMessages) platform::trace("Loaded " + path);
    _movie = std::move(movie);
    dispatchEvent(platform::Event(platform::events::COMPLETE));
  }, weights);
}

std::shared_ptr<platform::Bitmap> MovieAssetPackage::createBitmap(const std::string& assetId) {
  if (_movie) {
    for (const char* kind : {"png", "jpg"}) {
      auto found = _movie->pictures.find(MovieArchive::entryName(assetId, kind));
      if (found != _movie->pictures.end()) return std::make_shared<platform::Bitmap>(found->second->clone());
    }
    if (_missing.insert(assetId).second) problem(_path + ": no picture " + assetId);
  }
  return std::make_shared<platform::Bitmap>();
}

void MovieAssetPackage::dispose() {
  if (Platform::isAppStore()) return;
  _decoder.cancel();
  _movie.reset();
}

}  // namespace quillfen::util
