// The game's skin on a room made of the engine's own parts (scene stack, item column, level plate,
// narrator panel, hint markers): where each part lands and what it gets, taps through the stage's
// hit test on the back button's square and on item cells, the pulse of markers and of the
// tap-to-continue caption on the runtime's clock, and dressing that stays single when objects are
// added again or a second skin dresses the same tree.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/escapes/Actor.h"
#include "quillfen/escapes/HintMarker.h"
#include "quillfen/escapes/Inventory.h"
#include "quillfen/escapes/LevelNumber.h"
#include "quillfen/escapes/Room.h"
#include "quillfen/escapes/SceneStack.h"
#include "quillfen/export/Document.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/kelvara/GameSkin.h"
#include "quillfen/kelvara/GameSkinArt.h"
#include "quillfen/language/Language.h"
#include "quillfen/language/LanguageTables.h"

using platform::Bitmap;
using platform::DisplayObject;
using platform::Point;
using platform::Rect;
using quillfen::core::Configuration;
using quillfen::escapes::Actor;
using quillfen::escapes::HintMarker;
using quillfen::escapes::Inventory;
using quillfen::escapes::LevelNumber;
using quillfen::escapes::SceneStack;
using quillfen::exports::Document;
using quillfen::exports::ExporterSupport;
using quillfen::exports::InteractiveSprite;
using quillfen::kelvara::GameSkin;
using quillfen::kelvara::GameSkinArt;
using quillfen::language::Language;

namespace {

int countNamed(const platform::Container& c, const std::string& name) {
  int n = 0;
  for (const auto& child : c.children()) n += child->name() == name;
  return n;
}

// A level of nine: a main scene with a door and a hint marker on it, a close-up of the door, and a
// key among its items; built with the narrator panel, which has a line waiting for a tap.
struct Room9Main : Document {
  std::shared_ptr<InteractiveSprite> door;
  explicit Room9Main(std::shared_ptr<quillfen::util::IPackage> p) : Document("Room9Main", std::move(p)) {
    door = ExporterSupport::addQuad(*this, "door", 300, 100, 120, 300, 0, 0, true, true, false);
  }
};
struct Room9Door : Document {
  explicit Room9Door(std::shared_ptr<quillfen::util::IPackage> p) : Document("Room9Door", std::move(p)) {}
};
struct Room9Items : Document {
  std::shared_ptr<InteractiveSprite> key;
  explicit Room9Items(std::shared_ptr<quillfen::util::IPackage> p) : Document("Room9Items", std::move(p)) {
    // A small item picture in the corner of its cell.
    key = ExporterSupport::addSprite(
        *this, "key", [] { return std::make_shared<platform::BitmapData>(10, 10, false, 0xFFC0A040); }, {},
        platform::BlendMode::Normal, 5, 5, 0, 0, 1, true, true, false);
  }
};
struct Room9 : quillfen::escapes::Room {
  std::shared_ptr<Room9Main> main;
  std::shared_ptr<Room9Door> closeUp;
  std::shared_ptr<Room9Items> items;
  std::shared_ptr<HintMarker> marker;
  Room9() : Room(nullptr, true) {
    main = createScene<Room9Main>();
    closeUp = createScene<Room9Door>();
    items = createScene<Room9Items>();
    marker = HintMarker::create(main->door);
    marker->setEnabled(true);
    startRoom(main);
    actor()->deliverLine("Hello there.", true);
  }
};

struct Level {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<Room9> root;
  SceneStack* stack;
  Inventory* inventory;
  Actor* actor;
  platform::Container* plate;
  std::shared_ptr<HintMarker> marker;
  std::shared_ptr<InteractiveSprite> door, key;
  std::shared_ptr<Document> closeUp;

  explicit Level(const char* language = "English") {
    Configuration::resetForTests();
    Language::resetForTests();
    Language::shared().addLanguage(language, *quillfen::language::LanguageTables::find(language));
    Language::shared().setActiveLanguage(language);
    root = std::make_shared<Room9>();
    stack = &root->sceneStack();
    inventory = &root->inventory();
    actor = root->actor();
    plate = root->levelNumber().view().get();
    marker = root->marker;
    door = root->main->door;
    key = root->items->key;
    closeUp = root->closeUp;
    root->attachSkin(std::make_shared<GameSkin>());
  }
  ~Level() {
    root->dispose();
    Configuration::resetForTests();
    Language::resetForTests();
  }

  void show() { rt.stage().addChild(root); }
  platform::Container& back() { return stack->backButton(); }
  Rect onStage(const DisplayObject& o) { return o.getBounds(&rt.stage()); }
  DisplayObject* tapTarget(Point p) { return rt.stage().hitTestStage(p); }
};

}  // namespace

