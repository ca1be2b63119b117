/*
 * Offers the missing rubies and hands them over in grant(), first through the room, if one is
 * still alive, and then in the progress record.
 */
#include "quillfen/view/GiftDiamonds.h"

#include "documents/GiftDiamondsScreen.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Save.h"

namespace quillfen::view {

namespace {

constexpr int RUBY_COUNT = 15;

}  // namespace

GiftDiamonds::GiftDiamonds(menu::Menu& menu, const std::shared_ptr<escapes::Room>& room)
    : NarratorScreen(menu), _room(room) {}

void GiftDiamonds::build() {
  _screen = std::make_shared<GiftDiamondsScreen>(menu().menuPackage());
  GiftDiamondsScreen& s = *_screen;
  registerButton(s.laterButton, [this] { removeMyView(); });
  registerButton(s.takeButton, [this] { grant(); });
  addNarrator(s, LINE_KEY);
  _view = _screen;
}

void GiftDiamonds::grant() {
  // The screen may end with its view; it is kept for the rest of the grant.
  auto keep = shared_from_this();
  removeMyView();
  if (auto room = _room.lock()) {
    // This must run before enableAllDiamonds(): afterwards no ruby would count as missing and the
    // room would hear of none. actionDiamondFound() returns an action, which the trailing
    // parentheses run at once.
    for (int id = 0; id < RUBY_COUNT; ++id)
      if (!save::Save::wasDiamondFound(id)) room->actionDiamondFound(id, nullptr)();
  }
  save::Save::enableAllDiamonds();
  dispatchEvent(platform::Event(DIAMONDS_TAKEN));
}

}  // namespace quillfen::view
