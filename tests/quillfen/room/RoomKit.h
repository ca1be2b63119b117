// Shared set-up of the room tests: a runtime on a manual clock with a recording sound manager,
// documents built with the document builder's calls, a journal of everything a room raises (its
// gameplay messages, the sound each one played, its outcome events) in the order raised, a small
// skin that puts the item column and the back button where players find them, and taps through the
// stage's hit test at a visible point of an object that nothing covers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundManager.h"
#include "platform/storage/TraceLog.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/Skin.h"
#include "quillfen/escapes/SoundLogs.h"
#include "quillfen/escapes/events/DiamondFoundEvent.h"
#include "quillfen/escapes/events/GameplayEvent.h"
#include "quillfen/escapes/events/NotEnoughDiamondsEvent.h"
#include "quillfen/export/Document.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/export/ExporterSupportSound.h"
#include "quillfen/util/Random.h"

namespace roomkit {

using quillfen::core::Configuration;
using quillfen::escapes::Room;
using quillfen::exports::ExporterSupport;
using quillfen::exports::InteractiveSprite;
using Sprite = std::shared_ptr<InteractiveSprite>;

// The runtime of one test: manual clock, recording sound manager, captured trace, settings and the
// random source back at their starting values afterwards.
struct Stagehand {
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
  platform::Runtime rt{clock};
  std::shared_ptr<platform::SilentSoundManager> sound = std::make_shared<platform::SilentSoundManager>();
  TraceLog trace;

  explicit Stagehand(bool animation = false) {
    Configuration::resetForTests();
    Configuration::animationEnabled = animation;
    rt.setSound(sound);
    quillfen::util::Random::seed(20240601);
  }
  ~Stagehand() {
    Configuration::resetForTests();
    quillfen::util::Random::resetForTests();
  }
  platform::Stage& stage() { return rt.stage(); }
};

// A document of the test: every object it builds is also kept by name.
class Doc : public quillfen::exports::Document {
 public:
  explicit Doc(std::string name, std::shared_ptr<quillfen::util::IPackage> package = nullptr)
      : Document(std::move(name), std::move(package)) {}

  std::map<std::string, Sprite> objects;
  const Sprite& operator[](const std::string& name) const {
    auto found = objects.find(name);
    if (found == objects.end()) throw std::out_of_range("no object " + name + " in " + this->name());
    return found->second;
  }

  // An opaque w x h picture whose top-left lies at (x, y) of its parent.
  Sprite picture(const std::string& name, double x, double y, double w, double h, bool visible = true,
                 bool interactive = true, bool correct = false, platform::Container* parent = nullptr,
                 std::uint32_t argb = 0xFF806040) {
    auto made = ExporterSupport::addSprite(
        parent ? *parent : *this, name,
        [w, h, argb] { return std::make_shared<platform::BitmapData>(int(w), int(h), false, argb); }, {},
        platform::BlendMode::Normal, x, y, 0, 0, 1, visible, interactive, correct);
    return objects[name] = made;
  }
  // A picture without pixels (what a room built without its package shows).
  Sprite blank(const std::string& name, double x, double y, bool visible = true, platform::Container* parent = nullptr) {
    auto made = ExporterSupport::addSpriteFromMovie(nullptr, parent ? *parent : *this, name, name,
                                                    platform::BlendMode::Normal, x, y, 0, 0, 1, visible, true, false);
    return objects[name] = made;
  }
  Sprite quad(const std::string& name, double x, double y, double w, double h, bool visible = true,
              bool interactive = true, platform::Container* parent = nullptr) {
    auto made = ExporterSupport::addQuad(parent ? *parent : *this, name, x, y, w, h, 0, 0, visible, interactive, false);
    return objects[name] = made;
  }
  Sprite group(const std::string& name, bool visible = true, double x = 0, double y = 0,
               platform::Container* parent = nullptr) {
    auto made = ExporterSupport::addDummy(parent ? *parent : *this, name, visible, x, y);
    return objects[name] = made;
  }
  // Gives every `<x>_area` to `<x>` as its hit area.
  void finish() { ExporterSupport::assignHitAreas(*this); }
};

// A sound bank of the test: each pattern with its sounds, every sound registered with a short
// recording of its own.
class Bank : public quillfen::exports::ExporterSupportSound {
 public:
  Bank(std::initializer_list<std::pair<std::string, std::vector<std::string>>> patterns) {
    auto clip = std::make_shared<platform::SoundClip>();
    clip->samples.assign(441, 0);
    for (const auto& [pattern, sounds] : patterns) {
      for (const auto& s : sounds) registerSound(s, clip);
      defineSounds(pattern, sounds);
    }
  }
};

// What a room raised, in order: each gameplay message, "sound:<name>" right after a message that
// played a sound, "event:<type>" for outcome events ("event:found <id> <x>,<y>" or "... none"),
// and the notes of the test itself.
class Journal {
 public:
  Journal(Room& room, platform::SilentSoundManager& sound) : _sound(sound), _seen(sound.played().size()) {
    listen(room);
    listen(room.sceneStack());
    listen(room.inventory());
    if (room.actor()) listen(*room.actor());
    for (const std::string& type : {Room::ROOM_FINISHED, Room::ROOM_FINISHED_DIAMOND_ENTRANCE,
                                    quillfen::escapes::NotEnoughDiamondsEvent::NOT_ENOUGH_DIAMONDS})
      room.addEventListener(type, [this, type](platform::Event&) { entries.push_back("event:" + type); });
    room.addEventListener(quillfen::escapes::DiamondFoundEvent::FOUND, [this](platform::Event& e) {
      auto& found = static_cast<quillfen::escapes::DiamondFoundEvent&>(e);
      std::ostringstream out;
      out << "event:found " << found.id() << " ";
      if (found.location())
        out << found.location()->x << "," << found.location()->y;
      else
        out << "none";
      entries.push_back(out.str());
    });
  }

