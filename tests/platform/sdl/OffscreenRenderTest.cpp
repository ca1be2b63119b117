// The display tree drawn by the SDL backend into an offscreen picture, checked at probe points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/media/ColorMatrix.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {

// The fill is ARGB, so its top byte is the picture's own alpha: 0xFFFF0000 is solid red,
// 0x80000000 half-transparent black. This differs from rect() below, which takes a plain RGB
// colour and a separate alpha.
std::shared_ptr<Bitmap> picture(int w, int h, std::uint32_t argbFill, double x = 0, double y = 0) {
  auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, true, argbFill));
  b->setPosition(x, y);
  return b;
}

// The x and y go into the drawing and leave the shape's own position at 0, 0. A shape that is to
// be turned about its corner is therefore drawn at 0, 0 and moved with setPosition, otherwise it
// would swing around its parent's origin.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(x, y, w, h);
  return s;
}

// Channel-wise comparison within a tolerance; the message names both colours.
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tolerance) {
  // The shifts pick blue, green and red. The top byte is left out, so a probe says nothing about
  // the alpha of the output.
  for (int shift : {0, 8, 16}) {
    int a = int((got >> shift) & 255), b = int((want >> shift) & 255);
    if (std::abs(a - b) > tolerance) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "got %06X, expected %06X", got & 0xFFFFFFu, want & 0xFFFFFFu);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

// A point of the output in device pixels and the RGB colour expected there; the text names the
// probe when it fails.
struct Probe {
  const char* what;
  int x, y;
  std::uint32_t rgb;
};

// Gathers trace lines for as long as it lives and then puts the previous sink back. The sink
// captures this, so the object must stay where it was built and must not be copied.
struct TraceLog {
  std::vector<std::string> lines;
  TraceSink previous;
  TraceLog() { previous = setTraceSink([this](const std::string& l) { lines.push_back(l); }); }
  ~TraceLog() { setTraceSink(previous); }
};

// Three different, non-black channel values, further apart than the probe tolerance, so that bare
// ground is told from black and swapped channels show up.
constexpr std::uint32_t kStageColor = 0x102030;

}  // namespace

