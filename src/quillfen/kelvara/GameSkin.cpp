/*
 * Dresses the engine's bare display objects: the constructor ties selectors to static hooks, and
 * each hook adds pictures, sets positions or formats text on the object it is given. The skin
 * itself holds no state; what has been done is read back from the object, by child name, by
 * existing graphics or by listener key, which is why dressing it again is harmless. Markers and
 * the continue caption share one clock-driven pulse.
 */
#include "quillfen/kelvara/GameSkin.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/kelvara/GameSkinArt.h"
#include "quillfen/language/Language.h"

namespace quillfen::kelvara {

using core::Configuration;

namespace {

// The key of every pulse listener: an object subscribes once however often it is dressed.
const char kPulseKey = 0;

constexpr double kBackButtonSize = 80;
constexpr double kContinueMargin = 5;

// Without a runtime the reading stays 0, which gives a steady opacity of 0.75.
double clockMs() {
  platform::Runtime* rt = platform::Runtime::currentOrNull();
  return rt ? rt->clock().nowMs() : 0;
}

// Adds a smoothed picture under a name, unless the container already holds one of that name.
// Returns the picture either way.
platform::Bitmap* addPicture(platform::Container& target, const std::string& name,
                             const std::shared_ptr<platform::BitmapData>& data, int index = -1) {
  // On a repeat the picture already there is returned, and data and index are ignored.
  if (auto* existing = dynamic_cast<platform::Bitmap*>(target.getChildByName(name))) return existing;
  auto picture = std::make_shared<platform::Bitmap>(data, true);
  picture->setName(name);
  // Taken before the move below empties the shared pointer; the container then owns the picture.
  auto* raw = picture.get();
  if (index < 0)
    target.addChild(std::move(picture));
  else
    target.addChildAt(std::move(picture), index);
  return raw;
}

// The size is read when a text is dressed, so a later change of language does not reach texts
// already formatted.
platform::TextFormat narratorFormat(platform::TextAlign align) {
  platform::TextFormat f;
  f.font = "Georgia";
  f.size = language::Language::shared().recommendedFontSize();
  f.color = GameSkin::TEXT_COLOR;
  f.align = align;
  return f;
}

}  // namespace

// The template argument is the type a hook needs; the three hooks without one only move their
// object and accept any DisplayObject.
GameSkin::GameSkin() {
  registerHook<platform::Container>("#marker", &GameSkin::onMarker);
  registerHook<platform::Container>(".#sceneStack.back", &GameSkin::onSceneStackBack);
  registerHook(".#inventory", &GameSkin::onInventory);
  registerHook<platform::Container>(".#item", &GameSkin::onItem);
  registerHook(".LevelNumberView", &GameSkin::onLevelNumber);
  registerHook(".#actor", &GameSkin::onActor);
  registerHook<platform::Container>(".#actor.background", &GameSkin::onActorBackground);
  registerHook<platform::Container>(".#actor.portrait", &GameSkin::onActorPortrait);
  registerHook<platform::TextField>(".#actor.background.dialogText", &GameSkin::onActorDialogText);
  registerHook<platform::TextField>(".#actor.background.dialogContinue", &GameSkin::onActorDialogContinue);
}

// Swings between 0.5 and 1 about every 1.26 seconds: 0 ms gives 0.75, about 314 ms gives 1 and
// about 942 ms gives 0.5.
double GameSkin::pulse(double ms) { return 0.75 + 0.25 * std::sin(5 * ms * 0.001); }

void GameSkin::startPulse(platform::DisplayObject& object) {
  // Set at once, so the object does not show at its old opacity until the next frame.
  object.setAlpha(pulse(clockMs()));
  // The listener belongs to the object, so it never outlives what it changes.
  platform::DisplayObject* self = &object;
  // The lambda holds a plain pointer because a shared one, stored in the object's own listener,
  // would keep the object alive.
  object.addEventListener(
      platform::events::ENTER_FRAME, [self](platform::Event&) { self->setAlpha(pulse(clockMs())); }, 0,
      &kPulseKey);
}

void GameSkin::onMarker(platform::Container& marker) {
  platform::Bitmap* point = addPicture(marker, FOCUS_POINT, GameSkinArt::focusPoint());
  // The 96 x 96 picture goes to (-48, -48), which puts its middle on the marker's origin.
  point->setPosition(-point->width() / 2, -point->height() / 2);
  startPulse(marker);
}

void GameSkin::onSceneStackBack(platform::Container& back) {
  auto* square = dynamic_cast<platform::Shape*>(back.getChildByName(BACK_HIT_AREA));
  if (!square) {
    auto shape = std::make_shared<platform::Shape>();
    shape->setName(BACK_HIT_AREA);
    // Opacity 0 keeps the square unseen while still giving it an area to hit.
    shape->graphics().beginFill(0xFFFFFF, 0);
    shape->graphics().drawRect(0, 0, kBackButtonSize, kBackButtonSize);
    shape->graphics().endFill();
    square = shape.get();
    back.addChild(std::move(shape));
  }
  back.setHitArea(square);
  platform::Bitmap* picture = addPicture(back, BACK_BUTTON, GameSkinArt::backButton());
  // The picture is 72 high, so y is 8 and its bottom edge meets the square's.
  picture->setPosition(0, kBackButtonSize - picture->height());
  back.setButtonMode(true);
  back.setPosition(0, Configuration::gameHeight() - kBackButtonSize);
}

void GameSkin::onInventory(platform::DisplayObject& inventory) {
  inventory.setPosition(Configuration::sceneWidth, Configuration::levelDisplayHeight);
}

void GameSkin::onItem(platform::Container& holder) {
  holder.setButtonMode(true);
  // Any earlier drawing counts, not just this fill; without the test each pass would add another
  // rectangle.
  if (!holder.graphics().empty()) return;
  holder.graphics().beginFill(0x44FFFF, 0);
  holder.graphics().drawRect(0, 0, Configuration::itemWidth, Configuration::itemHeight);
  holder.graphics().endFill();
}

void GameSkin::onLevelNumber(platform::DisplayObject& plate) { plate.setX(Configuration::sceneWidth); }

void GameSkin::onActor(platform::DisplayObject& actor) {
  actor.setPosition(Configuration::gameWidth() - Configuration::actorWidth,
                    Configuration::sceneHeight - Configuration::actorHeight());
}

void GameSkin::onActorBackground(platform::Container& background) {
  background.setMouseEnabled(true);
  // Index 0 puts the picture beneath the dialog texts, which would otherwise be covered.
  platform::Bitmap* picture = addPicture(background, DIALOG_BACKGROUND, GameSkinArt::dialogBackground(), 0);
  // The whole group moves rather than the picture, so the texts' positions are measured from the
  // picture's top edge.
  background.setY(Configuration::actorHeight() - picture->height());
}

void GameSkin::onActorPortrait(platform::Container& portrait) {
  platform::Bitmap* picture = addPicture(portrait, ACTOR_PORTRAIT, GameSkinArt::actorPortrait());
  portrait.setPosition(Configuration::actorWidth - picture->width(), Configuration::actorHeight() - picture->height());
}

void GameSkin::onActorDialogText(platform::TextField& text) {
  text.setPosition(22, 25);
  text.setWidth(360);
  text.setHeight(100);
  text.setMultiline(true);
  text.setWordWrap(true);
  platform::TextFormat f = narratorFormat(platform::TextAlign::Left);
  // The default format covers text set later, the call after it the text already present; both are
  // needed whichever comes first.
  text.setDefaultTextFormat(f);
  text.setTextFormat(f);
}

void GameSkin::onActorDialogContinue(platform::TextField& text) {
  // The caption is set before the formatting below, so that setTextFormat has text to work on.
  text.setText(language::Language::shared().getText(TAP_TO_CONTINUE_KEY));
  text.setWidth(Configuration::actorWidth - 100 - 2 * kContinueMargin);
  text.setHeight(Configuration::itemHeight - 2 * kContinueMargin);
  text.setX(kContinueMargin);
  // Gives y = 99, measured within the background group.
  text.setY(130 - kContinueMargin - 26);
  text.setMultiline(false);
  text.setWordWrap(false);
  platform::TextFormat f = narratorFormat(platform::TextAlign::Center);
  text.setDefaultTextFormat(f);
  text.setTextFormat(f);
  startPulse(text);
}

}  // namespace quillfen::kelvara
