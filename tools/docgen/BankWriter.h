// BankWriter: the C++ class of a checked sound-bank description.
//
// The class is named after the bank, lives in the bank's namespace (the global one unless told) and
// derives quillfen::exports::ExporterSupportSound. Its header opens with the bank's contract: what
// the bank is for, the recordings in registration order and the patterns in definition order with
// what the player hears. It has kName and kQualifiedName, one public constant per recording holding
// its sound name, kRecordings (sound name, constant, recipe of each, in order) and kPatternCount, and
// a constructor that registers every recording and then defines every pattern, in the order written.
// The output depends only on the description, so the same description always gives the same bytes.
#pragma once
#include <string>

#include "SoundBank.h"

namespace docgen {

class BankWriter {
 public:
  static std::string header(const SoundBank& b);
  static std::string source(const SoundBank& b);
};

}  // namespace docgen
