// StyleSet: named styles (reusable drawings with parameters) and palette colours of the art
// language, gathered from <styles> elements (the art library, style files that descriptions
// include, a description's own <styles>). A set looks a name up in itself first, then in its
// parents in order, so a description's own styles win over included ones, which win over the
// library's.
//
// add() reports "file:line: reason" for a style or colour named twice in the same set, a style
// without a name and elements a <styles> element cannot hold.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Diagnostics.h"
#include "Paint.h"
#include "SourceFile.h"

namespace artgen {

struct Style {
  std::string name;
  pugi::xml_node node;  // the <style> element; its element children are the drawing
  std::vector<std::pair<std::string, std::string>> params;  // name, default value
  const docgen::SourceFile* file = nullptr;
};

class StyleSet {
 public:
  void add(const pugi::xml_node& styles, const docgen::SourceFile& file, docgen::Diagnostics& diagnostics);
  void addParent(const StyleSet* parent) { _parents.push_back(parent); }

  const Style* style(const std::string& name) const;
  // A palette colour, its value read with the palette itself (so colours may build on others).
  std::optional<Colour> colour(std::string_view name) const;
  PaletteLookup palette() const {
    return [this](std::string_view name) { return colour(name); };
  }

 private:
  std::map<std::string, Style> _styles;
  struct PaletteEntry {
    std::string value;
    std::string file;
    int line;
  };
  std::map<std::string, PaletteEntry, std::less<>> _colours;
  std::vector<const StyleSet*> _parents;
  std::optional<Colour> colourAt(std::string_view name, int depth) const;
  const PaletteEntry* entry(std::string_view name) const;
};

}  // namespace artgen
