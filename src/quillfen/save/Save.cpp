/*
 * Keeps the player's progress and switches in one in-memory record and mirrors it to a stored
 * object on disk. load() copies the stored fields into the record, and update() writes the whole
 * record back. Setters of switches, rubies and flags write at once, whereas changes to level
 * states stay in memory until the next update(). When loading finds damage, a flag in the shared
 * state makes the next update() keep the old file aside before it is replaced.
 */
#include "quillfen/save/Save.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/storage/LocalStorage.h"
#include "platform/storage/StoredObject.h"
#include "platform/system/Paths.h"
#include "platform/system/Trace.h"
#include "quillfen/ads/Publisher.h"
#include "quillfen/save/Diamonds.h"
#include "quillfen/save/Levels.h"

namespace quillfen::save {

namespace {
using nlohmann::json;
using ads::Publisher;

constexpr const char* PROPERTY = "save";
const std::string DAMAGED_SUFFIX = "damaged";
constexpr long KEPT_DAMAGED = 5;  // damaged copies kept, the newest
constexpr const char* BACKUP_SUFFIX = "backup";

// The progress as a new player has it, and the fallback for fields that fail to load. The core
// table covers levels 1 to 15 and the expansion table 16 to 18; the two must not overlap, since
// tableOf() takes the first match.
struct Record {
  bool musicOn = true;
  bool soundsOn = true;
  bool animationOn = false;
  Levels coreLevels{15, 0};
  Levels expansionLevels{3, 15};
  Diamonds diamonds;
  bool ratingShown = false;
  bool secretRoomOpened = false;

