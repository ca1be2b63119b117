// GameSkin: the game's look for the parts the engine builds bare, placed in the 960 x 540 game area
// (sizes from Configuration). A Skin that only registers its ten hooks, in this order:
//  1 "#marker"                        a hint marker: the FocusPoint picture centred on its origin,
//                                     and from then on, every frame, the pulse as its opacity;
//  2 ".#sceneStack.back"              the back button: an invisible 80 x 80 square as its hit area,
//                                     the BackButton picture on that square's bottom edge, the hand
//                                     cursor, placed at (0, gameHeight - 80);
//  3 ".#inventory"                    the item column at (sceneWidth, levelDisplayHeight);
//  4 ".#item"                         an item holder: the hand cursor and an invisible fill of its
//                                     whole itemWidth x itemHeight cell, so the cell takes taps;
//  5 ".LevelNumberView"               the level plate at x = sceneWidth;
//  6 ".#actor"                        the narrator panel at (gameWidth - actorWidth,
//                                     sceneHeight - actorHeight);
//  7 ".#actor.background"             takes taps, the DialogBackground picture as its lowest child,
//                                     bottom-aligned in the panel;
//  8 ".#actor.portrait"               the ActorPortrait picture, the group placed so that its right
//                                     and bottom edges meet the panel's;
//  9 ".#actor.background.dialogText"  the narrator's line: (22, 25), 360 x 100, word wrap, Georgia
//                                     in the language's recommended size, cream;
// 10 ".#actor.background.dialogContinue"  the caption of the active language's
//                                     "tutorialTapToContinue" line: (5, 99), 419 x 90, one line,
//                                     centred Georgia in cream, pulsing like the markers.
// The pulse is 0.75 + 0.25 sin(5 t), t the current runtime's clock in seconds (0 without a
// runtime), so every marker and the caption pulse in phase; it is a listener on the dressed object
// itself and ends with it. A hook that dresses an object a second time (the object added again)
// changes nothing: one picture, one hit square, one pulse per object. An object of another kind
// than a hook expects is left alone with one trace line (Skin).
#pragma once
#include "platform/display/Container.h"
#include "quillfen/escapes/Skin.h"

namespace platform {
class TextField;
}

namespace quillfen::kelvara {

class GameSkin : public escapes::Skin {
 public:
  // Names of the pictures and of the back button's hit square the hooks add.
  static inline const std::string FOCUS_POINT = "FocusPoint";
  static inline const std::string BACK_BUTTON = "BackButton";
  static inline const std::string BACK_HIT_AREA = "BackButtonArea";
  static inline const std::string DIALOG_BACKGROUND = "DialogBackground";
  static inline const std::string ACTOR_PORTRAIT = "ActorPortrait";
  static inline const std::string TAP_TO_CONTINUE_KEY = "tutorialTapToContinue";
  static inline constexpr std::uint32_t TEXT_COLOR = 0xFFF3CF;

  GameSkin();

  // The pulse at a clock reading in milliseconds.
  static double pulse(double ms);

 private:
  static void onMarker(platform::Container& marker);
  static void onSceneStackBack(platform::Container& back);
  static void onInventory(platform::DisplayObject& inventory);
  static void onItem(platform::Container& holder);
  static void onLevelNumber(platform::DisplayObject& plate);
  static void onActor(platform::DisplayObject& actor);
  static void onActorBackground(platform::Container& background);
  static void onActorPortrait(platform::Container& portrait);
  static void onActorDialogText(platform::TextField& text);
  static void onActorDialogContinue(platform::TextField& text);
  // Sets the object's opacity by the pulse now and at every frame from now on (once per object).
  static void startPulse(platform::DisplayObject& object);
};

}  // namespace quillfen::kelvara