TEST(GameSkin, NothingIsDressedBeforeTheRoomIsOnTheStage) {
  Level room;
  EXPECT_EQ(room.inventory->x(), 0);
  EXPECT_EQ(room.back().numChildren(), 0);
  EXPECT_EQ(room.marker->numChildren(), 0);
  room.show();
  EXPECT_EQ(room.inventory->x(), 860);
  EXPECT_EQ(countNamed(room.back(), GameSkin::BACK_BUTTON), 1);
  EXPECT_EQ(countNamed(*room.marker, GameSkin::FOCUS_POINT), 1);
}

TEST(GameSkin, PlacesEveryEnginePartInTheGameArea) {
  Level room;
  room.show();
  const auto& dialog = GameSkinArt::dialogBackground();
  const auto& portrait = GameSkinArt::actorPortrait();
  struct Case {
    const char* what;
    const DisplayObject* object;
    double x, y;
  };
  const Case cases[] = {
      {"back button", &room.back(), 0, 460},
      {"item column", room.inventory, 860, 40},
      {"level plate", room.plate, 860, 0},
      {"narrator panel", room.actor, 431, 340},
      {"panel background", &room.actor->background(), 0, 200.0 - dialog->height()},
      {"portrait", &room.actor->portrait(), 529.0 - portrait->width(), 200.0 - portrait->height()},
      {"narrator text", &room.actor->dialogText(), 22, 25},
      {"tap to continue", &room.actor->dialogContinue(), 5, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(c.object->x(), c.x);
    EXPECT_DOUBLE_EQ(c.object->y(), c.y);
  }

  // The panel's pictures: the dialog plate under the two text fields, the portrait in its group,
  // whose right and bottom edges meet the panel's.
  platform::Container& background = room.actor->background();
  EXPECT_EQ(background.getChildAt(0)->name(), GameSkin::DIALOG_BACKGROUND);
  EXPECT_EQ(background.getChildAt(1), &room.actor->dialogText());
  EXPECT_EQ(background.getChildAt(2), &room.actor->dialogContinue());
  EXPECT_TRUE(background.mouseEnabled());
  Rect face = room.onStage(*room.actor->portrait().getChildByName(GameSkin::ACTOR_PORTRAIT));
  Rect plate = room.onStage(*background.getChildAt(0));
  EXPECT_DOUBLE_EQ(face.x + face.width, 960);
  EXPECT_DOUBLE_EQ(face.y + face.height, 540);
  EXPECT_DOUBLE_EQ(plate.y + plate.height, 540);
  EXPECT_GE(plate.x, 431);
  for (const Bitmap* b : {static_cast<const Bitmap*>(background.getChildAt(0)),
                          static_cast<const Bitmap*>(room.actor->portrait().getChildByName(GameSkin::ACTOR_PORTRAIT))})
    EXPECT_TRUE(b->smoothing());

  // The narrator's line and the caption.
  platform::TextField& line = room.actor->dialogText();
  EXPECT_EQ(line.boxWidth(), 360);
  EXPECT_EQ(line.boxHeight(), 100);
  EXPECT_TRUE(line.wordWrap());
  EXPECT_EQ(line.defaultTextFormat().font, "Georgia");
  EXPECT_EQ(line.defaultTextFormat().size, 20);
  EXPECT_EQ(line.defaultTextFormat().color, 0xFFF3CFu);
  EXPECT_EQ(line.defaultTextFormat().align, platform::TextAlign::Left);
  EXPECT_EQ(line.text(), "Hello there.");
  platform::TextField& caption = room.actor->dialogContinue();
  EXPECT_EQ(caption.text(), "Tap to continue.");
  EXPECT_EQ(caption.boxWidth(), 419);
  EXPECT_EQ(caption.boxHeight(), 90);
  EXPECT_FALSE(caption.wordWrap());
  EXPECT_FALSE(caption.multiline());
  EXPECT_EQ(caption.defaultTextFormat().font, "Georgia");
  EXPECT_EQ(caption.defaultTextFormat().size, 20);
  EXPECT_EQ(caption.defaultTextFormat().color, 0xFFF3CFu);
  EXPECT_EQ(caption.defaultTextFormat().align, platform::TextAlign::Center);

  // The marker's picture is centred on the marker, which stands at the door's centre.
  auto* point = static_cast<Bitmap*>(room.marker->getChildByName(GameSkin::FOCUS_POINT));
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->smoothing());
  Rect ring = room.onStage(*point);
  EXPECT_DOUBLE_EQ(ring.x + ring.width / 2, 360);
  EXPECT_DOUBLE_EQ(ring.y + ring.height / 2, 250);
}

