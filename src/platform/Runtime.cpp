/*
 * Sets up a runtime with working default services and drives its frames. Input, pollers and the
 * HTTP client run through guarded(), while timers, tweens and the enter-frame broadcast get an
 * error callback; with catchErrors on, both routes end in reportError(). advance() moves a manual
 * clock and calls frame() after each step, so tests go through the same phases as the application.
 * Live runtimes form a chain through _previous, with the newest as the current one.
 */
#include "platform/Runtime.h"

#include <stdexcept>

#include "platform/display/RenderBackend.h"
#include "platform/links/LinkOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/sound/SoundManager.h"
#include "platform/system/SystemServices.h"
#include "platform/system/Trace.h"

namespace platform {
namespace {
Runtime*& currentRuntime() {
  static Runtime* r = nullptr;
  return r;
}

class RefusingLinkOpener : public LinkOpener {
 public:
  bool open(const std::string& url) override {
    trace("No browser to open link: " + url);
    return false;
  }
};
}  // namespace

// The scheduler and the tweener are built from *_clock, so _clock must stay declared before them
// in the class.
Runtime::Runtime(std::shared_ptr<Clock> clock, double w, double h)
    : _clock(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      _scheduler(*_clock),
      _tweener(*_clock),
      _stage(std::make_shared<Stage>(w, h)),
      _sound(std::make_shared<SilentSoundManager>()),
      _links(std::make_shared<RefusingLinkOpener>()),
      _clipboard(std::make_shared<MemoryClipboard>()),
      _languages(languagesFromEnvironment()) {
  _previous = currentRuntime();
  currentRuntime() = this;
}

Runtime::~Runtime() {
  // Nothing pending may run into objects that go away with the stage.
  _tweener.stopAll(false);
  // With A created and then B, destroying B makes A current again.
  if (currentRuntime() == this) currentRuntime() = _previous;
}

Runtime& Runtime::current() {
  if (!currentRuntime()) throw std::logic_error("No runtime has been created");
  return *currentRuntime();
}

Runtime* Runtime::currentOrNull() { return currentRuntime(); }

// Null is ignored here and in the next two setters, because the getters dereference these
// pointers.
void Runtime::setSound(std::shared_ptr<SoundManager> s) {
  if (s) _sound = std::move(s);
}
void Runtime::setLinks(std::shared_ptr<LinkOpener> l) {
  if (l) _links = std::move(l);
}
void Runtime::setClipboard(std::shared_ptr<Clipboard> c) {
  if (c) _clipboard = std::move(c);
}

void Runtime::setActive(bool a) {
  if (a == _active) return;
  _active = a;
  guarded([&] { _stage->dispatchEvent(Event(a ? events::ACTIVATE : events::DEACTIVATE)); });
}

Runtime::PollerId Runtime::addPoller(std::function<void()> poll) {
  _pollers.emplace_back(++_nextPoller, std::move(poll));
  return _nextPoller;
}

void Runtime::removePoller(PollerId id) {
  std::erase_if(_pollers, [&](const auto& p) { return p.first == id; });
}

void Runtime::queueInput(std::function<void()> input) { _input.push_back(std::move(input)); }

void Runtime::reportError(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    trace(std::string("Error in handler: ") + ex.what());
  } catch (...) {
    trace("Error in handler: unknown exception");
  }
}

void Runtime::guarded(const std::function<void()>& fn) {
  if (!_catchErrors) {
    fn();
    return;
  }
  try {
    fn();
  } catch (...) {
    reportError(std::current_exception());
  }
}

void Runtime::frame(RenderBackend* backend) {
  ++_frames;
  std::function<void(std::exception_ptr)> onError;
  if (_catchErrors) onError = [this](std::exception_ptr e) { reportError(e); };
  // 1. input
  auto input = std::move(_input);
  _input.clear();
  for (auto& i : input) guarded(i);
  // 2. I/O completions
  auto pollers = _pollers;
  for (auto& [id, p] : pollers) guarded(p);
  if (_http) guarded([&] { _http->poll(); });
  // 3. timers, 4. tweens, 5. enter-frame
  _scheduler.runDue(onError);
  _tweener.update(onError);
  EventDispatcher::broadcastEnterFrame(onError);
  // 6. render
  if (backend) _stage->renderFrame(*backend);
}

void Runtime::advance(double ms, double stepMs) {
  ManualClock* mc = manualClock();
  if (!mc) throw std::logic_error("Runtime::advance needs a ManualClock");
  // A step of zero or less would never reach the target.
  if (stepMs <= 0) stepMs = 1000.0 / 60;
  // Steps are placed on the grid start + k * stepMs and the last one ends exactly at the target, so
  // a timer due at the end of the span fires in its last frame, however the sums round.
  const double start = mc->nowMs(), target = start + ms;
  for (long k = 1; mc->nowMs() < target; ++k) {
    double next = start + double(k) * stepMs;
    // advance(100, 30) runs frames at 30, 60, 90 and 100. The tolerance avoids an extra frame for
    // a rounding remainder.
    if (next > target || target - next < 1e-6) next = target;
    mc->set(next);
    frame();
  }
}

}  // namespace platform
