/*
 * Computes four sizes from the public settings and keeps them until resetForTests(). They are
 * taken together, so the first call of one getter fixes all four: a later change of itemHeight no
 * longer reaches actorHeight().
 */
#include "quillfen/core/Configuration.h"

#include <optional>

namespace quillfen::core {
namespace {
struct Derived {
  int gameWidth, gameHeight, levelDisplayWidth, actorHeight;
};
std::optional<Derived>& derived() {
  static std::optional<Derived> d;
  return d;
}
// With the starting values this gives 960, 540, 100 and 2 * 100 = 200; the width comes from the
// screen, the height from the scene.
const Derived& get() {
  auto& d = derived();
  if (!d)
    d = Derived{Configuration::screenWidth, Configuration::sceneHeight, Configuration::itemWidth,
                2 * Configuration::itemHeight};
  return *d;
}
}  // namespace

int Configuration::gameWidth() { return get().gameWidth; }
int Configuration::gameHeight() { return get().gameHeight; }
int Configuration::levelDisplayWidth() { return get().levelDisplayWidth; }
int Configuration::actorHeight() { return get().actorHeight; }

void Configuration::resetForTests() {
  sceneWidth = 860;
  sceneHeight = 540;
  screenWidth = 960;
  screenHeight = 640;
  itemWidth = 100;
  itemHeight = 100;
  levelDisplayHeight = 40;
  actorWidth = 529;
  debugShowLoadMessages = true;
  debugSkinWatcher = false;
  debugPuzzles = false;
  debugMenuControls = true;
  debugSoundMessages = true;
  debugShowSoundList = false;
  debugSoundListEnabled = false;
  musicGroup = "Music";
  soundGroup = "Sound";
  animationEnabled = false;
  // Otherwise the getters would go on returning sizes taken from the earlier settings.
  derived().reset();
}

}  // namespace quillfen::core
