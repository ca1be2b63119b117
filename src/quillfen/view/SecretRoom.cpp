/*
 * Draws a vault door from the ruby count in the save record and routes the taps on it. The closed
 * door leads to the gift screen, the open one to the special room. When the gift screen reports a
 * grant, the sound is decided against the door as last drawn, and only then is the door redrawn.
 */
#include "quillfen/view/SecretRoom.h"

#include "documents/DiamondDoorScreen.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Save.h"
#include "quillfen/view/GiftDiamonds.h"
#include "quillfen/view/level/LevelSelect.h"

namespace quillfen::view {

namespace {

constexpr int RUBY_COUNT = 15;

bool allRubiesFound() { return save::Save::diamondsCollected() >= RUBY_COUNT; }

bool secretLevelAtHand() { return level::LevelSelect::roomExists(level::LevelSelect::SPECIAL_ROOM); }

}  // namespace

SecretRoom::SecretRoom(menu::Menu& menu) : ViewManager(menu) {}

void SecretRoom::build() {
  _screen = std::make_shared<DiamondDoorScreen>(menu().menuPackage());
  DiamondDoorScreen& s = *_screen;
  registerButton(s.backButton, [this] { removeMyView(); });
  registerButton(s.openDoor, [this] { level::LevelSelect::showRoom(*this, level::LevelSelect::SPECIAL_ROOM); },
                 BUTTON_ANIMATION_NONE);
  registerButton(s.door, [this] { onClosedDoor(); }, BUTTON_ANIMATION_NONE);
  _view = _screen;
  syncDiamondGraphics();
}

void SecretRoom::syncDiamondGraphics() {
  DiamondDoorScreen& s = *_screen;
  // Clearing every place first lets both outcomes start alike; the open door shows no rubies.
  for (const auto& place : s.diamondCollection) place->setEnabled(false);
  if (allRubiesFound() && secretLevelAtHand()) {
    s.openDoor->setEnabled(true);
    s.door->setEnabled(false);
    return;
  }
  const int shown = save::Save::diamondsCollected();
  // A count of 7 enables indexes 0 to 6; the second bound covers a count larger than the
  // collection.
  for (int i = 0; i < shown && i < int(s.diamondCollection.size()); ++i) s.diamondCollection[i]->setEnabled(true);
}

void SecretRoom::onClosedDoor() {
  // With every ruby in the record there is nothing left to give; the door waits for its level.
  if (allRubiesFound()) return;
  auto gift = create<GiftDiamonds>(menu());
  std::weak_ptr<ViewManager> self = weak_from_this();
  // The door is held weakly, so the gift screen does not keep a closed door alive.
  gift->addEventListener(GiftDiamonds::DIAMONDS_TAKEN, [self](platform::Event&) {
    if (auto door = std::static_pointer_cast<SecretRoom>(self.lock())) door->onDiamondsTaken();
  });
  addNewView(gift->view());
}

void SecretRoom::onDiamondsTaken() {
  // Must be asked before the redraw: going from 14 to 15 rubies finds the open door still hidden
  // and plays the sound, while a later grant does not.
  const bool opens = allRubiesFound() && secretLevelAtHand() && !_screen->openDoor->visible();
  if (opens) {
    if (auto* rt = platform::Runtime::currentOrNull()) {
      platform::SoundManager& sound = rt->sound();
      if (sound.groupVolume(core::Configuration::soundGroup) != 0)
        sound.play(VAULT_OPEN_SOUND, core::Configuration::soundGroup);
    }
  }
  syncDiamondGraphics();
}

}  // namespace quillfen::view
