/*
 * Keeps one-shot timers in a map sorted by due time and id, with a second map from id to due time
 * so that cancel() can rebuild the key. Both maps must change together. runDue() takes each due
 * timer out of both before calling it, and a TimerGroup mirrors the ids of its own timers in a
 * set.
 */
#include "platform/time/Scheduler.h"

#include <vector>

#include "platform/time/Clock.h"

namespace platform {

Scheduler::TimerId Scheduler::setTimeout(double delayMs, std::function<void()> fn) {
  // Ids start at 1 and grow, so they also settle the order of timers due at the same moment.
  TimerId id = ++_next;
  double due = _clock.nowMs() + (delayMs > 0 ? delayMs : 0);
  _timers.emplace(Key{due, id}, std::move(fn));
  _dueById.emplace(id, due);
  return id;
}

bool Scheduler::cancel(TimerId id) {
  auto it = _dueById.find(id);
  if (it == _dueById.end()) return false;
  _timers.erase(Key{it->second, id});
  _dueById.erase(it);
  return true;
}

bool Scheduler::pending(TimerId id) const { return _dueById.count(id) != 0; }

void Scheduler::runDue(const std::function<void(std::exception_ptr)>& onError) {
  double now = _clock.nowMs();
  TimerId lastExisting = _next;
  // Collect the due keys first; timers made while these run wait for the next phase.
  std::vector<Key> due;
  for (auto& [key, fn] : _timers) {
    if (key.due > now) break;
    if (key.id <= lastExisting) due.push_back(key);
  }
  // Works on copied keys because a callback may add or cancel timers, which would upset a walk
  // over the map itself.
  for (const Key& key : due) {
    auto it = _timers.find(key);
    if (it == _timers.end()) continue;  // cancelled by an earlier timer
    auto fn = std::move(it->second);
    // Removed before the call, so a timer that throws is not run again. Without onError the
    // exception leaves the loop, and the due timers not yet reached stay for the next phase.
    _timers.erase(it);
    _dueById.erase(key.id);
    if (!onError) {
      fn();
      continue;
    }
    try {
      fn();
    } catch (...) {
      onError(std::current_exception());
    }
  }
}

Scheduler::TimerId TimerGroup::setTimeout(double delayMs, std::function<void()> fn) {
  // The callback holds the set by shared pointer, so it stays valid even if fn destroys the group.
  auto ids = _ids;
  // The id is known only after the scheduler has taken the callback, so it is passed through this
  // shared cell. It is filled below, before any runDue() can read it.
  auto holder = std::make_shared<Scheduler::TimerId>(0);
  Scheduler::TimerId id = _scheduler.setTimeout(delayMs, [ids, holder, fn = std::move(fn)] {
    ids->erase(*holder);
    fn();
  });
  *holder = id;
  _ids->insert(id);
  return id;
}

void TimerGroup::cancel(Scheduler::TimerId id) {
  // Ids of other groups are not in the set and are left alone.
  if (_ids->erase(id)) _scheduler.cancel(id);
}

void TimerGroup::cancelAll() {
  for (auto id : *_ids) _scheduler.cancel(id);
  _ids->clear();
}

std::size_t TimerGroup::pendingCount() const { return _ids->size(); }

}  // namespace platform
