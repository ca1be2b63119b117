/*
 * Keeps _level and the one enabled number sprite in step: setLevel checks the value, then has
 * flipLevel disable the old picture and enable the new one.
 */
#include "quillfen/escapes/LevelNumber.h"

#include <stdexcept>
#include <string>

namespace quillfen::escapes {

LevelNumber::LevelNumber() : _view(std::make_shared<LevelNumberView>()) {}

bool LevelNumber::isShownLevel(int level) {
  return level == LEVEL_NONE || level == LEVEL_SPECIAL || (level >= 1 && level <= 15);
}

void LevelNumber::setLevel(int level) {
  if (!isShownLevel(level))
    throw std::invalid_argument("LevelNumber: level " + std::to_string(level) +
                                " has no picture (levels are -2, 1 to 15 and 666)");
  // Hiding comes first, so setting the same level again still ends with its picture shown.
  flipLevel(_level, false);
  _level = level;
  flipLevel(_level, true);
}

// Level 7 picks nCollection[6]. LEVEL_NONE matches neither branch, so nothing is switched and the
// plate stays empty.
void LevelNumber::flipLevel(int targetLevel, bool enabled) {
  exports::InteractiveSprite* picture = nullptr;
  if (targetLevel == LEVEL_SPECIAL)
    picture = _view->nSpecial.get();
  else if (targetLevel >= 1 && targetLevel <= int(_view->nCollection.size()))
    picture = _view->nCollection[std::size_t(targetLevel - 1)].get();
  if (picture) picture->setEnabled(enabled);
}

}  // namespace quillfen::escapes