// One scene, rendered once, holds every case in its own region, and the probe table near the end
// reads the results. A new case needs a spot that no other case covers, because later children
// draw over earlier ones.
TEST(OffscreenRender, TransformsAlphaBlendsClipsAndFiltersLandOnTheExpectedPixels) {
  Stage stage;
  stage.setColor(kStageColor);

  // A 40 x 40 red picture scaled by 2 and turned 45 degrees about its corner at (200, 100):
  // a diamond with its top at (200, 100) and its centre at (200, 156.6).
  auto turned = picture(40, 40, 0xFFFF0000, 200, 100);
  // The scaled side is 80, so half the diagonal is 56.6. The probe at (160, 165) lies 40 + 8.4 =
  // 48.4 from the centre, measured along the axes, and is inside. The one at (240, 110) lies 40 +
  // 46.6 = 86.6 away and is outside, though the unturned square would cover it.
  turned->setScale(2);
  turned->setRotation(45);
  stage.addChild(turned);

  // Half-transparent blue over white, through a nested alpha (0.5 = 1 x 0.5).
  stage.addChild(rect(400, 20, 100, 100, 0xFFFFFF));
  auto faded = std::make_shared<Container>();
  // The child is opaque and takes its fade from the parent. Over white, red and green fall to 255
  // x 0.5 = 127 (0x7F) while blue stays at 255.
  faded->setAlpha(0.5);
  faded->addChild(picture(100, 100, 0xFF0000FF, 400, 20));
  stage.addChild(faded);
  // A picture that is itself half transparent, drawn normally over white.
  stage.addChild(rect(400, 130, 20, 20, 0xFFFFFF));
  // Here the alpha comes from the pixels: 0x80 is 128 of 255, which leaves 127 (0x7F) of the
  // white.
  stage.addChild(picture(20, 20, 0x80000000, 400, 130));

  // Add and multiply over a grey ground; multiply also at half opacity and with a transparent part.
  stage.addChild(rect(20, 300, 400, 120, 0x80C0FF));
  // Sums over the ground 0x80C0FF stop at 255: 0x80 + 0x30 = 0xB0, while 0xC0 + 0x60 and 0xFF +
  // 0x40 both end at 0xFF.
  auto add = picture(60, 60, 0xFF306040, 20, 300);
  add->setBlendMode(BlendMode::Add);
  stage.addChild(add);
  // Multiplying by 0x80 keeps 128/255 of the ground: 128 becomes 64 (0x40), 192 becomes 96 (0x60)
  // and 255 becomes 128 (0x80).
  auto mul = picture(60, 60, 0xFF808080, 100, 300);
  mul->setBlendMode(BlendMode::Multiply);
  stage.addChild(mul);
  auto mulHalf = picture(60, 60, 0xFF808080, 180, 300);
  mulHalf->setBlendMode(BlendMode::Multiply);
  mulHalf->setAlpha(0.5);
  stage.addChild(mulHalf);
  // Transparent black is the telling case: multiplying by its colour without regard to alpha would
  // turn the ground black, but the ground must stay 0x80C0FF.
  auto mulClear = picture(60, 60, 0x00000000, 260, 300);
  mulClear->setBlendMode(BlendMode::Multiply);
  stage.addChild(mulClear);
  // The blend mode of a container reaches its drawn rectangles.
  auto addGroup = std::make_shared<Container>();
  // The mode is set on the group and not on the rectangle, so the sum 0xA0E0FF appears there only
  // if the child takes over its parent's mode.
  addGroup->setBlendMode(BlendMode::Add);
  addGroup->addChild(rect(340, 300, 60, 60, 0x202020));
  stage.addChild(addGroup);
  // Fills that multiply at half opacity and add while turned.
  auto mulFills = std::make_shared<Container>();
  mulFills->setBlendMode(BlendMode::Multiply);
  mulFills->setAlpha(0.5);
  mulFills->addChild(rect(180, 370, 60, 40, 0x808080));
  stage.addChild(mulFills);
  // Drawn at 0, 0 so that it turns about its corner at (370, 370). The probe at (365, 395) turns
  // back to about (8, 24) in the shape's own coordinates, inside its 40 x 40, yet lies left of
  // where the unturned square would begin.
  auto addTurned = rect(0, 0, 40, 40, 0x202020);
  addTurned->setBlendMode(BlendMode::Add);
  addTurned->setPosition(370, 370);
  addTurned->setRotation(30);
  stage.addChild(addTurned);

  // Nested clips: the outer one is 50 x 50 at (600, 50); the inner one starts 25 in.
  auto outer = std::make_shared<Container>();
  outer->setPosition(600, 50);
  // A clip is given in the container's own coordinates, so this one covers x 600 to 650 and y 50
  // to 100 on the stage. The picture inside is larger on purpose: the edges seen at 649 and 650
  // are those of the clip.
  outer->setClipRect(Rect{0, 0, 50, 50});
  outer->addChild(picture(100, 100, 0xFF00FF00));
  auto inner = std::make_shared<Container>();
  inner->setPosition(0, 60);
  // On the stage this clip spans x 625 to 675 and y 210 to 260, while the holder's spans x 600 to
  // 650 and y 150 to 350. What remains is x 625 to 650, hence the probes at 624, 625 and 650.
  inner->setClipRect(Rect{25, 0, 50, 50});
  inner->addChild(picture(100, 100, 0xFFFFFF00));
  auto innerHolder = std::make_shared<Container>();
  innerHolder->setPosition(600, 150);
  innerHolder->setClipRect(Rect{0, 0, 50, 200});
  innerHolder->addChild(inner);
  stage.addChild(outer);
  stage.addChild(innerHolder);
  // Drawing resumes unclipped after the clipped container.
  stage.addChild(picture(10, 10, 0xFFFF00FF, 700, 60));

  // Colour matrices: one on the picture, one on a container composed into its leaves.
  auto bright = picture(40, 40, 0xFF204060, 800, 20);
  // 50 is 0x32, added to each channel: 0x20, 0x40 and 0x60 become 0x52, 0x72 and 0x92.
  bright->setFilters({ColorMatrixFilter{ColorMatrix::brightness(50)}});
  stage.addChild(bright);
  auto grey = std::make_shared<Container>();
  // Pure red without saturation is a grey of about 0x4F, and 0x20 less gives the expected 0x2F. A
  // picture and a rectangle both sit inside, so that the composed matrix is checked for textures
  // and for plain fills.
  grey->setFilters({ColorMatrixFilter{ColorMatrix::brightness(-0x20)}});
  auto greyInner = std::make_shared<Container>();
  greyInner->setFilters({ColorMatrixFilter{ColorMatrix::saturation(0)}});
  greyInner->addChild(picture(40, 40, 0xFFFF0000, 800, 80));
  greyInner->addChild(rect(860, 80, 40, 40, 0xFF0000));
  grey->addChild(greyInner);
  stage.addChild(grey);

  // A rotated rectangle fill and an ellipse.
  auto turnedRect = rect(0, 0, 60, 60, 0x00FFFF);
  turnedRect->setPosition(800, 200);
  turnedRect->setRotation(45);
  stage.addChild(turnedRect);
  auto circle = std::make_shared<Shape>();
  circle->graphics().beginFill(0xFFA000);
  // The rim probe lies 38 above the centre, just within the radius of 40. The corner probe is 35
  // off in both directions, a distance of 49.5, so it would be painted only if the bounding box
  // were filled.
  circle->graphics().drawCircle(700, 400, 40);
  stage.addChild(circle);
  // An invisible and an alpha-0 picture draw nothing.
  auto hidden = picture(20, 20, 0xFFFFFFFF, 700, 500);
  hidden->setVisible(false);
  stage.addChild(hidden);
  auto clear = picture(20, 20, 0xFFFFFFFF, 740, 500);
  clear->setAlpha(0);
  stage.addChild(clear);

  // A black and a white pixel stretched 50 times, without and with smoothing.
  auto twoPixels = std::make_shared<BitmapData>(2, 1, std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF});
  auto sharp = std::make_shared<Bitmap>(twoPixels, false);
  auto smooth = std::make_shared<Bitmap>(twoPixels, true);
  sharp->setPosition(20, 450);
  smooth->setPosition(150, 450);
  // The loop runs over plain pointers and asks each picture for its shared pointer when it joins
  // the stage. That works because both were created by make_shared.
  for (auto* b : {sharp.get(), smooth.get()}) {
    b->setScaleX(50);
    b->setScaleY(20);
    stage.addChild(b->shared_from_this());
  }

  // The output has the size of the stage, so stage coordinates and pixel coordinates are the same
  // and the probes need no conversion.
  OffscreenRenderer out(960, 640);
  ASSERT_TRUE(out.ok());
  out.render(stage);

  int sharpNearMiddle = int(out.pixel(20 + 45, 460) & 255), smoothNearMiddle = int(out.pixel(150 + 45, 460) & 255);
  EXPECT_LE(sharpNearMiddle, 3) << "nearest sampling keeps the black pixel";
  EXPECT_GT(smoothNearMiddle, 40) << "linear sampling blends towards white";
  EXPECT_LT(smoothNearMiddle, 215);

  // At half opacity the result lies midway between the ground and its multiplied value, a factor
  // of (1 + 128/255) / 2 = 383/510. This gives 96, 144 and 191, or 0x6090BF.
  const int mulHalfR = 0x80 * (255 + 128) / 510, mulHalfG = 0xC0 * (255 + 128) / 510,
            mulHalfB = 0xFF * (255 + 128) / 510;
  const Probe probes[] = {
      {"rotated picture, centre", 200, 155, 0xFF0000},
      {"rotated picture, left of its unturned rectangle", 160, 165, 0xFF0000},
      {"rotated picture, inside the unturned rectangle only", 240, 110, kStageColor},
      {"rotated picture, below its top corner", 200, 104, 0xFF0000},
      {"rotated picture, beside its top corner", 210, 104, kStageColor},
      {"alpha 0.5 blue over white", 450, 70, 0x7F7FFF},
      {"picture alpha 0x80 black over white", 410, 140, 0x7F7F7F},
      {"add", 50, 330, 0xB0FFFF},
      {"multiply", 130, 330, 0x406080},
      {"multiply at alpha 0.5", 210, 330, std::uint32_t(mulHalfR << 16 | mulHalfG << 8 | mulHalfB)},
      {"multiply, transparent pixels", 290, 330, 0x80C0FF},
      {"add inherited by a rectangle", 370, 330, 0xA0E0FF},
      {"multiply rectangle at alpha 0.5", 210, 390, std::uint32_t(mulHalfR << 16 | mulHalfG << 8 | mulHalfB)},
      {"added turned rectangle", 365, 395, 0xA0E0FF},
      {"outer clip, just inside", 649, 75, 0x00FF00},
      {"outer clip, just outside right", 650, 75, kStageColor},
      {"outer clip, just outside below", 620, 100, kStageColor},
      {"nested clip, left of the inner clip", 624, 230, kStageColor},
      {"nested clip, inside both", 625, 230, 0xFFFF00},
      {"nested clip, right of the outer clip", 650, 230, kStageColor},
      {"drawn after a clipped container", 705, 65, 0xFF00FF},
      {"brightness +50 on the picture", 820, 40, 0x527292},
      {"saturation 0, then brightness -32 from the outer container, picture", 820, 100, 0x2F2F2F},
      {"saturation 0, then brightness -32 from the outer container, rectangle", 880, 100, 0x2F2F2F},
      {"rotated rectangle fill", 800, 240, 0x00FFFF},
      {"rotated rectangle fill, outside", 840, 210, kStageColor},
      {"ellipse centre", 700, 400, 0xFFA000},
      {"ellipse rim, inside", 700, 362, 0xFFA000},
      {"ellipse bounding box corner", 665, 365, kStageColor},
      {"invisible picture", 710, 510, kStageColor},
      {"alpha 0 picture", 750, 510, kStageColor},
  };
  // The tolerance of 3 takes up rounding in blending and filters. EXPECT, not ASSERT, lets one run
  // report each probe that is off.
  for (const Probe& p : probes) EXPECT_TRUE(near(out.pixel(p.x, p.y), p.rgb, 3)) << p.what;
  // Points outside the picture read as 0: one column before the first, and column 960, one past
  // the last.
  EXPECT_EQ(out.pixel(-1, 0), 0u);
  EXPECT_EQ(out.pixel(960, 0), 0u);
}