  std::vector<std::string> entries;

  // The entries so far, forgetting them.
  std::vector<std::string> take() {
    auto out = std::move(entries);
    entries.clear();
    return out;
  }
  std::function<void()> note(const std::string& text) {
    return [this, text] { entries.push_back(text); };
  }

 private:
  platform::SilentSoundManager& _sound;
  std::size_t _seen;

  void listen(platform::DisplayObject& part) {
    part.addEventListener(quillfen::escapes::GameplayEvent::GAMEPLAY_CHANGE, [this](platform::Event& e) {
      entries.push_back(static_cast<quillfen::escapes::GameplayEvent&>(e).message());
      // The room's own handler ran first: a sound it played belongs to this message.
      const auto& played = _sound.played();
      for (; _seen < played.size(); ++_seen) entries.push_back("sound:" + played[_seen].name);
    });
  }
};

// The skin of the tests: the item column beside the scene, each holder a transparent 100 x 100 cell,
// the level plate above it and the back button in the scene's bottom-left corner.
inline std::shared_ptr<quillfen::escapes::Skin> testSkin() {
  auto skin = std::make_shared<quillfen::escapes::Skin>();
  skin->registerHook(".#room.#inventory", [](platform::DisplayObject& o) { o.setPosition(860, 40); });
  skin->registerHook(".LevelNumberView", [](platform::DisplayObject& o) { o.setPosition(860, 0); });
  skin->registerHook<platform::Container>(".#item", [](platform::Container& c) {
    c.graphics().beginFill(0xFFFFFF, 0);
    c.graphics().drawRect(0, 0, 100, 100);
  });
  skin->registerHook<platform::Container>(".#sceneStack.back", [](platform::Container& c) {
    c.graphics().beginFill(0x302010, 1);
    c.graphics().drawRect(0, 470, 70, 70);
  });
  return skin;
}

// A stage point inside the object's tap area (its hit area when it has one) where the stage's hit
// test finds the object itself: visible, tappable and covered by nothing. Fails the test when
// there is none.
inline platform::Point tapPoint(platform::Stage& stage, platform::DisplayObject& object) {
  platform::DisplayObject& area = object.hitArea() ? *object.hitArea() : object;
  const platform::Rect r = area.getBounds(nullptr);
  for (int j = 1; j < 12; ++j)
    for (int i = 1; i < 12; ++i) {
      platform::Point p{r.x + r.width * ((i * 5) % 12) / 12.0, r.y + r.height * ((j * 7) % 12) / 12.0};
      if (stage.hitTestStage(p) == &object) return p;
    }
  ADD_FAILURE() << "no visible, uncovered point of " << object.name();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

inline void tap(platform::Stage& stage, platform::DisplayObject& object) { stage.tap(tapPoint(stage, object)); }

// A tap at the middle of the object's bounds, whatever lies there.
inline void tapCentre(platform::Stage& stage, platform::DisplayObject& object) {
  platform::DisplayObject& area = object.hitArea() ? *object.hitArea() : object;
  const platform::Rect r = area.getBounds(nullptr);
  stage.tap({r.x + r.width / 2, r.y + r.height / 2});
}

// A secondary-button click at a visible, uncovered point of the object.
inline void secondaryTap(platform::Stage& stage, platform::DisplayObject& object) {
  platform::Point device = stage.viewMatrix().apply(tapPoint(stage, object));
  stage.pointerDown(device, true);
  stage.pointerUp(device, true);
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace roomkit
