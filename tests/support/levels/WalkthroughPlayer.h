// WalkthroughPlayer: plays a level the way a player does, by real taps through the stage's hit test
// on the generated layout, and checks each step of a walkthrough table as it goes.
//
// The player owns a runtime on a manual clock with a recording sound manager, the language chosen
// for the run, and the game's asset folder (the build's data folder, where the pipeline wrote the
// level packages). open(n) builds level n as the game does (GameMain::createRoom: the level's
// package, a GameSkin, the level plate), waiting for the package in a bounded poll loop; marks the
// rubies given as found before, as the shell does at room start; and lays the room on the stage.
//
// A tap lands on a visible point of its object that no other tappable object covers: the player
// searches the object's tap area (its hit area when it has one), nearest the middle first, for a
// stage point whose hit test returns the object itself, and fails the test with the object's name
// when there is none (hidden, covered, or off the screen); with middleOnly only the middle counts. With animation on, the player lets every
// running tween end (stepping the clock frame by frame, within a bound) before and after each
// action, as a player waits for a transition to finish; with animation off a frame still runs.
//
// The player can also play the rooms that the whole application shows (the second constructor): the
// runtime, its manual clock and its silent sound manager are then the application's, nothing of the
// process is set up or reset, and attach() hands it each room the application starts.
//
// Everything the room raises is journalled in order: each gameplay message, "sound:<name>" for the
// sound it played, "event:roomFinished" and "event:found <id> <x>,<y>" (or "... none").
//
// play(steps) runs a walkthrough table: each step is one action (a scene tap, an item tap, a tap on
// the narrator panel or the back button, or waiting), optionally repeated, with what must hold:
// the sounds of each repetition in order ("Name*" matches a name by its start), the back button's
// visibility, the narrator's line (its language key) and whether it waits, the top scene, objects
// shown or hidden ("Document.object"), and an optional snapshot of the stage as a PNG file. It
// stops at the first step that fails, naming the step.
#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Geometry.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/escapes/Room.h"

namespace levels {

class WalkthroughPlayer {
 public:
  struct Options {
    bool animation = false;
    // A language table linked into the program ("English", "Croatian", ...), or the name of a table
    // given in languageData.
    std::string language = "English";
    std::string languageData = {};  // when not empty: the table's text, added under `language`
    std::vector<int> foundRubies = {};  // found on an earlier visit: marked at room start
    std::filesystem::path snapshotDir = {};  // where steps with a snapshot name write their PNG files
    // Taps only at the middle of the tap area: a layout check that nothing (the back button, the
    // item column, the narrator panel, another object) covers the middle of what must be tapped.
    bool middleOnly = false;
  };

  explicit WalkthroughPlayer(Options options);
  // Plays on a runtime of the caller's (stepped by a manual clock) that owns the sound manager
  // given; animation as the game's configuration has it when a room is attached.
  WalkthroughPlayer(platform::Runtime& runtime, platform::SilentSoundManager& sound);
  ~WalkthroughPlayer();
  WalkthroughPlayer(const WalkthroughPlayer&) = delete;
  WalkthroughPlayer& operator=(const WalkthroughPlayer&) = delete;

  // Builds level n and lays it on the stage; false (and a test failure) when it cannot be built.
  bool open(int level);

  // Takes over a room that someone else built and laid on the stage: from now on its messages,
  // sounds and events go into the journal, and the actions play on it. The room attached before
  // is no longer listened to.
  void attach(std::shared_ptr<quillfen::escapes::Room> room);

  quillfen::escapes::Room& room() const { return *_room; }
  platform::Runtime& runtime() { return *_rt; }
  platform::Stage& stage() { return _rt->stage(); }
  platform::SilentSoundManager& sound() { return *_snd; }

  // The object named `name` in the scene document `document` (hit areas, groups and members
  // included), or nullptr.
  platform::DisplayObject* object(const std::string& document, const std::string& name) const;
  // The item named `name` in the item column, or nullptr.
  quillfen::exports::InteractiveSprite* item(const std::string& name) const;
  // The stage point a tap on target would use, or nothing when no visible point takes the tap.
  std::optional<platform::Point> tapPoint(platform::DisplayObject& target);