// The width would allow a scale of 1280 / 960 = 1.33 and the height 1.125; the smaller one is
// used, so the spare room goes to the sides.
TEST(OffscreenRender, LetterboxKeepsProportionsWithBordersInStageColour) {
  Stage stage;
  stage.setColor(kStageColor);
  stage.addChild(rect(0, 0, 960, 640, 0xFFFFFF));
  stage.addChild(picture(10, 10, 0xFFFF0000, 480, 320));
  // Content beside the stage stays out of the borders.
  stage.addChild(picture(50, 50, 0xFF00FF00, -60, 300));

  OffscreenRenderer out(1280, 720);
  ASSERT_TRUE(out.ok());
  out.render(stage);

  // Scale 720 / 640 = 1.125: the stage is 1080 wide, 100 px in from either side.
  const Matrix& view = stage.viewMatrix();
  // The marker covers 480 to 490 by 320 to 330 on the stage, so (485, 325) is its middle. It lands
  // at (645.625, 365.625), and cutting off the fraction for the probe still stays inside the
  // marker.
  Point device = view.apply(Point{485, 325});
  EXPECT_NEAR(device.x, 100 + 485 * 1.125, 1e-9);
  EXPECT_NEAR(device.y, 325 * 1.125, 1e-9);
  Point back = stage.deviceToStage(device);
  EXPECT_NEAR(back.x, 485, 1e-9);
  EXPECT_NEAR(back.y, 325, 1e-9);

  const Probe probes[] = {
      {"left border", 50, 360, kStageColor},
      {"last border column", 99, 360, kStageColor},
      {"first stage column", 100, 0, 0xFFFFFF},
      {"last stage column", 1179, 719, 0xFFFFFF},
      {"right border", 1180, 360, kStageColor},
      {"red marker at stage (485, 325)", int(device.x), int(device.y), 0xFF0000},
      {"content left of the stage", 60, 360, kStageColor},
  };
  for (const Probe& p : probes) EXPECT_TRUE(near(out.pixel(p.x, p.y), p.rgb, 1)) << p.what;

  auto shot = out.snapshot();
  ASSERT_EQ(shot->width(), 1280);
  EXPECT_EQ(shot->getPixel32(50, 360), out.pixel(50, 360));
}

