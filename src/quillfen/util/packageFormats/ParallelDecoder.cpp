/*
 * Runs a batch of decoding jobs on the shared pool and delivers the results together. start() puts
 * the run's state into a Shared block that the tasks and callbacks co-own, and the workers draw
 * jobs from it. A poller on the runtime notices when the last job is done and calls finish(),
 * which hands the results to the callback. cancel() ends a run without that callback, and start()
 * calls it first, so a decoder has one run at a time.
 */
#include "quillfen/util/packageFormats/ParallelDecoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <numeric>

#include "platform/system/Trace.h"
#include "quillfen/util/packageFormats/DecodePool.h"

namespace quillfen::util {

struct ParallelDecoder::Shared {
  std::vector<Job> jobs;
  std::vector<std::size_t> order;  // the job indices in the order they are taken
  std::vector<Result> results;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> finished{0};
  std::atomic<bool> cancelled{false};
  // The pool tasks of this run that have ended, for cancel() to wait on.
  std::mutex mutex;
  std::condition_variable ended;
  std::size_t tasksEnded = 0;

  // A worker's loop: takes the next job until none is left or the run is cancelled.
  void work() {
    for (;;) {
      if (cancelled.load(std::memory_order_relaxed)) return;
      // The atomic step gives each position to one worker. Workers that find nothing left still
      // raise the counter, so it can pass the job count.
      const std::size_t taken = next.fetch_add(1);
      if (taken >= order.size()) return;
      const std::size_t i = order[taken];
      Result r;
      try {
        r = jobs[i]();
      } catch (const std::exception& e) {
        platform::trace(std::string("Picture decoding failed: ") + e.what());
      } catch (...) {
        platform::trace("Picture decoding failed");
      }
      // Frees what the job captured, such as its encoded bytes, without waiting for the run to
      // end. The vector keeps its length, which complete() relies on.
      jobs[i] = nullptr;
      // No lock is needed: the vector was sized in start(), and each job writes its own slot. A
      // job that threw leaves an empty result and still counts as finished.
      results[i] = std::move(r);
      // Pairs with the acquire in complete(), so whoever sees the full count also sees the
      // results.
      finished.fetch_add(1, std::memory_order_release);
    }
  }
  void taskEnded(std::size_t count = 1) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      tasksEnded += count;
    }
    ended.notify_all();
  }
  void waitForTasks(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex);
    ended.wait(lock, [&] { return tasksEnded >= count; });
  }
  bool complete() const { return finished.load(std::memory_order_acquire) == jobs.size(); }
};

// On a pool of 8 threads, 3 jobs get 3 tasks and 20 jobs get 8.
std::size_t ParallelDecoder::workerCount(std::size_t jobs) {
  return std::min(jobs, std::max<std::size_t>(1, DecodePool::shared().size()));
}

void ParallelDecoder::start(std::vector<Job> jobs, Done done, const std::vector<std::size_t>& weights) {
  cancel();
  _runtime = &platform::Runtime::current();
  auto shared = std::make_shared<Shared>();
  shared->results.resize(jobs.size());
  shared->order.resize(jobs.size());
  std::iota(shared->order.begin(), shared->order.end(), std::size_t(0));
  // Heaviest first, so a long job is not left to run alone at the end: weights 5, 9, 7 give the
  // order 1, 2, 0. A list of another length is ignored.
  if (weights.size() == jobs.size())
    std::stable_sort(shared->order.begin(), shared->order.end(),
                     [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
  shared->jobs = std::move(jobs);
  _shared = shared;
  _done = std::move(done);
  _tasks = 0;

  if (shared->jobs.empty()) {
    _timer = _runtime->scheduler().post([this, shared] {
      if (shared->cancelled) return;
      // The timer has fired, so its id must not be cancelled later.
      _timer = 0;
      finish();
    });
    return;
  }
  DecodePool& pool = DecodePool::shared();
  if (pool.size() == 0) {
    // Without pool threads the jobs run here and block the caller, but the results still arrive
    // through the poller.
    shared->work();
  } else {
    _tasks = workerCount(shared->jobs.size());
    for (std::size_t t = 0; t < _tasks; ++t)
      pool.post(shared.get(), [shared] {
        shared->work();
        shared->taskEnded();
      });
  }
  _poller = _runtime->addPoller([this, shared] {
    if (shared->cancelled || !shared->complete()) return;
    finish();
  });
}

void ParallelDecoder::stopTasks() {
  if (_tasks == 0) return;
  // Tasks that never started end here; the running ones finish their current job.
  _shared->taskEnded(DecodePool::shared().withdraw(_shared.get()));
  // With 8 tasks posted and 5 withdrawn, this waits for the other 3.
  _shared->waitForTasks(_tasks);
  _tasks = 0;
}

void ParallelDecoder::finish() {
  if (_poller) _runtime->removePoller(_poller);
  _poller = 0;
  // The last result may be in while a task has yet to report its end, so this wait is needed here
  // too.
  stopTasks();
  std::vector<Result> results = std::move(_shared->results);
  // Moved out before the call, so that done can start a new run on this decoder without losing its
  // callback.
  Done done = std::move(_done);
  _done = nullptr;
  _shared.reset();
  // Last: done may dispose or destroy the owner of this decoder.
  if (done) done(std::move(results));
}

void ParallelDecoder::cancel() {
  if (!_shared) return;
  // Set before the wait, so running tasks stop after their current job; cancel() can block for
  // that long.
  _shared->cancelled = true;
  stopTasks();
  // The ids belong to the runtime that start() saw, so they are removed there only while it is
  // still the current one.
  if (platform::Runtime::currentOrNull() == _runtime) {
    if (_poller) _runtime->removePoller(_poller);
    if (_timer) _runtime->scheduler().cancel(_timer);
  }
  _poller = 0;
  _timer = 0;
  _shared.reset();
  _done = nullptr;
}

}  // namespace quillfen::util
