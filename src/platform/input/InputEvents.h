// Pointer and keyboard events. Pointer events bubble; keyboard events go to the stage.
#pragma once
#include <string>

#include "platform/display/Geometry.h"
#include "platform/events/Event.h"

namespace platform {

class MouseEvent : public Event {
 public:
  MouseEvent(std::string type, Point stagePoint, bool bubbles = true)
      : Event(std::move(type), bubbles), _stage(stagePoint) {}
  double stageX() const { return _stage.x; }
  double stageY() const { return _stage.y; }
  Point stagePoint() const { return _stage; }

 private:
  Point _stage;
};

// Key codes as the game uses them (the browser-style codes of the display-tree runtimes).
namespace keys {
inline constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ESCAPE = 27, SPACE = 32;
inline constexpr int PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36;
inline constexpr int LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DELETE = 46;
inline constexpr int DIGIT_0 = 48;   // '0'..'9' are 48..57
inline constexpr int A = 65;         // 'A'..'Z' are 65..90
inline constexpr int F1 = 112;       // F1..F12 are 112..123
}  // namespace keys

class KeyboardEvent : public Event {
 public:
  KeyboardEvent(std::string type, int keyCode) : Event(std::move(type), true), _keyCode(keyCode) {}
  int keyCode() const { return _keyCode; }

 private:
  int _keyCode;
};

}  // namespace platform
