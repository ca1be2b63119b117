// CodeWriter: the C++ class of a checked document description.
//
// The class is named after the document, lives in the global namespace and derives
// quillfen::exports::Document. It has one public field per object in creation order (hit-area quads
// `<x>_area` private), one public list per collection, kName/kPackage/kWidth/kHeight and
// kBuilderCounts, a constructor taking the asset package that makes every object with the builder
// calls in creation order, then assigns the hit areas, then fills the collections, and dispose().
// The output depends only on the description (the file is named by its file name, not its path),
// so the same description always gives the same bytes.
#pragma once
#include <string>

#include "Description.h"

namespace docgen {

class CodeWriter {
 public:
  static std::string header(const Description& d);
  static std::string source(const Description& d);
  // A C++ string literal of text (quotes included); bytes outside printable ASCII are escaped.
  static std::string literal(const std::string& text);
  // The shortest C++ form of a number that reads back exactly.
  static std::string number(double value);
};

}  // namespace docgen
