/*
 * Builds the play logic of a room out of small closures: builder methods called while the room is
 * set up wire tap handlers to objects or return actions and predicates, which do their work later.
 * A tap reaches the wrapper in assignClickEvent, which runs the builder's closure (predicate
 * first, then the changes) and then dispatches a message on the room. The room listens to itself
 * and its parts and hands such messages to the router. Many closures hold the room by plain
 * pointer, so teardown has to detach the wired ones before the room goes.
 */
#include "quillfen/escapes/Room.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/input/InputEvents.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/Skin.h"
#include "quillfen/escapes/SoundLogs.h"
#include "quillfen/escapes/Transition.h"
#include "quillfen/escapes/ZoomRecord.h"
#include "quillfen/escapes/events/GameplayEvent.h"
#include "quillfen/export/ExporterSupportSound.h"
#include "quillfen/util/packageFormats/IPackage.h"

namespace quillfen::escapes {

using core::Configuration;
using exports::IFlippable;
using exports::InteractiveSprite;
using util::Utility;

// Members are initialised in the order the class declares them, not in the order written here, so
// _soundLogs has to be declared ahead of _router, which takes it. The addChild calls then stack
// the parts from back to front: scenes, level number, inventory, narrator panel, sound log.
Room::Room(std::shared_ptr<util::IPackage> packageBacking, bool needsActor)
    : _sceneStack(std::make_shared<SceneStack>()),
      _inventory(std::make_shared<Inventory>()),
      _soundLogs(std::make_shared<SoundLogs>()),
      _router(this, _soundLogs),
      _packageBacking(std::move(packageBacking)) {
  setName("#room");

  _sceneStack->setClipRect(platform::Rect{0, 0, double(Configuration::sceneWidth), double(Configuration::sceneHeight)});
  listenTo(*_sceneStack);
  addChild(_sceneStack);

  addChild(_levelNumber.view());

  listenTo(*_inventory);
  addChild(_inventory);

  if (needsActor) {
    _actor = std::make_shared<Actor>();
    _actor->setVisible(false);
    listenTo(*_actor);
    addChild(_actor);
  }

  // raiseMessage dispatches on the room itself, so without this its messages would not reach the
  // router.
  listenTo(*this);

  _soundLogs->setVisible(Configuration::debugShowSoundList);
  addChild(_soundLogs);
}

Room::~Room() { teardown(); }

void Room::listenTo(platform::DisplayObject& part) {
  part.addEventListener(GameplayEvent::GAMEPLAY_CHANGE, [this](platform::Event& e) { onGameplayChange(e); });
}

void Room::onGameplayChange(platform::Event& event) {
  _router.onGameplayChange(static_cast<GameplayEvent&>(event).message());
}

// Undoes what ties outside objects to the room. It runs from dispose and again from the
// destructor, so each step has to bear repeating; on the second pass the wiring list is already
// empty.
void Room::teardown() {
  if (_timers) {
    // The group was made with the scheduler of _timerRuntime, so it is used only while that same
    // runtime is the current one.
    if (platform::Runtime::currentOrNull() == _timerRuntime) {
      _timers->cancelAll();
    } else {
      // The scheduler the timers were set on is gone with its runtime: nothing is left to cancel.
      platform::trace("Room: the runtime of the room's timers is gone");
      static_cast<void>(_timers.release());
    }
  }
  if (platform::Runtime* rt = platform::Runtime::currentOrNull()) rt->tweener().stopWithin(this, false);
  // The handlers hold the room by plain pointer, and a target owned elsewhere may outlive it, so
  // targets still alive are unhooked; expired ones took their listeners with them.
  for (const Wiring& w : _wirings)
    if (auto target = w.target.lock()) target->removeEventListener(w.id);
  _wirings.clear();
}

void Room::dispose() {
  if (_disposed) return;
  // Set before the work, so a call that comes back in during teardown returns at once.
  _disposed = true;
  teardown();
  _scenes.clear();
  if (_packageBacking) _packageBacking->dispose();
  removeChildren();
}

void Room::startRoom(const Scene& scene) {
  if (Configuration::debugPuzzles) platform::trace(_statistics.generateReport());
  const double w = Configuration::sceneWidth, h = Configuration::sceneHeight;
  _sceneStack->pushIntro(scene, ZoomRecord::makeCenteredRecord(w / 2, h / 2, 1.5, w, h));
}

void Room::setSoundHandlers(std::vector<SoundBank> soundHandlers) { _router.setSoundHandlers(std::move(soundHandlers)); }

void Room::attachSkin(std::shared_ptr<Skin> skin) {
  _skin = std::move(skin);
  if (_skin) _skin->attach(this);
}

// ---------------------------------------------------------------------------------------------
// Messages, tap wiring, enabled state

void Room::raiseMessage(const std::string& message) {
  GameplayEvent e(message);
  dispatchEvent(e);
}

std::string Room::documentNameOf(const platform::DisplayObject& object) {
  for (const platform::DisplayObject* o = &object; o; o = o->parent())
    if (auto* doc = dynamic_cast<const exports::IDocument*>(o)) return doc->name();
  return "-";
}

std::string Room::selectedItemName() const {
  InteractiveSprite* item = _inventory->selectedItem();
  return item ? item->name() : EMPTY_HANDED;
}

platform::DisplayObject* Room::assignClickEvent(const Object& target, std::function<void()> handler) {
  // A null target fails the cast too, so the builders that go through here throw while the room is
  // built instead of failing on a tap.
  if (!dynamic_cast<platform::Container*>(target.get())) throw std::logic_error("Target has to be either of those!");
  platform::DisplayObject* raw = target.get();
  auto id = raw->addEventListener(platform::events::MOUSE_UP, [this, raw, handler = std::move(handler)](platform::Event&) {
    // Read before the handler runs, because a predicate such as predicateItem takes the selected
    // item away. Using a key on a door reports "hall.door.used.key" even though the key is gone by
    // then; the message also goes out when the predicate refuses.
    const std::string item = selectedItemName();
    if (handler) handler();
    raiseMessage(documentNameOf(*raw) + "." + raw->name() + ".used." + item);
  });
  _wirings.push_back({target, id});
  return raw;
}

void Room::debugTrigger(platform::DisplayObject* sprite, Action callback) {
  platform::Runtime* rt = platform::Runtime::currentOrNull();
  if (!sprite || !callback || !rt || !rt->isDebugger()) return;
  auto id = sprite->addEventListener(platform::events::RIGHT_MOUSE_UP,
                                     [callback = std::move(callback)](platform::Event&) { callback(); });
  _wirings.push_back({sprite->weak_from_this(), id});
}

void Room::changeEnabledState(IFlippable* flippable, bool value) {
  // An unchanged state returns early, so a repeated show or hide raises no second message.
  // Flippables that are not sprites change without a message from here.
  if (!flippable || flippable->enabled() == value) return;
  flippable->setEnabled(value);
  if (auto* sprite = dynamic_cast<InteractiveSprite*>(flippable))
    raiseMessage(sprite->documentName() + "." + sprite->name() + (value ? ".show" : ".hide"));
}

std::vector<IFlippable*> Room::flippables(const std::vector<Flippable>& list) {
  std::vector<IFlippable*> out;
  out.reserve(list.size());
  for (const Flippable& f : list) {
    // The result holds plain pointers. Display objects are left to their own owners, while other
    // flippables are handed to keep. A null entry stays in the list, so the sizes match and
    // front() is valid for a list of one.
    if (f && !dynamic_cast<platform::DisplayObject*>(f.get())) keep(f);
    out.push_back(f.get());
  }
  return out;
}

platform::Point Room::pointOfInterest(const platform::DisplayObject& target) {
  // The hit area, when there is one, stands in for the target. The centre counts x and y as the
  // top left corner: x 100 and width 40 give 120.
  const platform::DisplayObject& reference = target.hitArea() ? *target.hitArea() : target;
  return {reference.x() + reference.width() / 2, reference.y() + reference.height() / 2};
}

// ---------------------------------------------------------------------------------------------
// Tap builders

void Room::actionUse(const Object& area, TapAction action, Predicate predicate, Action onComplete) {
  countStatistic("actionUse");
  platform::DisplayObject* raw = area.get();
  assignClickEvent(area, [raw, action = std::move(action), predicate = std::move(predicate),
                          onComplete = std::move(onComplete)] {
    if (!evaluatePredicate(predicate)) return;
    action(raw);
    Utility::execute(onComplete);
  });
}

void Room::actionRemove(const Sprite& area, TapAction action, Predicate predicate) {
  countStatistic("actionRemove");
  InteractiveSprite* raw = area.get();
  assignClickEvent(area, [this, raw, action = std::move(action), predicate = std::move(predicate)] {
    if (!evaluatePredicate(predicate)) return;
    // The area is disabled before the action runs, so the action finds it in its new state.
    changeEnabledState(raw, false);
    action(raw);
  });
}

void Room::actionFlip(const Sprite& target, const Flippable& newTarget, Predicate predicate, Action onComplete) {
  countStatistic("actionFlip");
  InteractiveSprite* raw = target.get();
  IFlippable* next = flippables({newTarget}).front();
  assignClickEvent(target, [this, raw, next, predicate = std::move(predicate), onComplete = std::move(onComplete)] {
    if (!evaluatePredicate(predicate)) return;
    changeEnabledState(raw, false);
    if (next) changeEnabledState(next, true);
    Utility::execute(onComplete);
  });
}

void Room::actionFlipMultiple(const std::vector<Sprite>& targets, Predicate predicate, Action onComplete) {
  countStatistic("actionFlipMultiple");
  if (targets.size() < 2) throw std::logic_error("");
  // Links neighbours into a chain: with three targets, 0 flips to 1 and 1 to 2, and the last gets
  // no tap here. onComplete goes to the link with i + 2 == 3, the final one, while the predicate
  // is asked anew at each link.
  for (std::size_t i = 0; i + 1 < targets.size(); ++i)
    actionFlip(targets[i], targets[i + 1], predicate, i + 2 == targets.size() ? onComplete : Action{});
}

void Room::actionTake(const Sprite& target, const Sprite& itemToAdd, Predicate predicate, Action onComplete) {
  countStatistic("actionTake");
  if (!itemToAdd) throw std::invalid_argument("actionTake: no item to add for " + (target ? target->name() : "-"));
  InteractiveSprite* raw = target.get();
  // Held weakly, so the wiring does not keep the item alive. If the item is gone at the tap, the
  // target is still disabled and onComplete still runs.
  std::weak_ptr<InteractiveSprite> item = itemToAdd;
  assignClickEvent(target, [this, raw, item, predicate = std::move(predicate), onComplete = std::move(onComplete)] {
    if (!evaluatePredicate(predicate)) return;
    changeEnabledState(raw, false);
    if (auto picked = item.lock()) {
      // Adding comes first, because flyCopy then reads the item's place as the end of the flight.
      _inventory->addItem(picked, true);
      flyCopy(*raw, *picked);
    }
    Utility::execute(onComplete);
  });
}

void Room::flyCopy(InteractiveSprite& target, InteractiveSprite& item) {
  std::shared_ptr<InteractiveSprite> copy = item.tryToDuplicate();
  if (!copy) return;
  // Target and item may sit in different parents, so both origins go through global coordinates
  // into the room's own, where the copy is placed.
  const platform::Point from = globalToLocal(target.localToGlobal({0, 0}));
  const platform::Point to = globalToLocal(item.localToGlobal({0, 0}));
  copy->setPosition(from.x, from.y);
  copy->setAlpha(0);
  // The copy only shows the flight: taps go through it to what lies below.
  copy->setMouseEnabled(false);
  copy->setMouseChildren(false);
  addChild(copy);
  std::weak_ptr<InteractiveSprite> weakCopy = copy;
  Transition::to(copy.get(), Transition::durationItemPickup(), {.x = to.x, .y = to.y, .alpha = 1}, [weakCopy] {
    auto c = weakCopy.lock();
    if (c && c->parent()) c->parent()->removeChild(c.get());
  });
}

void Room::actionMove(const Object& target, const Scene& scene, Predicate predicate, bool transparent,
                      Action onComplete) {
  countStatistic("actionMove");
  if (!scene) throw std::invalid_argument("actionMove: no scene to move to from " + (target ? target->name() : "-"));
  platform::DisplayObject* raw = target.get();
  std::weak_ptr<platform::Container> next = scene;
  assignClickEvent(target, [this, raw, next, predicate = std::move(predicate), transparent,
                            onComplete = std::move(onComplete)] {
    if (!evaluatePredicate(predicate)) return;
    const platform::Point p = pointOfInterest(*raw);
    const double w = Configuration::sceneWidth, h = Configuration::sceneHeight;
    // The zoom record is centred on the tapped object. An expired scene is skipped, yet onComplete
    // still runs.
    if (auto s = next.lock()) _sceneStack->push(s, transparent, ZoomRecord::makeCenteredRecord(p.x, p.y, 3, w, h));
    Utility::execute(onComplete);
  });
}

void Room::actionExit(const Object& target, Predicate predicate, Action onComplete, const std::string& exitEvent) {
  countStatistic("actionExit");
  platform::DisplayObject* raw = target.get();
  assignClickEvent(target, [this, raw, exitEvent, predicate = std::move(predicate), onComplete = std::move(onComplete)] {
    if (!evaluatePredicate(predicate)) return;
    raiseMessage("room.exit." + exitEvent);
    if (Configuration::animationEnabled) {
      const platform::Point p = pointOfInterest(*raw);
      const double w = Configuration::sceneWidth, h = Configuration::sceneHeight;
      _sceneStack->zoomIn(ZoomRecord::makeCenteredRecord(p.x, p.y, 2, w, h));
    }
    finishRoom(exitEvent);
    Utility::execute(onComplete);
  });
}

void Room::actionRedirect(const Object& target, const Object& redirectedTarget, Predicate predicate) {
  countStatistic("actionRedirect");
  if (!dynamic_cast<platform::Container*>(redirectedTarget.get()))
    throw std::logic_error("Target has to be either of those!");
  std::weak_ptr<platform::DisplayObject> redirected = redirectedTarget;
  assignClickEvent(target, [redirected, predicate = std::move(predicate)] {
    if (!evaluatePredicate(predicate)) return;
    auto other = redirected.lock();
    if (!other) return;
    // A made-up release on the other object runs its whole tap handler, its own predicate and
    // .used message included, before this target's message. Objects redirected to each other would
    // call back and forth without end unless a predicate refuses.
    platform::MouseEvent release(platform::events::MOUSE_UP, other->localToGlobal({0, 0}));
    other->dispatchEvent(release);
  });
}

void Room::actionRotation(const Sprite& target, int amount, Action onRotate, Predicate predicate) {
  InteractiveSprite* raw = target.get();
  assignClickEvent(target, [raw, amount, onRotate = std::move(onRotate), predicate = std::move(predicate)] {
    if (!evaluatePredicate(predicate)) return;
    // Brings the angle into 0 up to but not including 360: 270 + 90 gives 0, and 0 - 90 gives 270.
    double r = raw->rotation() + amount;
    while (r >= 360) r -= 360;
    while (r < 0) r += 360;
    raw->setRotation(r);
    Utility::execute(onRotate);
  });
}

// ---------------------------------------------------------------------------------------------
// Actions

Room::Action Room::actionMultiple(std::vector<Action> actions, Predicate predicate) {
  countStatistic("actionMultiple");
  return [actions = std::move(actions), predicate = std::move(predicate)] {
    // Asked once for the whole list; what an early action changes does not stop the later ones.
    if (!evaluatePredicate(predicate)) return;
    for (const Action& a : actions) Utility::execute(a);
  };
}

Room::Action Room::actionEnable(const std::vector<Flippable>& toShow, Predicate predicate) {
  countStatistic("actionEnable");
  // The list is resolved to plain pointers when the action is built, and the room is held the same
  // way, so the action must not run after either is gone.
  return [this, list = flippables(toShow), predicate = std::move(predicate)] {
    if (!evaluatePredicate(predicate)) return;
    for (IFlippable* f : list) changeEnabledState(f, true);
  };
}

Room::Action Room::actionDisable(const std::vector<Flippable>& toHide, Predicate predicate) {
  countStatistic("actionDisable");
  return [this, list = flippables(toHide), predicate = std::move(predicate)] {
    if (!evaluatePredicate(predicate)) return;
    for (IFlippable* f : list) changeEnabledState(f, false);
  };
}

Room::Action Room::actionToggle(const std::vector<Flippable>& toToggle, Predicate predicate) {
  countStatistic("actionToggle");
  return [this, list = flippables(toToggle), predicate = std::move(predicate)] {
    if (!evaluatePredicate(predicate)) return;
    // The state is read at run time, one entry after the other, so an object listed twice ends as
    // it began.
    for (IFlippable* f : list)
      if (f) changeEnabledState(f, !f->enabled());
  };
}

Room::Action Room::actionAddItem(const Sprite& item) {
  countStatistic("actionAddItem");
  std::weak_ptr<InteractiveSprite> weak = item;
  return [this, weak] {
    if (auto i = weak.lock()) _inventory->addItem(i, true);
  };
}

Room::Action Room::actionRemoveItem(const Sprite& item) {
  countStatistic("actionRemoveItem");
  InteractiveSprite* raw = item.get();
  return [this, raw] { _inventory->removeItem(raw); };
}

Room::Action Room::actionPopScene() {
  countStatistic("actionPopScene");
  return [this] { _sceneStack->pop(); };
}

Room::Action Room::actionTemporal(double duration, Action onTimer, Predicate predicate) {
  countStatistic("actionTemporal");
  return [this, duration, onTimer = std::move(onTimer), predicate = std::move(predicate)] {
    // The predicate is asked when the time is up, not when the timer is set. The closure copies
    // both functions, so one action can be run several times, with a timer for each run.
    auto fire = [onTimer, predicate] {
      if (evaluatePredicate(predicate)) Utility::execute(onTimer);
    };
    platform::Runtime* rt = platform::Runtime::currentOrNull();
    if (!rt) {
      platform::trace("actionTemporal: no runtime to time the action; it runs at once");
      fire();
      return;
    }
    if (!_timers) {
      _timers = std::make_unique<platform::TimerGroup>(rt->scheduler());
      _timerRuntime = rt;
    }
    // duration is in seconds, the timer in milliseconds: 2.5 becomes 2500.
    _timers->setTimeout(duration * 1000, fire);
  };
}

Room::Action Room::actionGate(Predicate predicate, Action success, Action fail) {
  return [predicate = std::move(predicate), success = std::move(success), fail = std::move(fail)] {
    Utility::execute(evaluatePredicate(predicate) ? success : fail);
  };
}

Room::Action Room::actionGateMapping(std::vector<std::pair<Predicate, Action>> predicatesAndActions) {
  return [pairs = std::move(predicatesAndActions)] {
    // The first match wins and later predicates are not asked, so the order of the pairs matters,
    // above all with predicates that use up an item.
    for (const auto& [predicate, action] : pairs)
      if (evaluatePredicate(predicate)) {
        Utility::execute(action);
        return;
      }
  };
}

// ---------------------------------------------------------------------------------------------
// Acting at once

void Room::actionShowZoom(const Sprite& item, const Scene& zoom, Action onShow, Action onHide) {
  countStatistic("actionShowZoom");
  if (!item || !zoom) throw std::invalid_argument("actionShowZoom: an item and a zoom scene are needed");
  std::weak_ptr<InteractiveSprite> weakItem = item;
  std::weak_ptr<platform::Container> weakZoom = zoom;
  // Takes the item out of the inventory when its zoom scene opens and gives the stack a callback
  // that puts it back. The item is held weakly in between, so something else has to own it until
  // then; otherwise the callback just runs onHide.
  auto activate = [this, weakItem, weakZoom, onShow = std::move(onShow), onHide = std::move(onHide)] {
    auto shown = weakItem.lock();
    auto scene = weakZoom.lock();
    if (!shown || !scene) return;
    auto popCallback = [this, weakItem, onHide] {
      if (auto back = weakItem.lock()) _inventory->addItem(back, false);
      Utility::execute(onHide);
    };
    _sceneStack->push(scene, true, std::nullopt, popCallback);
    _inventory->removeItem(shown.get());
    Utility::execute(onShow);
  };
  _inventory->defineTrigger(item, activate, {});
}

void Room::actionCombination(const Sprite& itemA, const Sprite& itemB, const Sprite& resultItem, Action onCombine) {
  countStatistic("actionCombination");
  _inventory->defineCombination(itemA, itemB, resultItem, std::move(onCombine));
}

void Room::finishRoom(const std::string& exitEvent) {
  platform::Event e(exitEvent);
  dispatchEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Predicates

Room::Predicate Room::predicateItem(const Sprite& item) {
  countStatistic("predicateItem");
  InteractiveSprite* raw = item.get();
  return [this, raw] {
    // A successful answer uses the item up, so asking has a cost. In predicateAnd it belongs last:
    // ahead of a check that then fails, it would take the item and still refuse the tap.
    if (!raw || _inventory->selectedItem() != raw) return false;
    _inventory->removeItem(raw);
    return true;
  };
}

Room::Predicate Room::predicateItemMultiUse(const Sprite& item) {
  countStatistic("predicateItemMultiUse");
  InteractiveSprite* raw = item.get();
  return [this, raw] { return raw && _inventory->selectedItem() == raw; };
}

Room::Predicate Room::predicateAnyOfItems(const std::vector<Sprite>& items) {
  countStatistic("predicateAnyOfItems");
  std::vector<InteractiveSprite*> list;
  for (const Sprite& i : items) list.push_back(i.get());
  return [this, list] {
    // Only the selected item can match, so at most one is used up even when the player holds
    // several of the list.
    for (InteractiveSprite* i : list)
      if (i && _inventory->selectedItem() == i) {
        _inventory->removeItem(i);
        return true;
      }
    return false;
  };
}

Room::Predicate Room::predicateNoneOfItems(const std::vector<Sprite>& items) {
  countStatistic("predicateNoneOfItems");
  std::vector<InteractiveSprite*> list;
  for (const Sprite& i : items) list.push_back(i.get());
  return [this, list] {
    InteractiveSprite* selected = _inventory->selectedItem();
    // Empty hands count as none of the items. Null entries cannot match, since a selection is
    // present when the list is searched.
    return !selected || std::find(list.begin(), list.end(), selected) == list.end();
  };
}

Room::Predicate Room::predicateNotItem(const Sprite& item) {
  countStatistic("predicateNotItem");
  InteractiveSprite* raw = item.get();
  return [this, raw] { return _inventory->selectedItem() != raw || !raw; };
}

Room::Predicate Room::predicateInInventory(const Sprite& item) {
  countStatistic("predicateInInventory");
  InteractiveSprite* raw = item.get();
  return [this, raw] { return _inventory->hasItem(raw); };
}

Room::Predicate Room::predicateNotInInventory(const Sprite& item) {
  countStatistic("predicateNotInInventory");
  InteractiveSprite* raw = item.get();
  return [this, raw] { return !_inventory->hasItem(raw); };
}

Room::Predicate Room::predicateEnabled(const Flippable& target) {
  countStatistic("predicateEnabled");
  IFlippable* raw = flippables({target}).front();
  return [raw] { return raw && raw->enabled(); };
}

Room::Predicate Room::predicateDisabled(const Flippable& target) {
  countStatistic("predicateDisabled");
  IFlippable* raw = flippables({target}).front();
  // A null target gives false here and in predicateEnabled, so the two are not exact opposites.
  return [raw] { return raw && !raw->enabled(); };
}

Room::Predicate Room::predicateMultiple(const std::vector<Flippable>& elements, const PredicateBuilder& predicate) {
  countStatistic("predicateMultiple");
  std::vector<Predicate> made;
  made.reserve(elements.size());
  // The builder runs here, once per element, while the combined test runs later, whenever it is
  // asked. An empty list gives a predicate that is true.
  for (const Flippable& e : elements) made.push_back(predicate ? predicate(e) : Predicate{});
  return predicateAnd(std::move(made));
}

Room::Predicate Room::predicateMultiple(const std::vector<Flippable>& elements,
                                        Predicate (Room::*predicate)(const Flippable&)) {
  return predicateMultiple(elements, [this, predicate](const Flippable& f) { return (this->*predicate)(f); });
}

Room::Predicate Room::predicateAnd(std::vector<Predicate> predicates) {
  countStatistic("predicateAnd");
  return [predicates = std::move(predicates)] {
    // Stops at the first refusal, so later predicates are neither asked nor able to use up an
    // item; the order of the list is part of its meaning.
    for (const Predicate& p : predicates)
      if (!evaluatePredicate(p)) return false;
    return true;
  };
}

// ---------------------------------------------------------------------------------------------
// Narrator

Room::Action Room::actionActorDeliverLines(const std::string& linePrefix, bool tapToContinue, Action onComplete) {
  countStatistic("actionActorDeliverLines");
  // The constructor makes _actor only when needsActor is set, so its lack shows while the room is
  // built and not at the tap.
  if (!_actor) throw std::logic_error("actionActorDeliverLines(" + linePrefix + "): this room has no narrator panel");
  return _actor->linesAction(linePrefix, tapToContinue, std::move(onComplete));
}

}  // namespace quillfen::escapes
