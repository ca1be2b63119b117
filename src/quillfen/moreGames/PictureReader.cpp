/*
 * Decodes each picture on a thread of its own and hands the result back on the event thread.
 * read() queues a job and starts its worker; poll(), run by the frame loop, collects the jobs
 * whose finished flag is set and calls their done. The job list and the poller are handled on the
 * event thread, while a worker touches just its own job. The poller is dropped once no job is
 * left.
 */
#include "quillfen/moreGames/PictureReader.h"

#include <atomic>
#include <string>
#include <system_error>

#include "platform/media/ImageDecoder.h"
#include "platform/storage/AtomicFile.h"
#include "platform/system/Trace.h"

namespace quillfen::moreGames {

namespace fs = std::filesystem;

struct PictureReader::Job {
  fs::path file;
  int maxSide = 0;
  Done done;
  std::thread thread;
  // Written by the worker before finished is set, read by the event thread after.
  std::shared_ptr<platform::BitmapData> picture;
  std::string failure;
  std::atomic<bool> finished{false};

  void run() {
    auto bytes = platform::AtomicFile::read(file, MAX_FILE_BYTES);
    int width = 0, height = 0;
    if (!bytes) {
      failure = "cannot be read";
    } else if (platform::imageHeaderSize(*bytes, width, height) && (width > maxSide || height > maxSide)) {
      failure = "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than " +
                std::to_string(maxSide) + " x " + std::to_string(maxSide);
    } else if (!(picture = platform::decodeImage(*bytes))) {
      failure = "does not decode";
    }
    // The release store pairs with the acquire load in poll(), which makes picture and failure
    // visible to the event thread once the flag reads true.
    finished.store(true, std::memory_order_release);
  }
};

PictureReader::PictureReader() = default;

PictureReader::~PictureReader() {
  // The workers hold raw pointers to their jobs, and destroying a joinable std::thread ends the
  // program, so the joins must come before the clear.
  for (auto& job : _jobs)
    if (job->thread.joinable()) job->thread.join();
  _jobs.clear();
  stopPolling();
}

void PictureReader::stopPolling() {
  // The remembered runtime may be gone by now, so its pointer is compared with the current one
  // before it is used.
  if (_poller && platform::Runtime::currentOrNull() == _runtime) _runtime->removePoller(_poller);
  _poller = 0;
}

void PictureReader::read(const fs::path& file, int maxSide, Done done) {
  platform::Runtime* runtime = platform::Runtime::currentOrNull();
  if (!runtime) {
    platform::trace("No runtime to deliver the picture " + file.string() + " to");
    return;
  }
  // The poller belongs to the runtime it was added to. Clearing it makes the code below add one to
  // the new runtime, which then also delivers the jobs still waiting.
  if (_poller && runtime != _runtime) stopPolling();
  _runtime = runtime;
  auto job = std::make_unique<Job>();
  job->file = file;
  job->maxSide = maxSide;
  job->done = std::move(done);
  Job* raw = job.get();
  try {
    raw->thread = std::thread([raw] { raw->run(); });
  } catch (const std::system_error&) {
    raw->run();  // no thread to be had: read here, deliver from the frame loop all the same
  }
  _jobs.push_back(std::move(job));
  if (!_poller) _poller = _runtime->addPoller([this, alive = std::weak_ptr<bool>(_alive)] {
      if (alive.lock()) poll();
    });
}

void PictureReader::poll() {
  std::vector<std::unique_ptr<Job>> ready;
  for (auto it = _jobs.begin(); it != _jobs.end();) {
    if ((*it)->finished.load(std::memory_order_acquire)) {
      if ((*it)->thread.joinable()) (*it)->thread.join();
      ready.push_back(std::move(*it));
      it = _jobs.erase(it);
    } else {
      ++it;
    }
  }
  if (_jobs.empty()) stopPolling();
  // Last: a callback may start new reads or drop the reader's owner.
  for (auto& job : ready) {
    if (!job->picture)
      platform::trace("The picture " + job->file.string() + " cannot be shown (it " + job->failure +
                      "); the default one stays");
    job->done(std::move(job->picture));
  }
}

}  // namespace quillfen::moreGames
