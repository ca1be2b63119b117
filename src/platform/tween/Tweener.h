// Tweens: numeric properties of display objects animated over time. The frame loop advances them
// once a frame, after the timers.
//
// Semantics:
// - A tween that names no ease uses exponential ease-out: p -> 1 - 2^(-10 p), exactly 1 at p = 1.
// - Start values are taken when the tween is made.
// - A new tween (or apply) of a property replaces a running tween of that property on the same
//   object: the old tween loses that property and, left with none, is dropped without completion.
// - Duration 0 or less sets the end values and runs the completion before the call returns; a
//   completion attached to a finished tween runs at once.
// - repeat(n) plays n more legs (-1: forever); with reflect every second leg runs backwards, so an
//   even number of legs ends on the start values.
// - stop(target) ends the target's tweens now, in creation order: each jumps to the values it would
//   end on and runs its completion. Tweens made by those completions keep running.
// - Tweens never change visibility unless autoVisible(true) is asked for: then an alpha tween shows
//   the object when it starts above 0 and hides it when it ends at 0.
// - A tween whose target has been destroyed is dropped silently.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Clock;
class DisplayObject;

enum class TweenProperty { X, Y, ScaleX, ScaleY, Alpha, Rotation };

// End values of a tween; unset members are not animated.
struct TweenProps {
  std::optional<double> x = std::nullopt, y = std::nullopt, scaleX = std::nullopt, scaleY = std::nullopt,
                        alpha = std::nullopt, rotation = std::nullopt;
};

using Ease = double (*)(double);
double easeExpoOut(double p);
double easeLinear(double p);

double getTweenProperty(const DisplayObject& o, TweenProperty p);
void setTweenProperty(DisplayObject& o, TweenProperty p, double v);

class Tweener;

class Tween {
 public:
  // Runs fn when the tween ends (at once when it has already ended).
  Tween& onComplete(std::function<void()> fn);
  Tween& repeat(int extraLegs);
  Tween& reflect(bool on = true);
  Tween& ease(Ease e);
  Tween& linear() { return ease(easeLinear); }
  Tween& autoVisible(bool on);

  bool finished() const { return _finished; }
  double durationSeconds() const { return _durationMs / 1000; }

 private:
  friend class Tweener;
  struct Channel {
    TweenProperty property;
    double start, end;
  };
  Tweener* _owner = nullptr;
  std::weak_ptr<DisplayObject> _weak;
  DisplayObject* _target = nullptr;
  bool _tracked = false;  // the target is owned by a shared_ptr and its death can be seen
  std::vector<Channel> _channels;
  double _startMs = 0, _durationMs = 0;
  int _repeat = 0;
  bool _reflect = false, _autoVisible = false;
  Ease _ease = easeExpoOut;
  std::function<void()> _onComplete;
  bool _finished = false;
  std::uint64_t _order = 0;

  DisplayObject* liveTarget() const;
  int totalLegs() const { return _repeat < 0 ? -1 : _repeat + 1; }
  // Sets the values of the tween's final state (start values after an even number of reflected legs).
  void applyFinal();
  void applyAt(double legProgress, bool backwards);
};

class Tweener {
 public:
  explicit Tweener(const Clock& clock) : _clock(clock) {}
  ~Tweener();

  std::shared_ptr<Tween> to(DisplayObject* target, double seconds, const TweenProps& end,
                            std::function<void()> onComplete = {});
  std::shared_ptr<Tween> to(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenProps& end,
                            std::function<void()> onComplete = {}) {
    return to(target.get(), seconds, end, std::move(onComplete));
  }
  // Sets the values now, ending running tweens of those properties without completion.
  void apply(DisplayObject* target, const TweenProps& values);
  // Ends the target's tweens now: end values applied and completions run (unless complete is false).
  void stop(DisplayObject* target, bool complete = true);
  // The same for every target inside root's subtree (root included).
  void stopWithin(const DisplayObject* root, bool complete);
  void stopAll(bool complete);
  bool isTweening(const DisplayObject* target) const;
  std::size_t count() const { return _active.size(); }

  // Advances every tween to the clock's time; called once a frame.
  // Exceptions from completions propagate when onError is empty.
  void update(const std::function<void(std::exception_ptr)>& onError = {});

 private:
  const Clock& _clock;
  std::vector<std::shared_ptr<Tween>> _active;  // in creation order
  std::uint64_t _nextOrder = 0;
  void removeChannels(DisplayObject* target, const TweenProps& props);
  void unregister(const Tween* t);
  void finish(const std::shared_ptr<Tween>& t, bool complete);
};

}  // namespace platform
