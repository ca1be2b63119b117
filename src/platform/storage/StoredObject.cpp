/*
 * Shares one in-memory copy of each stored JSON file among its holders, so they see each other's
 * edits. get() turns the name into a path, looks it up among weak pointers and reads the file only
 * when no live object is found. Edits stay in memory until flush().
 */
#include "platform/storage/StoredObject.h"

#include <map>
#include <mutex>

namespace platform {

namespace {
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<StoredObject>> objects;  // by file path
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

StoredObject::StoredObject(std::string name, LocalStorage storage)
    : _name(std::move(name)), _storage(std::move(storage)) {
  auto result = _storage.read(_name);
  _status = result.status;
  _data = std::move(result.value);
}

std::shared_ptr<StoredObject> StoredObject::get(const std::string& name) { return get(name, LocalStorage()); }

std::shared_ptr<StoredObject> StoredObject::get(const std::string& name, const LocalStorage& storage) {
  // Fix the folder now, so that the object keeps writing where it was read from.
  LocalStorage fixed(storage.directory());
  auto file = fixed.pathOf(name);
  if (!file) return std::make_shared<StoredObject>(name, fixed);  // refused: reads Missing, never flushes
  auto& r = registry();
  // Held through the read too: otherwise two threads asking for one new file could each build an
  // object, and the later flush would overwrite the other's data.
  std::lock_guard lock(r.mutex);
  auto& slot = r.objects[file->string()];
  if (auto existing = slot.lock()) return existing;
  auto made = std::make_shared<StoredObject>(name, fixed);
  slot = made;
  // Must follow the filling of slot, since a slot still empty counts as expired and would be
  // erased.
  std::erase_if(r.objects, [](const auto& entry) { return entry.second.expired(); });
  return made;
}

bool StoredObject::flush() { return _storage.write(_name, _data); }

bool StoredObject::clear() {
  _data = nlohmann::ordered_json::object();
  return _storage.remove(_name);
}

}  // namespace platform
