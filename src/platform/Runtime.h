// The runtime under the game: the stage, the clock, timers, tweens and the device services, and the
// frame loop that drives them on the one event thread.
//
// One frame runs, in this order: queued input, I/O pollers (downloads, file completions), due
// timers, tweens, the "enterFrame" broadcast, then rendering. With catchErrors on (the application)
// an exception escaping one handler is traced and the frame goes on; tests leave it off so that
// failures surface.
//
// The most recently created live Runtime is current(); services that the game reaches statically
// (transitions, sound, links) find it there.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweener.h"

namespace platform {

class SoundManager;
class HttpClient;
class LinkOpener;
class Clipboard;
class RenderBackend;

class Runtime {
 public:
  // With no clock, a SystemClock. Pass a ManualClock to step time by hand (advance()).
  explicit Runtime(std::shared_ptr<Clock> clock = nullptr, double stageWidth = 960, double stageHeight = 640);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();         // throws std::logic_error when there is none
  static Runtime* currentOrNull();

  Clock& clock() { return *_clock; }
  ManualClock* manualClock() { return dynamic_cast<ManualClock*>(_clock.get()); }
  Scheduler& scheduler() { return _scheduler; }
  Tweener& tweener() { return _tweener; }
  Stage& stage() { return *_stage; }
  const std::shared_ptr<Stage>& stagePtr() { return _stage; }

  // Services. Defaults: a silent sound manager, no HTTP client (requests fail), a link opener that
  // refuses everything, an in-process clipboard, languages from the environment, not a debugger.
  SoundManager& sound() { return *_sound; }
  void setSound(std::shared_ptr<SoundManager> s);
  HttpClient* http() { return _http.get(); }
  // The same client as a shared pointer, for holders that must outlive it safely (weak_ptr).
  const std::shared_ptr<HttpClient>& httpShared() const { return _http; }
  void setHttp(std::shared_ptr<HttpClient> h) { _http = std::move(h); }
  LinkOpener& links() { return *_links; }
  void setLinks(std::shared_ptr<LinkOpener> l);
  Clipboard& clipboard() { return *_clipboard; }
  void setClipboard(std::shared_ptr<Clipboard> c);
  const std::vector<std::string>& preferredLanguages() const { return _languages; }
  void setPreferredLanguages(std::vector<std::string> l) { _languages = std::move(l); }
  bool isDebugger() const { return _debugger; }
  void setDebugger(bool d) { _debugger = d; }

  // Application focus: dispatches "activate" / "deactivate" on the stage when the state changes.
  bool active() const { return _active; }
  void setActive(bool active);

  // Work run at the start of every frame's I/O phase, until removed.
  using PollerId = std::uint64_t;
  PollerId addPoller(std::function<void()> poll);
  void removePoller(PollerId id);
  // Input from the backend, applied at the start of the next frame in arrival order.
  void queueInput(std::function<void()> input);

  bool catchErrors() const { return _catchErrors; }
  void setCatchErrors(bool c) { _catchErrors = c; }

  // Runs one frame; renders when a backend is given.
  void frame(RenderBackend* backend = nullptr);
  // With a ManualClock: moves time on by ms in steps of stepMs, one frame per step (the last step
  // may be shorter), without rendering.
  void advance(double ms, double stepMs = 1000.0 / 60);
  std::uint64_t frameCount() const { return _frames; }

 private:
  std::shared_ptr<Clock> _clock;
  Scheduler _scheduler;
  Tweener _tweener;
  std::shared_ptr<Stage> _stage;
  std::shared_ptr<SoundManager> _sound;
  std::shared_ptr<HttpClient> _http;
  std::shared_ptr<LinkOpener> _links;
  std::shared_ptr<Clipboard> _clipboard;
  std::vector<std::string> _languages;
  bool _debugger = false;
  bool _active = true;
  bool _catchErrors = false;
  std::vector<std::pair<PollerId, std::function<void()>>> _pollers;
  PollerId _nextPoller = 0;
  std::vector<std::function<void()>> _input;
  std::uint64_t _frames = 0;
  Runtime* _previous = nullptr;
  void guarded(const std::function<void()>& fn);
  void reportError(std::exception_ptr e);
};

}  // namespace platform
