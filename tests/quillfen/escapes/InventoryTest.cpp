// The item column: the selection rule with combinations and triggers as one table of scripted
// plays, every tap through the stage's hit test; then the timing of adds, glints and removals with
// animation on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/events/GameplayEvent.h"
#include "quillfen/export/Document.h"
#include "quillfen/export/ExporterSupport.h"

using quillfen::core::Configuration;
using quillfen::escapes::GameplayEvent;
using quillfen::escapes::Inventory;
using quillfen::exports::Document;
using quillfen::exports::ExporterSupport;
using quillfen::exports::InteractiveSprite;

namespace {

// One runtime, one inventory and nine items for a scripted play. Gameplay messages, trace lines
// and callback notes all go into the same log, so a test can check their order relative to each
// other and not just that they occurred.
struct Column {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
  std::shared_ptr<Document> itemsDocument = std::make_shared<Document>("Room9Items");
  std::map<std::string, std::shared_ptr<InteractiveSprite>> item;
  std::vector<std::string> log;
  platform::TraceSink previousSink;

  // The members, the inventory among them, are built before this body runs. The animation flag is
  // therefore not yet set while the inventory is constructed, and it must be set here, before the
  // first addItem.
  explicit Column(bool animation) {
    Configuration::resetForTests();
    Configuration::animationEnabled = animation;
    // The sink captures this, so the destructor must put the previous one back; a trace written
    // later would otherwise reach a destroyed Column. For the same reason a Column must not be
    // copied or moved.
    previousSink = platform::setTraceSink([this](const std::string& line) { log.push_back("trace: " + line); });
    // Where the skin puts the column, and the transparent cell it draws into every holder.
    inventory->setPosition(860, 40);
    inventory->addEventListener(platform::events::ADDED, [](platform::Event& e) {
      auto* o = static_cast<platform::DisplayObject*>(e.target());
      // The listener sits on the inventory but hears of objects added further down, so others are
      // skipped. The name is checked before the cast below, which is unchecked.
      if (o->name() != "#item") return;
      auto& g = static_cast<platform::Container*>(o)->graphics();
      // Fully transparent, but it still gives the holder an area to be hit, so a tap beside the 60
      // x 60 picture counts for the whole 100 x 100 cell.
      g.beginFill(0xFFFFFF, 0);
      g.drawRect(0, 0, 100, 100);
    });
    rt.stage().addChild(inventory);
    inventory->addEventListener(GameplayEvent::GAMEPLAY_CHANGE,
                                [this](platform::Event& e) { log.push_back(static_cast<GameplayEvent&>(e).message()); });
    // The level's items: 60 x 60 pictures at (20, 20) of their cell.
    for (const char* n : {"A", "B", "C", "D", "E", "F", "R", "Y", "Z"})
      item[n] = ExporterSupport::addSprite(
          *itemsDocument, n, [] { return std::make_shared<platform::BitmapData>(60, 60, false, 0xFF3080C0); }, {},
          platform::BlendMode::Normal, 20, 20, 0, 0, 1, true, true, false);
  }
  ~Column() {
    platform::setTraceSink(previousSink);
    Configuration::resetForTests();
  }

  // Makes a callback that writes text into the log when it runs. It copies the text but points to
  // this Column, which must outlive it.
  std::function<void()> note(const std::string& text) {
    return [this, text] { log.push_back(text); };
  }

