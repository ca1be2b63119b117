// Interactive objects: enabled is visibility and drives the followers; rotation reads back the value
// given; documentName follows the tree; duplicates share pixels; text fields redraw only on change.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/time/Clock.h"
#include "quillfen/export/Document.h"
#include "quillfen/export/objects/ExporterTextField.h"
#include "quillfen/export/objects/InteractiveSprite.h"

using quillfen::exports::Document;
using quillfen::exports::ExporterTextField;
using quillfen::exports::IFlippable;
using quillfen::exports::InteractiveSprite;

namespace {

// A bare named sprite with no children, enough for tests about flags and the tree.
std::shared_ptr<InteractiveSprite> sprite(const std::string& name) {
  auto s = std::make_shared<InteractiveSprite>();
  s->setName(name);
  return s;
}

// A sprite whose first child is a picture, the shape that duplication and disposal look for. The
// pixels are not marked package-owned, so disposing the sprite releases them.
std::shared_ptr<InteractiveSprite> pictureSprite(const std::string& name, int w, int h, std::uint32_t argb) {
  auto s = sprite(name);
  auto picture = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, argb));
  picture->setName("bitmap");
  s->addChild(picture);
  return s;
}

// A flag that writes down every value it is given, to see the order in which followers change.
struct Recorder : IFlippable {
  std::string name;
  // Borrowed, not owned: several recorders write to one log, which must outlive them.
  std::vector<std::string>* log;
  bool state = false;
  Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  bool enabled() const override { return state; }
  // Logs even when the value is unchanged, so a repeated or skipped call would show up in the log.
  void setEnabled(bool v) override {
    state = v;
    log->push_back(name + (v ? "+" : "-"));
  }
};

// A flag that passes its value on to another one, however the link was made.
struct Relay : IFlippable {
  IFlippable* next = nullptr;
  bool state = false;
  bool enabled() const override { return state; }
  void setEnabled(bool v) override {
    state = v;
    if (next) next->setEnabled(v);
  }
};

TEST(InteractiveSprite, EnabledIsVisibilityAndFollowersCopyItEveryTime) {
  auto door = sprite("door"), twin = sprite("twin");
  // Followers are held as plain pointers, so the caller keeps them alive for as long as the leader
  // may pass its state on.
  door->setFollowers({twin.get()});
  EXPECT_TRUE(door->enabled());

  door->setEnabled(false);
  EXPECT_FALSE(door->visible());
  EXPECT_FALSE(twin->enabled());

  // A follower shown on its own is hidden again with its leader, and shown again with it.
  twin->setEnabled(true);
  door->setEnabled(false);
  EXPECT_FALSE(twin->enabled());
  door->setEnabled(true);
  EXPECT_TRUE(twin->enabled());

  // No comparison with the old value: setting true on a shown object still sets the followers.
  twin->setEnabled(false);
  // The door is already shown here, so a shortcut for unchanged values would leave the twin
  // hidden.
  door->setEnabled(true);
  EXPECT_TRUE(twin->enabled());
}

TEST(InteractiveSprite, FollowerChainsChangeDepthFirstInListOrder) {
  std::vector<std::string> log;
  auto a = sprite("a"), b = sprite("b"), c = sprite("c");
  Recorder underB("underB", &log), underC("underC", &log), afterB("afterB", &log);
  // Resulting tree: a leads b then afterB, b leads c then underB, c leads underC.
  c->setFollowers({&underC});
  b->setFollowers({c.get(), &underB});
  a->setFollowers({b.get(), &afterB});

  a->setEnabled(false);
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(c->enabled());
  // A follower's own followers finish before its next sibling starts: b descends to c and underC,
  // then comes underB, and afterB is last.
  EXPECT_EQ(log, (std::vector<std::string>{"underC-", "underB-", "afterB-"}));
}

