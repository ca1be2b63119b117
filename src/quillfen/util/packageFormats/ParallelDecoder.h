// ParallelDecoder: runs an asset package's decode jobs side by side on worker threads and hands the
// results back on the event thread.
//
// start(jobs, done, weights): the jobs run on the shared DecodePool (never on more of its workers
// than there are jobs), taken heaviest first when weights (one per job, e.g. its encoded size) are
// given, else in index order, so that the large pictures do not come last; job i's result lands at
// index i whatever order the jobs finish in, and each job is dropped (its captured bytes freed) as
// soon as it has run. done(results) runs
// once on the event thread, in the frame loop's I/O phase after the last job has finished (with no
// jobs: at the next timer phase), and never inside start(). A job that throws gives nullptr and one
// trace line. When the pool has no threads the jobs run inside start() and done still follows
// from the frame loop.
//
// cancel() skips the jobs not yet started, waits for the running ones and makes sure done never
// runs; start() cancels a previous run first, the destructor cancels. Start, cancel and destroy on
// the event thread while the Runtime current at start() is alive.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Runtime.h"
#include "platform/media/BitmapData.h"

namespace quillfen::util {

class ParallelDecoder {
 public:
  using Result = std::shared_ptr<platform::BitmapData>;
  using Job = std::function<Result()>;
  using Done = std::function<void(std::vector<Result>)>;

  ParallelDecoder() = default;
  ParallelDecoder(const ParallelDecoder&) = delete;
  ParallelDecoder& operator=(const ParallelDecoder&) = delete;
  ~ParallelDecoder() { cancel(); }

  void start(std::vector<Job> jobs, Done done, const std::vector<std::size_t>& weights = {});
  void cancel();
  // Whether a run is under way (started, done not yet called, not cancelled).
  bool busy() const { return _shared != nullptr; }

  // How many workers a run of jobs uses.
  static std::size_t workerCount(std::size_t jobs);

 private:
  struct Shared;
  std::shared_ptr<Shared> _shared;
  std::size_t _tasks = 0;  // the pool tasks posted for the current run
  platform::Runtime* _runtime = nullptr;
  platform::Runtime::PollerId _poller = 0;
  platform::Scheduler::TimerId _timer = 0;
  Done _done;
  void finish();
  void stopTasks();
};

}  // namespace quillfen::util
