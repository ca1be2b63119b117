/*
 * Puts a narrator panel and its skin onto a document that the subclass has already filled with its
 * own controls.
 */
#include "quillfen/view/NarratorScreen.h"

#include "quillfen/escapes/Actor.h"
#include "quillfen/kelvara/GameSkin.h"
#include "quillfen/language/Language.h"

namespace quillfen::view {

NarratorScreen::NarratorScreen(menu::Menu& menu) : ViewManager(menu) {}

NarratorScreen::~NarratorScreen() = default;

void NarratorScreen::addNarrator(platform::Container& document, const std::string& key) {
  _actor = std::make_shared<escapes::Actor>();
  _actor->deliverLine(language::Language::shared().getText(key), false);
  // Added after the document's own children, so the panel lies above them.
  document.addChild(_actor);
  _skin = std::make_shared<kelvara::GameSkin>();
  _skin->attach(&document);
}

}  // namespace quillfen::view
