/*
 * Keeps each dispatcher's listeners in one list sorted by descending priority and runs them
 * synchronously from a copy of the matching entries. Beside these per-object lists, a process-wide
 * registry holds the dispatchers that have an enterFrame listener: the first such listener enters
 * its dispatcher, and losing the last one or being destroyed takes it out. A frame broadcast walks
 * that registry and goes through the normal dispatch of each object. Nothing here takes a lock, so
 * callers must not use it from several threads at once.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace platform {
namespace {
EventDispatcher::ListenerId nextId() {
  static EventDispatcher::ListenerId id = 0;
  return ++id;
}
}  // namespace

// Dispatchers that listen for "enterFrame", by the order in which they began listening.
struct EnterFrameRegistry {
  // Iterating by number gives the broadcast order; seqOf is the reverse index used for removal.
  // Both maps must hold the same pairs.
  std::map<std::uint64_t, EventDispatcher*> bySeq;
  std::unordered_map<const EventDispatcher*, std::uint64_t> seqOf;
  // Only grows, so a dispatcher that leaves and returns goes to the end: number 1, re-added after
  // 3, becomes 4.
  std::uint64_t next = 0;
  static EnterFrameRegistry& get() {
    // Never destroyed: dispatchers that outlive static destruction may still unregister.
    static auto* r = new EnterFrameRegistry;
    return *r;
  }
  void add(EventDispatcher* d) {
    if (seqOf.count(d)) return;
    bySeq[++next] = d;
    seqOf[d] = next;
  }
  void remove(const EventDispatcher* d) {
    auto it = seqOf.find(d);
    if (it == seqOf.end()) return;
    bySeq.erase(it->second);
    seqOf.erase(it);
  }
};

// Without this the registry would keep a dangling pointer for the next broadcast to call.
EventDispatcher::~EventDispatcher() { EnterFrameRegistry::get().remove(this); }

void EventDispatcher::broadcastEnterFrame(const std::function<void(std::exception_ptr)>& onError) {
  auto& reg = EnterFrameRegistry::get();
  // Copies numbers, not pointers, because listeners may change the registry while the broadcast
  // runs. Each number is looked up again before use, and dispatchers added meanwhile wait for the
  // next broadcast.
  std::vector<std::uint64_t> order;
  order.reserve(reg.bySeq.size());
  for (auto& [seq, d] : reg.bySeq) order.push_back(seq);
  for (auto seq : order) {
    auto it = reg.bySeq.find(seq);
    if (it == reg.bySeq.end()) continue;
    EventDispatcher* d = it->second;
    Event e(events::ENTER_FRAME);
    // With no handler, the first exception ends the broadcast and later dispatchers miss this
    // frame.
    if (!onError) {
      d->dispatchEvent(e);
      continue;
    }
    try {
      d->dispatchEvent(e);
    } catch (...) {
      onError(std::current_exception());
    }
  }
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                                              int priority, const void* key) {
  // A repeated key keeps the old callable and priority; the new ones are dropped. Listeners with a
  // null key are never merged.
  if (key) {
    for (auto& e : _listeners)
      if (e->key == key && e->type == type) return e->id;
  }
  // Must be read before the insertion, which would make it false every time.
  bool first = !hasEventListener(type);
  auto entry = std::make_shared<Entry>(Entry{type, std::move(listener), priority, key, nextId()});
  // Insert after every listener of the same or higher priority.
  auto pos = std::find_if(_listeners.begin(), _listeners.end(),
                          [&](const auto& e) { return e->priority < priority; });
  ListenerId id = entry->id;
  _listeners.insert(pos, std::move(entry));
  if (first) {
    if (type == events::ENTER_FRAME) EnterFrameRegistry::get().add(this);
    listenersChanged(type, true);
  }
  return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
  auto it = std::find_if(_listeners.begin(), _listeners.end(), [&](const auto& e) { return e->id == id; });
  if (it == _listeners.end()) return;
  // Copied because erasing can destroy the entry that owns the string.
  std::string type = (*it)->type;
  _listeners.erase(it);
  afterRemoval(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const void* key) {
  auto it = std::find_if(_listeners.begin(), _listeners.end(),
                         [&](const auto& e) { return e->key == key && e->type == type; });
  if (it == _listeners.end()) return;
  _listeners.erase(it);
  afterRemoval(type);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  auto before = _listeners.size();
  std::erase_if(_listeners, [&](const auto& e) { return e->type == type; });
  if (before != _listeners.size()) afterRemoval(type);
}

void EventDispatcher::removeAllEventListeners() {
  // Gathered before the list is cleared, so listenersChanged runs once per distinct type and sees
  // an empty list.
  std::vector<std::string> types;
  for (auto& e : _listeners)
    if (std::find(types.begin(), types.end(), e->type) == types.end()) types.push_back(e->type);
  _listeners.clear();
  for (auto& t : types) {
    if (t == events::ENTER_FRAME) EnterFrameRegistry::get().remove(this);
    listenersChanged(t, false);
  }
}

void EventDispatcher::afterRemoval(const std::string& type) {
  if (hasEventListener(type)) return;
  if (type == events::ENTER_FRAME) EnterFrameRegistry::get().remove(this);
  listenersChanged(type, false);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(_listeners.begin(), _listeners.end(), [&](const auto& e) { return e->type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
  // Snapshot: listeners added during this dispatch wait for the next one.
  std::vector<std::shared_ptr<Entry>> snapshot;
  for (auto& e : _listeners)
    if (e->type == event.type()) snapshot.push_back(e);
  for (auto& e : snapshot) {
    // Set again for each listener, since the previous one may have sent the same event through
    // another dispatcher.
    event._currentTarget = this;
    e->fn(event);
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  event._target = this;
  invokeListeners(event);
  return true;
}

}  // namespace platform
