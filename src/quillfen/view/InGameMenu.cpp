/*
 * Builds the in-room overlay, matches the ruby counter to the save and plays the found-ruby
 * animation. build() centres the pivots once, and diamondAnimation() depends on that for its turns
 * and offsets. The animation does not touch the counter; syncDiamonds() has to be called for that.
 */
#include "quillfen/view/InGameMenu.h"

#include "documents/OverlayView.h"
#include "platform/Runtime.h"
#include "quillfen/menu/Menu.h"
#include "quillfen/save/Save.h"
#include "quillfen/util/Random.h"
#include "quillfen/view/DiamondsTease.h"
#include "quillfen/view/Watch.h"
#include "quillfen/view/options/InGameOptions.h"

namespace quillfen::view {

namespace {

// Moves the object's origin to the centre of its picture without moving anything on screen.
void centrePivot(platform::Container& object) {
  // For an unscaled object at x 100 with a picture 40 wide at 0, the picture moves to -20 and the
  // object to 120, so the left edge stays at 100. A second call would push the pivot off the
  // centre again, so each object gets one.
  platform::DisplayObject* picture = object.getChildAt(0);
  if (!picture) return;
  const double halfW = picture->width() / 2, halfH = picture->height() / 2;
  picture->setPosition(picture->x() - halfW, picture->y() - halfH);
  object.setPosition(object.x() + halfW, object.y() + halfH);
}

}  // namespace

InGameMenu::InGameMenu(menu::Menu& menu, int level) : ViewManager(menu), _level(level) {}

void InGameMenu::build() {
  _overlay = std::make_shared<OverlayView>(menu().menuPackage());
  OverlayView& o = *_overlay;
  registerButton(o.buttonHelp, actionAddNewView<Watch>(_level));
  registerButton(o.buttonMenu, actionAddNewView<options::InGameOptions>());
  registerButton(o.buttonDiamonds, actionAddNewView<DiamondsTease>());
  for (auto* shine : {o.shines_shine1.get(), o.shines_shine2.get(), o.shines_shine3.get()}) centrePivot(*shine);
  centrePivot(*o.flyingDiamond_diamond);
  _view = _overlay;
  syncDiamonds();
}

void InGameMenu::syncDiamonds() {
  const int collected = save::Save::diamondsCollected();
  const auto& numbers = _overlay->buttonDiamonds_numberCollection;
  // The list starts with the picture for no rubies, so 3 rubies show numbers[3] and hide the
  // others.
  for (std::size_t k = 0; k < numbers.size(); ++k) numbers[k]->setVisible(int(k) == collected);
}

void InGameMenu::diamondAnimation(double originX, double originY) {
  platform::Runtime* rt = platform::Runtime::currentOrNull();
  if (!rt) return;
  platform::Tweener& tweener = rt->tweener();
  OverlayView& o = *_overlay;
  auto& shines = o.shines_shineCollection;
  platform::Container* flyer = o.flyingDiamond.get();

  // A running animation ends first, on its end values; its follow-up steps are not wanted, since
  // everything is set afresh below.
  for (auto& shine : shines) tweener.stop(shine.get(), false);
  tweener.stop(flyer, false);

  // After centrePivot() the inner ruby's position is its centre within the flyer. Taking it off
  // puts that centre on the wanted point: with an offset of 30 and an origin of 200 the flyer goes
  // to 170.
  const double offsetX = o.flyingDiamond_diamond->x(), offsetY = o.flyingDiamond_diamond->y();
  flyer->setPosition(originX - offsetX, originY - offsetY);
  platform::TweenProps destination;
  destination.x = o.target->x() + o.target->width() / 2 - offsetX;
  destination.y = o.target->y() + o.target->height() / 2 - offsetY;

  o.shines->setVisible(true);
  flyer->setVisible(true);
  // The previous flight left the flyer faded to 0.
  flyer->setAlpha(1);

  std::weak_ptr<platform::DisplayObject> weakFlyer = o.flyingDiamond;
  // The fade is started by the end of the flight, and does nothing if the overlay or the runtime
  // is gone by then.
  tweener.to(flyer, FLIGHT_SECONDS, destination, [weakFlyer] {
    auto f = weakFlyer.lock();
    auto* r = platform::Runtime::currentOrNull();
    if (!f || !r) return;
    platform::TweenProps gone;
    gone.alpha = 0;
    r->tweener().to(f.get(), FLYER_FADE_SECONDS, gone);
  });

  for (auto& shine : shines) shine->setRotation(util::Random::next() * 360);
  const double turns[3] = {180, -360, 270};
  const double glows[3] = {0.4, 0.3, 0.5};
  std::weak_ptr<platform::DisplayObject> weakShines = o.shines;
  for (std::size_t i = 0; i < shines.size() && i < 3; ++i) {
    platform::DisplayObject* shine = shines[i].get();
    platform::TweenProps turn;
    // The tween takes an end angle, not a step, so a first shine starting at 90 turns to 270.
    turn.rotation = shine->rotation() + turns[i];
    tweener.to(shine, SHINE_TURN_SECONDS, turn)->linear();
    shine->setAlpha(0);
    platform::TweenProps glow;
    glow.alpha = glows[i];
    auto tween = tweener.to(shine, SHINE_GLOW_SECONDS, glow);
    // One reflected repeat plays the glow up and back, 2 + 2 s, which matches the length of the
    // turn.
    tween->reflect().repeat(1);
    // The glows last equally long, so the third alone does the hiding for all.
    if (i == 2)
      tween->onComplete([weakShines, weakFlyer] {
        if (auto s = weakShines.lock()) s->setVisible(false);
        if (auto f = weakFlyer.lock()) f->setVisible(false);
      });
  }
}

}  // namespace quillfen::view
