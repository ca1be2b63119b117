/*
 * Drives a game room from test code and records what it does. Setup or attach() leaves a room and
 * raw pointers to the runtime, clock and sound manager, and the actions work through those
 * pointers whoever owns them. An action settles the stage, finds a point the hit test accepts,
 * taps it and settles again, while listeners and noteSounds() append to one shared journal. play()
 * marks the journal before a repetition, cuts out the sounds that followed, and hands them to
 * check() with the state left behind. A room has to be opened or attached before steps are played.
 */
#include "WalkthroughPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/display/Stage.h"
#include "platform/media/TextEngine.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlTextEngine.h"
#include "platform/system/Paths.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/Game.h"
#include "quillfen/escapes/events/DiamondFoundEvent.h"
#include "quillfen/escapes/events/GameplayEvent.h"
#include "quillfen/kelvara/GameMain.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/Random.h"

namespace levels {

namespace fs = std::filesystem;
using quillfen::core::Configuration;
using quillfen::escapes::Room;
using quillfen::language::Language;

namespace {

// One frame at 60 frames per second, about 16.67 ms of the manual clock.
constexpr double kFrameMs = 1000.0 / 60;
// The longest a level may take to load its package (worker threads decode it).
constexpr auto kLoadDeadline = std::chrono::seconds(60);
// The longest the player waits for the tweens of one action to end (manual time).
constexpr int kSettleFrames = 60 * 20;

// A trailing "*" compares just the part before it: "Door*" accepts "DoorOpen" but not "Doo",
// because a name shorter than the prefix compares unequal. A lone "*" accepts whatever name was
// played.
bool soundMatches(const std::string& expected, const std::string& played) {
  if (!expected.empty() && expected.back() == '*')
    return played.compare(0, expected.size() - 1, expected, 0, expected.size() - 1) == 0;
  return expected == played;
}

// Formats names for failure messages: two names give "[a, b]", none gives "[]".
std::string list(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
  return out + "]";
}

// Depth-first search that tests a node before its children, so with duplicate names the first in
// child order wins, and the root itself can be the result. Objects that are not containers end the
// descent.
platform::DisplayObject* findByName(platform::DisplayObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  if (auto* c = dynamic_cast<platform::Container*>(&root))
    for (const auto& child : c->children())
      if (auto* found = findByName(*child, name)) return found;
  return nullptr;
}

}  // namespace

// Resets the process-wide state of the game before setting it, so a run does not depend on an
// earlier test. The destructor undoes this setup, so a global added here needs its counterpart
// there.
WalkthroughPlayer::WalkthroughPlayer(Options options) : _options(std::move(options)) {
  Configuration::resetForTests();
  Configuration::animationEnabled = _options.animation;
  Configuration::debugShowLoadMessages = false;

  Language::resetForTests();
  std::string data = _options.languageData;
  if (data.empty()) {
    // A missing table records a failure but does not stop the constructor; the language is then
    // registered with empty text.
    auto linked = quillfen::language::LanguageTables::find(_options.language);
    if (!linked) ADD_FAILURE() << "no language table " << _options.language;
    data = linked ? std::string(*linked) : std::string();
  }
  Language::shared().addLanguage(_options.language, data);
  Language::shared().setActiveLanguage(_options.language);

  platform::installSdlImageDecoder();
  // The text engine is installed just for runs that write snapshots, and the destructor removes it
  // under the same condition.
  if (!_options.snapshotDir.empty()) platform::setTextEngine(platform::SdlTextEngine::create());

  // The game finds its asset folder, "Data", beside the application: here the build's data folder.
  _previousApplicationDirectory = platform::applicationDirectory();
  platform::setApplicationDirectory(fs::path(DOCUMENTS_DATA_DIR).parent_path());
  quillfen::util::Platform::resetForTests();
  quillfen::util::Platform::init(quillfen::util::Platform::TEST);

  _clock = std::make_shared<platform::ManualClock>();
  _runtime = std::make_unique<platform::Runtime>(_clock);
  _sound = std::make_shared<platform::SilentSoundManager>();
  _runtime->setSound(_sound);
  // The actions use these raw pointers, so the same code serves an owned runtime and a caller's.
  _rt = _runtime.get();
  _manual = _clock.get();
  _snd = _sound.get();
  // A fixed seed makes whatever the game draws from this generator repeat from run to run, so it
  // has to be set before a room is built.
  quillfen::util::Random::seed(20240601);
  quillfen::kelvara::GameMain::registerRooms();
}

// Leaves the owning pointers empty and sets _attached, which makes open() refuse and the
// destructor leave the process settings alone. The runtime and the sound manager must outlive the
// player's use of them.
WalkthroughPlayer::WalkthroughPlayer(platform::Runtime& runtime, platform::SilentSoundManager& sound)
    : _rt(&runtime), _manual(runtime.manualClock()), _snd(&sound), _attached(true) {
  if (!_manual) ADD_FAILURE() << "the runtime is not stepped by a manual clock";
}

// The old room's listeners go before _room is replaced, since _listening holds raw pointers into
// that room. A null room is accepted and just ends the listening.
void WalkthroughPlayer::attach(std::shared_ptr<Room> room) {
  stopListening();
  _room = std::move(room);
  _options.animation = Configuration::animationEnabled;
  // What played before belongs to whoever started the room.
  _soundsSeen = _snd->played().size();
  if (_room) listenToRoom();
}

// Listeners are removed first, while the room they point into is still held. An owned room is then
// taken off the stage, disposed and released before the runtime goes, and the process-wide
// settings are restored last.
WalkthroughPlayer::~WalkthroughPlayer() {
  stopListening();
  if (_attached) return;
  quillfen::escapes::Game::cancelPendingLoads();
  if (_room) {
    if (_room->parent()) _room->parent()->removeChild(_room.get());
    _room->dispose();
    _room.reset();
  }
  _runtime.reset();
  if (!_options.snapshotDir.empty()) platform::setTextEngine(nullptr);
  quillfen::util::Platform::resetForTests();
  platform::setApplicationDirectory(_previousApplicationDirectory);
  quillfen::util::Random::resetForTests();
  Language::resetForTests();
  Configuration::resetForTests();
}

bool WalkthroughPlayer::open(int level) {
  if (_attached) {
    ADD_FAILURE() << "a player on someone else's runtime plays the rooms attached to it";
    return false;
  }
  std::shared_ptr<Room> ready;
  quillfen::kelvara::GameMain::createRoom(level, [&ready](std::shared_ptr<Room> room) { ready = std::move(room); });
  // The package decodes on worker threads and completes from the frame loop.
  const auto deadline = std::chrono::steady_clock::now() + kLoadDeadline;
  // The deadline is measured in real time because the worker threads do not follow the manual
  // clock. Calling frame() in the loop is what lets the finished package be delivered; the short
  // sleep avoids spinning.
  while (!ready && std::chrono::steady_clock::now() < deadline) {
    _runtime->frame();
    if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!ready) {
    ADD_FAILURE() << "level " << level << " did not become ready";
    return false;
  }
  if (!ready->packageBacking()) ADD_FAILURE() << "level " << level << " was built without its package";
  _room = ready;
  // Listening starts before the rubies are marked and the room is staged, so messages raised
  // during either step reach the journal.
  listenToRoom();

  for (int id : _options.foundRubies) _room->markDiamondAsFound(id);
  stage().addChild(_room);
  _runtime->frame();
  noteSounds();
  return true;
}

// Registers on the room and on its scene stack, inventory and, if there is one, narrator panel.
// The dispatcher is stored with its listener id because stopListening() needs both to unregister.
void WalkthroughPlayer::listenToRoom() {
  listen(*_room);
  listen(_room->sceneStack());
  listen(_room->inventory());
  if (_room->actor()) listen(*_room->actor());
  _listening.emplace_back(_room.get(), _room->addEventListener(Room::ROOM_FINISHED, [this](platform::Event&) {
    _journal.push_back("event:roomFinished");
  }));
  _listening.emplace_back(
      _room.get(), _room->addEventListener(quillfen::escapes::DiamondFoundEvent::FOUND, [this](platform::Event& e) {
        // The location is optional: ruby 3 found at 120,45 gives "event:found 3 120,45", and
        // without a location the entry ends in "none".
        auto& found = static_cast<quillfen::escapes::DiamondFoundEvent&>(e);
        std::ostringstream out;
        out << "event:found " << found.id() << " ";
        if (found.location())
          out << found.location()->x << "," << found.location()->y;
        else
          out << "none";
        _journal.push_back(out.str());
      }));
}

void WalkthroughPlayer::listen(platform::DisplayObject& part) {
  _listening.emplace_back(
      &part, part.addEventListener(quillfen::escapes::GameplayEvent::GAMEPLAY_CHANGE, [this](platform::Event& e) {
        _journal.push_back(static_cast<quillfen::escapes::GameplayEvent&>(e).message());
        // The room's own handler ran first: a sound it played belongs to this message.
        noteSounds();
      }));
}

// The parts listened to all belong to the room held, which is still alive here.
void WalkthroughPlayer::stopListening() {
  for (const auto& [part, id] : _listening) part->removeEventListener(id);
  _listening.clear();
}

// _soundsSeen is a cursor into the sound manager's list, so a sound is journalled once however
// often this is called. With 2 seen and 4 played, entries 2 and 3 are added and the cursor ends at
// 4. A sound's place in the journal is therefore where this was next called.
void WalkthroughPlayer::noteSounds() {
  const auto& played = _snd->played();
  for (; _soundsSeen < played.size(); ++_soundsSeen) _journal.push_back("sound:" + played[_soundsSeen].name);
}

platform::DisplayObject* WalkthroughPlayer::object(const std::string& document, const std::string& name) const {
  if (!_room) return nullptr;
  // The first scene with the document's name decides the result; if the object is not in it, no
  // further scene is tried.
  for (const auto& scene : _room->scenes())
    if (scene->name() == document) return findByName(*scene, name);
  return nullptr;
}

quillfen::exports::InteractiveSprite* WalkthroughPlayer::item(const std::string& name) const {
  if (!_room) return nullptr;
  for (const auto& held : _room->inventory().items())
    if (held->name() == name) return held.get();
  return nullptr;
}

// The bounds come from the hit area when there is one, but the hit test must still return the
// target itself. Bounds are clipped to the stage first, so an object partly off the screen is
// tapped on its visible part.
std::optional<platform::Point> WalkthroughPlayer::tapPoint(platform::DisplayObject& target) {
  if (!target.stage()) return std::nullopt;
  platform::DisplayObject& area = target.hitArea() ? *target.hitArea() : target;
  const platform::Rect r = area.getBounds(nullptr);
  const double x0 = std::max(r.x, 0.0), y0 = std::max(r.y, 0.0);
  const double x1 = std::min(r.x + r.width, stage().stageWidth()), y1 = std::min(r.y + r.height, stage().stageHeight());
  // Written as negated comparisons so that NaN bounds are turned away along with empty ones.
  if (!(x1 > x0) || !(y1 > y0)) return std::nullopt;
  const platform::Point middle{(x0 + x1) / 2, (y0 + y1) / 2};
  if (_options.middleOnly) {
    if (stage().hitTestStage(middle) == &target) return middle;
    return std::nullopt;
  }
  // Cell centres of a grid of about 3-point cells, nearest the middle first.
  const int nx = std::clamp(int((x1 - x0) / 3), 1, 96), ny = std::clamp(int((y1 - y0) / 3), 1, 96);
  std::vector<platform::Point> candidates;
  candidates.reserve(std::size_t(nx) * std::size_t(ny));
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      candidates.push_back({x0 + (x1 - x0) * (i + 0.5) / nx, y0 + (y1 - y0) * (j + 0.5) / ny});
  // The stable sort keeps row order among points equally far from the middle, so the chosen point
  // is the same on every run.
  std::stable_sort(candidates.begin(), candidates.end(), [&middle](const platform::Point& a, const platform::Point& b) {
    return std::hypot(a.x - middle.x, a.y - middle.y) < std::hypot(b.x - middle.x, b.y - middle.y);
  });
  for (const platform::Point& p : candidates)
    if (stage().hitTestStage(p) == &target) return p;
  return std::nullopt;
}

bool WalkthroughPlayer::tap(platform::DisplayObject& target, const std::string& what) {
  // Tweens may still be moving or hiding objects, so the point is looked up after they end.
  settle();
  const auto p = tapPoint(target);
  if (!p) {
    ADD_FAILURE() << "no visible point of " << what
                  << " takes the tap: it is hidden, covered by another tappable object, or off the screen";
    return false;
  }
  // The area is recorded before the tap, which may move or remove the object. When called from
  // tap(document, name), `what` refers to _sceneTapPending itself, so it must not be read after
  // the exchange empties it.
  if (!_sceneTapPending.empty()) {
    platform::DisplayObject& area = target.hitArea() ? *target.hitArea() : target;
    _sceneTaps.push_back({std::exchange(_sceneTapPending, {}), area.getBounds(nullptr)});
  }
  stage().tap(*p);
  settle();
  noteSounds();
  return true;
}

bool WalkthroughPlayer::tap(const std::string& document, const std::string& name) {
  platform::DisplayObject* target = object(document, name);
  if (!target) {
    ADD_FAILURE() << "there is no object " << document << "." << name;
    return false;
  }
  _sceneTapPending = document + "." + name;
  const bool tapped = tap(*target, _sceneTapPending);
  // A tap that failed leaves the name pending; without this the next item or narrator tap would be
  // recorded as a scene tap.
  _sceneTapPending.clear();
  return tapped;
}

bool WalkthroughPlayer::tapItem(const std::string& name) {
  auto* held = item(name);
  if (!held) {
    ADD_FAILURE() << "the item " << name << " is not in the item column";
    return false;
  }
  return tap(*held, "the item " + name);
}

bool WalkthroughPlayer::tapNarrator() {
  if (!_room || !_room->actor()) {
    ADD_FAILURE() << "the room has no narrator panel";
    return false;
  }
  return tap(*_room->actor(), "the narrator panel");
}

bool WalkthroughPlayer::tapBack() { return tap(_room->sceneStack().backButton(), "the back button"); }

void WalkthroughPlayer::wait(double seconds) {
  // Frame by frame; the sum of the frame steps can fall short of the end by a rounding error, and
  // a timer due exactly at the end must still fire.
  const double end = _manual->nowMs() + seconds * 1000;
  _rt->advance(seconds * 1000, kFrameMs);
  if (_manual->nowMs() < end) {
    _manual->set(end);
    _rt->frame();
  }
  noteSounds();
}

int WalkthroughPlayer::tapNarratorWhileWaiting() {
  int taps = 0;
  // The limit of 100 stops a line that keeps asking for a tap from looping forever. The state is
  // read again after each tap, since that tap may bring up another waiting line.
  while (_room && _room->actor() && _room->actor()->visible() && _room->actor()->tapToContinue() && taps < 100) {
    if (!tapNarrator()) break;
    ++taps;
  }
  return taps;
}

// With animation on, no frame runs if no tween is active. The bound of 1200 frames, 20 seconds of
// manual time, ends the wait without reporting a failure.
void WalkthroughPlayer::settle() {
  if (!_options.animation) {
    _rt->frame();
    return;
  }
  for (int i = 0; i < kSettleFrames && _rt->tweener().count() > 0; ++i) _rt->advance(kFrameMs, kFrameMs);
}

bool WalkthroughPlayer::snapshot(const fs::path& png) {
  _rt->frame();
  platform::OffscreenRenderer out(960, 640);
  if (!out.ok()) {
    ADD_FAILURE() << "no offscreen renderer for " << png;
    return false;
  }
  out.render(stage());
  std::error_code ec;
  // The error code overload keeps a directory failure from throwing; the save that follows then
  // reports the problem.
  fs::create_directories(png.parent_path(), ec);
  if (!out.savePng(png.string())) {
    ADD_FAILURE() << "cannot write " << png;
    return false;
  }
  return true;
}

std::string WalkthroughPlayer::Action::describe() const {
  switch (kind) {
    case Tap: return "tap " + document + "." + name;
    case Item: return "tap the item " + name;
    case Narrator: return "tap the narrator";
    case Back: return "tap the back button";
    case Wait: {
      std::ostringstream out;
      out << "wait " << seconds << " s";
      return out.str();
    }
  }
  return "?";
}

bool WalkthroughPlayer::act(const Action& action) {
  switch (action.kind) {
    case Action::Tap: return tap(action.document, action.name);
    case Action::Item: return tapItem(action.name);
    case Action::Narrator: return tapNarrator();
    case Action::Back: return tapBack();
    case Action::Wait: wait(action.seconds); return true;
  }
  return false;
}

// Steps are numbered from 1: index 4 with three repetitions reads like "step 5 (tap the narrator
// x3)".
std::string WalkthroughPlayer::describeStep(const Step& step, std::size_t index) const {
  std::string out = "step " + std::to_string(index + 1) + " (" + step.action.describe();
  if (step.times != 1) out += " x" + std::to_string(step.times);
  return out + ")";
}

bool WalkthroughPlayer::play(const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    std::vector<std::vector<std::string>> soundsByRepetition;
    for (int r = 0; r < step.times; ++r) {
      // Sounds left over from earlier are journalled before the mark is taken, so they are not
      // counted for this repetition.
      noteSounds();
      const std::size_t mark = _journal.size();
      if (!act(step.action)) {
        ADD_FAILURE() << describeStep(step, i) << " could not be played";
        return false;
      }
      std::vector<std::string> played;
      for (std::size_t k = mark; k < _journal.size(); ++k)
        if (_journal[k].rfind("sound:", 0) == 0) played.push_back(_journal[k].substr(6));
      soundsByRepetition.push_back(std::move(played));
    }
    // Sounds are compared per repetition, but the state is checked once, after the last one.
    if (!check(step, i, soundsByRepetition)) return false;
    if (!step.snapshot.empty() && !_options.snapshotDir.empty()) snapshot(_options.snapshotDir / (step.snapshot + ".png"));
  }
  return true;
}

