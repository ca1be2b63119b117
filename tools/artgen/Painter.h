// Painter: draws the picture of one sprite from its <art> (documents/README.md, "Art"), at the
// sprite's size, with cairo. Shapes (rect, roundrect, ellipse, polygon, line, arc) and labels are
// filled with a colour or gradient, textured, given a soft drop shadow, an inner shadow, an inner
// highlight and an outline, in that order; g and repeat arrange them; use draws a style with its
// parameters. A sprite without art is drawn by the style "placeholder".
//
// Every random choice comes from a seed fixed by the asset id (or the art's seed), so the same
// description gives the same pixels every time. draw() is safe to call from several threads at
// once, each on its own picture. A fault in the art (an unknown element, attribute, style,
// parameter or colour, a number that cannot be read) is reported as "file:line: reason" at the
// element that has it, and draw() then gives nullptr.
#pragma once
#include <cairo.h>

#include <string>
#include <unordered_map>

#include "Description.h"
#include "Diagnostics.h"
#include "StyleSet.h"

namespace artgen {

// Names the file of any element of the loaded XML files.
class Locator {
 public:
  void add(const docgen::SourceFile& file) { _files[file.root().root().internal_object()] = &file; }
  const docgen::SourceFile* fileOf(const pugi::xml_node& node) const;

 private:
  std::unordered_map<const void*, const docgen::SourceFile*> _files;
};

class Painter {
 public:
  Painter(const Locator& locator, docgen::Diagnostics& diagnostics) : _locator(locator), _diagnostics(diagnostics) {}

  // The picture of sprite (an ARGB32 surface of its width x height; the caller destroys it), or
  // nullptr after reporting what is wrong.
  cairo_surface_t* draw(const docgen::Description& document, const docgen::Object& sprite, const StyleSet& styles) const;

 private:
  const Locator& _locator;
  docgen::Diagnostics& _diagnostics;
};

}  // namespace artgen
