// The scene stack: order of messages and pop callbacks, the back button rule, synchronous
// transitions with animation off, and the same play with animation on under a stepped clock.
// Taps go through the stage's hit test.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/BlackScreenQuad.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/escapes/events/GameplayEvent.h"
#include "quillfen/export/Document.h"
#include "quillfen/export/objects/InteractiveSprite.h"

using quillfen::core::Configuration;
using quillfen::escapes::GameplayEvent;
using quillfen::escapes::SceneStack;
using quillfen::escapes::ZoomRecord;
using quillfen::exports::Document;
using quillfen::exports::InteractiveSprite;

namespace {

const platform::Point kButton{420, 300};  // every scene has its button here
const platform::Point kBack{20, 20};      // the back button's picture
const platform::Point kBackground{700, 500};

// A scene: a backdrop that takes no taps of its own (the whole scene area, or a smaller card for a
// close-up shown transparently) and a button.
std::shared_ptr<Document> makeScene(const std::string& name, platform::Rect backdrop = {0, 0, 860, 540}) {
  auto doc = std::make_shared<Document>(name);
  auto background = std::make_shared<InteractiveSprite>();
  background->setName("background");
  background->setMouseEnabled(false);
  background->setMouseChildren(false);
  background->setPosition(backdrop.x, backdrop.y);
  background->addChild(std::make_shared<platform::Bitmap>(
      std::make_shared<platform::BitmapData>(int(backdrop.width), int(backdrop.height), false, 0xFF336699)));
  doc->addChild(background);
  auto button = std::make_shared<InteractiveSprite>();
  button->setName("button");
  button->setMouseChildren(false);
  button->setPosition(400, 280);
  button->addChild(std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(40, 40, true, 0xFFFFCC00)));
  doc->addChild(button);
  return doc;
}

struct Stack {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<SceneStack> stack = std::make_shared<SceneStack>();
  std::map<std::string, std::shared_ptr<Document>> scenes;
  std::vector<std::string> log;
  std::vector<std::string> traces;
  platform::TraceSink previousSink;
  // What a message listener saw of the stack when the message came.
  std::vector<std::string> atMessage;

  explicit Stack(bool animation) {
    Configuration::resetForTests();
    Configuration::animationEnabled = animation;
    previousSink = platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    stack->backButton().graphics().beginFill(0xFFFFFF);
    stack->backButton().graphics().drawRect(0, 0, 40, 40);
    stack->setClipRect(platform::Rect{0, 0, 860, 540});
    rt.stage().addChild(stack);
    stack->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, [this](platform::Event& e) {
      log.push_back(static_cast<GameplayEvent&>(e).message());
      atMessage.push_back(describe());
    });
    scenes["Main"] = makeScene("Main");
    scenes["Bag"] = makeScene("Bag");
    scenes["Note"] = makeScene("Note", {280, 180, 300, 200});
  }
  ~Stack() {
    platform::setTraceSink(previousSink);
    Configuration::resetForTests();
  }

  std::function<void()> callback(const std::string& name) {
    return [this, name] { log.push_back("callback " + name); };
  }

  // The object a tap at a stage point reaches: "<document>.<object>", or the name of a plain
  // container ("holder" for the unnamed dim holder of a transparent push).
  std::string tapTarget(platform::Point p) {
    std::string got = "nothing";
    auto id = rt.stage().addEventListener(platform::events::MOUSE_UP, [&](platform::Event& e) {
      auto* o = static_cast<platform::DisplayObject*>(e.target());
      if (auto* s = dynamic_cast<InteractiveSprite*>(o))
        got = s->documentName() + "." + s->name();
      else
        got = o->name().empty() ? "holder" : o->name();
    });
    rt.stage().tap(p);
    rt.stage().removeEventListener(id);
    return got;
  }

  // One line for the stack: each scene's place and state, then the back button.
  std::string describe() const {
    std::string out;
    char buf[160];
    for (const char* n : {"Main", "Bag", "Note"}) {
      platform::DisplayObject* content = scenes.at(n).get();
      while (content && content->parent() != &stack->container()) content = content->parent();
      if (!content) {
        out += std::string(n) + "[out] ";
        continue;
      }
      auto* c = static_cast<platform::Container*>(content);
      std::snprintf(buf, sizeof buf, "%s[%s%s a%g x%g y%g s%g%s] ", n, content == scenes.at(n).get() ? "" : "held ",
                    c->visible() ? "shown" : "hidden", c->alpha(), c->x(), c->y(), c->scaleX(),
                    c->mouseEnabled() && c->mouseChildren() ? " taps" : "");
      out += buf;
    }
    out += stack->backButton().visible() ? "back" : "noBack";
    return out;
  }
};

