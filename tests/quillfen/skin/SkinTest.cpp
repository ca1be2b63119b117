// Skin hooks on a tree shaped like a room: which hooks dress which objects by the end of their name
// path, when dressing happens (on the stage only, whole tree on arrival, each later addition),
// parents before children, registration order, and one dressing per object across re-adds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/Skin.h"

using platform::Container;
using quillfen::core::Configuration;
using quillfen::escapes::Actor;
using quillfen::escapes::Skin;

namespace {

std::shared_ptr<Container> node(const std::string& name, Container* parent = nullptr) {
  auto c = std::make_shared<Container>();
  c->setName(name);
  if (parent) parent->addChild(c);
  return c;
}

// #room
//   #sceneStack / container / Room1Main / (lamp, #marker) ; #sceneStack / back
//   LevelNumberView
//   #inventory / InventoryView / container / #item / key
//   #actor / background / (dialogText, dialogContinue) ; #actor / portrait
struct RoomTree {
  std::shared_ptr<Container> room = node("#room");
  std::shared_ptr<Container> sceneStack = node("#sceneStack", room.get());
  std::shared_ptr<Container> scenes = node("container", sceneStack.get());
  std::shared_ptr<Container> main = node("Room1Main", scenes.get());
  std::shared_ptr<Container> lamp = node("lamp", main.get());
  std::shared_ptr<Container> marker = node("#marker", main.get());
  std::shared_ptr<Container> back = node("back", sceneStack.get());
  std::shared_ptr<Container> plate = node("LevelNumberView", room.get());
  std::shared_ptr<Container> inventory = node("#inventory", room.get());
  std::shared_ptr<Container> view = node("InventoryView", inventory.get());
  std::shared_ptr<Container> items = node("container", view.get());
  std::shared_ptr<Container> holder = node("#item", items.get());
  std::shared_ptr<Container> key = node("key", holder.get());
  std::shared_ptr<Actor> actor = std::make_shared<Actor>();
  RoomTree() { room->addChild(actor); }
};

class SkinHooks : public testing::Test {
 protected:
  void SetUp() override {
    Configuration::resetForTests();
    previousSink = platform::setTraceSink([this](const std::string& l) { traces.push_back(l); });
    for (const char* pattern : {".#sceneStack.back", ".#inventory", ".#item", ".LevelNumberView", ".#actor",
                                ".#actor.background", ".#actor.portrait", ".#actor.background.dialogText",
                                "#marker"})
      watch(pattern);
  }
  void TearDown() override {
    platform::setTraceSink(previousSink);
    Configuration::resetForTests();
  }

