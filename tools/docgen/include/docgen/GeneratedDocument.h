// What every generated document class offers besides its objects, and the entry of a document in
// the table of a documents library.
//
// A generated class `T` (see documents/README.md) derives quillfen::exports::Document and has
//   static constexpr std::string_view kName, kPackage;  static constexpr double kWidth, kHeight;
//   static constexpr docgen::BuilderCounts kBuilderCounts;  T(std::shared_ptr<IPackage> = nullptr).
// BuilderCounts says how many builder calls of each kind its constructor makes, so that a test can
// hold a document to the numbers its level gives. Nothing here throws.
#pragma once
#include <memory>
#include <string_view>

#include "quillfen/export/Document.h"

namespace quillfen::util {
class IPackage;
}

namespace docgen {

struct BuilderCounts {
  int spritesFromMovie = 0;  // ExporterSupport::addSpriteFromMovie
  int spritesFromQep = 0;    // ExporterSupport::addSpriteFromQEP
  int quads = 0;             // ExporterSupport::addQuad (hit areas and bounds included)
  int dummies = 0;           // ExporterSupport::addDummy
  int texts = 0;             // ExporterSupport::addText

  constexpr int total() const { return spritesFromMovie + spritesFromQep + quads + dummies + texts; }
  constexpr bool operator==(const BuilderCounts&) const = default;
};

// One document of a documents library: its name, package, size, builder counts and a factory.
struct DocumentInfo {
  std::string_view name;
  std::string_view package;
  double width = 0, height = 0;
  BuilderCounts counts;
  std::shared_ptr<quillfen::exports::Document> (*create)(std::shared_ptr<quillfen::util::IPackage> package) = nullptr;
};

template <class T>
constexpr DocumentInfo infoOf() {
  return DocumentInfo{T::kName, T::kPackage, T::kWidth, T::kHeight, T::kBuilderCounts,
                      [](std::shared_ptr<quillfen::util::IPackage> package) -> std::shared_ptr<quillfen::exports::Document> {
                        return std::make_shared<T>(std::move(package));
                      }};
}

}  // namespace docgen