TEST(GameSkin, BackButtonTakesTapsOnItsWholeSquareAndSitsOnTheSceneBottom) {
  Level room;
  room.show();
  room.stack->push(room.closeUp);
  ASSERT_TRUE(room.back().visible());
  EXPECT_TRUE(room.back().buttonMode());

  auto* picture = room.back().getChildByName(GameSkin::BACK_BUTTON);
  ASSERT_NE(picture, nullptr);
  Rect drawn = room.onStage(*picture);
  EXPECT_DOUBLE_EQ(drawn.y + drawn.height, 540) << "bottom edge on the scene's bottom edge";
  EXPECT_DOUBLE_EQ(drawn.x, 0);
  EXPECT_LT(drawn.height, 80) << "the picture leaves part of the square uncovered";

  auto* square = dynamic_cast<platform::Shape*>(room.back().getChildByName(GameSkin::BACK_HIT_AREA));
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(room.back().hitArea(), square);
  // Corners of the square, also above the picture, where nothing is drawn.
  for (Point p : {Point{1, 461}, Point{79, 461}, Point{1, 539}, Point{79, 539}, Point{40, 470}})
    EXPECT_EQ(room.tapTarget(p), &room.back()) << p.x << "," << p.y;
  EXPECT_NE(room.tapTarget({81, 470}), &room.back());
  EXPECT_NE(room.tapTarget({40, 458}), &room.back());

  // A tap there pops the stack.
  room.rt.stage().tap({4, 464});
  EXPECT_EQ(room.stack->size(), 1u);
}

TEST(GameSkin, ItemCellsTakeTapsEverywhereAndThePanelCoversTheLowerTwo) {
  Level room;
  room.show();
  room.actor->setVisible(false);
  room.inventory->addItem(room.key, false);
  platform::Container* holder = room.key->parent();
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->name(), "#item");
  EXPECT_TRUE(holder->buttonMode());
  ASSERT_EQ(holder->graphics().fills().size(), 1u);
  const auto& fill = holder->graphics().fills()[0];
  EXPECT_EQ(fill.color, 0x44FFFFu);
  EXPECT_EQ(fill.alpha, 0);
  EXPECT_EQ(fill.rect.width, 100);
  EXPECT_EQ(fill.rect.height, 100);
  // The first cell spans (860, 40)-(960, 140); the key's picture covers only its corner.
  for (Point p : {Point{861, 41}, Point{959, 41}, Point{861, 139}, Point{959, 139}, Point{910, 90}})
    EXPECT_EQ(room.tapTarget(p), room.key.get()) << p.x << "," << p.y;

  // The shown panel lies over the fourth and fifth cells (y from 340), not over the third.
  room.actor->setVisible(true);
  Rect panel = room.onStage(*room.actor);
  EXPECT_DOUBLE_EQ(panel.y, 340);
  EXPECT_LE(panel.x, 860);
  EXPECT_EQ(room.tapTarget({910, 345}), room.actor);
  EXPECT_EQ(room.tapTarget({910, 535}), room.actor);
  EXPECT_NE(room.tapTarget({910, 335}), room.actor);
}

TEST(GameSkin, MarkersAndTheCaptionPulseInPhaseOnTheRuntimeClock) {
  struct Case {
    double ms, alpha;
  };
  const Case cases[] = {{0, 0.75}, {314, 1.0}, {942, 0.5}, {2 * M_PI / 5 * 1000, 0.75}};
  for (const Case& c : cases) EXPECT_NEAR(GameSkin::pulse(c.ms), c.alpha, 1e-3) << c.ms;

  Level room;
  auto* clock = room.rt.manualClock();
  clock->set(942);
  room.show();
  // Dressed at 942 ms: the pulse holds from the first moment, before any frame.
  EXPECT_NEAR(room.marker->alpha(), 0.5, 1e-3);
  EXPECT_NEAR(room.actor->dialogContinue().alpha(), 0.5, 1e-3);
  // A second marker dressed later pulses with the first, not from its own start.
  auto other = HintMarker::create(room.door);
  clock->set(700);
  other->setEnabled(true);
  ASSERT_EQ(countNamed(*other, GameSkin::FOCUS_POINT), 1);
  for (double ms : {1200.0, 1500.0, 2100.0}) {
    clock->set(ms - 10);
    room.rt.advance(10);
    SCOPED_TRACE(ms);
    EXPECT_NEAR(room.marker->alpha(), GameSkin::pulse(ms), 1e-3);
    EXPECT_NEAR(other->alpha(), GameSkin::pulse(ms), 1e-3);
    EXPECT_NEAR(room.actor->dialogContinue().alpha(), GameSkin::pulse(ms), 1e-3);
  }
  // The narrator's line itself does not pulse.
  EXPECT_EQ(room.actor->dialogText().alpha(), 1);
}

