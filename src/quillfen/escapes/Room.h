// Room ("#room"): the base of every level. A level is a subclass whose constructor does all of its
// work: it sets its sound banks, creates its scene documents, wires taps on scene objects to actions
// guarded by predicates, declares item combinations, locks and puzzles, and starts the room with its
// main scene.
//
// Children, bottom to top: the scene stack (clipped to the scene, 0, 0, sceneWidth x sceneHeight),
// the level plate (the LevelNumber's view), the inventory, the narrator panel (only when built with
// a narrator; added hidden) and the debug sound log (shown only under debugShowSoundList). The
// shell later adds its overlay on top. The room positions none of them; the skin does.
//
// Gameplay messages (GameplayEvent) are raised synchronously, in the middle of the step that causes
// them, on the room, its scene stack, its inventory or its narrator panel; every one of them goes to
// the room's one handler, which hands it to the SoundRouter (at most one sound per message, nothing
// while the room has no parent or sounds are disabled). Outcome events are plain events raised on
// the room: ROOM_FINISHED, ROOM_FINISHED_DIAMOND_ENTRANCE, DiamondFoundEvent::FOUND and
// NotEnoughDiamondsEvent::NOT_ENOUGH_DIAMONDS; their handlers run inside the step that raises them.
//
// Tap wiring (every "wires a tap" builder): a release of the pointer over the target runs, in this
// order: the selected item's name is taken ("emptyHanded" with none); the builder's handler runs
// (it evaluates its predicate once and does nothing more when it fails; a predicate may consume the
// item); "<doc>.<object>.used.<item>" is raised whatever happened. Each wiring is a subscription of
// its own, run in wiring order. A missing target, or one that is no display container, is refused
// at wiring time with std::logic_error("Target has to be either of those!").
//
// Show and hide always go through changeEnabledState: a message "<doc>.<object>.show" / ".hide"
// only when an InteractiveSprite's state really changes; followers and state flags change silently.
//
// Callbacks (actions, continuations) may be empty: an empty one is skipped, an empty predicate
// passes. Callbacks given to actionUse and actionRemove may take the tapped object as their one
// argument. Closures hold raw pointers to the objects they work on: the objects belong to the
// room's documents, which live as long as the room.
//
// Lifetime: the room owns its timers (actionTemporal), tweens and subscriptions. dispose() cancels
// the timers, stops every tween inside the room without completions, removes every subscription it
// made, drops the scenes, disposes the asset package and removes all children; nothing fires into a
// disposed room afterwards. The destructor does the first three as well. The room is not used after
// dispose.
//
// Build-time errors (programming errors in a level script) are exceptions: std::logic_error with
// the messages above and an empty message for actionFlipMultiple with fewer than two targets,
// std::invalid_argument for other malformed arguments. Run-time trouble is one trace line.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/display/Container.h"
#include "platform/time/Scheduler.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/LevelNumber.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/escapes/SoundRouter.h"
#include "quillfen/escapes/StateBoolean.h"
#include "quillfen/escapes/TapAction.h"
#include "quillfen/escapes/debug/Statistics.h"
#include "quillfen/export/objects/IDocument.h"
#include "quillfen/export/objects/InteractiveSprite.h"
#include "quillfen/util/Utility.h"

namespace platform {
class Runtime;
}

namespace quillfen::util {
class IPackage;
}

namespace quillfen::exports {
class ExporterSupportSound;
}

namespace quillfen::escapes {

class Actor;
class SoundLogs;
class Skin;
class Series;
class CombinationLock;
class RotationPuzzle;
class SwapPuzzle;
class ExchangePuzzle;

class Room : public platform::Container {
 public:
  static inline const std::string ROOM_FINISHED = "roomFinished";
  static inline const std::string ROOM_FINISHED_DIAMOND_ENTRANCE = "diamondEntrance";
  static inline const std::string EMPTY_HANDED = "emptyHanded";

  using Sprite = std::shared_ptr<exports::InteractiveSprite>;
  using Object = std::shared_ptr<platform::DisplayObject>;
  using Flippable = std::shared_ptr<exports::IFlippable>;
  using Scene = std::shared_ptr<platform::Container>;
  using Action = std::function<void()>;
  using Predicate = std::function<bool()>;
  using PredicateBuilder = std::function<Predicate(const Flippable&)>;
  using SeriesPtr = std::shared_ptr<Series>;
  using SoundBank = std::shared_ptr<exports::ExporterSupportSound>;

  explicit Room(std::shared_ptr<util::IPackage> packageBacking, bool needsActor = false);
  ~Room() override;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  virtual void dispose();
  bool disposed() const { return _disposed; }

  // ---- Structure (rooms) ----
  // Builds the document class D from the room's asset package and keeps it for the room's life.
  template <class D>
  std::shared_ptr<D> createScene() {
    static_assert(std::is_base_of_v<platform::Container, D> && std::is_base_of_v<exports::IDocument, D>,
                  "a scene is a document: a display container that implements IDocument");
    auto scene = std::make_shared<D>(_packageBacking);
    _scenes.push_back(scene);
    return scene;
  }
  const std::vector<Scene>& scenes() const { return _scenes; }
  // Pushes the level's first scene, fading in from a 1.5 times zoom on the scene's centre.
  void startRoom(const Scene& scene);

