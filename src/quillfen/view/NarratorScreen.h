// NarratorScreen: the base of the screens on which the narrator speaks to the player over the menu
// root (the gift of rubies, the rating prompt, the walkthrough offer, the finish screen).
//
// Such a screen's document starts with the shared dim backdrop that takes taps, so nothing beneath
// reacts while it shows, and holds its buttons. After wiring them, the subclass's build() calls
// addNarrator(document, key): a new narrator panel is given the text of key in the active language
// (no tap-to-continue prompt, no continuation), laid on top of the document's objects, and a game
// skin is attached to the document, which dresses and places the panel as in a room (bottom right,
// its background, portrait and text format) once the document is on the stage. The panel takes taps
// on its own area and does nothing with them. The screen keeps the panel and the skin for its life.
#pragma once
#include <memory>
#include <string>

#include "quillfen/view/ViewManager.h"

namespace quillfen::escapes {
class Actor;
class Skin;
}

namespace quillfen::view {

class NarratorScreen : public ViewManager {
 public:
  explicit NarratorScreen(menu::Menu& menu);
  ~NarratorScreen() override;

  // The narrator panel (nullptr before addNarrator).
  escapes::Actor* actor() const { return _actor.get(); }

 protected:
  void addNarrator(platform::Container& document, const std::string& key);

 private:
  std::shared_ptr<escapes::Actor> _actor;
  std::shared_ptr<escapes::Skin> _skin;
};

}  // namespace quillfen::view
