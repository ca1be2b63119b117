// LevelButton: one level button of the level selection (and of the walkthrough selection), its
// document LevelButtonView from the menu package: a plate, the finished badge, the video badge
// (hidden; the walkthrough selection shows it) and fifteen number pictures of which at most one is
// shown. It starts with no level (-1) and no state.
//
// setLevel(n) hides the number of the previous level and shows picture n of the fifteen; a level
// outside 1..15 shows no number. setState(s) with one of the three states: the same state again
// changes nothing; "disabled" turns the whole button grey (a colour matrix giving every colour
// channel the mean of red, green and blue, alpha kept), any other state takes the filter away; the
// finished badge shows exactly in the state "finished". The button takes the taps that land on any
// of its pictures as one control.
#pragma once
#include <memory>
#include <string>

#include "platform/media/ColorMatrix.h"

class LevelButtonView;

namespace quillfen::util {
class IPackage;
}

namespace quillfen::view::level {

class LevelButton {
 public:
  static inline const std::string STATE_FINISHED = "finished";
  static inline const std::string STATE_AVAILABLE = "available";
  static inline const std::string STATE_DISABLED = "disabled";

  explicit LevelButton(std::shared_ptr<util::IPackage> menuPackage);

  int level() const { return _level; }
  void setLevel(int level);
  const std::string& state() const { return _state; }
  void setState(const std::string& state);
  const std::shared_ptr<LevelButtonView>& view() const { return _view; }

  static const platform::ColorMatrix& greyMatrix();

 private:
  int _level = -1;
  std::shared_ptr<LevelButtonView> _view;
  std::string _state;
  void showNumber(int level, bool shown);
};

}  // namespace quillfen::view::level
