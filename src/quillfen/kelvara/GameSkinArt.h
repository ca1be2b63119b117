// GameSkinArt: the four pictures compiled into the game's skin, drawn by our own code in the game's
// look (dark wood, warm brass, soft gradients and outlines):
// - backButton: a wooden plaque in a brass rim with a cream arrow pointing back, 80 x 72, made to
//   sit on the bottom edge of the back button's 80 x 80 tap square;
// - focusPoint: a glowing brass sight ring with a bright centre, 96 x 96, centred on a hint marker;
// - dialogBackground: the narrator's dark wooden text panel in a brass frame, 452 x 160, with room
//   for the narrator's lines and the tap-to-continue caption;
// - actorPortrait: the narrator, a hatted silhouette in an oval brass cameo, 150 x 200 (the panel's
//   full height), made to overlap the text panel's right end.
// Each picture is drawn once, on first use, and the same pixels are handed to everyone. They are
// marked as owned by something else than the objects that show them (package-owned), so disposing a
// dressed object never releases them. Nothing here fails.
#pragma once
#include <memory>

#include "platform/media/BitmapData.h"

namespace quillfen::kelvara {

class GameSkinArt {
 public:
  GameSkinArt() = delete;

  static const std::shared_ptr<platform::BitmapData>& backButton();
  static const std::shared_ptr<platform::BitmapData>& focusPoint();
  static const std::shared_ptr<platform::BitmapData>& dialogBackground();
  static const std::shared_ptr<platform::BitmapData>& actorPortrait();

  // Fresh drawings (not shared), for checks of the drawing itself.
  static std::shared_ptr<platform::BitmapData> drawBackButton();
  static std::shared_ptr<platform::BitmapData> drawFocusPoint();
  static std::shared_ptr<platform::BitmapData> drawDialogBackground();
  static std::shared_ptr<platform::BitmapData> drawActorPortrait();
};

}  // namespace quillfen::kelvara
