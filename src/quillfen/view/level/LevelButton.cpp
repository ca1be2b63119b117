/*
 * Keeps one button's number, grey filter and finished badge in step with its level and state.
 */
#include "quillfen/view/level/LevelButton.h"

#include "documents/LevelButtonView.h"

namespace quillfen::view::level {

LevelButton::LevelButton(std::shared_ptr<util::IPackage> menuPackage)
    : _view(std::make_shared<LevelButtonView>(std::move(menuPackage))) {}

// Pure red 255, 0, 0 becomes 85, 85, 85, as each output channel takes a third of every input
// channel.
const platform::ColorMatrix& LevelButton::greyMatrix() {
  static const platform::ColorMatrix grey{{1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0,  //
                                           1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0,  //
                                           1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0,  //
                                           0, 0, 0, 1, 0}};
  return grey;
}

// Level 15 maps to index 14; the initial -1 falls outside the range and touches nothing.
void LevelButton::showNumber(int level, bool shown) {
  const auto& numbers = _view->levelNumber_numberCollection;
  if (level >= 1 && level <= int(numbers.size())) numbers[std::size_t(level - 1)]->setVisible(shown);
}

void LevelButton::setLevel(int level) {
  // Hiding before showing matters when the same level is set again: the picture ends up visible.
  showNumber(_level, false);
  _level = level;
  showNumber(_level, true);
}

void LevelButton::setState(const std::string& state) {
  if (state == _state) return;
  _state = state;
  if (state == STATE_DISABLED)
    _view->setFilters({platform::ColorMatrixFilter{greyMatrix()}});
  else
    _view->setFilters({});
  _view->finished->setVisible(state == STATE_FINISHED);
}

}  // namespace quillfen::view::level
