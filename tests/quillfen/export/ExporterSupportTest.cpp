// The document builder: a small document made with every builder call, checked through the stage's
// hit test for placement with pivots, hit areas, bounds and tap switches; collections in ascending
// number; compiled-in pictures with masks; texts with the default and registered renderers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/system/Trace.h"
#include "quillfen/export/Document.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/util/packageFormats/IPackage.h"

using platform::BlendMode;
using quillfen::exports::Document;
using quillfen::exports::ExporterSupport;
using quillfen::exports::ExporterTextField;
using quillfen::exports::InteractiveSprite;

namespace {

// An asset package in memory: pictures by id, each a plain colour of a given size.
struct FakePackage : quillfen::util::IPackage {
  struct Picture {
    int w, h;
    std::uint32_t argb;
  };
  // Pictures by id. The fixture fills this map before it builds the document, because the builder
  // calls fetch their pictures while the constructor runs.
  std::map<std::string, Picture> pictures;
  // Ids in the order they were asked for, including ids the package lacks and repeats of the same
  // id.
  std::vector<std::string> requested;
  // Copied onto pictures made from then on, so it must be set before the document is built. It
  // decides whether disposing a sprite may release the pixels.
  bool packageOwned = false;
  // Records the id first, then looks it up. Each hit makes fresh pixel data, so two sprites with
  // the same id share nothing here.
  std::shared_ptr<platform::Bitmap> createBitmap(const std::string& id) override {
    requested.push_back(id);
    auto found = pictures.find(id);
    // An unknown id gives a picture object with no pixel data instead of null, which is how
    // "stain" comes to exist without anything to hit.
    if (found == pictures.end()) return std::make_shared<platform::Bitmap>();
    auto data = std::make_shared<platform::BitmapData>(found->second.w, found->second.h, true, found->second.argb);
    data->setPackageOwned(packageOwned);
    return std::make_shared<platform::Bitmap>(data);
  }
  void dispose() override {}
  void load(const std::string&) override {}
};

// Compiled-in pictures: each call makes a new one and is remembered, to see it released.
struct Pictures {
  // Shared references in the order the factories were run, so a test can still ask a picture
  // whether it was disposed after the builder is done with it.
  std::vector<std::shared_ptr<platform::BitmapData>> made;
  // The returned factory holds a pointer to this struct, so the struct must outlive it. Nothing is
  // made until the builder runs the factory.
  quillfen::exports::PictureFactory color() {
    return [this] {
      made.push_back(std::make_shared<platform::BitmapData>(4, 2, false, 0xFF204080));
      return made.back();
    };
  }
  // Left half black (transparent), right half grey (half opaque).
  quillfen::exports::PictureFactory mask() {
    // The grey level becomes opacity: 0x00 on the left gives alpha 0x00, 0x80 on the right gives
    // alpha 0x80. The rectangle starts at x = 2, so columns 2 and 3 of the four are grey.
    return [this] {
      auto m = std::make_shared<platform::BitmapData>(4, 2, false, 0xFF000000);
      m->fillRect({2, 0, 2, 2}, 0xFF808080);
      made.push_back(m);
      return made.back();
    };
  }
};

// The document: one object per builder call, in the order a generated document makes them.
struct TestRoomDoor : Document {
  // One handle per named object, so tests can reach an object without searching the tree. The
  // lock3_ members are children of lock3, not of the document.
  std::shared_ptr<InteractiveSprite> background, door, glow, stain, lock3, lock3_bounds, lock3_l2, lock3_l10, lock3_l1,
      plaque, emblem, tint, shape, blank, hint;
  std::shared_ptr<ExporterTextField> title, label;
  std::vector<std::shared_ptr<InteractiveSprite>> lock3_lCollection;

