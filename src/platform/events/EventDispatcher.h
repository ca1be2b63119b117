// Synchronous event dispatch with string types.
//
// Listeners run in priority order (higher first), then in the order they were added.
// Dispatch works on a snapshot of the listener list: a listener added while an event is being
// dispatched does not run for that event; a listener removed meanwhile still runs for it.
// A listener added with a non-null key is added once: adding the same (type, key) again is a no-op
// that returns the id of the first registration.
// Exceptions from listeners propagate to the caller; the frame loop decides whether to trace them.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace platform {

class EventDispatcher {
 public:
  using Listener = std::function<void(Event&)>;
  using ListenerId = std::uint64_t;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  ListenerId addEventListener(const std::string& type, Listener listener, int priority = 0,
                              const void* key = nullptr);
  // Removes one listener by id; an unknown id is ignored.
  void removeEventListener(ListenerId id);
  // Removes the listener added with (type, key); an unknown pair is ignored.
  void removeEventListener(const std::string& type, const void* key);
  void removeEventListeners(const std::string& type);
  void removeAllEventListeners();
  bool hasEventListener(const std::string& type) const;

  // Sends the event to this object's listeners (target = this). Returns true.
  virtual bool dispatchEvent(Event& event);
  bool dispatchEvent(Event&& event) { return dispatchEvent(static_cast<Event&>(event)); }

  // Sends "enterFrame" to every dispatcher that listens for it, in the order they began listening.
  // A dispatcher destroyed or unsubscribed during the broadcast is skipped.
  static void broadcastEnterFrame(const std::function<void(std::exception_ptr)>& onError = {});

 protected:
  // Runs this object's listeners for event with currentTarget = this.
  void invokeListeners(Event& event);
  // Called when the first listener of a type is added and when the last one is removed.
  virtual void listenersChanged(const std::string& /*type*/, bool /*present*/) {}

 private:
  struct Entry {
    std::string type;
    Listener fn;
    int priority;
    const void* key;
    ListenerId id;
  };
  std::vector<std::shared_ptr<Entry>> _listeners;
  void afterRemoval(const std::string& type);
};

}  // namespace platform
