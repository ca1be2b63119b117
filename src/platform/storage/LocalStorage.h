// Persistent local storage of named JSON objects, one file "<name>.json" per object in one folder
// (by default the storage directory, looked up at each call).
//
// Names are 1 to 128 characters of [A-Za-z0-9_.-] that do not start with '.'; any other name is
// refused with a trace line (reads give Missing, changes give false).
//
// read() never throws: a file that is empty, truncated, not JSON, not valid UTF-8, binary, not a
// JSON object, nested deeper than 256 levels, over 16 MiB or unreadable is Damaged, after one trace
// line; the value is then an empty object. Zero bytes at the very end of a file (what some file
// systems leave after a crash) are ignored.
// write() replaces the file atomically (AtomicFile): after a failure or a crash the previous file
// is intact and still reads Ok. copyAside() keeps a copy of the current file under another name
// (a damaged record, or a backup before it is overwritten). names() lists the stored objects.
#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LocalStorage {
 public:
  enum class Status { Missing, Ok, Damaged };
  struct ReadResult {
    Status status = Status::Missing;
    nlohmann::ordered_json value = nlohmann::ordered_json::object();  // the stored object when Ok, else empty
  };

  // The storage directory at the time of each call.
  LocalStorage() = default;
  explicit LocalStorage(std::filesystem::path directory) : _directory(std::move(directory)) {}

  std::filesystem::path directory() const;

  ReadResult read(std::string_view name) const;
  // value must be a JSON object; anything else is refused.
  bool write(std::string_view name, const nlohmann::ordered_json& value) const;
  // True when the object's file is gone afterwards (also when there was none).
  bool remove(std::string_view name) const;
  bool exists(std::string_view name) const;
  // The file that holds name; nothing for a refused name.
  std::optional<std::filesystem::path> pathOf(std::string_view name) const;
  // Copies the current file of name, as it is (damaged or not), to the object "<name>.<suffix>",
  // atomically. False (with a trace line) when there is no file or either name is refused.
  bool copyAside(std::string_view name, std::string_view suffix) const;

  // The names of the objects in the folder whose names start with prefix, in no set order.
  std::vector<std::string> names(std::string_view prefix = {}) const;

  static bool isValidName(std::string_view name);

 private:
  std::optional<std::filesystem::path> _directory;
};

}  // namespace platform
