// LevelNumber: owns the level plate (its LevelNumberView) and shows the number picture of one level:
// n1 .. n15 for levels 1 to 15, nSpecial for LEVEL_SPECIAL (666), none for LEVEL_NONE (-2, the
// start value). Setting level hides the picture of the level shown so far and shows the new one,
// through their enabled state directly, so the plate raises no gameplay message.
// Any other level has no picture: setLevel refuses it with std::invalid_argument and changes nothing.
#pragma once
#include <memory>

#include "quillfen/escapes/LevelNumberView.h"

namespace quillfen::escapes {

class LevelNumber {
 public:
  static constexpr int LEVEL_NONE = -2;
  static constexpr int LEVEL_SPECIAL = 666;

  LevelNumber();

  int level() const { return _level; }
  void setLevel(int level);
  const std::shared_ptr<LevelNumberView>& view() const { return _view; }

  static bool isShownLevel(int level);

 private:
  std::shared_ptr<LevelNumberView> _view;
  int _level = LEVEL_NONE;
  void flipLevel(int targetLevel, bool enabled);
};

}  // namespace quillfen::escapes
