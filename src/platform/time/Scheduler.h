// One-shot timers and "next turn" calls, run by the frame loop in its timer phase.
//
// Due timers run in order of due time, then of creation. A timer created while timers are running
// (also one with delay 0, and every post()) waits for the next frame's timer phase.
// A TimerGroup owns a set of timers so that their owner can cancel all of them at once.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>

namespace platform {

class Clock;

class Scheduler {
 public:
  using TimerId = std::uint64_t;
  explicit Scheduler(const Clock& clock) : _clock(clock) {}

  // Runs fn once, delayMs milliseconds from now (at the first timer phase at or after that time).
  TimerId setTimeout(double delayMs, std::function<void()> fn);
  // Runs fn at the next frame's timer phase.
  TimerId post(std::function<void()> fn) { return setTimeout(0, std::move(fn)); }
  // Cancels a pending timer; unknown or finished ids are ignored. Returns whether one was cancelled.
  bool cancel(TimerId id);
  bool pending(TimerId id) const;
  std::size_t size() const { return _timers.size(); }

  // The timer phase: runs every timer due now that existed when the phase began.
  // Exceptions from a timer propagate when onError is empty; otherwise onError gets them and the
  // phase goes on.
  void runDue(const std::function<void(std::exception_ptr)>& onError = {});

 private:
  struct Key {
    double due;
    TimerId id;
    bool operator<(const Key& o) const { return due < o.due || (due == o.due && id < o.id); }
  };
  const Clock& _clock;
  std::map<Key, std::function<void()>> _timers;
  std::map<TimerId, double> _dueById;
  TimerId _next = 0;
};

// Timers created through a group are cancelled together by cancelAll() or the group's destruction.
class TimerGroup {
 public:
  explicit TimerGroup(Scheduler& scheduler) : _scheduler(scheduler) {}
  TimerGroup(const TimerGroup&) = delete;
  TimerGroup& operator=(const TimerGroup&) = delete;
  ~TimerGroup() { cancelAll(); }

  Scheduler::TimerId setTimeout(double delayMs, std::function<void()> fn);
  void cancel(Scheduler::TimerId id);
  void cancelAll();
  std::size_t pendingCount() const;

 private:
  Scheduler& _scheduler;
  std::shared_ptr<std::unordered_set<Scheduler::TimerId>> _ids = std::make_shared<std::unordered_set<Scheduler::TimerId>>();
};

}  // namespace platform
