#include "LevelPage.h"

#include <gtest/gtest.h>

#include <variant>

#include "platform/media/ColorMatrix.h"
#include "quillfen/view/level/LevelButton.h"
#include "quillfen/view/level/LevelSelect.h"

namespace shelltest {

using quillfen::view::level::LevelButton;
using quillfen::view::level::LevelSelect;

LevelSelectScreen* openLevelSelect(ShellApp& app) {
  auto* cover = app.top<CoverScreen>();
  if (!cover) return nullptr;
  app.tap(*cover->playButton);
  return app.top<LevelSelectScreen>();
}

std::vector<LevelButtonView*> buttonsOf(LevelSelectScreen& screen) {
  std::vector<LevelButtonView*> buttons;
  for (const auto& child : screen.children())
    if (auto* b = dynamic_cast<LevelButtonView*>(child.get())) buttons.push_back(b);
  return buttons;
}

int numberShown(LevelButtonView& button) {
  int shown = 0;
  for (std::size_t k = 0; k < button.levelNumber_numberCollection.size(); ++k)
    if (button.levelNumber_numberCollection[k]->visible()) shown = shown ? -1 : int(k) + 1;
  return shown;
}

std::string stateOf(LevelButtonView& button) {
  const bool grey = button.filters().size() == 1 &&
                    std::get<platform::ColorMatrixFilter>(button.filters()[0]).matrix == LevelButton::greyMatrix();
  if (button.finished->visible()) return grey ? "?" : "finished";
  return grey ? "disabled" : "available";
}

std::shared_ptr<quillfen::escapes::Room> waitForRoom(ShellApp& app, int level) {
  const bool shown = app.waitFor([level] {
    const auto& room = LevelSelect::currentRoom();
    return room && room->levelNumber().level() == level;
  });
  if (!shown) {
    ADD_FAILURE() << "level " << level << " never came";
    return nullptr;
  }
  return LevelSelect::currentRoom();
}

int counterShown(OverlayView& overlay) {
  int shown = 0;
  for (std::size_t k = 0; k < overlay.buttonDiamonds_numberCollection.size(); ++k)
    if (overlay.buttonDiamonds_numberCollection[k]->visible()) shown = shown ? -1 : int(k) + 1;
  return shown;
}

}  // namespace shelltest