TEST(InteractiveSprite, FollowersAreAssignedOnceAsACopy) {
  auto a = sprite("a"), b = sprite("b"), c = sprite("c");
  std::vector<IFlippable*> list{b.get()};
  // The list is copied, so adding c to the caller's vector afterwards must not make c a follower.
  a->setFollowers(list);
  list.push_back(c.get());
  ASSERT_NE(a->followers(), nullptr);
  EXPECT_EQ(a->followers()->size(), 1u);

  // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
  try {
    a->setFollowers({c.get()});
    FAIL() << "a second assignment must fail";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Followers should be assigned only once and not changed");
  }
  a->setEnabled(false);
  EXPECT_FALSE(b->enabled());
  EXPECT_TRUE(c->enabled()) << "the first list stays in force";

  auto empty = sprite("empty");
  // An empty list still counts as the one assignment, which sets it apart from a sprite that was
  // never given any and reports null.
  empty->setFollowers({});
  EXPECT_THROW(empty->setFollowers({b.get()}), std::logic_error) << "also when the first list was empty";
  EXPECT_EQ(sprite("fresh")->followers(), nullptr);
}

TEST(InteractiveSprite, FollowerCyclesAreRefusedNotRecursedInto) {
  auto a = sprite("a"), b = sprite("b"), c = sprite("c");
  // A sprite following itself is the shortest cycle.
  EXPECT_THROW(a->setFollowers({a.get()}), std::logic_error);
  b->setFollowers({c.get()});
  a->setFollowers({b.get()});
  // Found at assignment by following the existing links from a, so no state has to change before
  // the mistake shows.
  EXPECT_THROW(c->setFollowers({a.get()}), std::logic_error) << "c -> a -> b -> c";
  EXPECT_EQ(c->followers(), nullptr) << "a refused list is not kept";

  // A loop through some other kind of flag is caught when the state is set.
  auto d = sprite("d");
  Relay relay;
  relay.next = d.get();
  d->setFollowers({&relay});
  // Setting d sets the relay, which sets d again while the first call is still running. That
  // re-entry throws instead of recursing without end.
  EXPECT_THROW(d->setEnabled(false), std::logic_error);
  // The guard is released after the failure: a plain object works normally afterwards.
  relay.next = nullptr;
  // The loop is cut first, so this call fails only if the earlier exception left d marked as busy.
  d->setEnabled(true);
  EXPECT_TRUE(d->enabled());
  EXPECT_TRUE(relay.enabled());
}

TEST(InteractiveSprite, RotationReadsBackTheValueGiven) {
  struct Case {
    double given, displayed;
  };
  for (Case k : {Case{450, 90}, Case{-90, -90}, Case{270, -90}, Case{0, 0}, Case{720, 0}}) {
    auto s = sprite("dial");
    s->setRotation(k.given);
    EXPECT_EQ(s->rotation(), k.given);
    // The qualified call reads the base class's value, which is wrapped to the half-turn range:
    // 450 becomes 90 and 270 becomes -90. The sprite's own getter returns the number as given.
    EXPECT_NEAR(s->platform::DisplayObject::rotation(), k.displayed, 1e-9) << k.given;
  }
  // Tweens go through the remembered value too.
  platform::Runtime rt(std::make_shared<platform::ManualClock>());
  auto s = sprite("dial");
  s->setRotation(270);
  // A duration of 0 applies the end value although the clock never moves. Reading back 360 shows
  // that the tween used the sprite's setter, as the wrapped angle would read 0.
  rt.tweener().to(s.get(), 0, {.rotation = 360});
  EXPECT_EQ(s->rotation(), 360);
}

TEST(InteractiveSprite, DocumentNameFollowsTheObjectsPlaceInTheTree) {
  auto loose = sprite("loose");
  EXPECT_EQ(loose->document(), nullptr);
  EXPECT_EQ(loose->documentName(), "-");

  auto door = std::make_shared<Document>("Room1Door");
  auto group = sprite("lock3");
  auto member = sprite("lock3_l9");
  door->addChild(group);
  group->addChild(member);
  EXPECT_EQ(member->documentName(), "Room1Door");
  EXPECT_EQ(member->document(), door.get());

  auto column = std::make_shared<Document>("InventoryView");
  auto holder = std::make_shared<platform::Container>();
  // The holder is a plain container between sprite and document, so the search upwards has to pass
  // through parents that are not sprites.
  column->addChild(holder);
  // Adding the member to a new parent is enough to change its document; it is not removed from the
  // group by hand.
  holder->addChild(member);
  EXPECT_EQ(member->documentName(), "InventoryView");
  holder->removeChild(member.get());
  EXPECT_EQ(member->documentName(), "-");
}

