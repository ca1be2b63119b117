// SourceFile: one XML file of the content pipeline (a document description or a style library),
// parsed with pugixml and kept whole, so that every element can be named by its line in the file.
//
// load() reads and parses the file; a file that cannot be read or is not well-formed XML reports
// "file:line: reason" to the diagnostics and gives nullptr. Nothing here throws.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Diagnostics.h"

namespace docgen {

class SourceFile {
 public:
  static std::unique_ptr<SourceFile> load(const std::string& path, Diagnostics& diagnostics);
  // From text already in memory (path names it in messages).
  static std::unique_ptr<SourceFile> parse(const std::string& path, std::string text, Diagnostics& diagnostics);

  const std::string& path() const { return _path; }
  pugi::xml_node root() const { return _xml.document_element(); }
  // The line (from 1) where node starts; 0 when unknown.
  int lineOf(const pugi::xml_node& node) const;
  int lineAt(std::ptrdiff_t offset) const;

 private:
  std::string _path;
  std::string _text;
  pugi::xml_document _xml;
  std::vector<std::size_t> _lineStarts;
};

}  // namespace docgen