  SceneStack& sceneStack() const { return *_sceneStack; }
  Inventory& inventory() const { return *_inventory; }
  Actor* actor() const { return _actor.get(); }
  LevelNumber& levelNumber() { return _levelNumber; }
  SoundLogs& soundLogs() const { return *_soundLogs; }
  const Statistics& statistics() const { return _statistics; }
  const std::shared_ptr<util::IPackage>& packageBacking() const { return _packageBacking; }
  bool soundsDisabled() const { return _router.soundsDisabled(); }
  void setSoundsDisabled(bool disabled) { _router.setSoundsDisabled(disabled); }
  const SoundRouter& soundRouter() const { return _router; }

  // Replaces the ordered list of sound banks asked for each message (the level's own, then the
  // common bank).
  void setSoundHandlers(std::vector<SoundBank> soundHandlers);
  // Keeps the skin for the room's life and attaches it to the room.
  void attachSkin(std::shared_ptr<Skin> skin);
  const std::shared_ptr<Skin>& skin() const { return _skin; }

  // ---- Engine-internal: used by the actions, series, locks and puzzles ----
  void changeEnabledState(exports::IFlippable* flippable, bool value);
  // Raises a gameplay message on the room.
  void raiseMessage(const std::string& message);
  // Subscribes handler as a tap wiring (see above) and returns the wired object.
  platform::DisplayObject* assignClickEvent(const Object& target, std::function<void()> handler);
  // Under a debugging runtime, a secondary-button release on sprite runs callback; otherwise
  // nothing is subscribed.
  void debugTrigger(platform::DisplayObject* sprite, Action callback);
  // The selected item's name, or "emptyHanded".
  std::string selectedItemName() const;
  static bool evaluatePredicate(const Predicate& predicate) { return !predicate || predicate(); }
  // The name of the nearest document at or above object, "-" when there is none.
  static std::string documentNameOf(const platform::DisplayObject& object);
  // Keeps something alive for the room's life (locks, puzzles, state flags).
  void keep(std::shared_ptr<void> part) { _parts.push_back(std::move(part)); }
  void countStatistic(const std::string& builder) { _statistics.countStatistic(builder); }

  // ---- Tap builders ----
  void actionUse(const Object& area, TapAction action, Predicate predicate = {}, Action onComplete = {});
  void actionRemove(const Sprite& area, TapAction action, Predicate predicate = {});
  void actionFlip(const Sprite& target, const Flippable& newTarget = nullptr, Predicate predicate = {},
                  Action onComplete = {});
  void actionFlipMultiple(const std::vector<Sprite>& targets, Predicate predicate = {}, Action onComplete = {});
  void actionTake(const Sprite& target, const Sprite& itemToAdd, Predicate predicate = {}, Action onComplete = {});
  void actionMove(const Object& target, const Scene& scene, Predicate predicate = {}, bool transparent = false,
                  Action onComplete = {});
  void actionExit(const Object& target, Predicate predicate = {}, Action onComplete = {},
                  const std::string& exitEvent = ROOM_FINISHED);
  void actionRedirect(const Object& target, const Object& redirectedTarget, Predicate predicate = {});
  // Adds amount to the target's remembered rotation, brought into [0, 360), then onRotate.
  void actionRotation(const Sprite& target, int amount, Action onRotate, Predicate predicate = {});

  // ---- Actions ----
  Action actionMultiple(std::vector<Action> actions, Predicate predicate = {});
  Action actionEnable(const std::vector<Flippable>& toShow, Predicate predicate = {});
  Action actionDisable(const std::vector<Flippable>& toHide, Predicate predicate = {});
  Action actionToggle(const std::vector<Flippable>& toToggle, Predicate predicate = {});
  Action actionAddItem(const Sprite& item);
  Action actionRemoveItem(const Sprite& item);
  Action actionPopScene();
  // Each run starts a new one-shot timer of duration seconds, owned by the room; when it fires the
  // predicate is evaluated and onTimer runs when it passes.
  Action actionTemporal(double duration, Action onTimer, Predicate predicate = {});
  Action actionGate(Predicate predicate, Action success, Action fail);
  // Pairs of predicate and action: the action of the first pair whose predicate passes runs.
  Action actionGateMapping(std::vector<std::pair<Predicate, Action>> predicatesAndActions);

  // ---- Acting at once ----
  void actionShowZoom(const Sprite& item, const Scene& zoom, Action onShow = {}, Action onHide = {});
  void actionCombination(const Sprite& itemA, const Sprite& itemB, const Sprite& resultItem, Action onCombine = {});
  void finishRoom(const std::string& exitEvent = ROOM_FINISHED);

