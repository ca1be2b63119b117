/*
 * Builds the narrator panel and turns language keys into actions that show lines on it.
 * linesAction() finds the keys of a prefix and nests one lineAction() inside another; running the
 * outermost delivers the first line, and each tap runs the continuation that delivers the next.
 * deliverLine() does the waiting, through a one-time listener on the panel itself.
 */
#include "quillfen/escapes/Actor.h"

#include <memory>

#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "quillfen/escapes/events/GameplayEvent.h"
#include "quillfen/language/Language.h"

namespace quillfen::escapes {

Actor::Actor() {
  setName("#actor");
  setMouseChildren(false);
  setButtonMode(true);

  auto background = std::make_shared<platform::Container>();
  background->setName("background");
  auto text = std::make_shared<platform::TextField>();
  text->setName("dialogText");
  text->setSelectable(false);
  auto prompt = std::make_shared<platform::TextField>();
  prompt->setName("dialogContinue");
  prompt->setSelectable(false);
  prompt->setVisible(false);
  auto portrait = std::make_shared<platform::Container>();
  portrait->setName("portrait");

  // The raw pointers are taken before the shared ones are moved into the tree, which then keeps
  // the children alive for the accessors.
  _background = background.get();
  _dialogText = text.get();
  _dialogContinue = prompt.get();
  _portrait = portrait.get();
  background->addChild(std::move(text));
  background->addChild(std::move(prompt));
  addChild(std::move(background));
  addChild(std::move(portrait));
}

const std::string& Actor::line() const { return _dialogText->text(); }
void Actor::setLine(const std::string& text) { _dialogText->setText(text); }
bool Actor::tapToContinue() const { return _dialogContinue->visible(); }
void Actor::setTapToContinue(bool wait) { _dialogContinue->setVisible(wait); }

void Actor::deliverLine(const std::string& line, bool tapToContinue, std::function<void()> onComplete) {
  setTapToContinue(tapToContinue);
  setVisible(true);
  setLine(line);
  if (!tapToContinue) {
    if (onComplete) onComplete();
    return;
  }
  // The id is known only after the subscription is made; the listener reads it through a shared cell.
  auto id = std::make_shared<ListenerId>(0);
  *id = addEventListener(platform::events::MOUSE_UP, [this, id, onComplete = std::move(onComplete)](platform::Event&) {
    // The subscription goes before the continuation runs, so a next line delivered by it is left
    // with just its own listener and one tap does not finish it twice.
    removeEventListener(*id);
    if (onComplete) onComplete();
  });
}

std::vector<std::string> Actor::linesStartingWith(const std::string& prefix) {
  const language::Language& language = language::Language::shared();
  // An empty result makes linesAction() fall back to the single LINE_NOT_FOUND line.
  if (!language.activeLanguage()) return {};
  if (language.lineExists(prefix)) return {prefix};
  std::vector<std::string> keys;
  // Numbering starts at 1 and must have no gaps: with _1, _2 and _4 in the table the loop stops at
  // _3 and the fourth line is not reached.
  for (int n = 1;; ++n) {
    std::string key = prefix + "_" + std::to_string(n);
    if (!language.lineExists(key)) break;
    keys.push_back(std::move(key));
  }
  return keys;
}

std::function<void()> Actor::lineAction(std::string key, bool tapToContinue, std::function<void()> onComplete) {
  return [this, key = std::move(key), tapToContinue, onComplete = std::move(onComplete)] {
    // This test has to come before deliverLine(), which makes the panel visible and would hide the
    // fact that it has just appeared.
    if (!visible() || !stage()) raise("actor.show");
    deliverLine(language::Language::shared().getText(key), tapToContinue, [this, key, onComplete] {
      // The continuation runs before the message, so in a chain the next line is already on the
      // panel when the finished one is reported. If that next line does not wait for a tap, its
      // own "actor.used" message comes first.
      if (onComplete) onComplete();
      raise("actor.used." + key);
    });
  };
}

std::function<void()> Actor::linesAction(const std::string& prefix, bool tapToContinue,
                                         std::function<void()> onComplete) {
  std::vector<std::string> keys = linesStartingWith(prefix);
  if (keys.empty()) return lineAction(LINE_NOT_FOUND + prefix, tapToContinue, std::move(onComplete));
  // The chain is built from the back, because each action needs its successor: for _1, _2, _3 the
  // start is _3 with the caller's arguments, then _2 wraps it and _1 wraps that. With a single key
  // the loop does not run.
  std::function<void()> next = lineAction(keys.back(), tapToContinue, std::move(onComplete));
  for (auto it = keys.rbegin() + 1; it != keys.rend(); ++it) next = lineAction(*it, true, std::move(next));
  return next;
}

void Actor::raise(const std::string& message) {
  GameplayEvent event(message);
  dispatchEvent(event);
}

}  // namespace quillfen::escapes