// The steps build on one another: the upload count, the purge settings and the surviving picture
// carry over from one block to the next, so their order matters.
TEST(OffscreenRender, TexturesFollowPictureChangesAndAreReleasedWithThePicture) {
  Stage stage;
  auto data = std::make_shared<BitmapData>(8, 8, true, 0xFFFF0000);
  stage.addChild(std::make_shared<Bitmap>(data));
  // The pixel data is held by this Bitmap alone, so dropping the Bitmap drops the data as well.
  auto doomed = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, true, 0xFF00FF00));
  doomed->setX(20);
  stage.addChild(doomed);

  OffscreenRenderer out(960, 640);
  auto& backend = out.backend();
  backend.setPurgeAfterFrames(2);
  out.render(stage);
  EXPECT_TRUE(near(out.pixel(4, 4), 0xFF0000, 0));
  EXPECT_EQ(backend.textureCount(), 2u);
  std::uint64_t uploads = backend.uploadCount();

  out.render(stage);
  EXPECT_EQ(backend.uploadCount(), uploads) << "an unchanged picture is not uploaded again";

  // One more upload, not two: the other picture has not changed and keeps its texture.
  data->fillRect({0, 0, 8, 8}, 0xFF0000FF);
  out.render(stage);
  EXPECT_TRUE(near(out.pixel(4, 4), 0x0000FF, 0));
  EXPECT_EQ(backend.uploadCount(), uploads + 1);

  data->setPixel32(4, 4, 0xFFFFFFFF);
  out.render(stage);
  EXPECT_TRUE(near(out.pixel(4, 4), 0xFFFFFF, 0));

  // Once the picture is gone its texture goes too, while the live one stays.
  stage.removeChild(doomed.get());
  doomed.reset();
  // The limit of 100 frames turns a texture that is not released into a failed check below instead
  // of an endless loop.
  for (int i = 0; i < 100 && backend.textureCount() > 1; ++i) out.render(stage);
  EXPECT_EQ(backend.textureCount(), 1u);
  EXPECT_EQ(backend.textureBytes(), 8u * 8 * 4);
  EXPECT_TRUE(near(out.pixel(4, 4), 0xFFFFFF, 0));

  // Over the memory budget, a picture that the last frame did not draw loses its texture at once.
  backend.setPurgeAfterFrames(1000);
  backend.setTextureBudget(300);
  auto brief = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, true, 0xFF00FF00));
  brief->setX(40);
  stage.addChild(brief);
  out.render(stage);
  // Both pictures were drawn in this frame, so both textures stay although the budget is exceeded.
  EXPECT_EQ(backend.textureCount(), 2u);
  // The local pointer keeps the picture alive, so its texture goes because of the budget and not
  // because the picture is gone. The first render below makes a frame without it.
  stage.removeChild(brief.get());
  out.render(stage);
  out.render(stage);
  EXPECT_EQ(backend.textureCount(), 1u);
  EXPECT_EQ(backend.textureBytes(), 8u * 8 * 4);

  // A disposed picture draws nothing.
  data->dispose();
  out.render(stage);
  EXPECT_TRUE(near(out.pixel(4, 4), 0x000000, 0));
}