  // The order of the calls is the paint order and the order of requests to the package, and the
  // tests compare both against fixed lists. The three flags closing most calls are: shown, takes
  // taps, is a correct answer.
  TestRoomDoor(std::shared_ptr<FakePackage> movie, FakePackage* pack, Pictures& art)
      : Document("TestRoomDoor", movie) {
    FakePackage* m = movie.get();
    background = ExporterSupport::addSpriteFromMovie(m, *this, "background", "TestRoomDoor_background",
                                                     BlendMode::Normal, 0, 0, 0, 0, 1, true, false, false);
    // The corner (215, 21) plus the pivot (53, 55) puts the sprite's origin at (268, 76), and the
    // picture inside it sits at (-53, -55).
    door = ExporterSupport::addSpriteFromMovie(m, *this, "door", "TestRoomDoor_door", BlendMode::Normal, 215, 21, 53,
                                               55, 1, true, true, false);
    glow = ExporterSupport::addSpriteFromMovie(m, *this, "glow", "TestRoomDoor_glow", BlendMode::Add, 600, 50, 0, 0,
                                               3.0 / 255, true, true, false);
    // The fixture's package has no picture under this id, which makes this the case of a sprite
    // without pixels.
    stain = ExporterSupport::addSpriteFromMovie(m, *this, "stain", "TestRoomDoor_stain", BlendMode::Multiply, 40, 40,
                                                0, 0, 1, true, true, false);
    lock3 = ExporterSupport::addDummy(*this, "lock3", true, 100, 300);
    // In stage coordinates this covers x 100 to 220 and y 300 to 380, since lock3 stands at (100,
    // 300). The tap at (215, 375) lands here, clear of the member pictures.
    lock3_bounds = ExporterSupport::addQuad(*lock3, "lock3_bounds", 0, 0, 120, 80, 0, 0, true, false, false);
    // Identical pictures carry the id of the first one made.
    lock3_l2 = ExporterSupport::addSpriteFromMovie(m, *lock3, "lock3_l2", "TestRoomDoor_lock3_l1", BlendMode::Normal,
                                                   10, 10, 0, 0, 1, false, false, true);
    // Made in the order 2, 10, 1, so neither creation order nor alphabetical order (1, 10, 2)
    // could pass for the ascending numbers that collect must return.
    lock3_l10 = ExporterSupport::addSpriteFromMovie(m, *lock3, "lock3_l10", "TestRoomDoor_lock3_l1",
                                                    BlendMode::Normal, 10, 10, 0, 0, 1, false, false, false);
    lock3_l1 = ExporterSupport::addSpriteFromMovie(m, *lock3, "lock3_l1", "TestRoomDoor_lock3_l1", BlendMode::Normal,
                                                   10, 10, 0, 0, 1, true, false, false);
    // The numeric id 3 reaches the package as the string "3". This picture comes from the pack
    // whose pixels are marked as package-owned.
    plaque = ExporterSupport::addSpriteFromQEP(pack, *this, "plaque", 3, BlendMode::Multiply, 700, 400, 10, 10,
                                               128.0 / 255, true, false, false);
    // This and the next three calls cover the four combinations of colour and mask: both, colour
    // alone, mask alone, neither. An empty factory stands for a missing part.
    emblem = ExporterSupport::addSprite(*this, "emblem", art.color(), art.mask(), BlendMode::Normal, 0, 500, 0, 0, 1,
                                        true, false, false);
    tint = ExporterSupport::addSprite(*this, "tint", art.color(), {}, BlendMode::Normal, 10, 500, 0, 0, 1, true, false,
                                      false);
    shape = ExporterSupport::addSprite(*this, "shape", {}, art.mask(), BlendMode::Normal, 20, 500, 0, 0, 1, true,
                                       false, false);
    blank = ExporterSupport::addSprite(*this, "blank", {}, {}, BlendMode::Normal, 30, 500, 0, 0, 1, true, false, false);
    hint = ExporterSupport::addQuad(*this, "hint", 500, 300, 40, 20, 10, 5, true, true, false);
    // No renderer is registered under this name, so the text is drawn by the default one.
    title = ExporterSupport::addText(*this, "title", "mTitle", "NoSuchFont", 300, 450, 200, 40, 5, 5, BlendMode::Normal,
                                     1, true, false, false);
    label = ExporterSupport::addText(*this, "label", "", "TestFont", 300, 400, 100, 30, 0, 0, BlendMode::Normal, 1,
                                     true, false, false);
    // Created hidden but taking taps. It covers x 230 to 270 and y 40 to 80, a part of the door's
    // picture, and narrows where the door can be hit.
    door_area = ExporterSupport::addQuad(*this, "door_area", 230, 40, 40, 40, 0, 0, false, true, false);
    // Comes after the builder calls, when door_area and lock3_bounds are both in the tree.
    ExporterSupport::assignHitAreas(*this);
    // Called on the document, yet it finds members nested inside lock3. The prefix "lock3_l"
    // leaves out lock3_bounds.
    lock3_lCollection = ExporterSupport::collect(*this, "lock3_l");
  }

