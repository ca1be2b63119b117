/*
 * Lays out the finish screen in one of two forms, chosen by one flag read from the save while it
 * is built. Both buttons are wired in either form, and visibility alone decides which one can be
 * used.
 */
#include "quillfen/view/Finish.h"

#include "documents/FinishScreen.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/Cover.h"
#include "quillfen/view/MoreGames.h"
#include "quillfen/view/SecretRoom.h"

namespace quillfen::view {

Finish::Finish(menu::Menu& menu) : NarratorScreen(menu) {}

Finish::~Finish() = default;

void Finish::build() {
  _screen = std::make_shared<FinishScreen>(menu().menuPackage());
  FinishScreen& s = *_screen;
  // The order matters: Cover has to be added before the target screen, or it would lie on top of
  // it.
  registerButton(s.proceedButton,
                 actionMultiple({[this] { removeMyView(); }, actionAddNewView<Cover>(), actionAddNewView<MoreGames>()}));
  registerButton(s.secretRoomButton,
                 actionMultiple({[this] { removeMyView(); }, actionAddNewView<Cover>(), actionAddNewView<SecretRoom>()}));

  const bool secretLevelEntered = save::Save::getSecretRoomOpened();
  addNarrator(s, secretLevelEntered ? NARRATOR_KEY_FINISHED : NARRATOR_KEY_RUBIES);
  s.proceedButton->setVisible(secretLevelEntered);
  s.wellDone->setVisible(secretLevelEntered);
  s.secretRoomButton->setVisible(!secretLevelEntered);
  _view = _screen;
}

}  // namespace quillfen::view
