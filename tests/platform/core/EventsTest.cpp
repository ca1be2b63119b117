/*
 * Checks the rules of event dispatch and of the display tree built on it. The dispatcher tests fix
 * which listeners run for an event, in what order, and what happens when a listener changes the
 * list during the dispatch. The tree tests then follow events through parents and children as
 * nodes are added, moved and removed, mostly by collecting short words in a string whose order is
 * the expectation. The last two deal with bounds, coordinates and rotation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"

using namespace platform;

TEST(EventDispatcher, ListenerAddedDuringDispatchWaitsForTheNextOne) {
  EventDispatcher d;
  int late = 0, early = 0;
  d.addEventListener("ping", [&](Event&) {
    ++early;
    // The guard adds the late listener once only; without it each dispatch would add another.
    if (early == 1) d.addEventListener("ping", [&](Event&) { ++late; });
  });
  d.dispatchEvent(Event("ping"));
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 0);
  d.dispatchEvent(Event("ping"));
  EXPECT_EQ(early, 2);
  EXPECT_EQ(late, 1);
}

TEST(EventDispatcher, ListenerRemovedDuringDispatchStillRunsForThatEvent) {
  EventDispatcher d;
  std::string log;
  // Captured by reference, because the id is known only after the first listener has been added.
  EventDispatcher::ListenerId second = 0;
  d.addEventListener("ping", [&](Event&) {
    log += "a";
    d.removeEventListener(second);
  });
  second = d.addEventListener("ping", [&](Event&) { log += "b"; });
  d.dispatchEvent(Event("ping"));
  // The first dispatch gives "ab", the second only "a". The removal is then repeated with an id
  // already gone, which must do no harm.
  d.dispatchEvent(Event("ping"));
  EXPECT_EQ(log, "aba");
}

TEST(EventDispatcher, PriorityThenInsertionOrderAndKeyedListenersAreAddedOnce) {
  EventDispatcher d;
  std::string log;
  int key = 0;
  d.addEventListener("e", [&](Event&) { log += "1"; });
  d.addEventListener("e", [&](Event&) { log += "2"; }, 5);
  auto first = d.addEventListener("e", [&](Event&) { log += "k"; }, 0, &key);
  // Same type and key as the line before: the existing id comes back and the new callback is
  // dropped, so no "K" is ever logged.
  auto again = d.addEventListener("e", [&](Event&) { log += "K"; }, 0, &key);
  EXPECT_EQ(first, again);
  d.dispatchEvent(Event("e"));
  EXPECT_EQ(log, "21k");
  // Takes away only the listener with this key; the two without one stay.
  d.removeEventListener("e", &key);
  log.clear();
  d.dispatchEvent(Event("e"));
  EXPECT_EQ(log, "21");
  EXPECT_TRUE(d.hasEventListener("e"));
  d.removeEventListeners("e");
  EXPECT_FALSE(d.hasEventListener("e"));
}

TEST(EventDispatcher, ExceptionsFromListenersReachTheCaller) {
  EventDispatcher d;
  d.addEventListener("e", [](Event&) { throw std::runtime_error("boom"); });
  EXPECT_THROW(d.dispatchEvent(Event("e")), std::runtime_error);
}

TEST(DisplayTreeEvents, AddedBubblesAndStageEventsReachTheWholeSubtree) {
  auto stage = std::make_shared<Stage>();
  auto parent = std::make_shared<Container>();
  stage->addChild(parent);
  auto group = std::make_shared<Container>();
  auto leaf = std::make_shared<Container>();
  // Joined before the group has a stage, so the leaf hears of the stage only when the group itself
  // is added to the parent.
  group->addChild(leaf);
  std::string log;
  parent->addEventListener(events::ADDED, [&](Event& e) {
    // The listener sits on the parent, yet the target is the child that was added; a "?" would
    // mean another node had raised the event.
    log += std::string("added(") + (e.target() == group.get() ? "group" : "?") + ") ";
  });
  leaf->addEventListener(events::ADDED_TO_STAGE, [&](Event&) { log += "leafOnStage "; });
  leaf->addEventListener(events::REMOVED_FROM_STAGE, [&](Event&) { log += "leafOffStage "; });
  parent->addChild(group);
  EXPECT_EQ(log, "added(group) leafOnStage ");
  EXPECT_EQ(leaf->stage(), stage.get());
  log.clear();
  parent->removeChild(group.get());
  EXPECT_EQ(log, "leafOffStage ");
  EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(DisplayTreeEvents, AddingAChildAgainMovesItOnTopAndRaisesRemovedAndAdded) {
  auto parent = std::make_shared<Container>();
  auto a = std::make_shared<Container>();
  auto b = std::make_shared<Container>();
  parent->addChild(a);
  parent->addChild(b);
  std::string log;
  a->addEventListener(events::REMOVED, [&](Event&) { log += "removed "; });
  a->addEventListener(events::ADDED, [&](Event&) { log += "added "; });
  // Adding a present child is a removal followed by an addition: it goes from index 0 to 1 and the
  // count stays at two.
  parent->addChild(a);
  EXPECT_EQ(log, "removed added ");
  EXPECT_EQ(parent->getChildAt(0), b.get());
  EXPECT_EQ(parent->getChildAt(1), a.get());
  EXPECT_EQ(parent->numChildren(), 2);
  // Removing something that is not a child is harmless.
  auto stranger = std::make_shared<Container>();
  EXPECT_EQ(parent->removeChild(stranger.get()), nullptr);
}

TEST(DisplayTreeEvents, AListenerMayRemoveTheTargetFromTheTreeDuringBubbling) {
  auto stage = std::make_shared<Stage>();
  auto parent = std::make_shared<Container>();
  stage->addChild(parent);
  std::weak_ptr<Container> weak;
  {
    auto child = std::make_shared<Container>();
    child->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10)));
    // After this block the parent holds the only lasting reference to the child.
    weak = child;
    parent->addChild(child);
  }
  int bubbled = 0;
  // Removing the children here drops that reference in the middle of the child's own dispatch,
  // which must keep the child alive until it ends and then let it go.
  weak.lock()->addEventListener(events::MOUSE_UP, [&](Event&) { parent->removeChildren(); });
  parent->addEventListener(events::MOUSE_UP, [&](Event&) { ++bubbled; });
  stage->tap({5, 5});
  EXPECT_EQ(bubbled, 1);   // the chain is fixed when the dispatch starts
  EXPECT_TRUE(weak.expired());
}

TEST(DisplayTree, BoundsIncludeInvisibleChildrenAndFollowTransforms) {
  auto root = std::make_shared<Container>();
  auto group = std::make_shared<Container>();
  group->setPosition(10, 20);
  root->addChild(group);
  auto pic = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 30));
  pic->setVisible(false);
  group->addChild(pic);
  auto other = std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10));
  other->setPosition(100, 0);
  group->addChild(other);
  // The hidden 40x30 picture counts: with the 10x10 one at x = 100 the union is 110x30. Without it
  // the bounds would start at x = 110 and be 10 wide.
  EXPECT_EQ(group->getBounds(root.get()), (Rect{10, 20, 110, 30}));
  EXPECT_DOUBLE_EQ(group->width(), 110);
  EXPECT_DOUBLE_EQ(group->height(), 30);
  group->setScale(2);
  // Scaling works from the group's own origin, so the position stays at 10,20 and only the size
  // doubles.
  EXPECT_EQ(group->getBounds(root.get()), (Rect{10, 20, 220, 60}));
  Point g = other->localToGlobal({5, 5});
  // The point 5,5 is 105,5 in the group; doubled and moved by 10,20 it becomes 220,30.
  EXPECT_DOUBLE_EQ(g.x, 10 + 2 * 105);
  EXPECT_DOUBLE_EQ(g.y, 20 + 2 * 5);
  Point l = other->globalToLocal(g);
  EXPECT_NEAR(l.x, 5, 1e-9);
  EXPECT_NEAR(l.y, 5, 1e-9);
}

TEST(DisplayTree, RotationIsVirtualAndDisplayedNormalised) {
  // Keeps the angle as it was given, while the base class receives it for display; callers reading
  // rotation() get 450 back, not 90.
  struct Remembering : Container {
    double remembered = 0;
    double rotation() const override { return remembered; }
    void setRotation(double d) override {
      remembered = d;
      Container::setRotation(d);
    }
  } r;
  r.setRotation(450);
  EXPECT_DOUBLE_EQ(r.rotation(), 450);
  Point p = r.localMatrix().apply(1, 0);  // displayed as 90 degrees
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, 1, 1e-9);
}
