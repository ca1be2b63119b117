/*
 * Runs queued tasks on a fixed set of threads that sleep on a condition variable while the queue
 * is empty. One mutex guards the queue and the stop flag.
 */
#include "quillfen/util/packageFormats/DecodePool.h"

#include <algorithm>
#include <system_error>

#include "platform/system/Memory.h"
#include "platform/system/Trace.h"

namespace quillfen::util {

std::size_t DecodePool::sizeFor(std::size_t processors) { return std::clamp<std::size_t>(processors, 2, kMaxWorkers); }

DecodePool& DecodePool::shared() {
  static DecodePool pool(sizeFor(platform::usableProcessors()));
  return pool;
}

DecodePool::DecodePool(std::size_t workers) {
  for (std::size_t w = 0; w < workers; ++w) {
    try {
      _threads.emplace_back([this] { work(); });
    } catch (const std::system_error& e) {
      platform::trace(std::string("Cannot start a decoding thread: ") + e.what());
      // Threads already started stay in use, so size() may be below the number asked for.
      break;
    }
  }
}

DecodePool::~DecodePool() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
    // Tasks not yet started are dropped; those running are finished before join returns.
    _queue.clear();
  }
  _wake.notify_all();
  for (auto& t : _threads) t.join();
}

void DecodePool::post(const void* owner, std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.emplace_back(owner, std::move(task));
  }
  _wake.notify_one();
}

// The owner is only an address to compare. A task already running is not waited for, so what it
// uses must outlive it.
std::size_t DecodePool::withdraw(const void* owner) {
  std::lock_guard<std::mutex> lock(_mutex);
  const std::size_t before = _queue.size();
  std::erase_if(_queue, [owner](const auto& entry) { return entry.first == owner; });
  return before - _queue.size();
}

void DecodePool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
      if (_stopping) return;
      task = std::move(_queue.front().second);
      _queue.pop_front();
    }
    // Run outside the lock, so other workers can take tasks meanwhile. An exception leaving a task
    // would end the process.
    task();
  }
}

}  // namespace quillfen::util
