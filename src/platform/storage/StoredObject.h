// One named persistent object, read once from LocalStorage and written back on flush().
//
// get(name) gives the same StoredObject for the same file while anyone holds it; once the last
// holder lets go, the next get() reads the file again. data() is always a JSON object: the stored
// one when the read was Ok, an empty one when the file was missing, damaged or the name refused
// (readStatus() tells which). A damaged file stays on disk until the first flush() replaces it;
// callers that want to keep it call copyAside() before that.
// flush() writes data() atomically and returns whether it reached the disk (false after a trace
// line; the previous file is then intact). data() replaced by something other than an object is
// not written.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/LocalStorage.h"

namespace platform {

class StoredObject {
 public:
  // The object name in the storage directory, or in storage's folder.
  static std::shared_ptr<StoredObject> get(const std::string& name);
  static std::shared_ptr<StoredObject> get(const std::string& name, const LocalStorage& storage);

  const std::string& name() const { return _name; }
  LocalStorage::Status readStatus() const { return _status; }

  nlohmann::ordered_json& data() { return _data; }
  const nlohmann::ordered_json& data() const { return _data; }

  bool flush();
  // Empties data() and removes the file.
  bool clear();
  // Keeps the file as it is now under "<name>.<suffix>" (see LocalStorage::copyAside).
  bool copyAside(const std::string& suffix) const { return _storage.copyAside(_name, suffix); }

  StoredObject(std::string name, LocalStorage storage);  // reads the file; use get()

 private:
  std::string _name;
  LocalStorage _storage;
  LocalStorage::Status _status;
  nlohmann::ordered_json _data;
};

}  // namespace platform
