/*
 * Ties each screen's life to its view and gives screens their shared button wiring and navigation.
 * A static table holds the owning pointer of each adopted screen, keyed by its view, and the
 * view's removal event erases the entry. Handlers and actions hold screens weakly, so the table
 * decides when a screen ends, apart from callers that keep their own pointer.
 */
#include "quillfen/view/ViewManager.h"

#include <unordered_map>

#include "platform/Runtime.h"
#include "platform/sound/SoundManager.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/util/Utility.h"

namespace quillfen::view {

namespace {

// The screens alive now, by their view. Never destroyed, so that no screen outlives the table at the
// end of the process.
std::unordered_map<const platform::DisplayObject*, std::shared_ptr<ViewManager>>& screens() {
  static auto* table = new std::unordered_map<const platform::DisplayObject*, std::shared_ptr<ViewManager>>();
  return *table;
}

// With startY 100 the control goes to 104 and the reflected repeat brings it back to 100.
// Resetting y first keeps a tap in mid-bounce from starting lower. Without a runtime it just stays
// at startY.
void bounce(platform::DisplayObject& control, double startY) {
  control.setY(startY);
  auto* rt = platform::Runtime::currentOrNull();
  if (!rt) return;
  platform::TweenProps low;
  low.y = startY + ViewManager::BOUNCE_DEPTH;
  rt->tweener().to(&control, ViewManager::BOUNCE_SECONDS, low)->reflect().repeat(1);
}

}  // namespace

ViewManager::ViewManager(menu::Menu& menu) : _menu(menu) {}

ViewManager::~ViewManager() {
  if (_view && _removedListener) _view->removeEventListener(_removedListener);
}

void ViewManager::adopt() {
  if (!_view) {
    platform::trace("ViewManager: the screen made no view");
    return;
  }
  const platform::DisplayObject* key = _view.get();
  // The listener keeps only a raw key, since an owning pointer would make view and screen hold
  // each other. Events aimed at another object are ignored.
  _removedListener = _view->addEventListener(platform::events::REMOVED, [key](platform::Event& e) {
    if (e.target() == key) release(key);
  });
  // From here the screen survives its creator dropping the pointer.
  screens()[key] = shared_from_this();
}

void ViewManager::release(const platform::DisplayObject* view) {
  auto& table = screens();
  auto it = table.find(view);
  if (it == table.end()) return;
  // The entry leaves the table before the screen can be destroyed, so a destructor that reaches
  // the table finds it consistent.
  std::shared_ptr<ViewManager> ending = std::move(it->second);
  table.erase(it);
  ending.reset();
}

std::size_t ViewManager::liveScreens() { return screens().size(); }

void ViewManager::releaseAll() {
  // The entries are moved out first, so a release during the teardown finds an empty table and
  // returns.
  auto ending = std::move(screens());
  screens().clear();
  ending.clear();
}

void ViewManager::removeAllViews() { _menu.view()->removeChildren(); }

void ViewManager::removeMyView() {
  // The parent check makes a second call harmless once the view is off the root.
  if (_view && _view->parent() == _menu.view().get()) _menu.view()->removeChild(_view.get());
}

void ViewManager::addNewView(std::shared_ptr<platform::DisplayObject> view) {
  if (view) _menu.view()->addChild(std::move(view));
}

ViewManager::Action ViewManager::actionOpenLink(std::string url) {
  return [url = std::move(url)] { util::Utility::openLink(url); };
}

ViewManager::Action ViewManager::actionMultiple(std::vector<Action> actions) {
  return [actions = std::move(actions)] {
    for (const Action& action : actions) util::Utility::execute(action);
  };
}

void ViewManager::playClick() {
  auto* rt = platform::Runtime::currentOrNull();
  if (!rt) return;
  platform::SoundManager& sound = rt->sound();
  if (sound.groupVolume(core::Configuration::soundGroup) != 0)
    sound.play(BUTTON_CLICK_SOUND, core::Configuration::soundGroup);
}

void ViewManager::registerArea(const std::shared_ptr<platform::DisplayObject>& area, Action onClick) {
  registerButton(area, std::move(onClick), BUTTON_ANIMATION_NONE);
}

void ViewManager::registerButton(const std::shared_ptr<platform::DisplayObject>& button, Action onClick,
                                 const std::string& animation) {
  if (!button) {
    platform::trace("ViewManager: a control to register is missing");
    return;
  }
  // Empty while the constructor runs, so controls are wired in build(); otherwise the action would
  // never run.
  std::weak_ptr<ViewManager> self = weak_from_this();
  button->addEventListener(platform::events::MOUSE_UP, [self, onClick = std::move(onClick)](platform::Event&) {
    // The screen is held for the whole handler: an action may end it (Back).
    auto keep = self.lock();
    playClick();
    if (keep) util::Utility::execute(onClick);
  });
  if (animation != BUTTON_ANIMATION_DEFAULT) return;
  // Read once, so the control must already be at its resting height when registered.
  const double startY = button->y();
  platform::DisplayObject* control = button.get();  // the listener belongs to the control itself
  button->addEventListener(platform::events::MOUSE_UP, [control, startY](platform::Event&) { bounce(*control, startY); });
}

}  // namespace quillfen::view
