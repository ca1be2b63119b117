/*
 * Watches a display tree and runs matching hooks on its objects. Additions and the root's arrival
 * on the stage both lead to scan, which builds each path on the way down and hands it to
 * resolveObject. That method picks the hooks by path ending and uses _dressed, keyed by object and
 * holding hook ids, to skip those already run.
 */
#include "quillfen/escapes/Skin.h"

#include <algorithm>

#include "platform/display/Container.h"
#include "platform/events/Event.h"
#include "quillfen/core/Configuration.h"

namespace quillfen::escapes {

namespace {
// The size test comes first because the subtraction would wrap round for a path shorter than the
// pattern. This is a plain text ending: "#item" also matches a name such as "big#item", ".#item"
// does not.
bool endsWith(const std::string& path, const std::string& pattern) {
  return path.size() >= pattern.size() && path.compare(path.size() - pattern.size(), pattern.size(), pattern) == 0;
}

bool isShared(const std::weak_ptr<platform::DisplayObject>& w) {
  // An object made outside a shared_ptr gives an empty weak pointer, which shares no owner.
  std::weak_ptr<platform::DisplayObject> empty;
  // An expired pointer still has an owner and so differs from an empty one; testing expired()
  // alone would take a dead shared object for one that was never shared.
  return w.owner_before(empty) || empty.owner_before(w) || !w.expired();
}
}  // namespace

Skin::Skin() = default;

Skin::~Skin() { detach(); }

void Skin::registerHook(const std::string& pattern, Hook skinning) {
  // Replacing a hook also takes a fresh id. _dressed remembers ids, not patterns, so the new hook
  // counts as not yet run on objects the old one dressed.
  std::size_t id = _nextId++;
  for (Registered& r : _hooks)
    if (r.pattern == pattern) {
      r.hook = std::move(skinning);
      r.id = id;
      return;
    }
  _hooks.push_back(Registered{pattern, std::move(skinning), id});
}

void Skin::attach(platform::DisplayObject* root) {
  detach();
  if (!root) return;
  _root = root;
  _rootAlive = root->weak_from_this();
  _rootShared = isShared(_rootAlive);
  // Both listeners capture this, so detach must remove them before the skin goes. They are in
  // place before the first scan, so that additions made by hooks during it are noticed too.
  _addedListener = root->addEventListener(platform::events::ADDED, [this](platform::Event& e) {
    if (auto* added = dynamic_cast<platform::DisplayObject*>(e.target())) onAdded(*added);
  });
  _stageListener = root->addEventListener(platform::events::ADDED_TO_STAGE, [this](platform::Event& e) {
    if (e.target() == _root) scan(*_root, "");
  });
  if (root->stage()) scan(*root, "");
}

void Skin::detach() {
  if (!_root) return;
  // A shared root that has died must not be touched. One not held by a shared_ptr cannot be
  // checked, so it has to outlive the attachment.
  if (!_rootShared || !_rootAlive.expired()) {
    _root->removeEventListener(_addedListener);
    _root->removeEventListener(_stageListener);
  }
  _root = nullptr;
  _rootAlive.reset();
  _rootShared = false;
  _addedListener = _stageListener = 0;
}

std::string Skin::pathOf(const platform::DisplayObject& object) const {
  std::vector<const platform::DisplayObject*> chain;
  for (const platform::DisplayObject* o = &object; o; o = o->parent()) {
    chain.push_back(o);
    if (o == _root) break;
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "." + (*it)->name();
  return path;
}

void Skin::onAdded(platform::DisplayObject& added) {
  // The root's own arrival is handled when it joins the stage (also through an ancestor).
  if (&added == _root || !_root || !_root->stage()) return;
  platform::Container* parent = added.parent();
  if (!parent) return;
  scan(added, pathOf(*parent));
}

void Skin::scan(platform::DisplayObject& object, const std::string& nameSoFar) {
  // A hook may take the object out of the tree; keep it alive for the rest of its scan.
  auto keep = object.weak_from_this().lock();
  // The path is fixed before the hooks run, so a hook that renames the object does not change the
  // prefix its children get.
  std::string path = nameSoFar + "." + object.name();
  resolveObject(object, path);
  if (auto* container = dynamic_cast<platform::Container*>(&object)) {
    for (int i = 0; i < container->numChildren(); ++i)
      if (auto child = container->childPtr(i)) scan(*child, path);
  }
}

void Skin::resolveObject(platform::DisplayObject& object, const std::string& path) {
  if (core::Configuration::debugSkinWatcher) platform::trace(path);

  // The hooks are copied out because one of them may call registerHook, which can reallocate
  // _hooks or replace the function being run.
  std::vector<std::pair<std::size_t, Hook>> due;
  for (const Registered& r : _hooks)
    if (endsWith(path, r.pattern)) due.emplace_back(r.id, r.hook);
  if (due.empty()) return;

  std::weak_ptr<platform::DisplayObject> key = object.weak_from_this();
  // Objects without an owner would all fall on one map key, so they are not remembered and their
  // hooks run at every scan.
  if (isShared(key)) {
    if (_dressed.size() >= _pruneAt) prune();
    std::vector<std::size_t>& done = _dressed[key];
    std::erase_if(due, [&](const auto& d) { return std::find(done.begin(), done.end(), d.first) != done.end(); });
    // Marked before the hooks run, so an addition a hook makes cannot dress the object again.
    for (const auto& d : due) done.push_back(d.first);
  }
  for (auto& d : due) d.second(object);
}

void Skin::prune() {
  std::erase_if(_dressed, [](const auto& entry) { return entry.first.expired(); });
  // Doubling keeps the full sweeps rare: 300 live entries put the next one at 600, while 100 leave
  // it at 256.
  _pruneAt = std::max<std::size_t>(256, 2 * _dressed.size());
}

}  // namespace quillfen::escapes