  int indexOf(const std::string& name) const {
    const auto& items = inventory->items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i]->name() == name) return int(i);
    return -1;
  }

  // A tap near the top-left corner of the item's cell, beside its picture: the holder gives the
  // whole cell.
  void tap(const std::string& name) {
    // The column starts at (860, 40) and cells are 100 high, so index 2 is tapped at (865, 245).
    // That is 5 into the cell, while the picture begins at 20.
    int i = indexOf(name);
    // A failed ASSERT leaves only this function: the tap is skipped and the remaining steps of the
    // script still run.
    ASSERT_GE(i, 0) << name << " is not in the column";
    rt.stage().tap({865, 40 + 100.0 * i + 5});
  }

  std::string items() const {
    std::string out;
    for (const auto& i : inventory->items()) out += (out.empty() ? "" : " ") + i->name();
    return out;
  }

  // The cells (1..5) whose highlight backdrop and frame are shown.
  std::string cells() const {
    std::string out;
    const auto& view = *inventory->view();
    for (std::size_t i = 0; i < 5; ++i) {
      bool back = view.selectedItemBackgroundCollection[i]->visible();
      bool front = view.selectedItemForegroundCollection[i]->visible();
      // Backdrop and frame must switch together. A mismatch is reported here, and the returned
      // list goes by the backdrop.
      EXPECT_EQ(back, front) << "cell " << i + 1;
      if (back) out += (out.empty() ? "" : " ") + std::to_string(i + 1);
    }
    return out;
  }

  // Runs "add X", "give X" (added not from the scene), "remove X", "tap X", and the notes "items"
  // and "cells", which write what they see into the log.
  void run(const std::vector<std::string>& ops) {
    // Each op goes straight to the inventory or through a tap. Items are looked up with at(), so a
    // mistyped name throws instead of quietly passing a null item. For "items" and "cells" the
    // name stays empty and is not used.
    for (const std::string& op : ops) {
      std::istringstream in(op);
      std::string verb, name;
      in >> verb >> name;
      if (verb == "add")
        inventory->addItem(item.at(name));
      else if (verb == "give")
        inventory->addItem(item.at(name), false);
      else if (verb == "remove")
        inventory->removeItem(item.at(name));
      else if (verb == "tap")
        tap(name);
      else if (verb == "items")
        log.push_back("items: " + items());
      else if (verb == "cells")
        log.push_back("cells: " + cells());
      else
        FAIL() << "unknown op " << op;
    }
  }
};

// One scripted play: define sets up the rules, ops are run, and log is the complete expected
// record, in order. The remaining strings are the final state, where selected is "-" when nothing
// is selected and cells is empty when no cell is highlighted.
struct Case {
  const char* what;
  std::function<void(Column&)> define;
  std::vector<std::string> ops;
  std::vector<std::string> log;
  std::string items, selected, cells;
};

// A null b defines a one-item combination. The note is logged when the inventory runs the
// combination's callback, which comes after the add message of the result.
void combination(Column& c, const char* a, const char* b, const char* result) {
  c.inventory->defineCombination(c.item.at(a), b ? c.item.at(b) : nullptr, c.item.at(result),
                                 c.note(std::string("combined into ") + result));
}
// The two notes are different, so the log shows which side of the trigger ran and where it falls
// among the select and deselect messages.
void trigger(Column& c, const char* name) {
  c.inventory->defineTrigger(c.item.at(name), c.note(std::string("activate ") + name),
                             c.note(std::string("deactivate ") + name));
}

