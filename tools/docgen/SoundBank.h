// SoundBank: one sound-bank description (documents/README.md, "Sound banks"), read and checked.
//
// A bank lists its recordings in registration order, each with its sound name, the name of its
// public constant and the key of its recipe in the game's recipe book (the sound name unless told),
// then its message patterns in definition order, each with the recordings it may play and a note of
// what the player hears. Every rule is checked while reading: unique sound names and constants,
// constants that are C++ identifiers, patterns that are not empty, well formed and play at least
// one declared recording. Each broken rule is reported as "file:line: reason" and the reader then
// gives nullptr. Nothing here throws.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "SourceFile.h"

namespace docgen {

struct BankRecording {
  std::string name;      // the sound name it is registered under ("Common_Click")
  std::string constant;  // the public constant holding the name ("CLICK")
  std::string recipe;    // the key of its recipe; the sound name unless the description names another
  int line = 0;
};

struct BankPattern {
  std::string text;                  // as written, {a|b} groups included
  std::vector<std::size_t> sounds;   // indices into the recordings, in the order written
  std::string hears;                 // what the player hears, for the class's comment
  int line = 0;
};

class SoundBank {
 public:
  static std::unique_ptr<SoundBank> load(const std::string& path, Diagnostics& diagnostics);
  // The same from text (tests; path names it in messages).
  static std::unique_ptr<SoundBank> parse(const std::string& path, std::string text, Diagnostics& diagnostics);
  // From a file already read whose root is <soundbank>.
  static std::unique_ptr<SoundBank> read(std::unique_ptr<SourceFile> source, Diagnostics& diagnostics);

  const std::string& path() const { return _source->path(); }
  const std::string& name() const { return _name; }
  // The C++ namespace of the class ("quillfen::menu"); empty for the global namespace.
  const std::string& nameSpace() const { return _namespace; }
  // The opening paragraph of the class's comment (may be empty).
  const std::string& about() const { return _about; }
  const std::vector<BankRecording>& recordings() const { return _recordings; }
  const std::vector<BankPattern>& patterns() const { return _patterns; }

  // The {a|b|...} expansions of a pattern, in the order the bank base makes its entries (the
  // alternatives of a later group vary slowest); an empty alternative gives an empty text.
  static std::vector<std::string> expand(const std::string& pattern);

 private:
  friend class SoundBankReader;
  std::unique_ptr<SourceFile> _source;
  std::string _name, _namespace, _about;
  std::vector<BankRecording> _recordings;
  std::vector<BankPattern> _patterns;
};

}  // namespace docgen
