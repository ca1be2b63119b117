// An event: a string type, whether it bubbles, and the dispatcher it was sent to.
// Subclasses carry payloads (MouseEvent, KeyboardEvent, ...).
#pragma once
#include <string>

namespace platform {

class EventDispatcher;

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false) : _type(std::move(type)), _bubbles(bubbles) {}
  virtual ~Event() = default;

  const std::string& type() const { return _type; }
  bool bubbles() const { return _bubbles; }
  // The object the event was dispatched to, and the one whose listeners are running now.
  EventDispatcher* target() const { return _target; }
  EventDispatcher* currentTarget() const { return _currentTarget; }

 private:
  friend class EventDispatcher;
  friend class DisplayObject;
  std::string _type;
  bool _bubbles;
  EventDispatcher* _target = nullptr;
  EventDispatcher* _currentTarget = nullptr;
};

// Event type names used by the runtime.
namespace events {
inline constexpr const char* ADDED = "added";                     // bubbles
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";     // to every object of the subtree
inline constexpr const char* REMOVED = "removed";                 // bubbles
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* ENTER_FRAME = "enterFrame";          // to every listener, once a frame
inline constexpr const char* CHANGE = "change";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* IO_ERROR = "ioError";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* MOUSE_DOWN = "mouseDown";            // pointer events bubble
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* CLICK = "click";
inline constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
inline constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* RESIZE = "resize";
}  // namespace events

}  // namespace platform