// In the first play, "tap A" logs the select. "tap B" then completes the pair: A is deselected, A
// and B are removed in the order of their definition, R is added, and the callback runs last. R is
// left unselected, so the final state is "R", "-" and no highlighted cell.
const Case kCases[] = {
    {"A then B with the combination (A, B)", [](Column& c) { combination(c, "A", "B", "R"); },
     {"add A", "add B", "tap A", "tap B"},
     {"Inventory.add.A", "Inventory.add.B", "Inventory.select.A", "Inventory.deselect.A", "Inventory.remove.A",
      "Inventory.remove.B", "Inventory.add.R", "combined into R"},
     "R", "-", ""},
    {"B then A: A is still removed first", [](Column& c) { combination(c, "A", "B", "R"); },
     {"add A", "add B", "tap B", "tap A"},
     {"Inventory.add.A", "Inventory.add.B", "Inventory.select.B", "Inventory.deselect.B", "Inventory.remove.A",
      "Inventory.remove.B", "Inventory.add.R", "combined into R"},
     "R", "-", ""},
    {"the first matching combination in order of definition wins",
     [](Column& c) {
       // Both definitions fit the pair, whichever item is tapped first. With the second one
       // chosen, the log would end with Y instead of R.
       combination(c, "A", "B", "R");
       combination(c, "B", "A", "Y");
     },
     {"add A", "add B", "tap A", "tap B"},
     {"Inventory.add.A", "Inventory.add.B", "Inventory.select.A", "Inventory.deselect.A", "Inventory.remove.A",
      "Inventory.remove.B", "Inventory.add.R", "combined into R"},
     "R", "-", ""},
    {"a one-item combination fires once, when its item is selected",
     [](Column& c) { combination(c, "C", nullptr, "R"); },
     {"add A", "add C", "tap C", "tap R", "cells"},
     {"Inventory.add.A", "Inventory.add.C", "Inventory.remove.C", "Inventory.add.R", "combined into R",
      "Inventory.select.R", "cells: 2"},
     "A R", "R", "2"},
    {"tapping the selected item only deselects it", {},
     {"add A", "add B", "tap B", "cells", "tap B"},
     {"Inventory.add.A", "Inventory.add.B", "Inventory.select.B", "cells: 2", "Inventory.deselect.B"}, "A B", "-", ""},
    {"a trigger activates on select and deactivates when another item is selected",
     [](Column& c) { trigger(c, "Z"); },
     {"add Z", "add A", "tap Z", "cells", "tap A", "cells"},
     {"Inventory.add.Z", "Inventory.add.A", "activate Z", "Inventory.select.Z", "cells: 1", "Inventory.deselect.Z",
      "deactivate Z", "Inventory.select.A", "cells: 2"},
     "Z A", "A", "2"},
    {"exactly one trigger runs: the new item's activate before the old one's deactivate",
     [](Column& c) {
       // Tapping Y while Z is selected logs "activate Y" but no "deactivate Z". With a plain item
       // in place of Y, as in the play before, Z's deactivate does run.
       trigger(c, "Z");
       trigger(c, "Y");
     },
     {"add Z", "add Y", "tap Z", "tap Y"},
     {"Inventory.add.Z", "Inventory.add.Y", "activate Z", "Inventory.select.Z", "Inventory.deselect.Z", "activate Y",
      "Inventory.select.Y"},
     "Z Y", "Y", "2"},
    {"a combination beats a trigger; removing the selected trigger item deselects it through the rule",
     [](Column& c) {
       // The combination takes the place of Z's activate, so that note is missing. Z is the
       // selected item when it is removed, though, so "deactivate Z" appears without an activate
       // before it.
       trigger(c, "Z");
       combination(c, "Z", "A", "R");
     },
     {"add Z", "add A", "tap A", "tap Z"},
     {"Inventory.add.Z", "Inventory.add.A", "Inventory.select.A", "Inventory.deselect.A", "deactivate Z",
      "Inventory.remove.Z", "Inventory.remove.A", "Inventory.add.R", "combined into R"},
     "R", "-", ""},
    {"a zoomed item leaves on activate and comes back to the end of the column, selectable again",
     [](Column& c) {
       c.inventory->defineTrigger(c.item.at("Z"), [&c] {
         c.log.push_back("zoom Z");
         // Removes the item from within its own activate callback. It is gone when the callback
         // returns, so no select message follows, and its deactivate runs before the remove
         // message. After "give Z" the same sequence must work again.
         c.inventory->removeItem(c.item.at("Z"));
       }, c.note("deactivate Z"));
     },
     {"add Z", "add A", "tap Z", "give Z", "items", "tap Z"},
     {"Inventory.add.Z", "Inventory.add.A", "zoom Z", "deactivate Z", "Inventory.remove.Z", "Inventory.add.Z",
      "items: A Z", "zoom Z", "deactivate Z", "Inventory.remove.Z"},
     "A", "-", ""},
    {"a re-added item takes one select and one deselect per tap", {},
     {"add A", "add B", "remove A", "add A", "tap A", "cells", "tap A", "tap A"},
     {"Inventory.add.A", "Inventory.add.B", "Inventory.remove.A", "Inventory.add.A", "Inventory.select.A", "cells: 2",
      "Inventory.deselect.A", "Inventory.select.A"},
     "B A", "A", "2"},
    {"removing the first of three closes the column up", {},
     {"add A", "add B", "add C", "remove A", "items"},
     {"Inventory.add.A", "Inventory.add.B", "Inventory.add.C", "Inventory.remove.A", "items: B C"}, "B C", "-", ""},
    {"a sixth item sits below the five cells and has no highlight", {},
     {"add A", "add B", "add C", "add D", "add E", "add F", "tap F", "cells", "tap E"},
     {"Inventory.add.A", "Inventory.add.B", "Inventory.add.C", "Inventory.add.D", "Inventory.add.E", "Inventory.add.F",
      "Inventory.select.F", "cells: ", "Inventory.deselect.F", "Inventory.select.E"},
     "A B C D E F", "E", "5"},
    {"removing the selected item deselects it without a message", {},
     {"add A", "add B", "tap A", "remove A", "cells"},
     {"Inventory.add.A", "Inventory.add.B", "Inventory.select.A", "Inventory.remove.A", "cells: "}, "B", "-", ""},
    {"removing an item that is not there only writes a trace line", {},
     {"add A", "remove B"},
     {"Inventory.add.A", "trace: removeItem(item). Item doesn't exist."}, "A", "-", ""},
};

