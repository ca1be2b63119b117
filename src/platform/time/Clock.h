// Milliseconds since the application started. The frame loop reads time only through a Clock,
// so tests drive everything with a ManualClock and never sleep.
#pragma once
#include <chrono>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;
};

class SystemClock : public Clock {
 public:
  SystemClock() : _start(std::chrono::steady_clock::now()) {}
  double nowMs() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
  }

 private:
  std::chrono::steady_clock::time_point _start;
};

class ManualClock : public Clock {
 public:
  double nowMs() const override { return _now; }
  void advance(double ms) { _now += ms; }
  void set(double ms) { _now = ms; }

 private:
  double _now = 0;
};

}  // namespace platform