const ZoomRecord kIntro = ZoomRecord::makeCenteredRecord(430, 270, 1.5, 860, 540);
const ZoomRecord kIntoBag = ZoomRecord::makeCenteredRecord(420, 300, 3, 860, 540);

struct Step {
  const char* what;
  std::function<void(Stack&)> act;
  std::vector<std::string> messages;
  std::string state;       // with animation off at once, with animation on once the tweens have run
  std::string tapAtButton;  // what a tap on the common button spot reaches afterwards
};

// One play: the level's first scene, an opaque close-up, a transparent note over it, back twice by
// the back button, the close-up again, and back by a direct pop.
std::vector<Step> play() {
  return {
      {"first scene", [](Stack& s) { s.stack->pushIntro(s.scenes["Main"], kIntro); }, {"SceneStack.push.Main"},
       "Main[shown a1 x0 y0 s1 taps] Bag[out] Note[out] noBack", "Main.button"},
      {"opaque close-up", [](Stack& s) { s.stack->push(s.scenes["Bag"], false, kIntoBag, s.callback("Bag")); },
       {"SceneStack.push.Bag"}, "Main[hidden a1 x-830 y-630 s3] Bag[shown a1 x0 y0 s1 taps] Note[out] back",
       "Bag.button"},
      {"transparent note", [](Stack& s) { s.stack->push(s.scenes["Note"], true, std::nullopt, s.callback("Note")); },
       {"SceneStack.push.Note"},
       "Main[hidden a1 x-830 y-630 s3] Bag[shown a1 x0 y0 s1] Note[held shown a1 x0 y0 s1 taps] back", "Note.button"},
      {"back from the note", [](Stack& s) { EXPECT_EQ(s.tapTarget(kBack), "back"); },
       {"callback Note", "SceneStack.pop.Note"},
       "Main[hidden a1 x-830 y-630 s3] Bag[shown a1 x0 y0 s1 taps] Note[out] back", "Bag.button"},
      {"back from the close-up", [](Stack& s) { EXPECT_EQ(s.tapTarget(kBack), "back"); },
       {"callback Bag", "SceneStack.pop.Bag"}, "Main[shown a1 x0 y0 s1 taps] Bag[out] Note[out] noBack",
       "Main.button"},
      {"the close-up again", [](Stack& s) { s.stack->push(s.scenes["Bag"]); }, {"SceneStack.push.Bag"},
       "Main[hidden a1 x0 y0 s1] Bag[shown a1 x0 y0 s1 taps] Note[out] back", "Bag.button"},
      {"pop by the room", [](Stack& s) { s.stack->pop(); }, {"SceneStack.pop.Bag"},
       "Main[shown a1 x0 y0 s1 taps] Bag[out] Note[out] noBack", "Main.button"},
  };
}

TEST(SceneStack, WithAnimationOffEveryStepIsDoneBeforeItsMessage) {
  Stack s(false);
  EXPECT_EQ(s.stack->name(), "#sceneStack");
  ASSERT_EQ(s.stack->numChildren(), 2);
  EXPECT_EQ(s.stack->getChildAt(0)->name(), "container");
  EXPECT_EQ(s.stack->getChildAt(1)->name(), "back");
  for (const Step& step : play()) {
    s.log.clear();
    s.atMessage.clear();
    step.act(s);
    EXPECT_EQ(s.log, step.messages) << step.what;
    EXPECT_EQ(s.describe(), step.state) << step.what;
    // The message is the last step: what it saw is the final state.
    ASSERT_FALSE(s.atMessage.empty()) << step.what;
    EXPECT_EQ(s.atMessage.back(), step.state) << step.what;
    EXPECT_EQ(s.rt.tweener().count(), 0u) << step.what;
    EXPECT_EQ(s.rt.scheduler().size(), 0u) << step.what;
    EXPECT_EQ(s.tapTarget(kButton), step.tapAtButton) << step.what;
  }
  EXPECT_TRUE(s.traces.empty());
}

