// What every generated sound-bank class offers besides its constructor, and the entry of a bank in
// the table of a documents library.
//
// A generated bank `T` (see documents/README.md, "Sound banks") derives
// quillfen::exports::ExporterSupportSound and has
//   static constexpr std::string_view kName, kQualifiedName;
//   static constexpr std::array<docgen::RecordingInfo, N> kRecordings;  (registration order)
//   static constexpr std::size_t kPatternCount;  and a default constructor.
// kRecordings tells, for each recording, the key of its recipe in the game's recipe book, so that a
// test can hold every bank to the recipes that exist. Nothing here throws.
#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "quillfen/export/ExporterSupportSound.h"

namespace docgen {

// One recording of a bank: the sound name it is registered under, its constant, its recipe.
struct RecordingInfo {
  std::string_view name;
  std::string_view constant;
  std::string_view recipe;
};

// One sound bank of a documents library: its class name (also qualified), its recordings and a
// factory (constructing a bank registers its recordings with the current runtime's sound manager).
struct BankInfo {
  std::string_view name;
  std::string_view qualifiedName;
  std::span<const RecordingInfo> recordings;
  std::size_t patternCount = 0;
  std::unique_ptr<quillfen::exports::ExporterSupportSound> (*create)() = nullptr;
};

template <class T>
constexpr BankInfo bankInfoOf() {
  return BankInfo{T::kName, T::kQualifiedName, std::span<const RecordingInfo>(T::kRecordings), T::kPatternCount,
                  []() -> std::unique_ptr<quillfen::exports::ExporterSupportSound> { return std::make_unique<T>(); }};
}

}  // namespace docgen