// GoogleTest finds this through the argument's type and uses it to name a failing case. Without
// it, the parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class SelectionRule : public ::testing::TestWithParam<Case> {};

TEST_P(SelectionRule, PlaysAsScripted) {
  const Case& k = GetParam();
  // With animation off, adds, glints and removals finish inside the call, so the script needs no
  // clock steps between its ops.
  Column c(false);
  // Plays without rules leave define empty, and calling an empty std::function throws.
  if (k.define) k.define(c);
  c.run(k.ops);
  EXPECT_EQ(c.log, k.log);
  EXPECT_EQ(c.items(), k.items);
  EXPECT_EQ(c.inventory->selectedItem() ? c.inventory->selectedItem()->name() : "-", k.selected);
  EXPECT_EQ(c.cells(), k.cells);
  // Every listed item sits fully shown in its own cell; nothing else is left in the column.
  const auto& items = c.inventory->items();
  // Holders are counted against the listed items, so a holder left behind by a removal or a
  // combination would be noticed.
  EXPECT_EQ(c.inventory->view()->container->numChildren(), int(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* holder = items[i]->parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "#item");
    EXPECT_EQ(holder->parent(), c.inventory->view()->container.get());
    EXPECT_EQ(holder->y(), 100.0 * i) << items[i]->name();
    EXPECT_EQ(items[i]->alpha(), 1) << items[i]->name();
    EXPECT_EQ(items[i]->numChildren(), 1) << items[i]->name() << ": the glint is over";
    // The items were made for the document Room9Items, so this shows that adding one to the column
    // changes its document name.
    EXPECT_EQ(items[i]->documentName(), "InventoryView");
  }
}

INSTANTIATE_TEST_SUITE_P(Inventory, SelectionRule, ::testing::ValuesIn(kCases));

TEST(InventoryView, ColumnLayout) {
  Column c(false);
  EXPECT_EQ(c.inventory->name(), "#inventory");
  ASSERT_EQ(c.inventory->numChildren(), 1);
  const auto& view = *c.inventory->view();
  EXPECT_EQ(view.name(), "InventoryView");
  std::vector<std::string> order;
  // Children are listed from back to front, so the order checked below is the drawing order:
  // backdrops behind the container with the items, frames in front of it. The cells run from 5
  // down to 1 on both sides.
  for (const auto& ch : view.children()) order.push_back(ch->name() + "@" + std::to_string(int(ch->y())));
  EXPECT_EQ(order, (std::vector<std::string>{
                       "background@0", "selectedItemBackground5@400", "selectedItemBackground4@300",
                       "selectedItemBackground3@200", "selectedItemBackground2@100", "selectedItemBackground1@0",
                       "container@0", "foreground@0", "selectedItemForeground5@400", "selectedItemForeground4@300",
                       "selectedItemForeground3@200", "selectedItemForeground2@100", "selectedItemForeground1@0"}));
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(view.selectedItemBackgroundCollection[i]->y(), 100.0 * i);
    EXPECT_EQ(view.selectedItemForegroundCollection[i]->y(), 100.0 * i);
  }
  // The frame lies over the items and yet the tap reaches the item in the middle of its cell.
  c.run({"add A"});
  // The middle of the first cell: 860 + 50 and 40 + 50.
  c.rt.stage().tap({910, 90});
  EXPECT_EQ(c.log.back(), "Inventory.select.A");
}

