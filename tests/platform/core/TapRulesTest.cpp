// The tap rules of the display tree, as seen through the stage: a press and release at a point
// reaches the topmost object there that takes taps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

using namespace platform;

namespace {

// The picture sits at the container's origin, so the box covers x to x + w and y to y + h of its
// parent. Only the container is named, so a tap credited to the picture would not match the
// expected name.
std::shared_ptr<Container> box(const std::string& name, double x, double y, double w, double h) {
  auto c = std::make_shared<Container>();
  c->setName(name);
  c->setPosition(x, y);
  c->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(int(w), int(h), true, 0xFF808080)));
  return c;
}

struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 640);
  std::shared_ptr<Container> root = std::make_shared<Container>();
  Scene() {
    root->setName("root");
    // Keeps root from claiming taps that its children pass on, so a tap without a taker is
    // reported as "stage" and not as "root".
    root->setMouseEnabled(false);
    stage->addChild(root);
    // A wide window: the stage is letterboxed, scaled by 720/640 and centred.
    stage->setViewport(1280, 720);
  }
  // Name of the object that receives the release of a tap at a stage point ("stage" for none).
  std::string tapTarget(double x, double y) {
    // Stays "-" if no release arrives. No row expects that, so a lost event fails the test.
    std::string got = "-";
    // Listening on the stage is enough because the event bubbles up to it while its target stays
    // the object that was hit. The handler writes to a local variable, so it has to be removed
    // before the function returns.
    auto id = stage->addEventListener(events::MOUSE_UP, [&](Event& e) {
      got = static_cast<DisplayObject*>(e.target())->name();
    });
    stage->tap({x, y});
    stage->removeEventListener(id);
    return got;
  }
};

// The point is in stage coordinates, before letterboxing. build fills an empty Scene and is called
// for every row, so it must not be null.
struct Case {
  const char* what;
  std::function<void(Scene&)> build;
  double x, y;
  const char* expected;
};

class TapRules : public ::testing::TestWithParam<Case> {};

TEST_P(TapRules, TapReachesTheExpectedObject) {
  Scene s;
  GetParam().build(s);
  EXPECT_EQ(s.tapTarget(GetParam().x, GetParam().y), GetParam().expected) << GetParam().what;
}