 private:
  std::shared_ptr<InteractiveSprite> door_area;
};

// Puts a freshly built document on a stage for each test. The packages and compiled-in pictures
// are members too, so a test can look at what the builder asked for and what became of it.
struct Built : ::testing::Test {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  std::shared_ptr<FakePackage> movie = std::make_shared<FakePackage>();
  FakePackage pack;
  Pictures art;
  std::shared_ptr<TestRoomDoor> doc;

  Built() {
    // Registered fonts are shared by the whole process. A renderer left by another test would draw
    // title or label here instead of the default.
    ExporterSupport::resetFontsForTests();
    movie->pictures = {{"TestRoomDoor_background", {860, 540, 0xFF446688}},
                       {"TestRoomDoor_door", {106, 110, 0xFF884422}},
                       {"TestRoomDoor_glow", {50, 50, 0xFFFFFF00}},
                       {"TestRoomDoor_lock3_l1", {20, 20, 0xFF00FF00}}};
    pack.pictures = {{"3", {60, 30, 0xFF202020}}};
    // Must precede the document, because createBitmap copies the flag at the moment the plaque's
    // picture is made.
    pack.packageOwned = true;
    doc = std::make_shared<TestRoomDoor>(movie, &pack, art);
    rt.stage().addChild(doc);
  }
  // Some tests register renderers that refer to their own local variables. Clearing the table
  // keeps those from being called by a later test.
  ~Built() override { ExporterSupport::resetFontsForTests(); }

