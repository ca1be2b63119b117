// Skin: hooks that dress display objects by the end of their name path. The path of an object is
// "." + its name appended to its parent's path, starting at the root the skin is attached to (the
// root's own path is "." + its name): the narrator's text field in a room is at
// ".#room.#actor.background.dialogText". A hook's pattern dresses every object whose path ends with
// it, whatever comes before (".#item" every item holder, "#marker" every hint marker).
//
// attach(root) leaves the previous root, takes the new one, dresses its whole tree at once when it
// is on the stage, and from then on dresses the whole tree whenever the root joins the stage, and
// each subtree added below the root while it is on the stage. Nothing is dressed while the root is
// off the stage. A scan runs an object's hooks before it scans the object's children, in index
// order, reading the child count anew each time, so children a hook adds are dressed too.
//
// Each hook dresses an object once: an object (held by a shared_ptr, as every child of the display
// tree is) that is added again, or whose ancestor is, keeps its dressing and its hooks are not run
// again; a hook registered again for a
// pattern replaces the old one and dresses also the objects the old one dressed, at their next scan.
// When several patterns end one path, their hooks run in registration order (a replaced hook keeps
// its place). Under Configuration::debugSkinWatcher (off in a release build) every path scanned is
// written to the trace log. Exceptions from hooks reach the caller of the addition.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/system/Trace.h"

namespace quillfen::escapes {

class Skin {
 public:
  using Hook = std::function<void(platform::DisplayObject&)>;

  Skin();
  virtual ~Skin();
  Skin(const Skin&) = delete;
  Skin& operator=(const Skin&) = delete;

  void registerHook(const std::string& pattern, Hook skinning);
  // A hook for objects of one kind (a TextField, a Container, ...): an object of another kind that
  // matches the pattern is left alone, with one trace line.
  template <class T, class F>
    requires(!std::is_same_v<T, platform::DisplayObject>)
  void registerHook(const std::string& pattern, F skinning) {
    registerHook(pattern, Hook([pattern, fn = std::move(skinning)](platform::DisplayObject& object) {
      if (auto* typed = dynamic_cast<T*>(&object))
        fn(*typed);
      else
        platform::trace("Skin: " + pattern + " matched " + object.name() + " of another kind");
    }));
  }

  void attach(platform::DisplayObject* root);
  platform::DisplayObject* root() const { return _root; }

  // The name path of object below the root (its own name included); object must lie below it.
  std::string pathOf(const platform::DisplayObject& object) const;

 private:
  struct Registered {
    std::string pattern;
    Hook hook;
    std::size_t id;
  };
  platform::DisplayObject* _root = nullptr;
  // Whether the root is held by a shared_ptr, and then a weak one to see whether it still lives.
  bool _rootShared = false;
  std::weak_ptr<platform::DisplayObject> _rootAlive;
  std::vector<Registered> _hooks;
  std::size_t _nextId = 0;
  platform::EventDispatcher::ListenerId _addedListener = 0, _stageListener = 0;
  // The hooks that already dressed each object; entries of objects that are gone are pruned.
  std::map<std::weak_ptr<platform::DisplayObject>, std::vector<std::size_t>,
           std::owner_less<std::weak_ptr<platform::DisplayObject>>>
      _dressed;
  std::size_t _pruneAt = 256;

  void detach();
  void scan(platform::DisplayObject& object, const std::string& nameSoFar);
  void resolveObject(platform::DisplayObject& object, const std::string& path);
  void onAdded(platform::DisplayObject& added);
  void prune();
};

}  // namespace quillfen::escapes
