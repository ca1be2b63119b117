// Options: the common base of the two options screens (MenuOptions on the title screen,
// InGameOptions inside a room); it is never opened by itself. Its document OptionsScreen, built from
// the menu package, holds the player's three switches (sounds, music, animation) and the ways to the
// help screen, the walkthrough selection, the bonus hub or the more-games screen, and the rating link.
//
// Every control is wired with registerButton in its default form (click, action, bounce): Back
// closes the screen; Bonus, More Games, Walkthroughs and How to play open their screens on top. The
// bonus hub shows on the Google Play and App Store builds, More Games on the Amazon build, in the
// same place. Each check picture shows exactly when its switch is on in the progress record.
//
// A switch tap flips its flag in the progress record (saved at once), shows its check by the value
// read back, and applies it: sounds set the "Sound" group's master volume (1 on, 0 off), music the
// "Music" group's (the loop keeps playing underneath), animation Configuration::animationEnabled.
// The click of the tap plays before the switch acts, so the tap that turns sounds off still clicks
// and the one that turns them on does not. The screen keeps no state: the record is the truth.
//
// applySounds/applyMusic/applyAnimation set the running game from the record; start-up uses the
// same three, so the switches and the running state always agree. Without a runtime the volumes are
// left alone. Nothing here throws: a control missing from the document is traced by the screen base.
#pragma once
#include <memory>

#include "quillfen/view/ViewManager.h"

class OptionsScreen;

namespace quillfen::view::options {

class Options : public ViewManager {
 public:
  explicit Options(menu::Menu& menu);

  const std::shared_ptr<OptionsScreen>& screen() const { return _screen; }

  // The record's switches applied to the running game.
  static void applySounds();
  static void applyMusic();
  static void applyAnimation();

 protected:
  // Builds the document and wires everything the two variants share; the variants add their
  // bottom row after it.
  void build() override;

  std::shared_ptr<OptionsScreen> _screen;

 private:
  void switchSounds();
  void switchMusic();
  void switchAnimation();
  void showChecks();
};

}  // namespace quillfen::view::options