  // Player actions. Each reports a test failure naming what it could not tap and then gives false.
  bool tap(platform::DisplayObject& target, const std::string& what);
  bool tap(const std::string& document, const std::string& name);
  bool tapItem(const std::string& name);
  bool tapNarrator();
  bool tapBack();
  // Lets the clock run on, frame by frame.
  void wait(double seconds);
  // Taps the narrator panel while its line waits for a tap; the number of taps.
  int tapNarratorWhileWaiting();
  // Lets running tweens end (animation on), or runs one frame.
  void settle();

  // Renders the stage (960 x 640) into a PNG file; false and a test failure when it cannot.
  bool snapshot(const std::filesystem::path& png);

  // ---- Walkthrough tables ----
  struct Action {
    enum Kind { Tap, Item, Narrator, Back, Wait } kind = Wait;
    std::string document = {}, name = {};  // Tap: the scene and the object; Item: the item
    double seconds = 0;                    // Wait
    std::string describe() const;
  };
  static Action tapOn(std::string document, std::string name) {
    return {.kind = Action::Tap, .document = std::move(document), .name = std::move(name)};
  }
  static Action tapOnItem(std::string name) { return {.kind = Action::Item, .name = std::move(name)}; }
  static Action tapOnNarrator() { return {.kind = Action::Narrator}; }
  static Action tapOnBack() { return {.kind = Action::Back}; }
  static Action waitFor(double seconds) { return {.kind = Action::Wait, .seconds = seconds}; }

  struct Step {
    Action action = {};
    std::vector<std::string> sounds = {};  // played by each repetition, in order
    int times = 1;
    std::optional<bool> back = {};         // the back button shown afterwards
    std::string line = {};                 // the narrator line's key shown afterwards ("" = not checked)
    std::optional<bool> waits = {};        // the narrator line waits for a tap afterwards
    std::string scene = {};                // the top scene afterwards ("" = not checked)
    std::vector<std::string> shown = {}, hidden = {};  // "Document.object" afterwards
    std::string snapshot = {};             // a PNG file name in snapshotDir ("" = none)
  };
  // Plays the steps in order; false after the first one that fails.
  bool play(const std::vector<Step>& steps);
  // Does one action without checking anything; false when it could not be done.
  bool act(const Action& action);

  // ---- Scene taps ----
  // Every tap made on a scene object (tap(document, name), also from a walkthrough table), with the
  // stage rectangle of its tap area (its hit area when it has one) at the moment of the tap.
  struct SceneTap {
    std::string object;  // "Document.object"
    platform::Rect area;
  };
  const std::vector<SceneTap>& sceneTaps() const { return _sceneTaps; }

  // ---- Journal ----
  const std::vector<std::string>& journal() const { return _journal; }
  // The entries "event:..." so far.
  std::vector<std::string> events() const;
  // The sounds played so far, in order.
  std::vector<std::string> soundsPlayed() const;

 private:
  Options _options;
  // Owned when the player sets up its own runtime; otherwise left empty.
  std::shared_ptr<platform::ManualClock> _clock;
  std::unique_ptr<platform::Runtime> _runtime;
  std::shared_ptr<platform::SilentSoundManager> _sound;
  // What the actions play on: the player's own or the caller's.
  platform::Runtime* _rt = nullptr;
  platform::ManualClock* _manual = nullptr;
  platform::SilentSoundManager* _snd = nullptr;
  bool _attached = false;
  std::shared_ptr<quillfen::escapes::Room> _room;
  std::vector<std::pair<platform::DisplayObject*, platform::EventDispatcher::ListenerId>> _listening;
  std::vector<std::string> _journal;
  std::vector<SceneTap> _sceneTaps;
  std::string _sceneTapPending;  // the scene object tap(target, what) is tapping, if any
  std::size_t _soundsSeen = 0;
  std::filesystem::path _previousApplicationDirectory;

  void listen(platform::DisplayObject& part);
  void listenToRoom();
  void stopListening();
  void noteSounds();
  bool check(const Step& step, std::size_t index, const std::vector<std::vector<std::string>>& soundsByRepetition);
  std::string describeStep(const Step& step, std::size_t index) const;
};

// The journal's entries from `mark` on, without the sounds.
std::vector<std::string> messagesSince(const WalkthroughPlayer& player, std::size_t mark);

}  // namespace levels