TEST(InventoryView, EveryColumnSharesItsPicturesAndOneColumnsDisposalKeepsTheOthers) {
  // Fits only names that belong to a container with a bitmap as its first child, since both casts
  // are unchecked. It returns the pixel data itself, so comparing two results tells whether they
  // share one picture.
  auto pixelsOf = [](const quillfen::escapes::InventoryView& view, const std::string& name) {
    auto* object = static_cast<platform::Container*>(view.getChildByName(name));
    return static_cast<platform::Bitmap*>(object->getChildAt(0))->bitmapData();
  };
  auto first = std::make_shared<quillfen::escapes::InventoryView>();
  auto second = std::make_shared<quillfen::escapes::InventoryView>();
  for (const char* name : {"background", "selectedItemBackground3", "foreground", "selectedItemForeground1"}) {
    auto pixels = pixelsOf(*second, name);
    // Rules out null first, because two missing pictures would also compare equal.
    ASSERT_TRUE(pixels) << name;
    EXPECT_EQ(pixelsOf(*first, name), pixels) << name;
    EXPECT_GT(pixels->width(), 0) << name;
  }
  const auto frame = pixelsOf(*second, "foreground");
  // Read before the disposal, so the test can tell that the pixels are unchanged and not merely
  // that the disposed flag is unset.
  const std::uint32_t sample = frame->getPixel32(2, 2);
  first->dispose();
  EXPECT_FALSE(frame->disposed());
  EXPECT_EQ(frame->getPixel32(2, 2), sample);
}

// Steps the clock to just before and then onto each change, so a timing that drifts either way is
// caught. The item appears at 500 ms, the glint peaks 400 ms later and is gone after another 400
// ms.
TEST(InventoryTiming, AddsGlintAndRemovalsFollowTheClock) {
  Column c(true);
  auto& a = *c.item["A"];
  c.inventory->addItem(c.item["A"]);
  EXPECT_EQ(c.log.back(), "Inventory.add.A") << "raised at once";
  EXPECT_EQ(a.alpha(), 0) << "waiting for the flying copy";
  // 450 ms is one step short of the pick-up time, so the item must still be invisible.
  c.rt.advance(450, 50);
  EXPECT_EQ(a.alpha(), 0);
  c.rt.advance(50, 50);
  EXPECT_EQ(a.alpha(), 1) << "shown after the pick-up time";
  ASSERT_EQ(a.numChildren(), 2) << "and glinting";
  auto* glint = static_cast<InteractiveSprite*>(a.getChildAt(1));
  EXPECT_EQ(glint->blendMode(), platform::BlendMode::Add);
  ASSERT_EQ(glint->filters().size(), 1u);
  EXPECT_EQ(std::get<platform::ColorMatrixFilter>(glint->filters()[0]).matrix.m[18], 1.5);
  // The glint points to the item's own pixel data instead of a copy, so it has the same shape as
  // the picture under it.
  EXPECT_EQ(static_cast<platform::Bitmap*>(glint->getChildAt(0))->bitmapData(),
            static_cast<platform::Bitmap*>(a.getChildAt(0))->bitmapData());
  EXPECT_EQ(glint->x(), 0) << "lying over the item's own picture";
  c.rt.advance(400, 50);
  EXPECT_NEAR(glint->alpha(), 1, 1e-9);
  // 750 ms into the glint it must still be there; the next 50 ms complete the 800 ms and remove
  // it.
  c.rt.advance(350, 50);
  EXPECT_EQ(a.numChildren(), 2);
  c.rt.advance(50, 50);
  EXPECT_EQ(a.numChildren(), 1) << "the glint is gone after 2 x 0.4 s";

  // Not from the scene: a fade-in.
  c.inventory->addItem(c.item["B"], false);
  // Partway through the fade the alpha lies strictly between 0 and 1. An item from the scene would
  // still be at 0 here, waiting for its flight.
  c.rt.advance(250, 50);
  EXPECT_GT(c.item["B"]->alpha(), 0);
  EXPECT_LT(c.item["B"]->alpha(), 1);

  // A removal fades in place while the others close up at once.
  c.rt.advance(2000);
  c.inventory->addItem(c.item["C"]);
  c.rt.advance(2000);
  c.inventory->removeItem(c.item["A"]);
  auto& container = *c.inventory->view()->container;
  // The item leaves the list at once but its holder does not, so the child count is ahead of the
  // number of items. B moves from 100 to 0 and C from 200 to 100 without waiting for the fade.
  EXPECT_EQ(container.numChildren(), 3) << "A's holder stays while A fades";
  EXPECT_EQ(c.item["B"]->parent()->y(), 0);
  EXPECT_EQ(c.item["C"]->parent()->y(), 100);
  // The fade-out takes at most these 500 ms, after which A's holder is gone and A itself is left
  // at alpha 0.
  c.rt.advance(500, 50);
  EXPECT_EQ(container.numChildren(), 2);
  EXPECT_EQ(a.alpha(), 0);
}