TEST(SceneStack, WithAnimationOnTheSamePlayEndsInTheSameStates) {
  Stack s(true);
  for (const Step& step : play()) {
    s.log.clear();
    step.act(s);
    EXPECT_EQ(s.log, step.messages) << step.what << ": messages come at once, not after the tweens";
    // Taps follow the stack at once, although the scenes are still moving.
    EXPECT_EQ(s.tapTarget(kButton), step.tapAtButton) << step.what;
    s.rt.advance(2500);
    EXPECT_EQ(s.describe(), step.state) << step.what;
    EXPECT_EQ(s.rt.tweener().count(), 0u) << step.what;
  }
}

TEST(SceneStack, AnimatedPushesFadeAndZoomOnTheirOwnClocks) {
  Stack s(true);
  auto& main = *s.scenes["Main"];
  auto& bag = *s.scenes["Bag"];
  auto& note = *s.scenes["Note"];

  s.stack->pushIntro(s.scenes["Main"], kIntro);
  EXPECT_EQ(main.alpha(), 0);
  EXPECT_EQ(main.scaleX(), 1.5);
  EXPECT_EQ(main.x(), -215);
  s.rt.advance(1900, 100);
  EXPECT_LT(main.alpha(), 1) << "the first scene fades in over 2 s";
  EXPECT_GT(main.alpha(), 0.99);
  s.rt.advance(100, 100);
  EXPECT_EQ(main.alpha(), 1);
  EXPECT_EQ(main.scaleX(), 1);
  EXPECT_FALSE(s.stack->backButton().visible());

  s.stack->push(s.scenes["Bag"], false, kIntoBag);
  EXPECT_TRUE(s.stack->backButton().visible()) << "shown at once";
  s.rt.advance(1000, 100);
  EXPECT_EQ(main.scaleX(), 3) << "the scene below zooms over 1 s";
  EXPECT_EQ(main.x(), kIntoBag.centerX);
  EXPECT_TRUE(main.visible());
  s.rt.advance(900, 100);
  EXPECT_TRUE(main.visible()) << "hidden only when the 2 s fade-in ends";
  EXPECT_LT(bag.alpha(), 1);
  s.rt.advance(100, 100);
  EXPECT_FALSE(main.visible());
  EXPECT_EQ(bag.alpha(), 1);

  s.stack->push(s.scenes["Note"], true);
  platform::DisplayObject* holder = note.parent();
  ASSERT_NE(holder, nullptr);
  s.rt.advance(400, 100);
  EXPECT_LT(holder->alpha(), 1);
  s.rt.advance(100, 100);
  EXPECT_EQ(holder->alpha(), 1) << "a transparent push fades in over 0.5 s";
  s.rt.advance(3000);
  EXPECT_TRUE(bag.visible()) << "and never hides the scene below";
  EXPECT_EQ(bag.scaleX(), 1) << "which stays as it was without a `below` record";
  EXPECT_EQ(s.tapTarget(kBackground), "holder") << "taps beside the note land on the dim overlay";
}

TEST(SceneStack, PoppingDuringAFadeInUncoversTheSceneBelowAtOnce) {
  Stack s(true);
  s.stack->pushIntro(s.scenes["Main"], kIntro);
  s.rt.advance(2000);
  s.stack->push(s.scenes["Bag"], false, kIntoBag);
  s.rt.advance(500);
  EXPECT_EQ(s.tapTarget(kButton), "Bag.button");
  s.stack->pop();
  auto& main = *s.scenes["Main"];
  EXPECT_TRUE(main.visible());
  EXPECT_EQ(s.tapTarget(kButton), "Main.button") << "the fading close-up takes no taps";
  EXPECT_FALSE(s.stack->backButton().visible());
  s.rt.advance(1100);
  EXPECT_EQ(main.scaleX(), 1);
  EXPECT_TRUE(main.visible()) << "the ended fade-in of the close-up did not hide it again";
  EXPECT_EQ(s.describe(), "Main[shown a1 x0 y0 s1 taps] Bag[out] Note[out] noBack");
}

