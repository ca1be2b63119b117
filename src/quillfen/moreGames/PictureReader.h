// Reads and decodes picture files off the event thread, for the catalogue's entries.
//
// read(file, maxSide, done) returns at once; a worker thread reads the file, refuses it when its
// header states a width or height above maxSide (before anything is decoded) and decodes it. done
// runs later on the event thread, from the frame loop's I/O phase, with the picture, or with
// nullptr after one trace line when the file cannot be read, is too large or does not decode.
// Without a current runtime nothing is read and done is never called (one trace line).
//
// Destroying the reader waits for the workers and drops every pending done. Read and destroy on
// the event thread while the runtime current at the first read() is alive.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Runtime.h"
#include "platform/media/BitmapData.h"

namespace quillfen::moreGames {

class PictureReader {
 public:
  using Done = std::function<void(std::shared_ptr<platform::BitmapData>)>;
  // The largest picture file read() accepts.
  static constexpr std::size_t MAX_FILE_BYTES = 16u * 1024 * 1024;

  PictureReader();
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;
  ~PictureReader();

  void read(const std::filesystem::path& file, int maxSide, Done done);
  // How many reads have not delivered yet.
  std::size_t pending() const { return _jobs.size(); }

 private:
  struct Job;
  std::vector<std::unique_ptr<Job>> _jobs;
  platform::Runtime* _runtime = nullptr;
  platform::Runtime::PollerId _poller = 0;
  // Gone with the reader, so a poller the frame loop still holds for this frame never reaches it.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  void poll();
  void stopPolling();
};

}  // namespace quillfen::moreGames