  // ---- Predicates ----
  Predicate predicateItem(const Sprite& item);
  Predicate predicateItemMultiUse(const Sprite& item);
  Predicate predicateAnyOfItems(const std::vector<Sprite>& items);
  Predicate predicateNoneOfItems(const std::vector<Sprite>& items);
  Predicate predicateNotItem(const Sprite& item);
  Predicate predicateInInventory(const Sprite& item);
  Predicate predicateNotInInventory(const Sprite& item);
  Predicate predicateEnabled(const Flippable& target);
  Predicate predicateDisabled(const Flippable& target);
  Predicate predicateMultiple(const std::vector<Flippable>& elements, const PredicateBuilder& predicate);
  // The same with a predicate builder of the room, e.g. &Room::predicateDisabled.
  Predicate predicateMultiple(const std::vector<Flippable>& elements, Predicate (Room::*predicate)(const Flippable&));
  Predicate predicateAnd(std::vector<Predicate> predicates);

  // ---- Series and combination locks ----
  Action actionSeriesNext(const SeriesPtr& series, Action onCorrect = {});
  Action actionSeriesPrevious(const SeriesPtr& series, Action onCorrect = {});
  Action actionSeriesSet(const SeriesPtr& series, const Sprite& target, Action onCorrect = {});
  Predicate predicateSeriesSelection(const SeriesPtr& series, const Sprite& selection);
  std::shared_ptr<CombinationLock> actionCombinationLock(const std::vector<Object>& locks,
                                                         const std::vector<std::vector<Sprite>>& combinations,
                                                         Action onSolved, const std::string& name = "Combination",
                                                         Predicate predicate = {});

  // ---- Picture puzzles ----
  std::shared_ptr<RotationPuzzle> actionRotationInteraction(const std::vector<Sprite>& elements, int turns,
                                                            Predicate predicate = {}, Action onComplete = {});
  std::shared_ptr<RotationPuzzle> actionRotationPuzzle(const Sprite& rotationPuzzle, int splitX, int splitY,
                                                       Action onComplete);
  std::shared_ptr<SwapPuzzle> actionSwapInteraction(const std::vector<Sprite>& elements, const Sprite& marker,
                                                    Predicate predicate = {}, Action onComplete = {});
  std::shared_ptr<SwapPuzzle> actionSwapPuzzle(const Sprite& swapPuzzle, const Sprite& marker, int splitX, int splitY,
                                               Predicate predicate = {}, Action onComplete = {});
  std::shared_ptr<ExchangePuzzle> actionExchangePuzzle(const std::vector<Object>& spots,
                                                       const std::vector<std::vector<Sprite>>& individualElements,
                                                       const std::vector<Sprite>& itemCollection, Action onComplete,
                                                       Predicate predicate = {});

  // ---- Rubies and state flags ----
  Action actionDiamondFound(int id, const Sprite& target);
  void markDiamondAsFound(int id);
  bool wasDiamondFound(int id) const;
  std::shared_ptr<StateBoolean> createStateBoolean(bool value);

  // ---- Narrator ----
  // The chain of narrator lines of a prefix; refused (std::logic_error) in a room without narrator.
  Action actionActorDeliverLines(const std::string& linePrefix, bool tapToContinue = true, Action onComplete = {});

 protected:
  void actionDiamondWasFoundBefore(int id, Action onFound);
  void actionNotifyMenuNotEnoughDiamonds();

 private:
  struct IdWithCallback {
    int id;
    Action callback;
  };
  struct Wiring {
    std::weak_ptr<platform::DisplayObject> target;
    platform::EventDispatcher::ListenerId id;
  };

  std::vector<IdWithCallback> _foundListeners;
  std::vector<int> _found;
  std::shared_ptr<SceneStack> _sceneStack;
  std::shared_ptr<Inventory> _inventory;
  std::shared_ptr<Actor> _actor;
  LevelNumber _levelNumber;
  Statistics _statistics;
  std::shared_ptr<SoundLogs> _soundLogs;
  SoundRouter _router;
  std::shared_ptr<util::IPackage> _packageBacking;
  std::vector<Scene> _scenes;

  std::shared_ptr<Skin> _skin;
  std::unique_ptr<platform::TimerGroup> _timers;
  platform::Runtime* _timerRuntime = nullptr;  // whose scheduler _timers uses
  std::vector<Wiring> _wirings;
  std::vector<std::shared_ptr<void>> _parts;
  bool _disposed = false;

  void onGameplayChange(platform::Event& event);
  void listenTo(platform::DisplayObject& part);
  void teardown();
  // Raw pointers to the flippables; state flags that are not display objects are kept alive.
  std::vector<exports::IFlippable*> flippables(const std::vector<Flippable>& list);
  // The centre of the object's hit area, or of the object: x + width / 2, y + height / 2 in the
  // coordinates of its parent.
  static platform::Point pointOfInterest(const platform::DisplayObject& target);
  void flyCopy(exports::InteractiveSprite& target, exports::InteractiveSprite& item);
};

}  // namespace quillfen::escapes
