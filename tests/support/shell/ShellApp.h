// ShellApp: the whole application in a test, on the offscreen renderer with a stepped clock: the
// runtime (ManualClock, silent sound manager that records what plays), the game's root object, the
// menu package from the build's data folder, and the progress record in a storage folder of the
// test's choosing. restart() ends the run and starts a new one over the same storage folder, as a
// new process would (every process-wide state of the game is reset in between).
//
// Rooms come from a room factory of the test (TestRoom by default), so the level flow runs with
// small rooms whose exit and ruby are plain pictures.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/ads/AdNetworks.h"
#include "platform/display/Container.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/view/level/LevelSelect.h"

namespace quillfen::menu {
class Main;
class Menu;
}

namespace shelltest {

// A fresh, empty folder under the test binary folder, named after the running test.
std::filesystem::path freshFolder(const std::string& name);
// The build folder, whose Data holds the generated packages.
std::filesystem::path buildFolder();

class ShellApp {
 public:
  struct Options {
    std::vector<std::string> languages{"en-GB"};
    platform::AdNetworks adNetworks{};
    quillfen::view::level::LevelSelect::RoomFactory roomFactory;  // empty: TestRoom
    quillfen::view::level::LevelSelect::RoomExists roomExists;    // the test rooms that exist (empty: all)
    bool gameRooms = false;                                        // the game's own levels instead
    bool gameRecordings = false;  // the game's synthesised recordings instead of short silent ones
    std::filesystem::path applicationDirectory;                    // empty: the build folder (its Data)
  };

  explicit ShellApp(std::filesystem::path storage);
  ShellApp(std::filesystem::path storage, Options options);
  ~ShellApp();
  ShellApp(const ShellApp&) = delete;
  ShellApp& operator=(const ShellApp&) = delete;

  // Adds the game to the stage and runs frames until the title screen is on the root.
  void start();
  // Ends the run (the game leaves the stage, the runtime goes) and starts a new one.
  void restart();

  platform::Runtime& runtime() { return *_runtime; }
  platform::SilentSoundManager& sound() { return *_sound; }
  quillfen::menu::Menu& menu();
  platform::Container& root();
  // The topmost child of the menu root as T (nullptr when it is something else).
  template <class T>
  T* top() {
    platform::Container& r = root();
    return r.numChildren() ? dynamic_cast<T*>(r.getChildAt(r.numChildren() - 1)) : nullptr;
  }
  // The children of the menu root by name, bottom to top.
  std::vector<std::string> rootNames();

  // Moves the stepped clock on, one frame per 1/60 s.
  void advance(double ms);
  // Runs frames (without moving the clock much) until done() holds or a generous deadline passes;
  // for work that completes on worker threads.
  bool waitFor(const std::function<bool()>& done);
  // A primary press and release through the stage's hit test at a point of object where it is the
  // one hit (a visible, uncovered point); a failure when it has none.
  void tap(platform::DisplayObject& object);
  // Whether a tap at a stage point would reach object (or something inside it).
  bool reaches(platform::DisplayObject& object, platform::Point stagePoint);
  void keyDown(int keyCode);
  // Draws the stage at 960 x 640 into <test binary>/screens/<name>.png.
  void screenshot(const std::string& name);

  // The trace lines of the run so far.
  const std::vector<std::string>& traces() const { return *_traces; }
  bool traced(const std::string& part) const;

  const std::filesystem::path& storage() const { return _storage; }
  // The progress record as stored now ("" when there is none).
  std::string storedRecord() const;

 private:
  std::filesystem::path _storage;
  Options _options;
  std::shared_ptr<platform::ManualClock> _clock;
  std::unique_ptr<platform::Runtime> _runtime;
  std::shared_ptr<platform::SilentSoundManager> _sound;
  std::shared_ptr<quillfen::menu::Main> _main;
  std::shared_ptr<std::vector<std::string>> _traces = std::make_shared<std::vector<std::string>>();
  void begin();
  void end();
};

}  // namespace shelltest
