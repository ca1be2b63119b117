/*
 * Wires the controls that both options screens share and sends each switch tap through the save
 * record: the flag is flipped, read back for the check picture, then applied to a sound group or
 * the animation setting. The static apply methods read only the record, so they work with no
 * screen open.
 */
#include "quillfen/view/options/Options.h"

#include "documents/OptionsScreen.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Platform.h"
#include "quillfen/view/Bonus.h"
#include "quillfen/view/Help.h"
#include "quillfen/view/MoreGames.h"
#include "quillfen/view/walkthroughs/Walkthroughs.h"

namespace quillfen::view::options {

namespace {

// Without a runtime the volume is not set, but the record still holds the choice for a later apply
// call.
void setGroupVolume(const std::string& group, bool on) {
  if (auto* rt = platform::Runtime::currentOrNull()) rt->sound().setGroupVolume(group, on ? 1 : 0);
}

}  // namespace

Options::Options(menu::Menu& menu) : ViewManager(menu) {}

void Options::applySounds() { setGroupVolume(core::Configuration::soundGroup, save::Save::areSoundsEnabled()); }

void Options::applyMusic() { setGroupVolume(core::Configuration::musicGroup, save::Save::isMusicEnabled()); }

// This writes a plain static setting, so unlike the two volumes it takes effect without a runtime.
void Options::applyAnimation() { core::Configuration::animationEnabled = save::Save::isAnimationEnabled(); }

void Options::build() {
  _screen = std::make_shared<OptionsScreen>(menu().menuPackage());
  OptionsScreen& s = *_screen;

  registerButton(s.backButton, [this] { removeMyView(); });
  registerButton(s.bonusButton, actionAddNewView<Bonus>());
  registerButton(s.walkthroughsButton, actionAddNewView<walkthroughs::Walkthroughs>());
  registerButton(s.moreGamesButton, actionAddNewView<MoreGames>());
  registerButton(s.howToPlayButton, actionAddNewView<Help>());
  registerButton(s.soundsButton, [this] { switchSounds(); });
  registerButton(s.musicButton, [this] { switchMusic(); });
  registerButton(s.animationButton, [this] { switchAnimation(); });

  s.bonusButton->setVisible(util::Platform::isGooglePlay() || util::Platform::isAppStore());
  s.moreGamesButton->setVisible(util::Platform::isAmazon());
  // The checks are set from the record before the view is handed over, so the document's own
  // defaults do not show.
  showChecks();
  _view = _screen;
}

void Options::showChecks() {
  OptionsScreen& s = *_screen;
  s.soundsButton_check->setVisible(save::Save::areSoundsEnabled());
  s.musicButton_check->setVisible(save::Save::isMusicEnabled());
  s.animationButton_check->setVisible(save::Save::isAnimationEnabled());
}

// The record must change first, because applySounds takes no argument and reads it again. From on,
// the flag becomes false, the check is hidden and the group volume goes to 0.
void Options::switchSounds() {
  save::Save::setSoundsOn(!save::Save::areSoundsEnabled());
  _screen->soundsButton_check->setVisible(save::Save::areSoundsEnabled());
  applySounds();
}

void Options::switchMusic() {
  save::Save::setMusicOn(!save::Save::isMusicEnabled());
  _screen->musicButton_check->setVisible(save::Save::isMusicEnabled());
  applyMusic();
}

void Options::switchAnimation() {
  save::Save::setAnimationOn(!save::Save::isAnimationEnabled());
  _screen->animationButton_check->setVisible(save::Save::isAnimationEnabled());
  applyAnimation();
}

}  // namespace quillfen::view::options
