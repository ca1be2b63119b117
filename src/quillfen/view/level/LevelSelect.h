// LevelSelect: the level selection, its document LevelSelectScreen from the menu package, and the
// level flow that starts rooms and answers their outcomes.
//
// The screen shows three level buttons per page (page p: levels 3p - 2 to 3p), pages 1 to
// Levels::maximumPages(); a page above 0 opens that page, any other the page of the first unfinished
// level. Each button shows its level as finished, else available, else disabled (grey); a tap on an
// available or finished one starts that level, a disabled one only clicks and bounces. The arrows
// show where there is a page to go to. Back closes the screen; Secret Room opens the ruby door;
// Bonus (Google Play, App Store) or More Games (Amazon), in the same place, open their screens.
//
// showRoom(menu, level) starts a level (1 to 15, or 666 for the secret level): for 666 the record's
// secret-room flag is saved first; a black cover over the 960 x 540 game area fades in over 0.25 s
// (taking the taps there from the start), the room factory builds the room, and once it is ready:
// the menu root is cleared, the previous room is disposed, the in-room overlay goes into the new
// room as its topmost child, the outcome handlers are registered, the room is told which rubies the
// record holds, the room goes on the root (level 4: with the rating prompt over it, and the record's
// rating flag saved), the level debug controls follow when they are switched on, and a second
// black cover fades out over 0.25 s. Outcomes: "roomFinished" makes the next level available and the
// level finished in one write, then starts the next level, or lays the finish screen over the room
// after the last level and after the secret level; "diamondEntrance" starts level 666;
// "notEnoughDiamonds" opens the ruby gift for the room; "found" saves the ruby, redraws the counter
// and, with a place, flies a ruby from there. A room factory that fails (throws) is traced and the
// cover taken away; one that never calls back leaves the cover on.
// A room whose asset package could not be read whole (util::MovieAssetPackage::problems(): the file
// unusable, an entry damaged or missing) is not shown: it is disposed, with the previous room, the
// root is cleared and the level selection comes up at that level's page with the message
// "mLevelUnreadable" over its level buttons (unreadableMessage()). Every launch reads the package
// anew, so the level plays again once its file is repaired.
// roomExists(n) tells whether the factory in use can build level n (the ruby door asks it about the
// secret level before it opens).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillfen/view/ViewManager.h"

class LevelSelectScreen;

namespace quillfen::escapes {
class Room;
}

namespace quillfen::view {
class InGameMenu;
}

namespace quillfen::view::level {

class LevelButton;

class LevelSelect : public ViewManager {
 public:
  static constexpr int SPECIAL_ROOM = 666;
  static constexpr double FADE_SECONDS = 0.25;

  using RoomReady = std::function<void(std::shared_ptr<escapes::Room>)>;
  // Builds level n and calls back with the ready room (at once, or later when it loads).
  using RoomFactory = std::function<void(int level, RoomReady onRoomReady)>;

  explicit LevelSelect(menu::Menu& menu, int page = -1);

  int page() const { return _page; }
  void moveToPage(int page);
  const std::vector<std::shared_ptr<LevelButton>>& levelButtons() const { return _levelButtons; }
  const std::shared_ptr<LevelSelectScreen>& screen() const { return _screen; }

  static void showRoom(ViewManager& viewManager, int level);
  static void showRoom(menu::Menu& menu, int level);

  // Whether a factory can build level n.
  using RoomExists = std::function<bool(int level)>;

  // The room factory of the game by default; tests put their own in its place (an empty one brings
  // the game's back), optionally with the levels it can build (none given: every level).
  static void setRoomFactory(RoomFactory factory, RoomExists exists = {});
  // Whether the installed factory can build level n: with the game's factory, whether the game has
  // that level's class (n from 666 on: the special level n - 665).
  static bool roomExists(int level);
  // The room launched last (kept until the next one is ready) and its overlay.
  static const std::shared_ptr<escapes::Room>& currentRoom() { return _oldRoom; }
  static std::shared_ptr<InGameMenu> currentOverlay() { return _overlay.lock(); }
  // Disposes the room launched last and forgets it: the end of a run.
  static void endRun();

  // Lays the message of a level that cannot be read over the level buttons (once).
  void showUnreadableMessage();
  // That message, when shown.
  const std::shared_ptr<platform::DisplayObject>& unreadableMessage() const { return _unreadable; }

 protected:
  void build() override;

 private:
  static inline std::shared_ptr<escapes::Room> _oldRoom;
  static inline std::weak_ptr<InGameMenu> _overlay;
  int _requestedPage;
  int _page = 0;
  std::vector<std::shared_ptr<LevelButton>> _levelButtons;
  std::shared_ptr<LevelSelectScreen> _screen;
  std::shared_ptr<platform::DisplayObject> _unreadable;

  static void onRoomReady(menu::Menu& menu, int level, const std::shared_ptr<escapes::Room>& room);
  static void onUnreadableRoom(menu::Menu& menu, int level, const std::shared_ptr<escapes::Room>& room,
                               const std::vector<std::string>& problems);
  static void listenToOutcomes(menu::Menu& menu, int level, escapes::Room& room,
                               const std::shared_ptr<InGameMenu>& overlay);
};

}  // namespace quillfen::view::level