  // Taps the stage at a point and returns the name of the object that the mouse-up was aimed at,
  // or "nothing" if no such event came. The listener sits on the stage, so it relies on the event
  // bubbling up to it.
  std::string tapTarget(double x, double y) {
    std::string got = "nothing";
    auto id = rt.stage().addEventListener(platform::events::MOUSE_UP, [&](platform::Event& e) {
      got = static_cast<platform::DisplayObject*>(e.target())->name();
    });
    rt.stage().tap({x, y});
    // The listener refers to the local result, so it has to go before the function returns.
    rt.stage().removeEventListener(id);
    return got;
  }
};

TEST_F(Built, ObjectsArePaintedInCallOrderWithTheirSettings) {
  std::vector<std::string> order;
  for (const auto& c : doc->children()) order.push_back(c->name());
  EXPECT_EQ(order, (std::vector<std::string>{"background", "door", "glow", "stain", "lock3", "plaque", "emblem", "tint",
                                             "shape", "blank", "hint", "title", "label", "door_area"}));
  EXPECT_EQ(doc->name(), "TestRoomDoor");
  EXPECT_EQ(doc->packageBacking(), movie);
  // Identical pictures are requested again for each sprite: lock3_l1 appears three times, and the
  // missing stain is asked for like the others.
  EXPECT_EQ(movie->requested,
            (std::vector<std::string>{"TestRoomDoor_background", "TestRoomDoor_door", "TestRoomDoor_glow",
                                      "TestRoomDoor_stain", "TestRoomDoor_lock3_l1", "TestRoomDoor_lock3_l1",
                                      "TestRoomDoor_lock3_l1"}));
  EXPECT_EQ(pack.requested, std::vector<std::string>{"3"});
  EXPECT_EQ(ExporterSupport::assetId("Room1Bag", "lock3_l9"), "Room1Bag_lock3_l9");

  EXPECT_EQ(doc->glow->blendMode(), BlendMode::Add);
  EXPECT_EQ(doc->plaque->blendMode(), BlendMode::Multiply);
  EXPECT_DOUBLE_EQ(doc->plaque->alpha(), 128.0 / 255);
  // The flags of lock3_l2 were false, false, true: hidden, no taps, correct answer.
  EXPECT_TRUE(doc->lock3_l2->isCorrect());
  EXPECT_FALSE(doc->lock3_l2->enabled());
  EXPECT_TRUE(doc->door->buttonMode());
  EXPECT_FALSE(doc->background->buttonMode());
  EXPECT_TRUE(doc->lock3->buttonMode()) << "groups always show the hand cursor";
  // With mouseChildren off, a tap on a picture is aimed at the sprite around it, which is what
  // lets tapTarget compare sprite names.
  for (const auto& c : doc->children())
    EXPECT_FALSE(static_cast<platform::Container*>(c.get())->mouseChildren()) << c->name();

  auto* stainPicture = dynamic_cast<platform::Bitmap*>(doc->stain->getChildByName("bitmap"));
  ASSERT_NE(stainPicture, nullptr) << "an id the package lacks still gives a picture object";
  EXPECT_EQ(stainPicture->bitmapData(), nullptr);
  EXPECT_EQ(doc->lock3_lCollection.size(), 3u);
  std::vector<std::string> collected;
  for (auto& s : doc->lock3_lCollection) collected.push_back(s->name());
  EXPECT_EQ(collected, (std::vector<std::string>{"lock3_l1", "lock3_l2", "lock3_l10"})) << "ascending number";
  // A prefix without matches gives an empty list, not an error.
  EXPECT_TRUE(ExporterSupport::collect(*doc, "lock3_x").empty());
}

TEST_F(Built, PicturesSitAtTheirCornerAndTurnAboutTheirPivot) {
  auto& door = *doc->door;
  auto* picture = door.getChildByName("bitmap");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(door.x(), 268);
  EXPECT_EQ(door.y(), 76);
  EXPECT_EQ(picture->x(), -53);
  EXPECT_EQ(picture->y(), -55);
  // Origin minus pivot leads back to the corner given to the builder: 268 - 53 = 215 and 76 - 55 =
  // 21.
  EXPECT_EQ(picture->localToGlobal({0, 0}), (platform::Point{215, 21}));
  EXPECT_TRUE(static_cast<platform::Bitmap*>(picture)->smoothing());

  door.setRotation(90);
  // The picture's pixel (53, 55) lies on the sprite's origin, so turning the sprite must leave it
  // in place.
  platform::Point origin = picture->localToGlobal({53, 55});
  EXPECT_NEAR(origin.x, 268, 1e-9);
  EXPECT_NEAR(origin.y, 76, 1e-9);
  // A turn by 90 degrees maps (x, y) to (-y, x). The corner's offset (-53, -55) becomes (55, -53),
  // giving (268 + 55, 76 - 53) = (323, 23).
  platform::Point corner = picture->localToGlobal({0, 0});
  EXPECT_NEAR(corner.x, 323, 1e-9);
  EXPECT_NEAR(corner.y, 23, 1e-9);

  // A quad keeps its origin at (x, y) and is drawn from (x - pivotX, y - pivotY).
  EXPECT_EQ(doc->hint->x(), 500);
  EXPECT_EQ(doc->hint->y(), 300);
  auto bounds = doc->hint->getBounds(doc.get());
  EXPECT_EQ(bounds, (platform::Rect{490, 295, 40, 20}));
}

TEST_F(Built, TapsFollowHitAreasBoundsAndVisibility) {
  struct Case {
    const char* what;
    double x, y;
    const char* target;
  };
  // A tap that hits no tappable object falls to the document, because the background fills the
  // stage area but takes no taps itself. Quad "hint" spans x 490 to 530 and y 295 to 315, hence
  // the probes at 491, 529 and 531.
  const Case cases[] = {
      {"inside the door's hit area", 250, 60, "door"},
      {"on the door's picture outside its hit area", 220, 120, "TestRoomDoor"},
      {"an object at opacity 3/255 still takes taps", 610, 60, "glow"},
      {"a picture without pixels has nothing to hit", 45, 45, "TestRoomDoor"},
      {"a group takes taps anywhere in its bounds, beside its pictures", 215, 375, "lock3"},
      {"and on its pictures", 115, 315, "lock3"},
      {"a quad with a pivot is hit from x - pivotX", 491, 296, "hint"},
      {"up to its far corner", 529, 314, "hint"},
      {"and no further", 531, 300, "TestRoomDoor"},
      {"a picture that takes no taps passes them to its document", 705, 405, "TestRoomDoor"},
  };
  for (const Case& k : cases) EXPECT_EQ(tapTarget(k.x, k.y), k.target) << k.what;

  // Disabling hides the door, so the same point that hit it above now reaches the document.
  doc->door->setEnabled(false);
  EXPECT_EQ(tapTarget(250, 60), "TestRoomDoor") << "a disabled object can never be tapped";
}

TEST_F(Built, CompiledInPicturesAreMaskedAndTheirSourcesReleased) {
  auto pixelsOf = [](InteractiveSprite& s) {
    return static_cast<platform::Bitmap*>(s.getChildByName("bitmap"))->bitmapData();
  };
  ASSERT_EQ(art.made.size(), 4u);  // emblem: colour + mask, tint: colour, shape: mask
  auto emblem = pixelsOf(*doc->emblem);
  // Only alpha comes from the mask; the colour 204080 stays in the pixel even where it is fully
  // transparent.
  EXPECT_EQ(emblem->getPixel32(0, 0), 0x00204080u) << "black in the mask is transparent";
  EXPECT_EQ(emblem->getPixel32(3, 1), 0x80204080u) << "grey is half opaque";
  // Masking produced a new picture, so both sources, colour and mask, are released.
  EXPECT_TRUE(art.made[0]->disposed());
  EXPECT_TRUE(art.made[1]->disposed());

  auto tint = pixelsOf(*doc->tint);
  // Compares pointers: without a mask no copy is made, so the source must stay undisposed while
  // the sprite shows it.
  EXPECT_EQ(tint, art.made[2]) << "a colour picture alone is used as it is";
  EXPECT_FALSE(tint->disposed());

  auto shape = pixelsOf(*doc->shape);
  EXPECT_EQ(shape->getPixel32(3, 0), 0x80FFFFFFu) << "a mask alone gives white shaped by the mask";
  EXPECT_TRUE(art.made[3]->disposed());

  // With neither part there is still a "bitmap" child, but it holds no pixel data.
  EXPECT_EQ(pixelsOf(*doc->blank), nullptr);
}

TEST_F(Built, TextsAreDrawnByTheirFontsRendererOnEveryChange) {
  // An unregistered font: the default renderer, bordered box of exactly the given size.
  ASSERT_EQ(doc->title->numChildren(), 1);
  auto* field = dynamic_cast<platform::TextField*>(doc->title->getChildAt(0));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->name(), "bitmap");
  EXPECT_EQ(field->text(), "mTitle") << "shown untranslated";
  EXPECT_EQ(field->boxWidth(), 200);
  EXPECT_EQ(field->boxHeight(), 40);
  EXPECT_TRUE(field->border());
  EXPECT_EQ(field->borderColor(), 0xFFFFFFu);
  EXPECT_EQ(field->defaultTextFormat().color, 0xDF008Bu);
  EXPECT_FALSE(field->selectable());
  // The field is shifted back by the pivot (5, 5) while the sprite's origin moves forward to 305,
  // so the box still starts at the given x of 300.
  EXPECT_EQ(field->x(), -5);
  EXPECT_EQ(field->y(), -5);
  EXPECT_EQ(doc->title->x(), 305);

