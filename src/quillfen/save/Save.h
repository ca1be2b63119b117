// The player's progress record, one per process: the music, sounds and animation switches, the
// core levels 1 to 15 and the expansion levels 16 to 18, the fifteen rubies, and the flags "rating
// prompt shown" and "secret level entered". It starts with the defaults (music and sounds on,
// animation off, level 1 available, nothing else) and is kept in the local storage object
// "BrindleMoor" (Publisher::SAVE_LOCATION) under the property "save", in the storage directory of
// the first use.
//
// load() reads the stored record once at start-up. A missing object or property keeps the
// defaults. The stored values are copied in the order musicOn, soundsOn, animationOn, coreLevels,
// expansionLevels, diamonds, ratingShown, secretRoomOpened (the last only when stored); a missing
// switch or flag reads false. Each field is read on its own: a value of the wrong type or shape
// (see Levels and Diamonds), a missing table, or a file that cannot be read at all writes
// "Loading save file failed!" and a line per field saying why to the trace log, and only that
// field keeps its default; nothing is written at load. The damaged file is kept, just before the
// first write replaces it, as "BrindleMoor.damaged<n>" with a number of its own (the newest five
// stay); when it cannot be kept, that write is skipped with a trace line. The record is stored with
// its keys in the order above.
//
// Every setter writes the whole record at once (update()); makeLevelAvailable and
// makeLevelFinished do not, their caller updates once after both. Writes are atomic; a failed one
// leaves the previous file, writes a trace line and returns false from update(). remove() keeps
// the current file as "BrindleMoor.backup", then stores a fresh default record (the erase key,
// ERASE_KEY_CODE, calls it through eraseOnKey()). Levels in neither table read false and ignore
// changes; ruby ids outside 0..14 likewise. Nothing here throws.
#pragma once
#include <nlohmann/json.hpp>

namespace quillfen::save {

class Save {
 public:
  Save() = delete;

  static constexpr int ERASE_KEY_CODE = 46;  // Delete

  static void load();
  static bool update();
  static void remove();
  // Calls remove() for ERASE_KEY_CODE; returns whether it did.
  static bool eraseOnKey(int keyCode);

  static void setMusicOn(bool value);
  static bool isMusicEnabled();
  static void setSoundsOn(bool value);
  static bool areSoundsEnabled();
  static void setAnimationOn(bool value);
  static bool isAnimationEnabled();

  static void makeLevelAvailable(int level);
  static void makeLevelFinished(int level);
  static bool isLevelAvailable(int level);
  static bool isLevelFinished(int level);
  // The level selection page (1 to Levels::maximumPages()) of the first unfinished level.
  static int lastPlayedLevelPage();

  static void addDiamondDiscovery(int id);
  static bool wasDiamondFound(int id);
  static int diamondsCollected();
  static int diamondsMissing();
  static void enableAllDiamonds();

  static void markRatingAsShown();
  static bool ratingShown();
  static void setSecretRoomOpened(bool value);
  static bool getSecretRoomOpened();

  // The record in its stored form.
  static nlohmann::json serialize();

  // A fresh default record, no storage object held: the next use reads the storage again, as a
  // new process would.
  static void resetForTests();
};

}  // namespace quillfen::save