TEST(InteractiveSprite, DuplicatesSharePixelsAndCopyOnlyThePlacement) {
  EXPECT_EQ(sprite("group")->tryToDuplicate(), nullptr) << "nothing inside";
  auto group = sprite("group");
  group->addChild(sprite("member"));
  EXPECT_EQ(group->tryToDuplicate(), nullptr) << "first child is not a picture";

  // The sprite and its picture get different positions and opacities, so a copy that mixed up the
  // two levels would fail. The rotation of 450 also shows that the remembered angle is copied, not
  // the wrapped one.
  auto key = pictureSprite("key", 20, 10, 0xFF112233);
  auto* picture = static_cast<platform::Bitmap*>(key->getChildAt(0));
  picture->setPosition(-5, -4);
  picture->setAlpha(0.5);
  key->setPosition(30, 40);
  key->setScale(2);
  key->setRotation(450);
  key->setAlpha(0.25);
  key->setIsCorrect(true);
  key->setData(7);
  auto other = sprite("other");
  key->setFollowers({other.get()});

  auto copy = key->tryToDuplicate();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->x(), 30);
  EXPECT_EQ(copy->y(), 40);
  EXPECT_EQ(copy->scaleX(), 2);
  EXPECT_EQ(copy->rotation(), 450);
  EXPECT_DOUBLE_EQ(copy->alpha(), 0.25);
  // Name, answer flag, data and followers stay behind; a copied follower list would let the
  // duplicate drive objects of the original.
  EXPECT_EQ(copy->name(), "");
  EXPECT_FALSE(copy->isCorrect());
  EXPECT_FALSE(copy->data().has_value());
  EXPECT_EQ(copy->followers(), nullptr);
  ASSERT_EQ(copy->numChildren(), 1);
  auto* inner = dynamic_cast<platform::Bitmap*>(copy->getChildAt(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner, picture);
  EXPECT_EQ(inner->x(), -5);
  EXPECT_DOUBLE_EQ(inner->alpha(), 0.5);
  EXPECT_EQ(inner->bitmapData(), picture->bitmapData());
  // Written through the original and read through the copy, which proves shared pixel data.
  // Disposing either one's pixels would therefore affect both.
  picture->bitmapData()->setPixel32(0, 0, 0xFFFF0000);
  EXPECT_EQ(inner->bitmapData()->getPixel32(0, 0), 0xFFFF0000u) << "the copy shows the same pixels";
}

TEST(InteractiveSprite, DisposeReleasesPicturesAndForgetsFollowers) {
  auto key = pictureSprite("key", 8, 8, 0xFFFFFFFF);
  // Kept before dispose, because the picture is no longer a child afterwards.
  auto pixels = static_cast<platform::Bitmap*>(key->getChildAt(0))->bitmapData();
  auto nested = sprite("nested");
  auto nestedPicture = pictureSprite("deep", 4, 4, 0xFF000000);
  nested->addChild(nestedPicture);
  key->addChild(nested);
  auto twin = sprite("twin");
  key->setFollowers({twin.get()});

  key->dispose();
  EXPECT_TRUE(pixels->disposed());
  EXPECT_EQ(key->numChildren(), 0);
  EXPECT_EQ(key->followers(), nullptr);
  // The local pointer keeps the deeper sprite alive after its ancestors are taken apart, so its
  // pixels can still be checked.
  auto deepPixels = static_cast<platform::Bitmap*>(nestedPicture->getChildAt(0))->bitmapData();
  EXPECT_FALSE(deepPixels->disposed()) << "only direct picture children are released";
  // The disposed sprite still accepts the call, but its follower list is gone and the twin keeps
  // its state.
  key->setEnabled(false);
  EXPECT_TRUE(twin->enabled());
}

// A text is compared with the current one before CHANGE is raised. Four calls after the listener
// is added give two events: the empty text and the repeated "mMainMenu" count for nothing.
TEST(ExporterTextField, ChangeIsRaisedOnlyForANewText) {
  ExporterTextField field;
  int changes = 0;
  field.addEventListener(platform::events::CHANGE, [&](platform::Event&) { ++changes; });
  field.setText("");
  EXPECT_EQ(changes, 0) << "the initial empty text is no change";
  field.setText("mMainMenu");
  field.setText("mMainMenu");
  EXPECT_EQ(changes, 1);
  field.setText("mOptions");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(field.text(), "mOptions");
}

}  // namespace