TEST(SceneStack, PushingAPoppedSceneAgainEndsItsFadeOutFirst) {
  Stack s(true);
  s.stack->pushIntro(s.scenes["Main"], kIntro);
  s.stack->push(s.scenes["Bag"]);
  s.rt.advance(2000);
  s.stack->pop();
  s.rt.advance(100);
  auto& bag = *s.scenes["Bag"];
  EXPECT_GT(bag.alpha(), 0);
  EXPECT_EQ(bag.parent(), &s.stack->container()) << "still fading out";

  s.stack->push(s.scenes["Bag"]);
  EXPECT_EQ(s.stack->container().numChildren(), 2);
  EXPECT_EQ(s.stack->container().getChildAt(1), &bag) << "on top again";
  EXPECT_EQ(bag.alpha(), 0) << "and fading in from the start";
  s.rt.advance(2000, 100);
  EXPECT_EQ(bag.parent(), &s.stack->container()) << "the old fade-out cannot take it away later";
  EXPECT_EQ(bag.alpha(), 1);
}

TEST(SceneStack, BackButtonFollowsTheCountAndTheSwitchAtOnce) {
  Stack s(false);
  s.stack->setBackButtonEnabled(false);
  s.stack->pushIntro(s.scenes["Main"], kIntro);
  s.stack->push(s.scenes["Bag"]);
  s.stack->push(s.scenes["Note"], true);
  EXPECT_FALSE(s.stack->backButton().visible());
  EXPECT_EQ(s.tapTarget(kBack), "holder") << "a hidden back button takes no tap";
  s.stack->setBackButtonEnabled(true);
  EXPECT_TRUE(s.stack->backButton().visible());
  s.stack->pop();
  s.stack->pop();
  EXPECT_FALSE(s.stack->backButton().visible()) << "one scene left";
  s.stack->setBackButtonEnabled(true);
  EXPECT_FALSE(s.stack->backButton().visible());
}

TEST(SceneStack, MisuseIsANoOpWithATraceLine) {
  Stack s(false);
  s.stack->pop();
  s.stack->zoomIn(ZoomRecord(0, 0, 2));
  EXPECT_EQ(s.traces.size(), 2u);
  EXPECT_TRUE(s.log.empty());

  s.stack->pushIntro(s.scenes["Main"], kIntro);
  s.stack->push(s.scenes["Main"]);
  EXPECT_EQ(s.traces.size(), 3u) << "a scene already on the stack is not pushed again";
  EXPECT_EQ(s.stack->size(), 1u);
  EXPECT_EQ(s.log, std::vector<std::string>{"SceneStack.push.Main"});

  // zoomIn takes the taps away for good and zooms the top scene.
  s.stack->zoomIn(ZoomRecord::makeCenteredRecord(430, 270, 2, 860, 540));
  EXPECT_EQ(s.scenes["Main"]->scaleX(), 2);
  EXPECT_EQ(s.tapTarget(kButton), "container");
}

TEST(BlackScreenQuad, CoversSceneAndColumnWithOneSharedPicture) {
  platform::Runtime rt(std::make_shared<platform::ManualClock>());
  Configuration::resetForTests();
  auto a = std::make_shared<quillfen::escapes::BlackScreenQuad>();
  auto b = std::make_shared<quillfen::escapes::BlackScreenQuad>();
  auto* pa = dynamic_cast<platform::Bitmap*>(a->getChildAt(0));
  auto* pb = dynamic_cast<platform::Bitmap*>(b->getChildAt(0));
  ASSERT_TRUE(pa && pb);
  EXPECT_EQ(pa->bitmapData(), pb->bitmapData());
  EXPECT_EQ(pa->bitmapData()->width(), 960);
  EXPECT_EQ(pa->bitmapData()->height(), 540);
  EXPECT_EQ(pa->bitmapData()->getPixel32(959, 539), 0xFF000000u);
  a->setAlpha(0);
  rt.stage().addChild(a);
  EXPECT_EQ(rt.stage().hitTestStage({900, 500}), a.get()) << "a transparent cover still takes taps";
  EXPECT_EQ(rt.stage().hitTestStage({900, 600}), &rt.stage()) << "the strip below is not covered";

  const auto& dim = SceneStack::dimPicture();
  EXPECT_EQ(dim->width(), 860);
  EXPECT_EQ(dim->height(), 540);
  EXPECT_EQ(dim->getPixel32(0, 0), 0x88000000u);
}

}  // namespace
