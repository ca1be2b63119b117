// SecretRoom: the ruby door, its document DiamondDoorScreen from the menu package: a closed vault
// door with fifteen ruby places, and with all fifteen rubies the way into the secret level.
//
// syncDiamondGraphics() draws the door from the progress record, at construction and after each
// grant: every place is hidden; with fifteen rubies and the secret level at hand
// (LevelSelect::roomExists(666)) the open door shows instead of the closed one; otherwise places 1
// to n show for n rubies in the record (by count, not by which rubies), over the closed door.
// Controls: Back (click and bounce) closes the screen; the open door and the closed door click
// without moving. The open door starts level 666 through LevelSelect::showRoom. The closed door,
// while rubies are missing, opens a new gift screen (GiftDiamonds without a room) on top of the
// menu root and answers only that screen's "diamondsTaken": the door opening plays
// "Menu_VaultOpen" in the "Sound" group (not while that group's volume is 0), then the door is
// drawn again. With fifteen rubies and no secret level to enter, the closed door only clicks.
// Nothing here fails: a missing picture is the document builder's matter.
#pragma once
#include <memory>
#include <string>

#include "quillfen/view/ViewManager.h"

class DiamondDoorScreen;

namespace quillfen::view {

class SecretRoom : public ViewManager {
 public:
  static inline const std::string VAULT_OPEN_SOUND = "Menu_VaultOpen";

  explicit SecretRoom(menu::Menu& menu);

  const std::shared_ptr<DiamondDoorScreen>& screen() const { return _screen; }
  void syncDiamondGraphics();

 protected:
  void build() override;

 private:
  std::shared_ptr<DiamondDoorScreen> _screen;
  void onClosedDoor();
  void onDiamondsTaken();
};

}  // namespace quillfen::view
