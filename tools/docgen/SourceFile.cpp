/*
 * Turns XML text, from disk or memory, into a pugixml tree whose nodes can be traced back to line
 * numbers. Loading only reads the bytes and passes them to parsing, which must index the line
 * starts before it runs pugixml, because a syntax error is reported through that same index.
 */
#include "SourceFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace docgen {

std::unique_ptr<SourceFile> SourceFile::load(const std::string& path, Diagnostics& diagnostics) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diagnostics.error(path, 0, "cannot read the file");
    return nullptr;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return parse(path, std::move(text), diagnostics);
}

std::unique_ptr<SourceFile> SourceFile::parse(const std::string& path, std::string text, Diagnostics& diagnostics) {
  auto file = std::unique_ptr<SourceFile>(new SourceFile());
  file->_path = path;
  file->_text = std::move(text);
  file->_lineStarts.push_back(0);
  for (std::size_t i = 0; i < file->_text.size(); ++i)
    if (file->_text[i] == '\n') file->_lineStarts.push_back(i + 1);
  pugi::xml_parse_result result =
      file->_xml.load_buffer(file->_text.data(), file->_text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!result) {
    diagnostics.error(path, file->lineAt(result.offset), std::string("not well-formed XML: ") + result.description());
    return nullptr;
  }
  if (!file->root()) {
    diagnostics.error(path, 1, "the file holds no element");
    return nullptr;
  }
  return file;
}

int SourceFile::lineAt(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  auto it = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), std::size_t(offset));
  return int(it - _lineStarts.begin());
}

int SourceFile::lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

}  // namespace docgen
