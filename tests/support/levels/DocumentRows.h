// A level's documents and sound bank held to the tables that describe them.
//
// A level's test writes one ExpectedDocument per scene or item document: its builder-call counts
// and its objects in creation order (each group's members right after the group, hit areas left
// out), with the columns a row needs; a column a row leaves out is expected at its default (shown,
// not taking taps, no answer, no hit area, opaque, normal blend, no pivot checked).
// expectDocuments builds every document without a package and compares it row by row.
//
// expectBank builds a bank on a silent sound manager and checks its recordings in registration
// order, its number of entries, and the sounds it answers for each message of a table (an empty
// list: no entry matches, so the message is left to the common bank or to silence).
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docgen/GeneratedDocument.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayObject.h"
#include "platform/sound/SoundManager.h"
#include "quillfen/export/ExporterSupportSound.h"
#include "quillfen/util/packageFormats/IPackage.h"

namespace levels {

struct Area {
  double left, top, width, height;
};

struct Pivot {
  double x, y;
};

struct Row {
  std::string name;
  bool shown = true;
  bool taps = false;
  bool correct = false;
  std::optional<Area> area = {};  // the hit area's rectangle in document coordinates
  bool hasArea = false;           // a hit area whose rectangle is left to the art
  double alpha = 1;
  platform::BlendMode blend = platform::BlendMode::Normal;
  std::optional<Pivot> pivot = {};  // the point of the picture the object turns about
};

struct ExpectedDocument {
  std::string document;
  docgen::BuilderCounts counts;  // pictures, image-pack pictures, quads, groups, texts
  std::vector<Row> rows;
};

// Every document of the table, from the level's package `package` ("Rooms/Room7").
void expectDocuments(std::string_view package, const std::vector<ExpectedDocument>& expected);

// Remembers the asset ids it is asked for, in order; hands out pictures without pixels.
class RecordingPackage : public quillfen::util::IPackage {
 public:
  std::vector<std::string> asked;
  std::shared_ptr<platform::Bitmap> createBitmap(const std::string& assetId) override;
  void dispose() override {}
  void load(const std::string&) override {}
};

// The asset ids the document asks its package for while it is built, in order.
std::vector<std::string> picturesAskedBy(std::string_view document);

struct Answer {
  std::string message;
  std::vector<std::string> sounds;  // empty: no entry of the bank matches
};

void expectAnswers(const quillfen::exports::ExporterSupportSound& bank, const std::vector<Answer>& answers);

template <class Bank>
void expectBank(const std::vector<std::string>& recordings, std::size_t entries, const std::vector<Answer>& answers) {
  platform::Runtime rt{std::make_shared<platform::ManualClock>()};
  auto sound = std::make_shared<platform::SilentSoundManager>();
  rt.setSound(sound);
  Bank bank;
  EXPECT_EQ(bank.registeredSounds(), recordings);
  EXPECT_EQ(sound->registrations(), recordings);
  EXPECT_EQ(bank.entryCount(), entries);
  expectAnswers(bank, answers);
}

}  // namespace levels
