// The sample documents as the game gets them: their generated classes built through the real
// builder from the packages the build drew, loaded through the real package readers. Checks the
// objects, paint order, start states, hit areas, groups, collections, shared pictures, picture
// sizes and the taps they give; renders the scene offscreen (SampleScene.png in the test's build
// folder, for looking at).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/media/ImageDecoder.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/system/Trace.h"
#include "quillfen/core/Configuration.h"
#include "quillfen/export/ExporterSupport.h"
#include "quillfen/util/Platform.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "quillfen/util/packageFormats/QuillEscapePackage.h"
#include "sample_documents/DocumentTable.h"
#include "sample_documents/SamplePack.h"
#include "sample_documents/SampleScene.h"

using quillfen::exports::InteractiveSprite;

namespace {

class SampleDocumentsTest : public ::testing::Test {
 protected:
  std::unique_ptr<platform::Runtime> runtime;
  std::vector<std::string> traces;
  platform::TraceSink previousSink;

  void SetUp() override {
    runtime = std::make_unique<platform::Runtime>(std::make_shared<platform::ManualClock>());
    previousSink = platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    platform::installSdlImageDecoder();
    quillfen::util::Platform::resetForTests();
    quillfen::util::MovieAssetPackage::forgetSharedMoviesForTests();
    quillfen::core::Configuration::resetForTests();
    quillfen::exports::ExporterSupport::resetFontsForTests();
  }
  void TearDown() override {
    runtime.reset();
    platform::setImageDecoder(nullptr);
    platform::setTraceSink(previousSink);
    quillfen::util::MovieAssetPackage::forgetSharedMoviesForTests();
    quillfen::util::Platform::resetForTests();
  }

  // Loads a package and runs frames until it says "complete" (decoding runs on threads).
  template <class Package>
  std::shared_ptr<Package> load(const std::string& path) {
    auto package = std::make_shared<Package>();
    bool done = false;
    package->addEventListener(platform::events::COMPLETE, [&](platform::Event&) { done = true; });
    package->addEventListener(platform::events::IO_ERROR, [&](platform::Event&) { done = true; });
    package->load(path);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      runtime->advance(16, 16);
      std::this_thread::yield();
    }
    EXPECT_TRUE(done) << "no complete from " << path;
    package->removeEventListeners(platform::events::COMPLETE);
    package->removeEventListeners(platform::events::IO_ERROR);
    return package;
  }

  static std::shared_ptr<platform::BitmapData> picture(const InteractiveSprite& s) {
    if (s.children().empty()) return nullptr;
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(s.children().front());
    return bitmap ? bitmap->bitmapData() : nullptr;
  }

  static std::vector<std::string> childNames(const platform::Container& c) {
    std::vector<std::string> names;
    for (const auto& child : c.children()) names.push_back(child->name());
    return names;
  }
};

