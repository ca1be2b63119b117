// The stage's hit test keeps what it learnt about the tree between taps and passes over whole
// subtrees that cannot be under the point. Whatever the tree went through since the last tap, it
// must answer exactly as a walk of the tree from scratch would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

// The tap rules, walked from scratch with every matrix made anew from the object's ancestors.
HitResult walk(DisplayObject& o, const Point& global) {
  // Visibility comes before the hit area, so a hidden object takes no taps through its area
  // either.
  if (!o.visible()) return HitResult::miss();
  const Point local = o.globalToLocal(global);
  auto* container = dynamic_cast<Container*>(&o);
  // The clip is tested in the container's own coordinates and also before the hit area: a point
  // outside the clip misses the whole subtree.
  if (container && container->clipRect() && !container->clipRect()->contains(local.x, local.y))
    return HitResult::miss();
  // The answer for this object once something of it lies under the point. Propagate means that
  // there is geometry here but no taker, which leaves the tap to an ancestor or to an object
  // further down.
  const HitResult self = o.mouseEnabled() ? HitResult::hit(&o) : HitResult::propagate();
  // A hit area replaces both the object's own geometry and its children. The point is converted
  // through the area's own ancestors and the area's visibility is not asked, so the area may be
  // hidden or sit in another branch.
  if (DisplayObject* area = o.hitArea())
    return area->hitsGeometry(area->globalToLocal(global)) ? self : HitResult::miss();
  // Without a hit area a plain picture or shape is not a target itself. It only reports that it
  // was touched, and its container decides.
  if (!container) return o.hitsGeometry(local) ? HitResult::propagate() : HitResult::miss();
  bool geometry = false;
  // Later children are drawn on top, so the walk goes from last to first and the first Hit wins.
  for (auto it = container->children().rbegin(); it != container->children().rend(); ++it) {
    HitResult r = walk(**it, global);
    if (r.kind == HitResult::Miss) continue;
    // With mouseChildren off, touching any child counts as touching the container. The child's own
    // Hit is thrown away, and the container answers for itself, or propagates if it is not
    // tappable.
    if (!container->mouseChildren()) return self;
    if (r.kind == HitResult::Hit) return r;
    // The search goes on after a Propagate, because a sibling further down may still be a Hit and
    // has precedence over this container.
    geometry = true;
  }
  // The container's own drawing is asked last, after its children gave no Hit.
  return geometry || container->graphics().hits(local) ? self : HitResult::miss();
}

// A Propagate that reaches this level has found no taker and is passed over, so a lower child of
// the stage can still win. The stage itself is the answer when none does.
DisplayObject* expectedTarget(Stage& stage, const Point& p) {
  for (auto it = stage.children().rbegin(); it != stage.children().rend(); ++it) {
    HitResult r = walk(**it, p);
    if (r.kind == HitResult::Hit) return r.target;
  }
  return &stage;
}

std::shared_ptr<Bitmap> picture(int w, int h) {
  return std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, true, 0xFF808080));
}

std::shared_ptr<Container> sprite(const std::string& name, double x, double y, int w, int h) {
  auto s = std::make_shared<Container>();
  s->setName(name);
  s->setPosition(x, y);
  s->addChild(picture(w, h));
  return s;
}

std::shared_ptr<Shape> rectangle(double x, double y, double w, double h, bool ellipse = false) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(0xFFFFFF, 0);
  if (ellipse)
    s->graphics().drawEllipse(x, y, w, h);
  else
    s->graphics().drawRect(x, y, w, h);
  return s;
}

// A room-like tree: turned and scaled groups, a clipped scene, hidden and non-tappable objects,
// sprites that take taps as one, hit areas beside their owner, inside it and in another branch.
struct World {
  Stage stage{960, 640};
  std::shared_ptr<Container> scene, turned, clipped, hidden, overlay, door, lid, chest, handle, lamp;
  std::shared_ptr<Shape> doorArea, lampArea, quad;
  std::shared_ptr<Bitmap> chestPicture;