// The limit of 64 is set before the first render. Two colours, split at x 100, show that the
// reduced texture is stretched back over the full 200 x 100: blue reaches (199, 99) and the ground
// begins at x 200. Two renders with one line in the log show that the message is not repeated per
// frame.
TEST(OffscreenRender, PicturesOverTheTextureLimitAreDrawnScaledDownWithOneTraceLine) {
  TraceLog log;
  Stage stage;
  auto data = std::make_shared<BitmapData>(200, 100, true, 0xFFFF0000);
  data->fillRect({100, 0, 100, 100}, 0xFF0000FF);
  stage.addChild(std::make_shared<Bitmap>(data, false));

  OffscreenRenderer out(960, 640);
  out.backend().setMaxTextureSize(64);
  out.render(stage);
  out.render(stage);
  EXPECT_TRUE(near(out.pixel(40, 50), 0xFF0000, 2));
  EXPECT_TRUE(near(out.pixel(160, 50), 0x0000FF, 2));
  EXPECT_TRUE(near(out.pixel(199, 99), 0x0000FF, 2));
  EXPECT_TRUE(near(out.pixel(200, 50), 0x000000, 0));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("200x100"), std::string::npos) << log.lines[0];
}

// A successful save leaves the log empty, and a path in a directory that does not exist returns
// false with one line. The log is checked between the two calls so that the line can be put down
// to the failure.
TEST(OffscreenRender, SavesPngAndReportsUnwritablePaths) {
  TraceLog log;
  Stage stage;
  stage.setColor(0x00FF00);
  OffscreenRenderer out(32, 16);
  out.render(stage);
  std::string path = std::string(TEST_BINARY_DIR) + "/offscreen-save.png";
  EXPECT_TRUE(out.savePng(path));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(out.savePng(std::string(TEST_BINARY_DIR) + "/no/such/dir/out.png"));
  EXPECT_EQ(log.lines.size(), 1u);
  std::remove(path.c_str());
}