  // Without this a new player would have no level available to start.
  Record() { coreLevels.makeAvailable(1); }
};

struct LoadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The one shared state behind the static methods. storage is declared before object, so object,
// which was obtained from it, is destroyed first.
struct State {
  Record record;
  std::unique_ptr<platform::LocalStorage> storage;
  std::shared_ptr<platform::StoredObject> object;
  bool damagedOnDisk = false;  // a damaged file is still on disk and not yet kept aside
};

State& state() {
  static State s;
  return s;
}

Record& record() { return state().record; }

// Opens the storage and the object at first use. Code that touches s.storage or s.object directly
// must call this before, as both are null until then.
platform::StoredObject& storedObject() {
  auto& s = state();
  if (!s.object) {
    s.storage = std::make_unique<platform::LocalStorage>(platform::storageDirectory());
    s.object = platform::StoredObject::get(Publisher::SAVE_LOCATION, *s.storage);
  }
  return *s.object;
}

// A stored switch or flag: a missing key reads false; a value that is not a Boolean is refused.
void readSwitch(const json& stored, const char* key, bool& field) {
  auto it = stored.find(key);
  if (it == stored.end()) {
    // The default in Record does not survive a missing key: a stored record without musicOn turns
    // music off, though a new record has it on.
    field = false;
    return;
  }
  if (!it->is_boolean()) throw LoadFailure(std::string(key) + ": not a Boolean");
  field = it->get<bool>();
}

template <class Table>
void readTable(const json& stored, const char* key, Table& field) {
  auto it = stored.find(key);
  if (it == stored.end()) throw LoadFailure(std::string(key) + ": missing");
  try {
    field.deserialize(*it);
  } catch (const std::runtime_error& e) {
    // Puts the key in front, giving for example "coreLevels: available is missing". The table
    // itself is unchanged, because deserialize() assigns only after everything was read.
    throw LoadFailure(std::string(key) + ": " + e.what());
  }
}

// Traces one reason for a failed load, with the heading only before the first one, and marks the
// file as damaged so that update() keeps a copy before overwriting it.
void failed(const std::string& why) {
  if (!state().damagedOnDisk) platform::trace("Loading save file failed!");
  platform::trace("  " + why);
  state().damagedOnDisk = true;
}

// Copies every field that reads well; a field that does not keeps its default, so one bad value
// never costs the levels and rubies beside it.
void copyStored(const json& stored) {
  if (!stored.is_object()) {
    failed("save: not an object");
    return;
  }
  Record& r = record();
  // Each read gets its own catch, so an error ends that field alone and the following ones are
  // still tried.
  auto field = [](auto&& read) {
    try {
      read();
    } catch (const std::exception& e) {
      failed(e.what());
    }
  };
  field([&] { readSwitch(stored, "musicOn", r.musicOn); });
  field([&] { readSwitch(stored, "soundsOn", r.soundsOn); });
  field([&] { readSwitch(stored, "animationOn", r.animationOn); });
  field([&] { readTable(stored, "coreLevels", r.coreLevels); });
  field([&] { readTable(stored, "expansionLevels", r.expansionLevels); });
  field([&] { readTable(stored, "diamonds", r.diamonds); });
  field([&] { readSwitch(stored, "ratingShown", r.ratingShown); });
  // Unlike the other switches, this one may be absent: the record then keeps its present value
  // instead of being set to false.
  if (stored.contains("secretRoomOpened")) field([&] { readSwitch(stored, "secretRoomOpened", r.secretRoomOpened); });
}

// The number of a kept damaged copy "<record>.damaged<n>", or 0 for any other name.
long damagedNumberOf(const std::string& name) {
  const std::string prefix = Publisher::SAVE_LOCATION + "." + DAMAGED_SUFFIX;
  // At most 9 digits are accepted, so the number stays below 1,000,000,000 and cannot overflow
  // even a 32-bit long.
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || !name.starts_with(prefix)) return 0;
  long n = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

// Keeps a damaged file aside before anything replaces it, under a number of its own, so that a
// later damage never overwrites an earlier copy; only the last KEPT_DAMAGED copies stay. False
// when the file is still on disk and could not be kept.
bool keepDamagedFile() {
  auto& s = state();
  if (!s.damagedOnDisk) return true;
  // Called for its side effect: it makes sure that s.storage and s.object exist.
  storedObject();
  if (s.storage->exists(Publisher::SAVE_LOCATION)) {
    std::vector<long> kept;
    for (const std::string& name : s.storage->names(Publisher::SAVE_LOCATION + "." + DAMAGED_SUFFIX))
      if (long n = damagedNumberOf(name)) kept.push_back(n);
    // Numbers continue after the highest one kept, not after the count, so gaps left by removed
    // copies are not filled. With 3 and 7 present the next is 8.
    const long next = kept.empty() ? 1 : *std::max_element(kept.begin(), kept.end()) + 1;
    const std::string suffix = DAMAGED_SUFFIX + std::to_string(next);
    if (!s.object->copyAside(suffix)) {
      platform::trace("Progress not saved: the damaged record could not be kept aside");
      // The damaged flag stays set, so the next update() tries to keep the file again and still
      // does not overwrite it.
      return false;
    }
    platform::trace("The damaged progress record was kept as " + Publisher::SAVE_LOCATION + "." + suffix);
    // Old copies go only after the new one was made. With 1 to 5 kept and next 6, the bound is 6 -
    // 5 = 1, so copy 1 is removed and 2 to 6 remain.
    for (long n : kept)
      if (n <= next - KEPT_DAMAGED) s.storage->remove(Publisher::SAVE_LOCATION + "." + DAMAGED_SUFFIX + std::to_string(n));
  }
  s.damagedOnDisk = false;
  return true;
}

// The stored form keeps its keys in the record's own order.
nlohmann::ordered_json orderedTable(const json& table, std::initializer_list<const char*> keys) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // at() throws for a key the table does not have, and a key not listed here is not stored, so the
  // list must match what serialize() of the table gives.
  for (const char* key : keys) out[key] = table.at(key);
  return out;
}

// Plain json sorts its keys by name, hence the copy into an ordered object. A new field of Record
// must be added here as well as in serializeRecord() and copyStored(), or it will not survive a
// restart.
nlohmann::ordered_json storedForm(const json& r) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const char* key : {"musicOn", "soundsOn", "animationOn"}) out[key] = r.at(key);
  out["coreLevels"] = orderedTable(r.at("coreLevels"), {"count", "shift", "available", "finished"});
  out["expansionLevels"] = orderedTable(r.at("expansionLevels"), {"count", "shift", "available", "finished"});
  out["diamonds"] = r.at("diamonds");
  for (const char* key : {"ratingShown", "secretRoomOpened"}) out[key] = r.at(key);
  return out;
}

json serializeRecord(const Record& r) {
  return {{"musicOn", r.musicOn},
          {"soundsOn", r.soundsOn},
          {"animationOn", r.animationOn},
          {"coreLevels", r.coreLevels.serialize()},
          {"expansionLevels", r.expansionLevels.serialize()},
          {"diamonds", r.diamonds.serialize()},
          {"ratingShown", r.ratingShown},
          {"secretRoomOpened", r.secretRoomOpened}};
}

// Finds the table that holds a level, or null outside 1 to 18. The pointer leads into the shared
// record, so changes made through it take effect there.
Levels* tableOf(int level) {
  Record& r = record();
  if (r.coreLevels.containsLevel(level)) return &r.coreLevels;
  if (r.expansionLevels.containsLevel(level)) return &r.expansionLevels;
  return nullptr;
}
}  // namespace