  World() {
    scene = std::make_shared<Container>();
    scene->setName("scene");
    scene->setMouseEnabled(false);
    scene->setPosition(20, 10);
    stage.addChild(scene);

    door = sprite("door", 100, 80, 120, 260);
    doorArea = rectangle(0, 0, 90, 120);  // a sibling of the door, as documents lay them out
    doorArea->setPosition(400, 300);
    doorArea->setVisible(false);
    // Hit areas are handed over as raw pointers. doorArea stays alive through the World member and
    // through the scene, and must not go before the door stops using it.
    door->setHitArea(doorArea.get());
    scene->addChild(door);
    scene->addChild(doorArea);

    turned = std::make_shared<Container>();
    turned->setName("turned");
    turned->setPosition(600, 120);
    turned->setRotation(33);
    turned->setScaleX(1.4);
    turned->setScaleY(0.7);
    scene->addChild(turned);
    chest = sprite("chest", 10, 20, 140, 90);
    chest->setMouseChildren(false);
    lid = sprite("lid", 0, -30, 140, 40);
    chest->addChild(lid);
    // sprite() adds the picture before anything else, so child 0 is the picture and the lid is
    // child 1.
    chestPicture = std::static_pointer_cast<Bitmap>(chest->childPtr(0));
    turned->addChild(chest);
    handle = std::make_shared<Container>();
    handle->setName("handle");
    handle->setPosition(160, 60);
    handle->addChild(rectangle(0, 0, 50, 50, true));
    turned->addChild(handle);

    clipped = std::make_shared<Container>();
    clipped->setName("clipped");
    clipped->setMouseEnabled(false);
    clipped->setPosition(80, 420);
    clipped->setClipRect(Rect{0, 0, 300, 120});
    // The sprite spans x -40 to 380 inside a clip of 0 to 300, so both of its ends must miss. The
    // next one, with y from -50 to 250, does the same for the upper and lower edges.
    clipped->addChild(sprite("wide", -40, 30, 420, 60));
    clipped->addChild(sprite("tall", 200, -50, 40, 300));
    scene->addChild(clipped);

    hidden = std::make_shared<Container>();
    hidden->setName("hidden");
    hidden->setVisible(false);
    hidden->addChild(sprite("secret", 500, 400, 100, 100));
    lampArea = rectangle(0, 0, 60, 60);  // a hit area inside a hidden group still works
    lampArea->setPosition(700, 500);
    hidden->addChild(lampArea);
    scene->addChild(hidden);

    lamp = sprite("lamp", 820, 20, 40, 80);
    lamp->setHitArea(lampArea.get());
    scene->addChild(lamp);

    // A picture, not its sprite, with a hit area: taps there go to the sprite.
    auto plate = sprite("plate", 860, 560, 30, 30);
    auto plateArea = rectangle(0, 0, 70, 40);
    // On the stage the area starts at 20 + 860 - 700 = 180 and 10 + 560 - 200 = 370, far from the
    // plate itself. A search that trusted the plate's picture alone would pass it over.
    plateArea->setPosition(-700, -200);
    plateArea->setVisible(false);
    plate->addChild(plateArea);
    plate->getChildAt(0)->setHitArea(plateArea.get());
    scene->addChild(plate);

    overlay = std::make_shared<Container>();
    overlay->setName("overlay");
    overlay->setMouseEnabled(false);
    quad = rectangle(300, 0, 200, 60);
    overlay->addChild(quad);  // a drawn strip that takes taps for its non-tappable parent's parent
    auto frame = sprite("frame", 250, 150, 200, 200);
    frame->setMouseEnabled(false);  // lets taps through to what lies below it
    overlay->addChild(frame);
    stage.addChild(overlay);
  }
};

std::string nameOf(DisplayObject* o) { return o ? o->name() : "(none)"; }

// Taps a grid over the stage and its borders and compares every answer with the walk.
void expectAgreement(World& w, const std::string& after) {
  int hits = 0, disagreements = 0;
  // The grid starts and ends outside the 960 by 640 stage on all four sides. It has 149 columns
  // and 111 rows, about 16,500 points for each call.
  for (double y = -13.3; y < 660; y += 6.1) {
    for (double x = -17.9; x < 980; x += 6.7) {
      DisplayObject* want = expectedTarget(w.stage, {x, y});
      DisplayObject* got = w.stage.hitTestStage({x, y});
      if (want != &w.stage) ++hits;
      // The counter goes up only on a disagreement, and at most five are reported, so one broken
      // rule does not flood the output with thousands of failures.
      if (got != want && ++disagreements <= 5)
        ADD_FAILURE() << after << ": at (" << x << ", " << y << ") the stage gave " << nameOf(got) << ", the walk "
                      << nameOf(want);
    }
  }
  // Without this the test could pass on a tree where both sides answer "stage" everywhere.
  EXPECT_GT(hits, 300) << after << ": the grid should reach plenty of objects";
}