TEST(GameSkin, DressingStaysSingleWhenObjectsComeBackOrASecondSkinDresses) {
  Level room;
  room.show();
  room.stack->push(room.closeUp);
  room.stack->pop();
  // The marker is placed again on every change of its state, and its scene is pushed again.
  room.marker->setEnabled(false);
  room.marker->setEnabled(true);
  room.stack->push(room.closeUp);
  room.stack->pop();
  // The whole room leaves the stage and comes back.
  room.rt.stage().removeChild(room.root.get());
  room.show();
  // A new skin on the same tree (as a screen re-attaching one) dresses nothing twice either.
  GameSkin second;
  second.attach(room.root.get());
  room.rt.stage().removeChild(room.root.get());
  room.show();

  EXPECT_EQ(countNamed(*room.marker, GameSkin::FOCUS_POINT), 1);
  EXPECT_EQ(room.marker->numChildren(), 1);
  EXPECT_EQ(countNamed(room.back(), GameSkin::BACK_BUTTON), 1);
  EXPECT_EQ(countNamed(room.back(), GameSkin::BACK_HIT_AREA), 1);
  EXPECT_EQ(countNamed(room.actor->background(), GameSkin::DIALOG_BACKGROUND), 1);
  EXPECT_EQ(room.actor->background().getChildAt(0)->name(), GameSkin::DIALOG_BACKGROUND);
  EXPECT_EQ(countNamed(room.actor->portrait(), GameSkin::ACTOR_PORTRAIT), 1);
  room.inventory->addItem(room.key, false);
  EXPECT_EQ(room.key->parent()->graphics().fills().size(), 1u);
  // Positions are the same, not moved twice.
  EXPECT_DOUBLE_EQ(room.inventory->x(), 860);
  EXPECT_DOUBLE_EQ(room.back().y(), 460);
  EXPECT_DOUBLE_EQ(room.actor->background().y(), 200.0 - GameSkinArt::dialogBackground()->height());
}

TEST(GameSkin, CaptionShowsTheMissingLineTextWhenTheTableLacksIt) {
  Level room;
  Language::shared().addLanguage("Sparse", "fontSize: 24\nmPlay: \"Go\"\n");
  Language::shared().setActiveLanguage("Sparse");
  room.show();
  EXPECT_EQ(room.actor->dialogContinue().text(), Language::LINE_DOES_NOT_EXIST + "tutorialTapToContinue");
  EXPECT_EQ(room.actor->dialogContinue().defaultTextFormat().size, 24) << "the table's recommended size";
  EXPECT_EQ(room.actor->dialogText().defaultTextFormat().size, 24);
}

TEST(GameSkin, PicturesAreSharedAndSurviveTheDisposalOfWhatShowsThem) {
  struct Case {
    const char* name;
    const std::shared_ptr<platform::BitmapData>& picture;
    int width, height;
  };
  const Case cases[] = {
      {"BackButton", GameSkinArt::backButton(), 80, 72},
      {"FocusPoint", GameSkinArt::focusPoint(), 96, 96},
      {"DialogBackground", GameSkinArt::dialogBackground(), 452, 160},
      {"ActorPortrait", GameSkinArt::actorPortrait(), 150, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.picture, nullptr);
    EXPECT_EQ(c.picture->width(), c.width);
    EXPECT_EQ(c.picture->height(), c.height);
    // Drawn with some opaque paint and some clear pixels (soft edges, not a filled box).
    int opaque = 0, clear = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        auto a = platform::alphaOf(c.picture->getPixel32(x, y));
        opaque += a == 255;
        clear += a == 0;
      }
    EXPECT_GT(opaque, c.width * c.height / 10);
    EXPECT_GT(clear, 0);
  }

  Level room;
  room.show();
  auto* point = static_cast<Bitmap*>(room.marker->getChildByName(GameSkin::FOCUS_POINT));
  EXPECT_EQ(point->bitmapData(), GameSkinArt::focusPoint());
  room.marker->dispose();
  EXPECT_FALSE(GameSkinArt::focusPoint()->disposed());
  EXPECT_EQ(GameSkinArt::focusPoint()->width(), 96);
}

TEST(GameSkin, AnObjectOfAnotherKindUnderADressedNameIsLeftAlone) {
  std::vector<std::string> traces;
  auto previous = platform::setTraceSink([&](const std::string& line) { traces.push_back(line); });
  {
    Level room;
    auto odd = std::make_shared<platform::Shape>();
    odd->setName("#marker");
    room.root->main->addChild(odd);
    room.show();
    EXPECT_EQ(odd->alpha(), 1);
  }
  platform::setTraceSink(previous);
  bool traced = false;
  for (const auto& t : traces) traced = traced || t.find("#marker") != std::string::npos;
  EXPECT_TRUE(traced);
}
