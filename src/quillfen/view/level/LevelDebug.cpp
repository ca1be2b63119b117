/*
 * One helper draws every square, lays its caption over it and runs the given action on mouse-up,
 * so the constructor supplies only captions, positions and actions.
 */
#include "quillfen/view/level/LevelDebug.h"

#include <functional>
#include <string>

#include "platform/display/TextField.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/save/Save.h"

namespace quillfen::view::level {

namespace {

std::shared_ptr<platform::Container> square(const std::string& caption, double x, double y, std::function<void()> act) {
  auto box = std::make_shared<platform::Container>();
  box->setName(caption);
  box->setPosition(x, y);
  box->graphics().beginFill(LevelDebug::SQUARE_COLOR, 1);
  box->graphics().drawRect(0, 0, LevelDebug::SIZE, LevelDebug::SIZE);
  box->graphics().endFill();
  // With mouse children off, the caption cannot become the event's target, so a release over the
  // text counts as one on the square.
  box->setMouseChildren(false);
  box->setButtonMode(true);
  auto text = std::make_shared<platform::TextField>();
  platform::TextFormat format;
  format.font = "Arial";
  format.color = 0xFFFFFF;
  format.size = 16;
  format.align = platform::TextAlign::Center;
  text->setDefaultTextFormat(format);
  text->setSelectable(false);
  text->setWordWrap(true);
  text->setWidth(LevelDebug::SIZE);
  text->setHeight(LevelDebug::SIZE);
  text->setText(caption);
  text->setY(36);
  box->addChild(text);
  box->addEventListener(platform::events::MOUSE_UP, [act = std::move(act)](platform::Event&) { act(); });
  return box;
}

}  // namespace

LevelDebug::LevelDebug(const std::shared_ptr<escapes::Room>& room) : _room(room) {
  setName("#levelDebug");
  // The action captures a weak pointer because the square may stay on display for longer than the
  // room is needed; a shared one would keep the room alive until the square went.
  std::weak_ptr<escapes::Room> weakRoom = room;
  addChild(square("Skip level", 860, 540, [weakRoom] {
    if (auto r = weakRoom.lock()) r->finishRoom();
  }));
  addChild(square("Delete save", 760, 540, [] { save::Save::remove(); }));
}

}  // namespace quillfen::view::level
