// What the whole-application tests read off a level page and the launch of a level: the page's three
// level buttons, the level each shows and its state as the player sees it (the finished badge, the
// grey filter), the wait until the shell shows the room of a level, and the ruby counter of the
// in-room overlay.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ShellApp.h"
#include "documents/CoverScreen.h"
#include "documents/LevelButtonView.h"
#include "documents/LevelSelectScreen.h"
#include "documents/OverlayView.h"
#include "quillfen/escapes/Room.h"

namespace shelltest {

// The level page that Play opens from the title screen on top of the root, or nullptr.
LevelSelectScreen* openLevelSelect(ShellApp& app);
// The level buttons of the page, in slot order.
std::vector<LevelButtonView*> buttonsOf(LevelSelectScreen& screen);
// The level the button shows: 0 when it shows none, -1 when it shows more than one.
int numberShown(LevelButtonView& button);
// "finished", "available" or "disabled"; "?" for a finished badge on a grey button.
std::string stateOf(LevelButtonView& button);
// Runs the application until the room of `level` is the one in play (its package loads on worker
// threads); the room, or nullptr with a test failure when it never comes.
std::shared_ptr<quillfen::escapes::Room> waitForRoom(ShellApp& app, int level);
// The counter picture on show: k for buttonDiamonds_number<k>, 0 for none, -1 for several.
int counterShown(OverlayView& overlay);

}  // namespace shelltest