TEST(HitTestAgreement, AnswersAsAWalkFromScratchWhateverChangedSinceTheLastTap) {
  World w;
  expectAgreement(w, "at first");
  // The stage can now answer from what it kept during the first pass, and that must give the same
  // results.
  expectAgreement(w, "a second time, with nothing changed");

  struct Change {
    const char* what;
    std::function<void(World&)> apply;
  };
  // The changes are applied to one World and add up, so their order matters: a step starts from
  // whatever the earlier ones left behind. Inserting or moving a step alters the tree that all
  // later steps test.
  const Change changes[] = {
      {"a sprite moved", [](World& w) { w.door->setPosition(300, 200); }},
      {"a group turned and scaled",
       [](World& w) {
         w.turned->setRotation(-70);
         w.turned->setScale(1.9);
       }},
      {"the hit area moved", [](World& w) { w.doorArea->setPosition(40, 40); }},
      {"another hit area given", [](World& w) { w.door->setHitArea(w.handle.get()); }},
      {"the hit area taken away", [](World& w) { w.door->setHitArea(nullptr); }},
      {"a picture swapped for a larger one",
       [](World& w) { w.chestPicture->setBitmapData(std::make_shared<BitmapData>(300, 200, true, 0)); }},
      {"a picture released", [](World& w) { w.chestPicture->bitmapData()->dispose(); }},
      {"a hidden group shown", [](World& w) { w.hidden->setVisible(true); }},
      {"a group hidden", [](World& w) { w.turned->setVisible(false); }},
      {"the clip widened and moved",
       [](World& w) {
         // Undoes the hiding from the step before, so that the group takes part again in the steps
         // that follow.
         w.turned->setVisible(true);
         w.clipped->setClipRect(Rect{-60, -80, 500, 260});
       }},
      {"the clip taken away", [](World& w) { w.clipped->setClipRect(std::nullopt); }},
      {"a drawing redrawn elsewhere",
       [](World& w) {
         w.quad->graphics().clear();
         w.quad->graphics().beginFill(0, 0);
         w.quad->graphics().drawEllipse(600, 500, 300, 120);
       }},
      {"a child added to a container that was empty",
       [](World& w) {
         w.handle->graphics().beginFill(0, 1);
         // The rectangle covers -100 to -80 in the handle's space, away from its ellipse at 0 to
         // 50, so bounds remembered from earlier passes are too small.
         w.handle->graphics().drawRect(-100, -100, 20, 20);
         w.lid->addChild(picture(500, 30));
       }},
      {"a child taken out", [](World& w) { w.clipped->removeChildAt(0); }},
      {"a group scaled to nothing, with a sprite inside whose hit area lies outside",
       [](World& w) {
         // The scene now covers no area, yet the door inside it takes taps where the quad lies,
         // out in the overlay. Skipping the scene for its empty bounds would lose the door.
         w.scene->setScale(0);
         w.door->setHitArea(w.quad.get());
       }},
      {"the scene back to its size, taking taps only as a whole",
       [](World& w) {
         w.scene->setScale(1);
         // The door still has the quad as its hit area, but a touch on it must now come back as
         // the scene.
         w.scene->setMouseChildren(false);
         w.scene->setMouseEnabled(true);
       }},
  };
  for (const Change& c : changes) {
    c.apply(w);
    expectAgreement(w, c.what);
  }
}

// A tap right after a change, before anything was drawn, sees the change.
TEST(HitTestAgreement, ATapRightAfterAChangeSeesIt) {
  struct Case {
    const char* what;
    // setup may be null and then the World is used as built; change is called without a check and
    // must be given.
    std::function<void(World&)> setup, change;
    Point at;
    const char* before;
    const char* after;
  };
  // Points are in stage coordinates, so the scene's offset of (20, 10) counts. With x set to 20
  // the lamp covers 40 to 80 by 30 to 110, which holds (45, 50).
  const Case cases[] = {
      {"a moved sprite is found where it went",
       [](World& w) { w.lamp->setHitArea(nullptr); },
       [](World& w) { w.lamp->setX(20); },
       {45, 50},
       "stage",
       "lamp"},
      {"a hidden group's sprite takes taps once shown",
       nullptr,
       [](World& w) { w.hidden->setVisible(true); },
       {540, 430},
       "stage",
       "secret"},
      {"a hit area taken away gives the sprite its own picture back",
       nullptr,
       [](World& w) { w.door->setHitArea(nullptr); },
       {200, 200},
       "stage",
       "door"},
      {"a larger picture reaches further",
       [](World& w) {
         // With no rotation or scale the offsets simply add up to the point (930, 190). That is
         // 300 into the chest, beyond its picture of 140 but inside the new one of 400.
         w.turned->setRotation(0);
         w.turned->setScale(1);
       },
       [](World& w) { w.chestPicture->setBitmapData(std::make_shared<BitmapData>(400, 90, true, 0)); },
       {20 + 600 + 10 + 300, 10 + 120 + 20 + 40},
       "stage",
       "chest"},
  };
  for (const Case& c : cases) {
    World w;
    if (c.setup) c.setup(w);
    // This first question is also what makes the stage learn the old tree. Without it the second
    // one could not show a stale answer.
    EXPECT_EQ(nameOf(w.stage.hitTestStage(c.at)), c.before) << c.what;
    c.change(w);
    EXPECT_EQ(nameOf(w.stage.hitTestStage(c.at)), c.after) << c.what;
  }
}

}  // namespace
