// SceneStack ("#sceneStack"): the room's stack of scenes. Children: "container", which holds the
// content of every scene on the stack (newest on top), then "back", the back button (an empty
// container that the skin dresses); a tap released on "back" pops the stack.
//
// push(scene, transparent, below, popCallback): the scene (or, for a transparent push, a new holder
// that takes taps itself, with the shared dim picture under the scene) is shown, takes taps from
// that moment (also when it was popped before), and fades in to the identity over
// durationFirstScene (first scene), durationSceneFade (opaque) or durationSceneZoomFade
// (transparent). From that moment the scene below takes no taps and zooms to `below` (the identity
// when none) over durationSceneZoom; an opaque push hides it when the fade-in ends, a transparent one
// leaves it visible under the dim picture (unchanged when `below` is none). Running tweens of both
// are first ended with their completions.
// pop(): the top scene stops taking taps, its popCallback runs, running tweens of it and of the scene
// below end with completions; the scene below is shown, takes taps and zooms back to the identity
// over durationSceneZoom; the popped content fades out over durationSceneFadeBack and then leaves
// "container".
// zoomIn(zoom): the top scene ends its tweens, stops taking taps and zooms to `zoom`.
//
// The back button is visible exactly while more than one scene is stacked and backButtonEnabled is
// true, updated at the end of every push and pop and when the switch is set.
// Raises GameplayEvent "SceneStack.push.<scene>" / "SceneStack.pop.<scene>" on itself as the last
// step of push and pop; with animation off everything before it has already happened.
// pop on an empty stack, zoomIn with no scene, and pushing a scene that is already on the stack do
// nothing but write one trace line.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/media/BitmapData.h"
#include "quillfen/escapes/ZoomRecord.h"

namespace quillfen::escapes {

class SceneStack : public platform::Container {
 public:
  SceneStack();
  ~SceneStack() override;

  void push(std::shared_ptr<platform::Container> scene, bool transparent = false,
            std::optional<ZoomRecord> below = std::nullopt, std::function<void()> popCallback = {});
  // Lays the scene at `initial` at once, then pushes it like push(scene).
  void pushIntro(std::shared_ptr<platform::Container> scene, const ZoomRecord& initial);
  void pop();
  void zoomIn(const ZoomRecord& zoom);

  bool backButtonEnabled() const { return _backButtonEnabled; }
  void setBackButtonEnabled(bool enabled);

  platform::Container& container() const { return *_container; }
  platform::Container& backButton() const { return *_back; }
  std::size_t size() const { return _records.size(); }
  // The scene of the top record (nullptr when empty) and its content in "container" (the scene, or
  // its holder for a transparent push).
  platform::Container* topScene() const;
  platform::Container* topContent() const;

  // The dim picture of transparent pushes: sceneWidth x sceneHeight, every pixel 0x88000000, made on
  // first use and shared by all stacks.
  static const std::shared_ptr<platform::BitmapData>& dimPicture();

 private:
  struct Record {
    std::string name;
    ZoomRecord zoom;
    std::shared_ptr<platform::Container> scene;
    std::shared_ptr<platform::Container> content;
    std::function<void()> popCallback;
  };
  std::shared_ptr<platform::Container> _container;
  std::shared_ptr<platform::Container> _back;
  bool _backButtonEnabled = true;
  std::vector<Record> _records;

  void updateBackButton();
  void raise(const std::string& message);
  bool holds(const platform::Container* scene) const;
};

}  // namespace quillfen::escapes