const Case kCases[] = {
    {"a picture inside a container: the container takes the tap",
     [](Scene& s) { s.root->addChild(box("a", 100, 100, 50, 50)); }, 120, 120, "a"},
    {"outside every object the stage gets it",
     [](Scene& s) { s.root->addChild(box("a", 100, 100, 50, 50)); }, 300, 300, "stage"},
    {"the later child lies on top",
     [](Scene& s) {
       // The first box covers 100 to 150 and the second 120 to 170, so (130, 130) lies in both and
       // only their order decides.
       s.root->addChild(box("under", 100, 100, 50, 50));
       s.root->addChild(box("over", 120, 120, 50, 50));
     },
     130, 130, "over"},
    {"a hidden object takes no taps; the one below does",
     [](Scene& s) {
       s.root->addChild(box("under", 100, 100, 50, 50));
       // addChild gives back the child it added, so the setter acts on "over" and not on root.
       s.root->addChild(box("over", 100, 100, 50, 50))->setVisible(false);
     },
     110, 110, "under"},
    {"nothing inside a hidden container takes taps",
     [](Scene& s) {
       auto group = std::make_shared<Container>();
       group->setName("group");
       group->addChild(box("inner", 100, 100, 50, 50));
       group->setVisible(false);
       s.root->addChild(group);
     },
     110, 110, "stage"},
    {"alpha 3/255 still takes taps",
     [](Scene& s) { s.root->addChild(box("faint", 100, 100, 50, 50))->setAlpha(3.0 / 255); }, 110, 110, "faint"},
    {"alpha 0 still takes taps (opacity never matters)",
     [](Scene& s) { s.root->addChild(box("clear", 100, 100, 50, 50))->setAlpha(0); }, 110, 110, "clear"},
    {"children do not take taps separately: the parent takes them",
     [](Scene& s) {
       auto parent = std::make_shared<Container>();
       parent->setName("parent");
       // The point lies in the child's picture, and the child would take the tap itself if this
       // flag were left on, as the next row shows.
       parent->setMouseChildren(false);
       parent->addChild(box("child", 100, 100, 50, 50));
       s.root->addChild(parent);
     },
     110, 110, "parent"},
    {"with separate child taps the child takes them",
     [](Scene& s) {
       auto parent = std::make_shared<Container>();
       parent->setName("parent");
       parent->addChild(box("child", 100, 100, 50, 50));
       s.root->addChild(parent);
     },
     110, 110, "child"},
    {"a non-tappable overlay passes the tap to the object under it",
     [](Scene& s) {
       s.root->addChild(box("item", 100, 100, 50, 50));
       // The frame covers 90 to 170 both ways and lies over the whole item, so the tap has to pass
       // through it.
       s.root->addChild(box("frame", 90, 90, 80, 80))->setMouseEnabled(false);
     },
     110, 110, "item"},
    {"a non-tappable overlay with nothing under it gives the tap to its parent",
     [](Scene& s) {
       auto parent = std::make_shared<Container>();
       parent->setName("parent");
       s.root->addChild(parent);
       // (95, 95) is inside the frame only. The frame passes the touch up, and the parent, unlike
       // root, is tappable and keeps it.
       parent->addChild(box("frame", 90, 90, 80, 80))->setMouseEnabled(false);
     },
     95, 95, "parent"},
    {"an invisible hit area decides where the object takes taps",
     [](Scene& s) {
       auto area = box("area", 400, 400, 40, 40);
       area->setVisible(false);
       auto door = box("door", 100, 100, 50, 50);
       door->setHitArea(area.get());
       s.root->addChild(door);
       // The area is held as a raw pointer by the door. Adding it to root keeps it alive after
       // this function returns.
       s.root->addChild(area);
     },
     410, 410, "door"},
    {"with a hit area the object's own picture no longer counts",
     [](Scene& s) {
       auto area = box("area", 400, 400, 40, 40);
       area->setVisible(false);
       auto door = box("door", 100, 100, 50, 50);
       // (110, 110) is inside the door's picture at 100 to 150 but outside the area at 400 to 440,
       // so the door misses and the stage is left.
       door->setHitArea(area.get());
       s.root->addChild(door);
       s.root->addChild(area);
     },
     110, 110, "stage"},
    {"a hidden object with a hit area takes no taps",
     [](Scene& s) {
       auto area = box("area", 400, 400, 40, 40);
       area->setVisible(false);
       auto door = box("door", 100, 100, 50, 50);
       door->setHitArea(area.get());
       // Same area and point as in the row where the door is hit; only the door's own visibility
       // differs.
       door->setVisible(false);
       s.root->addChild(door);
       s.root->addChild(area);
     },
     410, 410, "stage"},
    {"a hit area follows its own transform",
     [](Scene& s) {
       auto holder = std::make_shared<Container>();
       holder->setPosition(300, 0);
       holder->setScale(2);
       auto area = box("area", 10, 10, 10, 10);  // covers 320..340 on the stage
       area->setVisible(false);
       holder->addChild(area);
       // The door's own picture ends at 5, so only the area can explain a hit. The point (335, 35)
       // becomes (17.5, 17.5) in the holder, inside the area's 10 to 20.
       auto door = box("door", 0, 0, 5, 5);
       door->setHitArea(area.get());
       s.root->addChild(holder);
       s.root->addChild(door);
     },
     335, 35, "door"},
    {"a clip rectangle hides what lies outside it from taps",
     [](Scene& s) {
       auto clip = std::make_shared<Container>();
       clip->setName("clip");
       // The box covers 150 to 250, so (220, 220) is on the picture but past the clip's edge at
       // 200. The clip container is not hit either, although it is tappable.
       clip->setClipRect(Rect{0, 0, 200, 200});
       clip->addChild(box("wide", 150, 150, 100, 100));
       s.root->addChild(clip);
     },
     220, 220, "stage"},
    {"inside the clip rectangle taps arrive",
     [](Scene& s) {
       auto clip = std::make_shared<Container>();
       clip->setClipRect(Rect{0, 0, 200, 200});
       clip->addChild(box("wide", 150, 150, 100, 100));
       s.root->addChild(clip);
     },
     180, 180, "wide"},
    {"rotation: a picture rotated 90 degrees is hit where it is drawn",
     [](Scene& s) {
       auto r = box("rotated", 200, 200, 100, 20);  // rotated about (200,200): covers x 180..200, y 200..300
       // Seen from (200, 200) the point (190, 280) is (-10, 80). Turned back by 90 degrees it is
       // (80, 10), inside the 100 by 20 picture.
       r->setRotation(90);
       s.root->addChild(r);
     },
     190, 280, "rotated"},
    {"rotation: where the picture lay before rotating it is not hit",
     [](Scene& s) {
       auto r = box("rotated", 200, 200, 100, 20);
       // Before the turn the picture covered 200 to 300 by 200 to 220, which holds (280, 210).
       // Bounds that ignored the rotation would still report a hit.
       r->setRotation(90);
       s.root->addChild(r);
     },
     280, 210, "stage"},
    {"a drawn rectangle (shape) counts for its parent",
     [](Scene& s) {
       auto quad = std::make_shared<Container>();
       quad->setName("quad");
       auto shape = std::make_shared<Shape>();
       shape->graphics().beginFill(0xFF0000, 0);
       shape->graphics().drawRect(0, 0, 60, 60);
       // The shape is no target of its own: a touch on its 60 by 60 rectangle is credited to the
       // container that holds it.
       quad->addChild(shape);
       s.root->addChild(quad);
     },
     30, 30, "quad"},
};