TEST_F(SampleDocumentsTest, SceneObjectsHaveTheirDescribedStateOrderAndPictures) {
  auto package = load<quillfen::util::MovieAssetPackage>(SAMPLE_DOCUMENTS_DATA_DIR "/Samples/SampleScene");
  ASSERT_TRUE(package->loaded());
  auto scene = std::make_shared<SampleScene>(package);
  EXPECT_EQ(scene->name(), "SampleScene");

  EXPECT_EQ(childNames(*scene), (std::vector<std::string>{"background", "doorOpen", "door_area", "door", "lamp",
                                                          "lock1", "lock2", "lock3", "ruby_area", "ruby", "title"}));
  EXPECT_EQ(childNames(*scene->lock1),
            (std::vector<std::string>{"lock1_bounds", "lock1_d4", "lock1_d3", "lock1_d2", "lock1_d1"}));

  struct Row {
    const char* name;
    std::shared_ptr<InteractiveSprite> object;
    const platform::Container* parent;
    double x, y;  // origin in the parent
    bool visible, interactive, correct;
    int pictureWidth, pictureHeight;  // 0: no picture child
  };
  const platform::Container* doc = scene.get();
  const Row rows[] = {
      {"background", scene->background, doc, 0, 0, true, false, false, 860, 540},
      {"doorOpen", scene->doorOpen, doc, 520, 70, false, true, false, 230, 420},
      {"door", scene->door, doc, 520, 70, true, true, false, 230, 420},
      {"lamp", scene->lamp, doc, 40, 20, true, false, false, 200, 200},
      {"lock1", scene->lock1, doc, 80, 226, true, true, false, 0, 0},
      {"lock1_bounds", scene->lock1_bounds, scene->lock1.get(), 0, 0, true, true, false, 0, 0},
      {"lock1_d1", scene->lock1_d1, scene->lock1.get(), 0, 0, true, false, false, 76, 104},
      {"lock1_d3", scene->lock1_d3, scene->lock1.get(), 0, 0, false, false, true, 76, 104},
      {"lock2", scene->lock2, doc, 172, 226, true, true, false, 0, 0},
      {"lock2_d1", scene->lock2_d1, scene->lock2.get(), 0, 0, true, false, true, 76, 104},
      {"lock3_d4", scene->lock3_d4, scene->lock3.get(), 0, 0, false, false, true, 76, 104},
      {"ruby", scene->ruby, doc, 425, 430, true, true, false, 90, 80},
      {"title", scene->title, doc, 20, 486, true, false, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NE(r.object, nullptr);
    EXPECT_EQ(r.object->name(), r.name);
    EXPECT_EQ(r.object->parent(), r.parent);
    EXPECT_DOUBLE_EQ(r.object->x(), r.x);
    EXPECT_DOUBLE_EQ(r.object->y(), r.y);
    EXPECT_EQ(r.object->visible(), r.visible);
    EXPECT_EQ(r.object->mouseEnabled(), r.interactive);
    EXPECT_EQ(r.object->isCorrect(), r.correct);
    auto pixels = picture(*r.object);
    if (r.pictureWidth == 0) {
      EXPECT_EQ(pixels, nullptr);
    } else {
      ASSERT_NE(pixels, nullptr) << "the package has no picture for it";
      EXPECT_EQ(pixels->width(), r.pictureWidth);
      EXPECT_EQ(pixels->height(), r.pictureHeight);
    }
  }
  // The pivot: the picture is moved back by it, so its top-left stays where the description puts it.
  EXPECT_DOUBLE_EQ(scene->ruby->children().front()->x(), -45);
  EXPECT_DOUBLE_EQ(scene->ruby->children().front()->y(), -40);
  EXPECT_EQ(scene->lamp->blendMode(), platform::BlendMode::Add);
  EXPECT_DOUBLE_EQ(scene->lamp->alpha(), 140.0 / 255);
  EXPECT_EQ(scene->title->text(), "sampleTitle");
  ASSERT_EQ(scene->title->children().size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<platform::TextField>(scene->title->children().front()), nullptr);

  // Collections in ascending number, whatever the creation order.
  using List = std::vector<std::shared_ptr<InteractiveSprite>>;
  EXPECT_EQ(scene->lockCollection, (List{scene->lock1, scene->lock2, scene->lock3}));
  EXPECT_EQ(scene->lock1_dCollection, (List{scene->lock1_d1, scene->lock1_d2, scene->lock1_d3, scene->lock1_d4}));
  EXPECT_EQ(scene->lock3_dCollection, (List{scene->lock3_d1, scene->lock3_d2, scene->lock3_d3, scene->lock3_d4}));

  // Shared pictures show the first dial's pixels; every digit is a picture of its own.
  auto same = [](const std::shared_ptr<platform::BitmapData>& a, const std::shared_ptr<platform::BitmapData>& b) {
    return a && b && a->width() == b->width() && a->height() == b->height() &&
           std::equal(a->data(), a->data() + std::size_t(a->width()) * a->height(), b->data());
  };
  for (auto [shared, original] : {std::pair{scene->lock2_d3, scene->lock1_d3}, std::pair{scene->lock3_d4, scene->lock1_d4},
                                  std::pair{scene->lock3_d1, scene->lock1_d1}})
    EXPECT_TRUE(same(picture(*shared), picture(*original))) << shared->name();
  EXPECT_FALSE(same(picture(*scene->lock1_d1), picture(*scene->lock1_d2)));
  EXPECT_FALSE(same(picture(*scene->lock1_d3), picture(*scene->lock1_d4)));

  const docgen::BuilderCounts counts{17, 0, 5, 3, 1};
  EXPECT_EQ(SampleScene::kBuilderCounts, counts);
  const docgen::DocumentInfo* info = sample_documents::find("SampleScene");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->counts, counts);
  EXPECT_EQ(info->package, "Samples/SampleScene");
  EXPECT_EQ(info->create(nullptr)->name(), "SampleScene");
  EXPECT_EQ(sample_documents::find("NoSuchDocument"), nullptr);
  scene->dispose();
  EXPECT_TRUE(scene->children().empty());
}