  void watch(const std::string& pattern) {
    skin.registerHook(pattern, [this, pattern](platform::DisplayObject& o) {
      dressed.push_back(pattern + " @ " + skin.pathOf(o));
    });
  }
  std::vector<std::string> take() { return std::exchange(dressed, {}); }

  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  Skin skin;
  RoomTree tree;
  std::vector<std::string> dressed;
  std::vector<std::string> traces;
  platform::TraceSink previousSink;
};

const std::vector<std::string> kWholeRoom = {
    "#marker @ .#room.#sceneStack.container.Room1Main.#marker",
    ".#sceneStack.back @ .#room.#sceneStack.back",
    ".LevelNumberView @ .#room.LevelNumberView",
    ".#inventory @ .#room.#inventory",
    ".#item @ .#room.#inventory.InventoryView.container.#item",
    ".#actor @ .#room.#actor",
    ".#actor.background @ .#room.#actor.background",
    ".#actor.background.dialogText @ .#room.#actor.background.dialogText",
    ".#actor.portrait @ .#room.#actor.portrait",
};

TEST_F(SkinHooks, TheWholeTreeIsDressedWhenTheRootReachesTheStage) {
  skin.attach(tree.room.get());
  // Off the stage nothing is dressed, not even objects added meanwhile.
  auto late = node("#marker", tree.lamp.get());
  EXPECT_TRUE(dressed.empty());

  rt.stage().addChild(tree.room);
  std::vector<std::string> expected = kWholeRoom;
  expected.insert(expected.begin(), "#marker @ .#room.#sceneStack.container.Room1Main.lamp.#marker");
  EXPECT_EQ(take(), expected) << "parents before children, in child order; the item inside its holder is not an #item";
  EXPECT_TRUE(traces.empty()) << "the path trace is off in a release build";
}

TEST_F(SkinHooks, LaterAdditionsAreDressedOnceEvenWhenAddedAgain) {
  rt.stage().addChild(tree.room);
  skin.attach(tree.room.get());
  EXPECT_EQ(take(), kWholeRoom) << "a root already on the stage is dressed at once";

  // A new item holder with its item, added as one subtree.
  auto holder2 = node("#item");
  node("torch", holder2.get());
  tree.items->addChild(holder2);
  EXPECT_EQ(take(), std::vector<std::string>{".#item @ .#room.#inventory.InventoryView.container.#item"});

  // A marker moved on top of its parent, a scene popped and pushed again, the room re-added: no
  // object is dressed a second time.
  tree.main->addChild(tree.marker);
  tree.scenes->removeChild(tree.main.get());
  tree.scenes->addChild(tree.main);
  rt.stage().removeChild(tree.room.get());
  rt.stage().addChild(tree.room);
  EXPECT_TRUE(take().empty());

  // A pushed scene with a new marker: only the new marker.
  auto bag = node("Room1Bag");
  node("#marker", bag.get());
  tree.scenes->addChild(bag);
  EXPECT_EQ(take(), std::vector<std::string>{"#marker @ .#room.#sceneStack.container.Room1Bag.#marker"});
}

TEST_F(SkinHooks, OrderReplacementAndChildrenAddedByHooks) {
  Skin order;
  std::vector<std::string> calls;
  order.registerHook("dialogText", [&](platform::DisplayObject&) { calls.push_back("B"); });
  order.registerHook(".background.dialogText", [&](platform::DisplayObject&) { calls.push_back("A"); });
  order.registerHook(".#actor", [&](platform::DisplayObject& o) {
    calls.push_back("actor");
    // A hook that adds a child: the child is dressed too, and only once.
    node("badge", static_cast<Container*>(&o));
  });
  order.registerHook(".#actor.badge", [&](platform::DisplayObject&) { calls.push_back("badge"); });
  order.registerHook<platform::TextField>(".dialogContinue", [&](platform::TextField& field) {
    field.setText("Tap to continue.");
    calls.push_back("continue");
  });
  order.registerHook<platform::TextField>(".portrait", [&](platform::TextField&) { calls.push_back("wrong kind"); });
  rt.stage().addChild(tree.actor);
  order.attach(tree.actor.get());
  // The badge is dressed as it is added, inside the panel's hook, and not again when the scan
  // reaches it.
  EXPECT_EQ(calls, (std::vector<std::string>{"actor", "badge", "B", "A", "continue"}));
  EXPECT_EQ(tree.actor->dialogContinue().text(), "Tap to continue.");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find(".portrait"), std::string::npos);

  // A replaced hook keeps its place and dresses at the next scan, also what the old one dressed.
  calls.clear();
  order.registerHook("dialogText", [&](platform::DisplayObject&) { calls.push_back("B2"); });
  rt.stage().removeChild(tree.actor.get());
  rt.stage().addChild(tree.actor);
  EXPECT_EQ(calls, std::vector<std::string>{"B2"});
}

TEST_F(SkinHooks, AttachingElsewhereLeavesTheOldRootAndAnAncestorCanBringTheRoot) {
  skin.attach(tree.room.get());
  // The room reaches the stage inside a holder that is added later.
  auto menuRoot = node("menuRoot");
  menuRoot->addChild(tree.room);
  rt.stage().addChild(menuRoot);
  EXPECT_EQ(take(), kWholeRoom);

  RoomTree other;
  skin.attach(other.room.get());
  node("#marker", tree.main.get());
  EXPECT_TRUE(take().empty()) << "the old root is no longer watched";
  rt.stage().addChild(other.room);
  EXPECT_EQ(take(), kWholeRoom);
}

TEST_F(SkinHooks, ThePathTraceShowsEveryScannedPath) {
  Configuration::debugSkinWatcher = true;
  skin.attach(tree.actor.get());
  rt.stage().addChild(tree.actor);
  EXPECT_EQ(traces, (std::vector<std::string>{".#actor", ".#actor.background", ".#actor.background.dialogText",
                                              ".#actor.background.dialogContinue", ".#actor.portrait"}));
  EXPECT_EQ(take(), (std::vector<std::string>{".#actor @ .#actor", ".#actor.background @ .#actor.background",
                                              ".#actor.background.dialogText @ .#actor.background.dialogText",
                                              ".#actor.portrait @ .#actor.portrait"}));
}

TEST(SkinLifetime, ASkinDestroyedBeforeItsRootStopsWatchingAndARootDestroyedFirstIsHarmless) {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  auto root = node("root");
  int calls = 0;
  {
    Skin skin;
    skin.registerHook(".x", [&](platform::DisplayObject&) { ++calls; });
    skin.attach(root.get());
  }
  rt.stage().addChild(root);
  node("x", root.get());
  EXPECT_EQ(calls, 0);

  Skin skin;
  skin.registerHook(".x", [&](platform::DisplayObject&) { ++calls; });
  {
    auto shortLived = node("short");
    skin.attach(shortLived.get());
  }
  skin.attach(root.get());
  EXPECT_EQ(calls, 1);
}

}  // namespace