// Each row becomes a test with a Scene of its own, so rows cannot influence one another.
INSTANTIATE_TEST_SUITE_P(Table, TapRules, ::testing::ValuesIn(kCases));

TEST(TapDispatch, ReleaseGoesToObjectUnderPointerAndClickNeedsTheSameObject) {
  Scene s;
  auto a = box("a", 0, 0, 50, 50);
  auto b = box("b", 100, 0, 50, 50);
  s.root->addChild(a);
  s.root->addChild(b);
  std::string log;
  for (auto* o : {a.get(), b.get()})
    for (const char* type : {events::MOUSE_DOWN, events::MOUSE_UP, events::CLICK})
      o->addEventListener(type, [&log, o, type](Event&) { log += o->name() + ":" + type + " "; });
  // pointerDown, pointerUp and pointerMove take window coordinates while tap takes stage
  // coordinates. Stage point (10, 10) is sent as 100 + 10 * 1.125 = 111.25 and 11.25.
  const Matrix& v = s.stage->viewMatrix();
  s.stage->pointerDown(v.apply(10, 10));
  s.stage->pointerUp(v.apply(110, 10));
  // The press landed on a and the release on b, so each gets its own event and neither gets a
  // click.
  EXPECT_EQ(log, "a:mouseDown b:mouseUp ");
  log.clear();
  s.stage->tap({110, 10});
  EXPECT_EQ(log, "b:mouseDown b:mouseUp b:click ");
}

TEST(TapDispatch, PointerEventsBubbleFromTargetToStage) {
  Scene s;
  auto outer = std::make_shared<Container>();
  outer->setName("outer");
  auto inner = box("inner", 0, 0, 50, 50);
  outer->addChild(inner);
  s.root->addChild(outer);
  std::string order;
  // The casts bring four different pointer types to one, which the braced list needs for its
  // element type to be deduced.
  for (DisplayObject* o : {static_cast<DisplayObject*>(s.stage.get()), static_cast<DisplayObject*>(s.root.get()),
                           static_cast<DisplayObject*>(outer.get()), static_cast<DisplayObject*>(inner.get())})
    o->addEventListener(events::MOUSE_UP, [&order, o](Event& e) {
      order += o->name() + (e.target() == e.currentTarget() ? "*" : "") + " ";
    });
  s.stage->tap({10, 10});
  // The star marks the object where target and currentTarget are the same, which holds for inner
  // alone. Root is not tappable but still hears the event, since mouseEnabled affects who is hit
  // and not the bubbling.
  EXPECT_EQ(order, "inner* outer root stage ");
}

TEST(TapDispatch, HoverRaisesOverAndOutAndHandCursorFollowsButtonMode) {
  Scene s;
  auto a = box("a", 0, 0, 50, 50);
  a->setButtonMode(true);
  s.root->addChild(a);
  std::string log;
  a->addEventListener(events::MOUSE_OVER, [&](Event&) { log += "over "; });
  a->addEventListener(events::MOUSE_OUT, [&](Event&) { log += "out "; });
  const Matrix& v = s.stage->viewMatrix();
  s.stage->pointerMove(v.apply(10, 10));
  EXPECT_TRUE(s.stage->handCursorWanted());
  // A move within the same object must not raise a second "over".
  s.stage->pointerMove(v.apply(20, 20));
  s.stage->pointerMove(v.apply(500, 500));
  EXPECT_FALSE(s.stage->handCursorWanted());
  EXPECT_EQ(log, "over out ");
}

TEST(Letterbox, StageIsScaledWithProportionsKeptAndCentred) {
  Stage stage(960, 640);
  stage.setViewport(1280, 720);  // scale 1.125, 1080 wide, bars of 100 at both sides
  Point d = stage.viewMatrix().apply(0, 0);
  EXPECT_DOUBLE_EQ(d.x, 100);
  EXPECT_DOUBLE_EQ(d.y, 0);
  Point e = stage.viewMatrix().apply(960, 640);
  EXPECT_DOUBLE_EQ(e.x, 1180);
  EXPECT_DOUBLE_EQ(e.y, 720);
  // Going back, the window's centre gives (640 - 100) / 1.125 = 480 and 360 / 1.125 = 320.
  Point back = stage.deviceToStage({640, 360});
  EXPECT_NEAR(back.x, 480, 1e-9);
  EXPECT_NEAR(back.y, 320, 1e-9);
  // The smaller ratio decides: 960 / 960 = 1 against 1280 / 640 = 2. The stage stays 640 high,
  // which leaves 320 above and below.
  stage.setViewport(960, 1280);  // tall: bars above and below
  Point t = stage.viewMatrix().apply(0, 0);
  EXPECT_DOUBLE_EQ(t.x, 0);
  EXPECT_DOUBLE_EQ(t.y, (1280 - 640) / 2.0);
}

}  // namespace