// Covers calls that arrive while an earlier animation is still under way. The old animation must
// not leave a second holder, bring a removed item back, or let a fading one be tapped.
TEST(InventoryTiming, AnItemAddedAgainWhileItFadesOutGetsOneHolder) {
  Column c(true);
  c.inventory->addItem(c.item["A"]);
  c.inventory->addItem(c.item["B"]);
  c.rt.advance(2000);
  // Taken and back within the fade-out (an exchange, a quickly closed zoom).
  c.inventory->removeItem(c.item["A"]);
  // 200 ms is still within the fade-out, so A is added again while its old holder is in the
  // container.
  c.rt.advance(200, 50);
  c.inventory->addItem(c.item["A"], false);
  auto& container = *c.inventory->view()->container;
  EXPECT_EQ(container.numChildren(), 2) << "the old holder left with the ended fade-out";
  c.rt.advance(2000);
  EXPECT_EQ(container.numChildren(), 2);
  EXPECT_EQ(c.items(), "B A");
  EXPECT_EQ(c.item["A"]->alpha(), 1);
  EXPECT_EQ(c.item["A"]->parent()->parent(), &container);
  // B closed up to 0 when A left, so the returning A takes the second cell.
  EXPECT_EQ(c.item["A"]->parent()->y(), 100);
  c.log.clear();
  c.tap("A");
  // Exactly one message: the item must not react twice to a tap after being removed and added
  // again.
  EXPECT_EQ(c.log, std::vector<std::string>{"Inventory.select.A"});

  // Consumed while still waiting for its flight: the late glint does not bring it back.
  c.inventory->addItem(c.item["C"]);
  // 100 ms of the 500 ms pick-up time, so C is removed before it has ever been shown.
  c.rt.advance(100, 50);
  c.inventory->removeItem(c.item["C"]);
  // Long enough to pass the moment at which C would have appeared and begun to glint.
  c.rt.advance(1000, 50);
  EXPECT_EQ(c.item["C"]->alpha(), 0);
  EXPECT_EQ(container.numChildren(), 2);
  // A tap where a removed item is still fading does nothing.
  c.inventory->addItem(c.item["D"]);
  c.rt.advance(2000);
  c.inventory->removeItem(c.item["D"]);
  c.log.clear();
  // D was third, so its cell starts 200 below the column's top. The clock has not moved since the
  // removal, so D's holder is still there under the tap.
  c.rt.stage().tap({865, 40 + 200 + 5});
  EXPECT_TRUE(c.log.empty());
}

TEST(InventoryTiming, WithAnimationOffAnAddedItemIsShownBeforeItsMessage) {
  // Everything must happen within addItem here, because the clock is not advanced in this test.
  Column c(false);
  // Both values start at -1, which neither an alpha nor a child count can be, so the checks fail
  // if the message does not arrive.
  double alphaAtMessage = -1;
  int childrenAtMessage = -1;
  c.inventory->addEventListener(GameplayEvent::GAMEPLAY_CHANGE, [&](platform::Event&) {
    // Read inside the listener, as the state after addItem returns would not show whether the item
    // was visible before or after its message.
    alphaAtMessage = c.item["A"]->alpha();
    childrenAtMessage = c.item["A"]->numChildren();
  });
  c.inventory->addItem(c.item["A"]);
  EXPECT_EQ(alphaAtMessage, 1);
  EXPECT_EQ(childrenAtMessage, 1) << "the glint came and went";
  // No tween and no scheduled call may remain, so nothing is left that could change the item later
  // on.
  EXPECT_EQ(c.rt.tweener().count(), 0u);
  EXPECT_EQ(c.rt.scheduler().size(), 0u);
}

}  // namespace