  // The empty text draws nothing until a text is set; the renderer is looked up at each change.
  EXPECT_EQ(doc->label->numChildren(), 0);
  std::vector<std::string> calls;
  // Makes a renderer that logs its tag, the text and the box size, so the log shows which
  // registration drew which text. It places its drawing at (3, 4) to reveal how the pivot is
  // applied on top.
  auto renderer = [&calls](const std::string& tag) {
    return [&calls, tag](const std::string& text, double w, double h) -> std::shared_ptr<platform::DisplayObject> {
      calls.push_back(tag + ":" + text + "@" + std::to_string(int(w)) + "x" + std::to_string(int(h)));
      auto drawn = std::make_shared<platform::Container>();
      drawn->setPosition(3, 4);
      return drawn;
    };
  };
  // Registering alone draws nothing. The label's text is still empty and the log stays empty until
  // setText.
  ExporterSupport::registerFont("TestFont", renderer("first"));
  doc->label->setText("mPlay");
  // The same text again is no change, so the renderer does not run a second time.
  doc->label->setText("mPlay");
  ExporterSupport::registerFont("TestFont", renderer("second"));
  doc->label->setText("mBack");
  EXPECT_EQ(calls, (std::vector<std::string>{"first:mPlay@100x30", "second:mBack@100x30"}));
  ASSERT_EQ(doc->label->numChildren(), 1) << "the old drawing is removed";
  EXPECT_EQ(doc->label->getChildAt(0)->name(), "bitmap");
  EXPECT_EQ(doc->label->getChildAt(0)->x(), 3) << "where the renderer placed it, less the pivot (0)";