// Fills the record from disk without resetting it first: when there is no file, or the file has no
// "save" property, the record stays as it is and nothing counts as damaged.
void Save::load() {
  auto& object = storedObject();
  switch (object.readStatus()) {
    case platform::LocalStorage::Status::Missing:
      return;
    case platform::LocalStorage::Status::Damaged:
      failed("the stored object cannot be read");
      return;
    case platform::LocalStorage::Status::Ok:
      break;
  }
  auto it = object.data().find(PROPERTY);
  if (it == object.data().end()) return;
  copyStored(*it);
}

json Save::serialize() { return serializeRecord(record()); }

bool Save::update() {
  auto& object = storedObject();
  // This must come before the flush, which would replace the damaged file. On failure the record
  // in memory keeps its changes, and a later update() can still write them.
  if (!keepDamagedFile()) return false;
  object.data()[PROPERTY] = storedForm(serialize());
  return object.flush();
}

void Save::remove() {
  auto& s = state();
  storedObject();
  // A default record is not worth a backup, and keeping one would push out the real one when the
  // key is pressed twice.
  const bool worthKeeping = serialize() != serializeRecord(Record());
  // A damaged file gets no backup here, because the update() below keeps it aside under a number
  // of its own.
  if (!s.damagedOnDisk && worthKeeping && s.storage->exists(Publisher::SAVE_LOCATION)) {
    if (s.object->copyAside(BACKUP_SUFFIX))
      platform::trace("The previous progress record was kept as " + Publisher::SAVE_LOCATION + "." + BACKUP_SUFFIX);
  }
  s.record = Record();
  update();
}

bool Save::eraseOnKey(int keyCode) {
  if (keyCode != ERASE_KEY_CODE) return false;
  remove();
  return true;
}

// The setters change the record first and then write it, so the new value holds for this run even
// when the write fails.
void Save::setMusicOn(bool value) {
  record().musicOn = value;
  update();
}
bool Save::isMusicEnabled() { return record().musicOn; }

void Save::setSoundsOn(bool value) {
  record().soundsOn = value;
  update();
}
bool Save::areSoundsEnabled() { return record().soundsOn; }

void Save::setAnimationOn(bool value) {
  record().animationOn = value;
  update();
}
bool Save::isAnimationEnabled() { return record().animationOn; }

// Changes memory only; the caller needs a later update() to store it. A level in neither table is
// ignored.
void Save::makeLevelAvailable(int level) {
  if (auto* t = tableOf(level)) t->makeAvailable(level);
}

void Save::makeLevelFinished(int level) {
  if (auto* t = tableOf(level)) t->finish(level);
}

bool Save::isLevelAvailable(int level) {
  auto* t = tableOf(level);
  return t && t->isAvailable(level);
}

bool Save::isLevelFinished(int level) {
  auto* t = tableOf(level);
  return t && t->isFinished(level);
}

int Save::lastPlayedLevelPage() {
  const int maximum = Levels::maximumLevel();
  // k stops at the first unfinished level. With 1 to 4 finished it is 5, on page 1 + 4 / 3 = 2.
  // With all 15 finished k is 16 and the formula gives 6, which the cap brings back to the last
  // page, 5.
  int k = 1;
  while (k <= maximum && isLevelFinished(k)) ++k;
  const int page = 1 + (k - 1) / Levels::levelsPerPage();
  return std::min(page, Levels::maximumPages());
}

void Save::addDiamondDiscovery(int id) {
  record().diamonds.add(id);
  update();
}
bool Save::wasDiamondFound(int id) { return record().diamonds.wasFound(id); }
int Save::diamondsCollected() { return record().diamonds.collected(); }
int Save::diamondsMissing() { return Diamonds::COUNT - diamondsCollected(); }

// Each added ruby writes the record to disk, so those already found are skipped.
void Save::enableAllDiamonds() {
  for (int id = 0; id < Diamonds::COUNT; ++id)
    if (!wasDiamondFound(id)) addDiamondDiscovery(id);
}

void Save::markRatingAsShown() {
  record().ratingShown = true;
  update();
}
bool Save::ratingShown() { return record().ratingShown; }

void Save::setSecretRoomOpened(bool value) {
  record().secretRoomOpened = value;
  update();
}
bool Save::getSecretRoomOpened() { return record().secretRoomOpened; }

// Forgets the record and closes the storage without touching the files; the next access opens the
// storage directory anew. The object is released before the storage it came from.
void Save::resetForTests() {
  auto& s = state();
  s.record = Record();
  s.object.reset();
  s.storage.reset();
  s.damagedOnDisk = false;
}

}  // namespace quillfen::save
