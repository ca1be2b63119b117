// DecodePool: the few worker threads that decode the pictures of asset packages, started once
// and kept for the whole run, so that loading a package starts no threads and the allocator keeps
// no memory for threads that came and went.
//
// Its size is the processors the process may use (usableProcessors), at least 2 and at most
// kMaxWorkers. post(owner, task) queues a task; a worker takes the tasks in the order posted.
// withdraw(owner) takes the owner's tasks that have not started out of the queue and returns how
// many. A pool whose threads could not be started has size() 0 and runs nothing: its user runs
// the work itself. The shared pool is made on first use and its workers end with the process.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillfen::util {

class DecodePool {
 public:
  static constexpr std::size_t kMaxWorkers = 8;

  explicit DecodePool(std::size_t workers);
  ~DecodePool();
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  static DecodePool& shared();
  // The size of the shared pool for a process that may use the given number of processors.
  static std::size_t sizeFor(std::size_t processors);

  std::size_t size() const { return _threads.size(); }
  void post(const void* owner, std::function<void()> task);
  std::size_t withdraw(const void* owner);

 private:
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::pair<const void*, std::function<void()>>> _queue;
  bool _stopping = false;
  std::vector<std::thread> _threads;
  void work();
};

}  // namespace quillfen::util