  ExporterSupport::registerFont("NoSuchFont", renderer("late"));
  doc->title->setText("mOther");
  EXPECT_EQ(calls.back(), "late:mOther@200x40") << "a font registered later takes effect at the next change";
  // The renderer's x of 3 less the pivot of 5 gives -2.
  EXPECT_EQ(doc->title->getChildAt(0)->x(), -2) << "moved by the pivot from where the renderer put it";
}

TEST_F(Built, DisposeReleasesPicturesButNotThoseOfAnImagePack) {
  // The pixel data is fetched before dispose, since afterwards the sprites have left the document
  // and could not be reached through it.
  auto doorPixels = static_cast<platform::Bitmap*>(doc->door->getChildByName("bitmap"))->bitmapData();
  auto packPixels = static_cast<platform::Bitmap*>(doc->plaque->getChildByName("bitmap"))->bitmapData();
  doc->dispose();
  EXPECT_EQ(doc->numChildren(), 0);
  EXPECT_TRUE(doorPixels->disposed());
  EXPECT_FALSE(packPixels->disposed()) << "shared pixels are the package's to release";
}

// Known names map to their mode. An unknown name falls back to Normal and leaves one trace line,
// so it does not go unnoticed.
TEST(ExporterSupportNames, BlendModesByName) {
  EXPECT_EQ(ExporterSupport::blendModeFromName("normal"), BlendMode::Normal);
  EXPECT_EQ(ExporterSupport::blendModeFromName("add"), BlendMode::Add);
  EXPECT_EQ(ExporterSupport::blendModeFromName("multiply"), BlendMode::Multiply);
  std::vector<std::string> traces;
  auto previous = platform::setTraceSink([&](const std::string& line) { traces.push_back(line); });
  EXPECT_EQ(ExporterSupport::blendModeFromName("screen"), BlendMode::Normal);
  // The sink refers to the local list, so the previous one is put back before the test ends.
  platform::setTraceSink(previous);
  EXPECT_EQ(traces.size(), 1u);
}

}  // namespace
