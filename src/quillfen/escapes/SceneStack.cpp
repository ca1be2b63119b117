/*
 * Shows scenes as a stack in which the top one takes the taps and a back button pops it. push and
 * pop each change the records, start the tweens between the old and the new top, update the button
 * and raise a message last. The records change at once while the pictures follow by tween, so a
 * popped scene stays a display child until its fade ends. Running tweens are therefore stopped
 * before new ones start on the same content.
 */
#include "quillfen/escapes/SceneStack.h"

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Transition.h"
#include "quillfen/escapes/events/GameplayEvent.h"

namespace quillfen::escapes {
namespace {
void takesTaps(platform::Container& c, bool on) {
  c.setMouseEnabled(on);
  c.setMouseChildren(on);
}
}  // namespace

SceneStack::SceneStack()
    : _container(std::make_shared<platform::Container>()), _back(std::make_shared<platform::Container>()) {
  setName("#sceneStack");
  _container->setName("container");
  _back->setName("back");
  addChild(_container);
  // Added after the container, so the button stays above every scene.
  addChild(_back);
  _back->addEventListener(platform::events::MOUSE_UP, [this](platform::Event&) { pop(); });
  updateBackButton();
}

SceneStack::~SceneStack() = default;

const std::shared_ptr<platform::BitmapData>& SceneStack::dimPicture() {
  static std::shared_ptr<platform::BitmapData> picture;
  if (!picture || picture->disposed())
    picture = std::make_shared<platform::BitmapData>(core::Configuration::sceneWidth, core::Configuration::sceneHeight,
                                                     true, 0x88000000);
  return picture;
}

platform::Container* SceneStack::topScene() const { return _records.empty() ? nullptr : _records.back().scene.get(); }

// Differs from topScene() for a transparent push, where the content is the holder around the dim
// picture and the scene. Tweens and tap switches work on the content.
platform::Container* SceneStack::topContent() const {
  return _records.empty() ? nullptr : _records.back().content.get();
}

bool SceneStack::holds(const platform::Container* scene) const {
  return std::any_of(_records.begin(), _records.end(), [&](const Record& r) { return r.scene.get() == scene; });
}

void SceneStack::pushIntro(std::shared_ptr<platform::Container> scene, const ZoomRecord& initial) {
  // Placed before push, whose tween to identity then starts from this zoom.
  if (scene) Transition::apply(scene.get(), initial.displayProperties());
  push(std::move(scene));
}

void SceneStack::push(std::shared_ptr<platform::Container> scene, bool transparent, std::optional<ZoomRecord> below,
                      std::function<void()> popCallback) {
  if (!scene) {
    platform::trace("SceneStack::push: no scene given");
    return;
  }
  // A display object has one parent, so a scene can stand on the stack only once.
  if (holds(scene.get())) {
    platform::trace("SceneStack::push: " + scene->name() + " is already on the stack");
    return;
  }
  std::shared_ptr<platform::Container> oldTop = _records.empty() ? nullptr : _records.back().content;

  Record record{scene->name(), below.value_or(ZoomRecord::identity()), scene, scene, std::move(popCallback)};
  if (transparent) {
    // The holder makes the dim picture and the scene fade, take taps and leave as one.
    auto holder = std::make_shared<platform::Container>();
    holder->addChild(std::make_shared<platform::Bitmap>(dimPicture()));
    holder->addChild(scene);
    // The scene may have stopped taking taps when it was popped before.
    takesTaps(*scene, true);
    scene->setVisible(true);
    record.content = holder;
  }
  platform::Container* content = record.content.get();

  // A scene pushed again during its pop fade would otherwise be removed when that fade ends.
  Transition::stop(content);
  Transition::stop(oldTop.get());

  content->setAlpha(0);
  content->setVisible(true);
  takesTaps(*content, true);

  // Transparency is tested first, so a transparent scene gets the zoom fade even on an empty
  // stack.
  double fade = transparent ? Transition::durationSceneZoomFade()
                : oldTop    ? Transition::durationSceneFade()
                            : Transition::durationFirstScene();
  std::weak_ptr<platform::DisplayObject> hideWhenDone;
  // An opaque scene hides the one beneath only once it has faded in, so no gap shows; under a
  // transparent scene the old top stays visible.
  if (oldTop && !transparent) hideWhenDone = oldTop;
  Transition::to(content, fade, ZoomRecord::identity().displayProperties(), [hideWhenDone] {
    if (auto below = hideWhenDone.lock()) below->setVisible(false);
  });

  if (oldTop) {
    takesTaps(*oldTop, false);
    // A transparent push without a zoom for the scene below leaves that scene where it stands; an
    // opaque one without it sends the scene to identity.
    if (!transparent || below) Transition::to(oldTop.get(), Transition::durationSceneZoom(), record.zoom.displayProperties());
  }

  _container->addChild(record.content);
  // Built before the record is moved away, as its name cannot be relied on afterwards.
  std::string message = "SceneStack.push." + record.name;
  _records.push_back(std::move(record));
  updateBackButton();
  raise(message);
}

void SceneStack::pop() {
  if (_records.empty()) {
    platform::trace("SceneStack::pop: the stack is empty");
    return;
  }
  // Taken off the stack before the callback runs, so the callback already sees the scene beneath
  // as the top. The new top is read only after it, which takes in a scene the callback pushes.
  Record record = std::move(_records.back());
  _records.pop_back();
  takesTaps(*record.content, false);
  if (record.popCallback) record.popCallback();

  std::shared_ptr<platform::Container> newTop = _records.empty() ? nullptr : _records.back().content;
  Transition::stop(newTop.get());
  // Also ends an unfinished push fade, whose completion would hide the scene now coming back.
  Transition::stop(record.content.get());

  if (newTop) {
    newTop->setVisible(true);
    takesTaps(*newTop, true);
    Transition::to(newTop.get(), Transition::durationSceneZoom(), ZoomRecord::identity().displayProperties());
  }

  // The weak pointers let the fade end quietly when the container or the content has gone in the
  // meantime.
  std::weak_ptr<platform::Container> from = _container;
  std::weak_ptr<platform::DisplayObject> removed = record.content;
  Transition::to(record.content.get(), Transition::durationSceneFadeBack(), {.alpha = 0}, [from, removed] {
    auto c = from.lock();
    auto r = removed.lock();
    if (c && r) c->removeChild(r.get());
  });

  updateBackButton();
  raise("SceneStack.pop." + record.name);
}

void SceneStack::zoomIn(const ZoomRecord& zoom) {
  platform::Container* top = topContent();
  if (!top) {
    platform::trace("SceneStack::zoomIn: no scene on the stack");
    return;
  }
  Transition::stop(top);
  // Taps stay off after the zoom; they return when a scene pushed above this one is popped.
  takesTaps(*top, false);
  Transition::to(top, Transition::durationSceneZoom(), zoom.displayProperties());
}

void SceneStack::setBackButtonEnabled(bool enabled) {
  _backButtonEnabled = enabled;
  updateBackButton();
}

// The button needs a second scene, so it cannot remove the first; pop() called directly has no
// such limit and can empty the stack.
void SceneStack::updateBackButton() { _back->setVisible(_records.size() > 1 && _backButtonEnabled); }

void SceneStack::raise(const std::string& message) {
  GameplayEvent e(message);
  dispatchEvent(e);
}

}  // namespace quillfen::escapes
