// The program's global settings: screen-area sizes, sound group names, the animation switch and
// the debug switches. Everyone may read and change them; nothing is loaded from a file.
#pragma once
#include <string>

namespace quillfen::core {

class Configuration {
 public:
  static inline int sceneWidth = 860;
  static inline int sceneHeight = 540;
  static inline int screenWidth = 960;
  static inline int screenHeight = 640;
  static inline int itemWidth = 100;
  static inline int itemHeight = 100;
  static inline int levelDisplayHeight = 40;
  static inline int actorWidth = 529;
  static inline bool debugShowLoadMessages = true;
  static inline bool debugSkinWatcher = false;
  static inline bool debugPuzzles = false;
  static inline bool debugMenuControls = true;
  static inline bool debugSoundMessages = true;
  static inline bool debugShowSoundList = false;
  static inline bool debugSoundListEnabled = false;
  static inline std::string musicGroup = "Music";
  static inline std::string soundGroup = "Sound";
  static inline bool animationEnabled = false;

  // Derived from the values above as they stand at their first use, then kept.
  static int gameWidth();
  static int gameHeight();
  static int levelDisplayWidth();
  static int actorHeight();

  // Puts every setting back to its starting value and forgets the derived ones (tests).
  static void resetForTests();
};

}  // namespace quillfen::core