TEST_F(SampleDocumentsTest, TapsFollowHitAreasGroupsAndVisibility) {
  auto package = load<quillfen::util::MovieAssetPackage>(SAMPLE_DOCUMENTS_DATA_DIR "/Samples/SampleScene");
  auto scene = std::make_shared<SampleScene>(package);
  runtime->stage().addChild(scene);

  EXPECT_EQ(scene->door->hitArea(), scene->getChildByName("door_area"));
  EXPECT_EQ(scene->ruby->hitArea(), scene->getChildByName("ruby_area"));
  struct Tap {
    double x, y;
    const platform::DisplayObject* expected;
    const char* why;
  };
  const Tap taps[] = {
      {600, 300, scene->door.get(), "inside the door's hit area"},
      {528, 80, nullptr, "on the door's picture, outside its hit area"},
      {90, 240, scene->lock1.get(), "a dial: its group takes the tap"},
      {300, 320, scene->lock3.get(), "the third dial's bounds"},
      {372, 382, scene->ruby.get(), "the gem's hit area, beyond its picture"},
  };
  for (const Tap& t : taps) {
    platform::DisplayObject* hit = runtime->stage().hitTestStage({t.x, t.y});
    if (t.expected)
      EXPECT_EQ(hit, t.expected) << t.why;
    else
      EXPECT_NE(hit, scene->door.get()) << t.why;
  }
  // The open door lies under the closed one; once that is hidden, the tap finds the open door.
  scene->door->setEnabled(false);
  scene->doorOpen->setEnabled(true);
  EXPECT_EQ(runtime->stage().hitTestStage({600, 300}), scene->doorOpen.get());
}

TEST_F(SampleDocumentsTest, RendersOffscreenWithEveryPictureDrawn) {
  auto package = load<quillfen::util::MovieAssetPackage>(SAMPLE_DOCUMENTS_DATA_DIR "/Samples/SampleScene");
  auto scene = std::make_shared<SampleScene>(package);
  runtime->stage().addChild(scene);
  scene->setPosition(50, 50);
  platform::OffscreenRenderer renderer(960, 640);
  ASSERT_TRUE(renderer.ok());
  renderer.render(runtime->stage());
  EXPECT_TRUE(renderer.savePng(std::string(TEST_BINARY_DIR) + "/SampleScene.png"));

  // Where a picture lies, hiding it changes what is seen.
  struct Spot {
    std::shared_ptr<InteractiveSprite> object;
    int x, y;  // stage point
  };
  const Spot spots[] = {{scene->door, 50 + 635, 50 + 250}, {scene->lock2, 50 + 210, 50 + 280},
                        {scene->ruby, 50 + 425, 50 + 425}, {scene->background, 50 + 340, 50 + 110}};
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.object->name());
    renderer.render(runtime->stage());
    const std::uint32_t shown = renderer.pixel(s.x, s.y);
    s.object->setVisible(false);
    renderer.render(runtime->stage());
    EXPECT_NE(renderer.pixel(s.x, s.y), shown);
    s.object->setVisible(true);
  }
}

TEST_F(SampleDocumentsTest, ImagePackDocumentTakesItsPicturesByIndex) {
  auto package = load<quillfen::util::QuillEscapePackage>(SAMPLE_DOCUMENTS_DATA_DIR "/Samples/SamplePack.qep");
  EXPECT_EQ(package->size(), 2u);  // the shared picture is stored once

  auto pack = std::make_shared<SamplePack>(package);
  EXPECT_EQ(SamplePack::kBuilderCounts, (docgen::BuilderCounts{0, 3, 0, 0, 0}));
  ASSERT_NE(picture(*pack->card), nullptr);
  EXPECT_EQ(picture(*pack->card)->width(), 200);
  EXPECT_EQ(picture(*pack->card)->height(), 120);
  ASSERT_NE(picture(*pack->token1), nullptr);
  EXPECT_EQ(picture(*pack->token1)->width(), 40);
  EXPECT_EQ(picture(*pack->token2), picture(*pack->token1));  // the pack hands out shared pixels per index
  EXPECT_DOUBLE_EQ(pack->token2->x(), 140);
  package->dispose();
}

}  // namespace