// Collects all mismatches of a step into one failure rather than stopping at the first. Unset
// fields are skipped, with one exception: an empty sounds list demands silence.
bool WalkthroughPlayer::check(const Step& step, std::size_t index,
                              const std::vector<std::vector<std::string>>& soundsByRepetition) {
  std::ostringstream problems;
  for (std::size_t r = 0; r < soundsByRepetition.size(); ++r) {
    const auto& played = soundsByRepetition[r];
    // The counts must agree before names are compared, which also keeps the index within both
    // lists.
    bool same = played.size() == step.sounds.size();
    for (std::size_t k = 0; same && k < played.size(); ++k) same = soundMatches(step.sounds[k], played[k]);
    if (!same)
      problems << "\n  sounds of repetition " << r + 1 << ": " << list(played) << ", expected " << list(step.sounds);
  }
  if (step.back && _room->sceneStack().backButton().visible() != *step.back)
    problems << "\n  the back button is " << (*step.back ? "hidden" : "shown");
  quillfen::escapes::Actor* actor = _room->actor();
  if (!step.line.empty()) {
    const std::string expected = Language::shared().getText(step.line);
    if (!actor || !actor->visible() || actor->line() != expected)
      problems << "\n  the narrator shows \"" << (actor ? actor->line() : std::string("(no panel)")) << "\", expected \""
               << expected << "\" (" << step.line << ")";
  }
  // Once a step sets `waits`, a room without a narrator panel fails it, even when the expected
  // value is false.
  if (step.waits && (!actor || actor->tapToContinue() != *step.waits))
    problems << "\n  the narrator line " << (*step.waits ? "does not wait" : "waits") << " for a tap";
  if (!step.scene.empty()) {
    platform::Container* top = _room->sceneStack().topScene();
    if (!top || top->name() != step.scene)
      problems << "\n  the top scene is " << (top ? top->name() : std::string("(none)")) << ", expected " << step.scene;
  }
  const auto checkVisible = [&](const std::vector<std::string>& names, bool visible) {
    for (const std::string& full : names) {
      // Splits at the first dot, so an object name may contain further dots. An entry without a
      // dot is reported as a missing object, and a name listed as hidden must still exist.
      const std::size_t dot = full.find('.');
      platform::DisplayObject* o = dot == std::string::npos ? nullptr : object(full.substr(0, dot), full.substr(dot + 1));
      if (!o)
        problems << "\n  there is no object " << full;
      else if (o->visible() != visible)
        problems << "\n  " << full << " is " << (visible ? "hidden" : "shown");
    }
  };
  checkVisible(step.shown, true);
  checkVisible(step.hidden, false);
  const std::string text = problems.str();
  if (text.empty()) return true;
  ADD_FAILURE() << describeStep(step, index) << ":" << text;
  return false;
}

std::vector<std::string> WalkthroughPlayer::events() const {
  std::vector<std::string> out;
  // rfind with position 0 can match at the start alone, which makes it a prefix test.
  for (const auto& e : _journal)
    if (e.rfind("event:", 0) == 0) out.push_back(e);
  return out;
}

std::vector<std::string> WalkthroughPlayer::soundsPlayed() const {
  std::vector<std::string> out;
  for (const auto& e : _journal)
    if (e.rfind("sound:", 0) == 0) out.push_back(e.substr(6));
  return out;
}

// Keeps the gameplay messages and the "event:" entries in journal order. A mark is a journal size
// taken earlier; one at or past the end gives an empty list.
std::vector<std::string> messagesSince(const WalkthroughPlayer& player, std::size_t mark) {
  std::vector<std::string> out;
  for (std::size_t i = mark; i < player.journal().size(); ++i)
    if (!player.journal()[i].starts_with("sound:")) out.push_back(player.journal()[i]);
  return out;
}

}  // namespace levels

// Fontconfig (behind the text engine of the snapshots) keeps its configuration to the end of the
// process; that is not a leak of the game's.
// Weak, since a test may link both shared test libraries, each of which carries it.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
