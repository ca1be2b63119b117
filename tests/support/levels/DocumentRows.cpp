/*
 * Builds generated documents without their art and compares the resulting objects, and a sound
 * bank's answers, with the tables a test supplies. Documents are looked up by name and created
 * anew for each check; objectsOf flattens them so that row i describes object i. The recording
 * package serves a separate check, listing which pictures a document asks for while it is built.
 */
#include "DocumentRows.h"

#include "DocumentObjects.h"
#include "documents/DocumentTable.h"
#include "platform/display/Bitmap.h"
#include "quillfen/export/objects/InteractiveSprite.h"

namespace levels {

namespace {

void expectRow(const Row& row, const quillfen::exports::InteractiveSprite& o, const platform::DisplayObject& document) {
  SCOPED_TRACE(row.name);
  EXPECT_EQ(o.name(), row.name);
  EXPECT_EQ(o.visible(), row.shown);
  EXPECT_EQ(o.mouseEnabled(), row.taps);
  EXPECT_EQ(o.isCorrect(), row.correct);
  EXPECT_NEAR(o.alpha(), row.alpha, 1e-9);
  EXPECT_EQ(o.blendMode(), row.blend);
  // An exact rectangle implies a hit area, so a row that gives `area` need not also set hasArea.
  const bool hasArea = row.hasArea || row.area.has_value();
  // A mismatch ends this row here, before the hit area is dereferenced; expectDocuments still goes
  // on to the next row.
  ASSERT_EQ(o.hitArea() != nullptr, hasArea);
  if (hasArea) {
    EXPECT_EQ(o.hitArea()->name(), row.name + "_area");
    EXPECT_FALSE(o.hitArea()->visible());
  }
  if (row.area) {
    const platform::Rect r = o.hitArea()->getBounds(&document);
    EXPECT_EQ(r.x, row.area->left);
    EXPECT_EQ(r.y, row.area->top);
    EXPECT_EQ(r.width, row.area->width);
    EXPECT_EQ(r.height, row.area->height);
  }
  if (row.pivot) {
    // The picture lies at minus the pivot from the object's origin.
    ASSERT_GT(o.numChildren(), 0);
    const platform::DisplayObject* picture = o.getChildAt(0);
    EXPECT_EQ(picture->x(), -row.pivot->x);
    EXPECT_EQ(picture->y(), -row.pivot->y);
  }
}

}  // namespace

void expectDocuments(std::string_view package, const std::vector<ExpectedDocument>& expected) {
  for (const ExpectedDocument& e : expected) {
    SCOPED_TRACE(e.document);
    const docgen::DocumentInfo* info = documents::find(e.document);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->package, package);
    EXPECT_EQ(info->counts, e.counts);
    auto document = info->create(nullptr);
    EXPECT_EQ(document->name(), e.document);

    std::vector<quillfen::exports::InteractiveSprite*> objects;
    objectsOf(*document, objects);
    EXPECT_EQ(objects.size(), e.rows.size());
    // The shorter list bounds the loop: with 5 objects and 4 rows the size check fails, yet four
    // pairs are still compared.
    for (std::size_t i = 0; i < objects.size() && i < e.rows.size(); ++i) expectRow(e.rows[i], *objects[i], *document);
  }
}

std::shared_ptr<platform::Bitmap> RecordingPackage::createBitmap(const std::string& assetId) {
  asked.push_back(assetId);
  return std::make_shared<platform::Bitmap>();
}

std::vector<std::string> picturesAskedBy(std::string_view document) {
  const docgen::DocumentInfo* info = documents::find(document);
  if (!info) {
    ADD_FAILURE() << "no document " << document;
    return {};
  }
  auto package = std::make_shared<RecordingPackage>();
  // The created document is dropped at once; only the requests made during its creation matter,
  // and the package is kept to read them.
  info->create(package);
  return package->asked;
}

void expectAnswers(const quillfen::exports::ExporterSupportSound& bank, const std::vector<Answer>& answers) {
  for (const Answer& a : answers) {
    const auto* sounds = bank.match(a.message);
    if (a.sounds.empty()) {
      EXPECT_EQ(sounds, nullptr) << a.message;
    } else {
      ASSERT_NE(sounds, nullptr) << a.message;
      EXPECT_EQ(*sounds, a.sounds) << a.message;
    }
  }
}

}  // namespace levels
