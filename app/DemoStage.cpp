/*
 * Builds a small scene without loading picture files: panel and disc compute bitmaps pixel by
 * pixel, and buildDemoStage hangs them in display objects under one root container. Children are
 * added back to front, from the backdrop to the title, so moving an addChild call changes what
 * covers what. The last step starts an endless tween on the glow's alpha.
 */
#include "DemoStage.h"

#include <cmath>
#include <memory>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"

using namespace platform;

namespace {

// A vertical gradient from top to bottom colour, with a soft darker rim.
std::shared_ptr<BitmapData> panel(int w, int h, std::uint32_t top, std::uint32_t bottom, double radius) {
  auto bmp = std::make_shared<BitmapData>(w, h, true, 0);
  std::uint32_t* px = bmp->mutableData();
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 makes the last row exactly the bottom colour; a one-row bitmap keeps the
    // top colour instead of dividing by zero.
    double t = h > 1 ? double(y) / (h - 1) : 0;
    int r = int(redOf(top) + (redOf(bottom) - redOf(top)) * t);
    int g = int(greenOf(top) + (greenOf(bottom) - greenOf(top)) * t);
    int b = int(blueOf(top) + (blueOf(bottom) - blueOf(top)) * t);
    for (int x = 0; x < w; ++x) {
      // Rounded corners: distance outside the inner rectangle.
      double dx = std::max({radius - x, x - (w - 1 - radius), 0.0});
      double dy = std::max({radius - y, y - (h - 1 - radius), 0.0});
      double d = std::sqrt(dx * dx + dy * dy);
      double a = std::clamp(radius + 0.5 - d, 0.0, 1.0);
      double rim = std::clamp((radius - d) / 6.0, 0.55, 1.0);
      // With radius 0, d is 0 everywhere, and the formulas above would give the whole bitmap alpha
      // 0.5 and rim 0.55. Square panels such as the backdrop bypass them.
      if (radius <= 0) { a = 1; rim = 1; }
      px[y * w + x] = argb(int(a * 255), int(r * rim), int(g * rim), int(b * rim));
    }
  }
  return bmp;
}

// A round spot, opaque out to two thirds of its radius and then fading evenly to nothing. For size
// 260, c is 129.5, so the fade starts about 86 pixels from the centre. The alpha byte of rgb is
// ignored.
std::shared_ptr<BitmapData> disc(int size, std::uint32_t rgb) {
  auto bmp = std::make_shared<BitmapData>(size, size, true, 0);
  double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x - c, y - c) / c;
      double a = std::clamp((1 - d) * 3, 0.0, 1.0);
      bmp->setPixel32(x, y, argb(int(a * 255), redOf(rgb), greenOf(rgb), blueOf(rgb)));
    }
  return bmp;
}

}  // namespace

void buildDemoStage(Runtime& rt) {
  Stage& stage = rt.stage();
  stage.setColor(0x000000);

  auto root = std::make_shared<Container>();
  stage.addChild(root);
  root->addChild(std::make_shared<Bitmap>(panel(960, 640, 0xFF2B3A4A, 0xFF0E141B, 0)));

  auto door = std::make_shared<Container>();
  door->setPosition(380, 150);
  door->addChild(std::make_shared<Bitmap>(panel(200, 320, 0xFF8A5A32, 0xFF4A2C16, 18)));
  auto knob = std::make_shared<Bitmap>(disc(26, 0xFFE8C15A));
  knob->setPosition(160, 160);
  door->addChild(knob);
  root->addChild(door);

  auto glow = std::make_shared<Bitmap>(disc(260, 0xFFFFD27A));
  // Centres the disc on the door: 350 + 130 = 380 + 100 and 180 + 130 = 150 + 160. It is not the
  // door's child, so the two positions must change together.
  glow->setPosition(350, 180);
  glow->setBlendMode(BlendMode::Add);
  glow->setAlpha(0.25);
  root->addChild(glow);

  auto card = std::make_shared<Bitmap>(panel(120, 80, 0xFFEDE3C8, 0xFFC9B98F, 10));
  card->setPosition(660, 420);
  card->setRotation(-12);
  root->addChild(card);

  auto title = std::make_shared<TextField>();
  TextFormat f;
  f.font = "Arial";
  f.size = 48;
  f.color = 0xF1DA8E;
  title->setDefaultTextFormat(f);
  title->setAutoSize(AutoSize::Left);
  title->setSelectable(false);
  title->setText("Brindlemoor");
  GradientBevelFilter bevel;
  bevel.distance = 5;
  bevel.angle = 90;
  bevel.colors = {0xAC9C69, 0xFFFFBB};
  bevel.alphas = {1, 1};
  bevel.ratios = {0, 255};
  bevel.blurX = bevel.blurY = 5;
  bevel.quality = 3;
  DropShadowFilter shadow;
  shadow.distance = 3;
  shadow.angle = 90;
  shadow.blurX = shadow.blurY = 5;
  shadow.strength = 1.5;
  shadow.quality = 3;
  title->setFilters({bevel, shadow});
  // Centring on x = 480 needs the box width, so the format, auto size and text must be set before
  // this.
  title->setPosition(480 - title->boxWidth() / 2, 50);
  root->addChild(title);

  // The glow breathes.
  rt.tweener().to(glow, 1.5, {.alpha = 0.5})->linear().repeat(-1).reflect();
}
